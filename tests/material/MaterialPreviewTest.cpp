// Material previews rendered off-screen from the shared preview scene: a bevelled star of
// the program's shapes font over a checkered background.
#include "material/CMaterial.h"

#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "image/CMipmapImage.h"
#include "imaging/PictureFile.h"
#include "support/OffscreenGL.h"
#include "support/QuarterPicture.h"
#include "support/TestPaths.h"
#include "TestBuildPaths.h"

#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kShapesFont = "KVN Shapes";

// The shapes font in the font list (added to the process first) or taken out of it.
void ShapesFontListed(bool listed)
{
    static const bool added = platform::AddFontResource(KORVANE_SHAPES_FONT) > 0;
    ASSERT_TRUE(added);
    CFontDataList* fonts = GetFontDataList();
    if (listed) {
        CreateFontList(0, nullptr);
        ASSERT_NE(fonts->FindName(kShapesFont), nullptr);
    } else if (POSITION face = fonts->FindName(kShapesFont)) {
        delete fonts->GetAt(face);
        fonts->RemoveAt(face);
    }
}

// The preview scene for the life of a test.
struct PreviewScene {
    explicit PreviewScene(bool withFont)
    {
        ShapesFontListed(withFont);
        CMaterial::InitializePreview();
    }
    ~PreviewScene() { CMaterial::DestroyPreview(); }
};

CMaterial Colored(const std::string& name, float red, float green, float blue)
{
    CMaterial material;
    material.SetName(name);
    CColor color, black;
    color.SetColor(red, green, blue, 1.0f);
    black.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    CGLColor gl;
    gl.SetAmbientColor(color);
    gl.SetDiffuseColor(color);
    gl.SetSpecularColor(black);
    gl.SetEmissionColor(black);
    material.SetGLColor(gl);
    return material;
}

// The stored preview decoded; fails the test when there is none.
platform::Bitmap Decoded(CMaterial& material)
{
    CMipmapImage* preview = material.GetPreview();
    EXPECT_NE(preview, nullptr);
    if (!preview)
        return {};
    EXPECT_EQ(preview->GetWidth(), 100.0f);
    EXPECT_EQ(preview->GetHeight(), 100.0f);
    CImage image;
    EXPECT_EQ(image.LoadFromMemory(preview->GetMemoryBuffer(), preview->GetSize(), 24), 1);
    return image.GetBitmap().GetBitmap();
}

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

Rgb At(const platform::Bitmap& b, int x, int y)
{
    const std::uint8_t* p = b.RowFromTop(y) + 3 * x;
    return {p[2], p[1], p[0]};
}

bool Near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void Save(const platform::Bitmap& bitmap, const std::string& name)
{
    EXPECT_TRUE(platform::SavePicture(test::OutputPath("material-preview-" + name + ".png"), bitmap,
        platform::PictureFormat::Png, 24, 0));
}

// The checkered background in the corners, where the star never reaches: grey cells top
// left and bottom right, black cells in the other two.
void ExpectCheckeredCorners(const platform::Bitmap& b, const std::string& name)
{
    const Rgb grey{64, 64, 64}, black{0, 0, 0};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_TRUE(Near(At(b, x, y), grey, 16)) << name << " top left " << x << "," << y;
            EXPECT_TRUE(Near(At(b, 99 - x, y), black, 16)) << name << " top right " << x << "," << y;
            EXPECT_TRUE(Near(At(b, x, 99 - y), black, 16)) << name << " bottom left " << x << "," << y;
            EXPECT_TRUE(Near(At(b, 99 - x, 99 - y), grey, 16)) << name << " bottom right " << x << "," << y;
        }
}

} // namespace

TEST(MaterialPreview, EachMaterialShowsItsOwnColourOnTheStarOverTheCheckeredBackground)
{
    PreviewScene scene(true);
    struct Case {
        const char* name;
        float r, g, b;
        int dominant; // 0 red, 1 green, 2 blue
    };
    const Case cases[] = {
        {"red", 0.9f, 0.1f, 0.1f, 0},
        {"green", 0.1f, 0.9f, 0.1f, 1},
        {"blue", 0.1f, 0.1f, 0.9f, 2},
    };
    std::vector<platform::Bitmap> previews;
    for (const Case& c : cases) {
        CMaterial material = Colored(c.name, c.r, c.g, c.b);
        ASSERT_EQ(material.GeneratePreview(), 1) << c.name;
        previews.push_back(Decoded(material));
        ASSERT_EQ(previews.back().Width(), 100) << c.name;
        ASSERT_EQ(previews.back().Height(), 100) << c.name;
        // The decoded preview held for display is the stored one.
        EXPECT_EQ(material.GetPreviewImage()->GetWidth(), 100.0f) << c.name;
        Save(previews.back(), c.name);
        ExpectCheckeredCorners(previews.back(), c.name);
    }

    // The star: where the red and the green previews differ. It fills a fair part of
    // the middle of the picture and leaves the background around it.
    int starPixels = 0;
    std::vector<bool> star(100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (!Near(At(previews[0], x, y), At(previews[1], x, y), 40)) {
                star[y * 100 + x] = true;
                ++starPixels;
            }
    EXPECT_GT(starPixels, 1000);
    EXPECT_LT(starPixels, 6000);
    EXPECT_TRUE(star[50 * 100 + 50]);

    // On the star each preview is its material's colour, lit: the material's channel
    // leads on nearly every pixel, brightly where the star faces the light, in shades.
    for (std::size_t i = 0; i < previews.size(); ++i) {
        int leading = 0, brightest = 0, darkest = 255;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                if (!star[y * 100 + x])
                    continue;
                const Rgb p = At(previews[i], x, y);
                const int channel[3] = {p.r, p.g, p.b};
                const int own = channel[cases[i].dominant];
                if (own > channel[(cases[i].dominant + 1) % 3] + 30 && own > channel[(cases[i].dominant + 2) % 3] + 30)
                    ++leading;
                brightest = std::max(brightest, own);
                darkest = std::min(darkest, own);
            }
        EXPECT_GT(leading, starPixels * 9 / 10) << cases[i].name;
        EXPECT_GT(brightest, 170) << cases[i].name;
        EXPECT_GT(brightest - darkest, 40) << cases[i].name;
    }
}

