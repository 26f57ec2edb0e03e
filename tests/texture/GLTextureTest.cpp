/*
 * Tests how a picture travels through CGLTexture: read from a file, held in memory as JPEG,
 * written to and read from an archive, and uploaded to OpenGL as mipmap levels. MakeCurrent ties
 * the steps together by taking a GL name, uploading the picture and marking the texture as in use;
 * GLDelete refuses while that mark is set. CGLTextureList hands out names on insertion and uses
 * the same mark to free what was not drawn between two passes. Tests that reach OpenGL need an
 * OffscreenGL context first, since texture names and level sizes belong to the current context.
 */
#include "texture/CGLTexture.h"
#include "texture/CGLTextureList.h"

#include "afx/CMemFile.h"
#include "afx/Exceptions.h"
#include "image/CMipmapImage.h"
#include "imaging/PictureFile.h"
#include "support/ArchiveBytes.h"
#include "support/OffscreenGL.h"
#include "support/QuarterPicture.h"
#include "support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <fstream>

using test::ByteWriter;
using test::Bytes;

namespace {

// The size is part of the file name, so pictures of different sizes can share one directory. A
// failed save is reported but does not stop the test; the path comes back either way.
std::string PictureFile(const test::TempDir& dir, int width, int height)
{
    const auto path = dir / ("quarters" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    EXPECT_TRUE(platform::SavePicture(path, imagetest::Quarters(width, height), platform::PictureFormat::Png, 24, 0));
    return path.string();
}

GLint LevelWidth(int level)
{
    // OpenGL reports 0 for a level that was not uploaded. Starting at -1 keeps that answer apart
    // from a query that wrote nothing, as when no context is current.
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &value);
    return value;
}

GLint LevelHeight(int level)
{
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &value);
    return value;
}

bool Near(test::Rgba pixel, int red, int green, int blue)
{
    // The limit is inclusive, so 231 still passes for 255. The slack is needed because the picture
    // goes through lossy JPEG; alpha is not compared.
    const auto close = [](int a, int b) { return a - b <= 24 && b - a <= 24; };
    return close(pixel.r, red) && close(pixel.g, green) && close(pixel.b, blue);
}

} // namespace

TEST(CGLTexture, KeepsAPictureFileAsACompressedImage)
{
    test::TempDir dir;
    CGLTexture texture;
    texture.SetName("Quarters");
    ASSERT_EQ(texture.CreateFromFile(PictureFile(dir, 300, 200).c_str()), 1);
    EXPECT_EQ(texture.IsDefined(), 1);
    EXPECT_EQ(texture.GetName(), "Quarters");
    const CMipmapImage* image = texture.GetImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 300.0f);
    EXPECT_EQ(image->GetHeight(), 200.0f);
    // The file was a PNG, so this shows that the picture is encoded again on the way in, at its
    // own 300 by 200 size. Scaling to powers of two is left to the upload.
    EXPECT_EQ(platform::DetectPictureFormat(image->GetMemoryBuffer(), image->GetSize()), platform::PictureFormat::Jpeg);

    // Copies duplicate the picture but not the OpenGL name.
    texture.SetGLName(42);
    const CGLTexture copy(texture);
    ASSERT_TRUE(copy.GetImage());
    EXPECT_NE(copy.GetImage(), image);
    EXPECT_EQ(copy.GetImage()->GetSize(), image->GetSize());
    EXPECT_EQ(copy.GetGLName(), 0u);
    EXPECT_EQ(copy.IsDefined(), 1);

    // A file that is not a picture leaves the texture empty.
    const auto text = dir / "readme.jpg";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // CreateFromFile opens it. The .jpg ending shows that the extension alone does not make a file
    // a picture.
    std::ofstream(text) << "plain text";
    EXPECT_EQ(texture.CreateFromFile(text.c_str()), 0);
    EXPECT_EQ(texture.IsDefined(), 0);
    EXPECT_EQ(texture.GetImage(), nullptr);
    // The failed load also clears the name 42 set above, not just the picture.
    EXPECT_EQ(texture.GetGLName(), 0u);
    EXPECT_EQ(texture.CreateFromFile((dir / "missing.png").c_str()), 0);
    EXPECT_EQ(CGLTexture((dir / "missing.png").c_str()).IsDefined(), 0);
}