TEST(MaterialPreview, ATexturedMaterialShowsItsPictureAtThePreviewSize)
{
    PreviewScene scene(true);
    test::TempDir dir;
    const auto file = dir / "quarters.png";
    ASSERT_TRUE(platform::SavePicture(file, imagetest::Quarters(300, 200), platform::PictureFormat::Png, 24, 0));
    CMaterial plain = Colored("white", 1.0f, 1.0f, 1.0f);
    CMaterial textured = plain;
    CGLTexture texture;
    ASSERT_EQ(texture.CreateFromFile(file.c_str()), 1);
    textured.SetGLTexture(texture);

    ASSERT_EQ(plain.GeneratePreview(), 1);
    ASSERT_EQ(textured.GeneratePreview(), 1);
    const platform::Bitmap white = Decoded(plain);
    const platform::Bitmap pictured = Decoded(textured);
    ASSERT_EQ(pictured.Width(), 100);
    ASSERT_EQ(pictured.Height(), 100);
    Save(pictured, "textured");
    ExpectCheckeredCorners(pictured, "textured");

    // The star takes the picture's colours where the white material shows white-lit grey.
    int coloured = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const Rgb p = At(pictured, x, y);
            const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            if (spread > 60 && !Near(p, At(white, x, y), 40))
                ++coloured;
        }
    EXPECT_GT(coloured, 300);
}

TEST(MaterialPreview, RegeneratingReplacesTheStoredPreview)
{
    PreviewScene scene(true);
    CMaterial material = Colored("red", 0.9f, 0.1f, 0.1f);
    // The caller's context is not current afterwards: it must make it current again.
    {
        test::OffscreenGL window(16, 16);
        ASSERT_NE(OSMesaGetCurrentContext(), nullptr);
        ASSERT_EQ(material.GeneratePreview(), 1);
        EXPECT_EQ(OSMesaGetCurrentContext(), nullptr);
    }
    const CMipmapImage* first = material.GetPreview();
    ASSERT_NE(first, nullptr);
    const std::vector<unsigned char> firstBytes(first->GetMemoryBuffer(), first->GetMemoryBuffer() + first->GetSize());
    ASSERT_EQ(material.GeneratePreview(), 1);
    // One stored preview (the old one was deleted: the leak checker of sanitizer builds
    // sees a second), rendered from the same scene into the same picture.
    const CMipmapImage* second = material.GetPreview();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(second->GetMemoryBuffer(), second->GetMemoryBuffer() + second->GetSize()),
        firstBytes);
}

TEST(MaterialPreview, ThePreviewImageIsDecodedFromTheStoredPreviewOrGenerated)
{
    CMaterial generated = Colored("green", 0.1f, 0.9f, 0.1f);
    CMaterial stored = Colored("green", 0.1f, 0.9f, 0.1f);
    {
        PreviewScene scene(true);
        // Without a preview of any kind, asking for the image renders one.
        ASSERT_EQ(generated.GetPreview(), nullptr);
        CImage* image = generated.GetPreviewImage();
        ASSERT_TRUE(image->IsValid());
        EXPECT_EQ(image->GetWidth(), 100.0f);
        EXPECT_EQ(image->GetHeight(), 100.0f);
        ASSERT_NE(generated.GetPreview(), nullptr);
    }
    // With the scene gone, a stored preview is decoded...
    stored.SetPreview(new CMipmapImage(*generated.GetPreview()));
    CImage* image = stored.GetPreviewImage();
    ASSERT_TRUE(image->IsValid());
    EXPECT_EQ(image->GetWidth(), 100.0f);
    // ...and a material with none stays without.
    CMaterial none = Colored("blue", 0.1f, 0.1f, 0.9f);
    EXPECT_FALSE(none.GetPreviewImage()->IsValid());
    EXPECT_EQ(none.GetPreview(), nullptr);
}

TEST(MaterialPreview, WithoutTheShapesFontNoPreviewIsMade)
{
    {
        PreviewScene scene(false);
        CMaterial material = Colored("red", 0.9f, 0.1f, 0.1f);
        EXPECT_EQ(material.GeneratePreview(), 0);
        EXPECT_EQ(material.GetPreview(), nullptr);
        EXPECT_FALSE(material.GetPreviewImage()->IsValid());
    }
    // The scene is gone: freeing it again does nothing, and a new one with the font
    // makes previews again.
    CMaterial::DestroyPreview();
    CMaterial::DestroyPreview();
    PreviewScene scene(true);
    CMaterial material = Colored("red", 0.9f, 0.1f, 0.1f);
    EXPECT_EQ(material.GeneratePreview(), 1);
    EXPECT_NE(material.GetPreview(), nullptr);
}