TEST(CGLTexture, StoresItsPictureAsAnObject)
{
    test::TempDir dir;
    CGLTexture texture(PictureFile(dir, 16, 8).c_str());
    texture.SetName("Tiles");
    texture.SetInUse();
    const Bytes stored = test::Store([&](CArchive& ar) { texture.Serialize(ar); });

    const CMipmapImage* image = texture.GetImage();
    ASSERT_TRUE(image);
    const Bytes picture(image->GetMemoryBuffer(), image->GetMemoryBuffer() + image->GetSize());
    // The layout is the version, the named-object part, the flags, then the image as a tagged
    // object with its own version and flags. Inside the image the order is height, byte count,
    // width, so 8 comes before 16. Changing this order would make stored files unreadable.
    const Bytes expected = ByteWriter()
                               .u32(1)
                               .append(test::Store([&](CArchive& ar) { texture.CNamedObject::Serialize(ar); }))
                               .u32(CGLTexture::defined | CGLTexture::inUse)
                               .newClass("CMipmapImage", 1)
                               .u32(1)
                               .u32(CMipmapImage::deleteBuffer)
                               .f32(8.0f)
                               .u32(image->GetSize())
                               .f32(16.0f)
                               .append(picture);
    EXPECT_EQ(stored, expected);

    // Loading sets the defined flag whenever a picture comes with it and drops the
    // in-use mark.
    Bytes undefinedFlags = stored;
    // Counts back from the end: the picture, 20 bytes for five four-byte image fields, 6 for the
    // class tag, schema and name length, 12 for the letters of "CMipmapImage", and 4 for the flags
    // word itself. Values are stored low byte first, so changing one byte is enough to clear the
    // defined flag.
    const std::size_t flagsAt = expected.size() - picture.size() - 20 - 6 - 12 - 4;
    undefinedFlags[flagsAt] = CGLTexture::inUse;
    CGLTexture loaded;
    EXPECT_EQ(test::Load(undefinedFlags, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    EXPECT_EQ(loaded.GetFlags(), std::uint32_t(CGLTexture::defined));
    EXPECT_EQ(loaded.GetName(), "Tiles");
    ASSERT_TRUE(loaded.GetImage());
    EXPECT_EQ(Bytes(loaded.GetImage()->GetMemoryBuffer(), loaded.GetImage()->GetMemoryBuffer() + loaded.GetImage()->GetSize()),
              picture);

    // A picture cut short fails as a whole.
    const Bytes cut(stored.begin(), stored.end() - 7);
    EXPECT_EQ(test::LoadCause(cut, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException::endOfFile);
}

TEST(CGLTexture, UploadsEveryMipmapLevelAtPowerOfTwoSizes)
{
    test::TempDir dir;
    test::OffscreenGL gl(8, 8);
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    };
    // Sides go to the nearest power of two: 300 becomes 256 and 200 also becomes 256, while 256 by
    // 64 stays as it is. Each level halves both sides, and a side that has reached 1 stays there,
    // as in 4x1, 2x1, 1x1.
    const Case cases[] = {
        {300, 200, {{256, 256}, {128, 128}, {64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {256, 64, {{256, 64}, {128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        CGLTexture texture(PictureFile(dir, c.width, c.height).c_str());
        // BindTexture is called directly here, so the test supplies the name that MakeCurrent
        // would otherwise take.
        texture.SetGLName(CGLTexture::GetNextGLName());
        ASSERT_EQ(texture.BindTexture(), 1);
        for (std::size_t level = 0; level < c.levels.size(); ++level) {
            EXPECT_EQ(LevelWidth(int(level)), c.levels[level].first) << c.width << " level " << level;
            EXPECT_EQ(LevelHeight(int(level)), c.levels[level].second) << c.width << " level " << level;
        }
        // Both chains have nine levels, 0 to 8, so level 9 must be undefined and report width 0.
        EXPECT_EQ(LevelWidth(int(c.levels.size())), 0);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    CGLTexture empty;
    EXPECT_EQ(empty.BindTexture(), 0);
}

TEST(CGLTexture, ATexturedQuadShowsThePicture)
{
    test::TempDir dir;
    test::OffscreenGL gl(64, 64);
    CGLTexture texture(PictureFile(dir, 64, 64).c_str());
    // The counter is static and shared with the other tests, so the name is checked against its
    // value now and not against a fixed number.
    const unsigned before = CGLTexture::NextGLName;
    ASSERT_EQ(texture.MakeCurrent(1), 1);
    EXPECT_EQ(texture.GetGLName(), before);
    EXPECT_EQ(CGLTexture::NextGLName, before + 1);
    EXPECT_EQ(texture.IsInUse(), 1);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // White leaves the texels unchanged if they are multiplied by the current colour.
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(-1, -1);
    glTexCoord2f(1, 0), glVertex2f(1, -1);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(-1, 1);
    glEnd();
    glFinish();
    gl.SavePng(test::OutputPath("textured-quad.png").c_str());

    // Pixel rows count from the bottom, so y 48 is the upper half. With quarters 32 pixels wide,
    // 16 and 48 are their middles, far from the edges where JPEG and filtering mix colours.
    EXPECT_TRUE(Near(gl.Pixel(16, 48), 255, 0, 0)) << "top left";
    EXPECT_TRUE(Near(gl.Pixel(48, 48), 0, 255, 0)) << "top right";
    EXPECT_TRUE(Near(gl.Pixel(16, 16), 0, 0, 255)) << "bottom left";
    EXPECT_TRUE(Near(gl.Pixel(48, 16), 255, 255, 255)) << "bottom right";

    // MakeCurrent(0) only disables texturing; the texture still counts as drawn.
    texture.ClearInUse();
    ASSERT_EQ(texture.MakeCurrent(0), 1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(texture.IsInUse(), 1);
    CGLTexture empty;
    EXPECT_EQ(empty.MakeCurrent(1), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(CGLTexture, ANameUnknownToTheContextIsUploadedAgain)
{
    test::TempDir dir;
    CGLTexture texture(PictureFile(dir, 8, 8).c_str());
    unsigned name = 0;
    {
        test::OffscreenGL first(4, 4);
        ASSERT_EQ(texture.MakeCurrent(1), 1);
        name = texture.GetGLName();
        EXPECT_TRUE(glIsTexture(name));
        // Deleting is refused while the texture is in use, then frees the object.
        EXPECT_EQ(texture.GLDelete(), 0);
        texture.ClearInUse();
        EXPECT_EQ(texture.GLDelete(), 1);
        EXPECT_FALSE(glIsTexture(name));
        // Deleting keeps the number in the texture, which is why the second context gets the
        // picture under the same name.
        EXPECT_EQ(texture.GetGLName(), name);
    }
    test::OffscreenGL second(4, 4);
    ASSERT_EQ(texture.MakeCurrent(1), 1);
    EXPECT_EQ(texture.GetGLName(), name);
    EXPECT_TRUE(glIsTexture(name));
    // A width of 8 proves that the picture itself was uploaded to the new context and the name not
    // merely bound.
    EXPECT_EQ(LevelWidth(0), 8);
}

TEST(CGLTextureList, NamesTexturesAndFreesThoseNotDrawnBetweenTwoPasses)
{
    test::TempDir dir;
    test::OffscreenGL gl(4, 4);
    const std::string file = PictureFile(dir, 4, 4);
    CGLTexture drawn(file.c_str()), idle(file.c_str()), named(file.c_str());
    drawn.SetName("b drawn");
    idle.SetName("a idle");
    named.SetName("c named");
    named.SetGLName(77);

    CGLTextureList list;
    list.InsertAlphabetically(&drawn);
    list.InsertAlphabetically(&idle);
    list.InsertAlphabetically(&named);
    // Names follow the order of insertion, not the alphabet: "b drawn" went in first and gets 1. A
    // texture that already has a name keeps it, and 77 does not move the list's counter, which
    // stands at 3.
    EXPECT_EQ(drawn.GetGLName(), 1u);
    EXPECT_EQ(idle.GetGLName(), 2u);
    EXPECT_EQ(named.GetGLName(), 77u);
    EXPECT_EQ(list.GetNextGLName(), 3u);
    EXPECT_EQ(list.GetHead(), &idle);

    for (CGLTexture* t : {&drawn, &idle, &named})
        ASSERT_EQ(t->MakeCurrent(1), 1);
    // Clears the marks left by the three MakeCurrent calls, so that use is counted afresh from
    // here.
    list.GLInitialize();
    EXPECT_EQ(idle.IsInUse(), 0);

    drawn.MakeCurrent(1);
    // Frees the textures without a mark, then clears the mark of those it spared. Drawing one
    // again before the next pass is what keeps it alive.
    list.GLDeleteUnused();
    EXPECT_TRUE(glIsTexture(drawn.GetGLName()));
    EXPECT_FALSE(glIsTexture(idle.GetGLName()));
    EXPECT_FALSE(glIsTexture(named.GetGLName()));
    EXPECT_EQ(drawn.IsInUse(), 0);
    // A second pass without drawing frees what was drawn before the first.
    list.GLDeleteUnused();
    EXPECT_FALSE(glIsTexture(drawn.GetGLName()));

    // The list never deletes its textures.
    CGLTextureList copy(list);
    EXPECT_EQ(copy.GetCount(), 3);
}

TEST(CGLTexture, APictureCutShortUploadsNothing)
{
    test::TempDir dir;
    const CGLTexture whole(PictureFile(dir, 32, 32).c_str());
    ASSERT_TRUE(whole.GetImage());
    // The image file as the engine keeps it in memory ("KVMM" header, then the picture),
    // with only half of the picture's bytes behind a header that says so.
    CMemFile file;
    whole.GetImage()->Save(&file);
    Bytes block = file.Data();
    const std::uint32_t half = whole.GetImage()->GetSize() / 2;
    // The block is a 28-byte header followed by the picture. Bytes 12 to 15 hold the size of the
    // whole block and bytes 24 to 27 that of the picture, low byte first. If half were 1000, the
    // first would be 1028, written as 04 04 00 00, and the second E8 03 00 00.
    block.resize(28 + half);
    for (int i = 0; i < 4; ++i) {
        block[12 + i] = std::uint8_t((28 + half) >> (8 * i));
        block[24 + i] = std::uint8_t(half >> (8 * i));
    }
    CMipmapImage cut;
    // Accepted because the header agrees with the length given; the truncated picture inside is
    // not noticed until the upload.
    ASSERT_EQ(cut.MapImageData(reinterpret_cast<const MIPMAPFILEHEADER*>(block.data()), block.size()), 1);
    // The full size would reach past the block: refused.
    EXPECT_EQ(cut.MapImageData(reinterpret_cast<const MIPMAPFILEHEADER*>(file.Data().data()), block.size()), 0);

    CGLTexture texture;
    const Bytes stored = ByteWriter()
                             .u32(1)
                             .append(test::Store([&](CArchive& ar) { texture.CNamedObject::Serialize(ar); }))
                             .u32(CGLTexture::defined)
                             .append(test::Store([&](CArchive& ar) { ar.WriteObject(&cut); }));
    ASSERT_EQ(test::Load(stored, [&](CArchive& ar) { texture.Serialize(ar); }), 0u);
    ASSERT_TRUE(texture.GetImage());

    test::OffscreenGL gl(4, 4);
    texture.SetGLName(CGLTexture::GetNextGLName());
    EXPECT_EQ(texture.BindTexture(), 0);
    EXPECT_EQ(LevelWidth(0), 0);
    // MakeCurrent returns 1 even though nothing was uploaded, so its result does not tell whether
    // the picture could be decoded. BindTexture does report it.
    EXPECT_EQ(texture.MakeCurrent(1), 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
