// The document's off-screen pictures, checked on the pixels of real renders: the
// anti-aliasing enlargement, 8-bit rendering and colour reduction, the fixed palettes,
// GIF transparency, the first motion-blurred frame and pictures of several bands.
#include "document/CKorvaneDoc.h"

#include "font/FontList.h"
#include "image/CMemoryMappedDIB.h"
#include "imaging/Bitmap.h"
#include "imaging/ColorReduction.h"
#include "imaging/Dib.h"
#include "render/CGLMemoryDIB.h"
#include "text/CStringObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A document whose scene holds one bevelled text in front of the camera, over a
// background of the given colour.
class TextDocument : public CKorvaneDoc {
public:
    explicit TextDocument(int width, int height, const CColor& background = CColor(0.2f, 0.4f, 0.6f, 0.0f, 0.0f))
    {
        CreateFontList(0, nullptr);
        const POSITION face = GetFontDataList()->FindName("DejaVu Sans");
        auto* text = new CStringObject;
        if (face)
            text->SetFontData(GetFontDataList()->GetAt(face));
        text->SetName("Kv");
        text->SetSize(CVector(1.5, 1.5, 0.3));
        text->SetCornerStyle(CTextObject::BevelCorners);
        text->SetCornerDepth(0.05f);
        built = face && text->ConstructObjectGeometry(nullptr) == 1;
        text->SetDefined();
        GetScene()->AddChild(text);
        GetScene()->SetBackgroundColor(background);
        ExtentObject extents = GetExtents();
        extents.SetDefinedExtents(CSVector2D(float(width), float(height)));
        extents.CalculatePixelExtents();
        SetExtents(extents);
        CBitmapData& settings = *GetBitmapData();
        settings.m_colorDepth = 24;
        settings.m_antiAliasing = 0;
        settings.m_solidBackground = 0;
        settings.m_customResolution = 72;
    }
    bool built = false;
};

// The output picture's pixels as 0x00BBGGRR, row 0 at the top.
std::vector<COLORREF> Pixels(CMemoryMappedDIB& picture)
{
    std::vector<COLORREF> pixels;
    for (long row = 0; row < picture.GetDIBHeight(); ++row)
        for (long column = 0; column < picture.GetDIBWidth(); ++column)
            pixels.push_back(picture.GetPixel(int(row), int(column)));
    return pixels;
}

std::vector<COLORREF> Pixels(const platform::Bitmap& bitmap)
{
    std::vector<COLORREF> pixels;
    for (int row = 0; row < bitmap.Height(); ++row)
        for (int column = 0; column < bitmap.Width(); ++column)
            pixels.push_back(bitmap.PixelColor(row, column));
    return pixels;
}

int CountUnlike(const std::vector<COLORREF>& pixels, COLORREF colour)
{
    int count = 0;
    for (COLORREF c : pixels)
        count += c != colour;
    return count;
}

TEST(KorvaneDocRender, AntiAliasingRendersLargerAndComesBackAtThePictureSize)
{
    TextDocument doc(60, 40);
    ASSERT_TRUE(doc.built);
    doc.GetBitmapData()->m_antiAliasing = 2;
    EXPECT_EQ(doc.GetPictureSizeInPixels(), CSize(60, 40));
    EXPECT_EQ(doc.RenderPicture(0.0, nullptr, 1), 0); // not prepared
    ASSERT_EQ(doc.PrepareRendering(), 1);
    EXPECT_TRUE(doc.IsRenderingPrepared());
    EXPECT_EQ(doc.GetOutputWidth(), 180);
    EXPECT_EQ(doc.GetOutputHeight(), 120);
    EXPECT_EQ(doc.GetOutputPicture()->GetDIBWidth(), 180);
    EXPECT_EQ(doc.GetOutputPicture()->GetDIBHeight(), 120);
    platform::Bitmap bitmap;
    ASSERT_EQ(doc.RenderPicture(0.0, &bitmap, 1), 1);
    EXPECT_EQ(bitmap.Width(), 60);
    EXPECT_EQ(bitmap.Height(), 40);
    // The background fills the corners; the text covers the middle.
    const COLORREF background = platform::MakeColorRef(51, 102, 153);
    const COLORREF corner = bitmap.PixelColor(0, 0);
    EXPECT_LE(std::abs(platform::RedOf(corner) - 51) + std::abs(platform::BlueOf(corner) - 153), 4);
    EXPECT_GT(CountUnlike(Pixels(bitmap), corner), 60 * 40 / 20);
    // Without a picture asked for, the document's own picture holds the enlarged render.
    ASSERT_EQ(doc.RenderPicture(0.0, nullptr, 1), 1);
    EXPECT_EQ(doc.GetOutputPicture()->GetPixel(0, 0), background);
    EXPECT_EQ(doc.FreeRendering(), 1);
    EXPECT_FALSE(doc.IsRenderingPrepared());
    EXPECT_EQ(doc.GetOutputPicture(), nullptr);
}

TEST(KorvaneDocRender, EightBitPicturesRenderInTheProductPaletteOrAreReduced)
{
    struct Case {
        int dither;
        int renderedBits;
    };
    for (const Case k : {Case{CBitmapData::ditherKorvane, 8}, Case{CBitmapData::ditherErrorDiffusion, 24},
                         Case{CBitmapData::ditherOrdered, 24}}) {
        SCOPED_TRACE(k.dither);
        TextDocument doc(48, 32);
        ASSERT_TRUE(doc.built);
        doc.GetBitmapData()->m_colorDepth = 8;
        doc.GetBitmapData()->m_dither = k.dither;
        doc.GetBitmapData()->m_palette = CBitmapData::paletteFixed;
        ASSERT_EQ(doc.PrepareRendering(), 1);
        EXPECT_EQ(doc.GetOutputPicture()->GetBitsPerPixel(), k.renderedBits);
        platform::Bitmap bitmap;
        ASSERT_EQ(doc.RenderPicture(0.0, &bitmap, 1), 1);
        EXPECT_EQ(bitmap.BitsPerPixel(), k.renderedBits);
        const std::vector<COLORREF> rendered = Pixels(bitmap);
        EXPECT_EQ(doc.ApplyPictureColorSettings(&bitmap), 1);
        EXPECT_EQ(bitmap.BitsPerPixel(), 8);
        if (k.dither == CBitmapData::ditherKorvane) {
            // No conversion: the picture keeps the product palette and its pixels.
            const std::vector<platform::RgbQuad> product = CKorvaneDoc::GetProductPalette();
            EXPECT_TRUE(std::equal(product.begin(), product.end(), bitmap.Palette().begin(), bitmap.Palette().end()));
            EXPECT_EQ(Pixels(bitmap), rendered);
        } else {
            const std::vector<platform::RgbQuad> fixed = platform::FixedPalette();
            EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), bitmap.Palette().begin(), bitmap.Palette().end()));
        }
    }
}

TEST(KorvaneDocRender, ColoursSnapToTheFixedPalettes)
{
    CKorvaneDoc doc;
    struct Case {
        int palette;
        float red, green, blue;
        int index;
        std::uint8_t r, g, b;
    };
    // Index rules: fixed blue + 4 green + 32 red; browser blue + 6 green + 36 red;
    // product red + 8 green + 64 blue.
    for (const Case k : {Case{CBitmapData::paletteFixed, 1.0f, 0.5f, 0.25f, 1 + 4 * 4 + 32 * 7, 255, 146, 85},
                         Case{CBitmapData::paletteFixed, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0},
                         Case{CBitmapData::paletteBrowser, 1.0f, 0.5f, 0.25f, 1 + 6 * 3 + 36 * 5, 255, 153, 51},
                         // Black is entry 0 and entries 216 to 255: the first wins.
                         Case{CBitmapData::paletteBrowser, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0},
                         Case{CBitmapData::paletteKorvane, 1.0f, 0.5f, 0.25f, 7 + 8 * 4 + 64 * 1, 255, 145, 85},
                         Case{CBitmapData::paletteKorvane, 1.0f, 1.0f, 1.0f, 255, 255, 255, 255}}) {
        SCOPED_TRACE(testing::Message() << k.palette << " " << k.red << "," << k.green << "," << k.blue);
        doc.GetBitmapData()->m_palette = k.palette;
        CColor colour(k.red, k.green, k.blue, 0.0f, 0.25f);
        EXPECT_EQ(doc.SnapToPaletteColor(&colour), k.index);
        EXPECT_FLOAT_EQ(colour.GetRed(), k.r / 255.0f);
        EXPECT_FLOAT_EQ(colour.GetGreen(), k.g / 255.0f);
        EXPECT_FLOAT_EQ(colour.GetBlue(), k.b / 255.0f);
        EXPECT_FLOAT_EQ(colour.GetAlpha(), 0.75f);
    }
    const std::vector<platform::RgbQuad> product = CKorvaneDoc::GetProductPalette();
    ASSERT_EQ(product.size(), 256u);
    EXPECT_EQ(product[7 + 8 * 2 + 64 * 3], (platform::RgbQuad{255, 72, 255, 0}));
}

TEST(KorvaneDocRender, NearestPaletteIndexTakesTheFirstOfEqualsAndNeedsAPalette)
{
    std::vector<platform::RgbQuad> palette(8, platform::RgbQuad{0, 0, 0, 0});
    palette[3] = {200, 100, 50, 0};
    palette[5] = {200, 100, 50, 0};
    palette[6] = {10, 10, 10, 0};
    platform::Bitmap eight;
    ASSERT_TRUE(eight.Create(2, 2, 8, palette));
    EXPECT_EQ(CKorvaneDoc::FindNearestPaletteIndex(platform::MakeColorRef(48, 98, 198), &eight), 3);
    EXPECT_EQ(CKorvaneDoc::FindNearestPaletteIndex(platform::MakeColorRef(12, 12, 12), &eight), 6);
    platform::Bitmap trueColour;
    ASSERT_TRUE(trueColour.Create(2, 2, 24));
    EXPECT_EQ(CKorvaneDoc::FindNearestPaletteIndex(0, &trueColour), -1);
    EXPECT_EQ(CKorvaneDoc::FindNearestPaletteIndex(0, nullptr), -1);
}

TEST(KorvaneDocRender, GifTransparencyMarksTheEntryNearestTheBackground)
{
    for (const int palette : {CBitmapData::paletteFixed, CBitmapData::paletteOptimized}) {
        SCOPED_TRACE(palette);
        TextDocument doc(48, 32, CColor(0.3f, 0.55f, 0.8f, 0.0f, 0.0f));
        ASSERT_TRUE(doc.built);
        CBitmapData& settings = *doc.GetBitmapData();
        settings.m_colorDepth = 8;
        settings.m_dither = CBitmapData::ditherNone;
        settings.m_palette = palette;
        settings.m_pictureType = CBitmapData::typeGif;
        settings.m_transparent = 1;
        settings.m_solidBackground = 1;
        ASSERT_EQ(doc.PrepareRendering(), 1);
        platform::Bitmap bitmap;
        ASSERT_EQ(doc.RenderPicture(0.0, &bitmap, 1), 1);
        // The background colour, as rendered, maps to the transparent entry.
        const COLORREF corner = bitmap.PixelColor(0, 0);
        ASSERT_EQ(doc.ApplyPictureColorSettings(&bitmap), 1);
        ASSERT_TRUE(bitmap.transparent);
        ASSERT_GE(bitmap.transparentColor, platform::kPaletteIndexColor);
        const int index = int(bitmap.transparentColor - platform::kPaletteIndexColor);
        const int nearest = platform::NearestPaletteIndex(bitmap.Palette(), platform::RedOf(corner),
                                                          platform::GreenOf(corner), platform::BlueOf(corner));
        EXPECT_EQ(index, nearest);
        if (palette == CBitmapData::paletteFixed) {
            // Snapped to the fixed palette when prepared: red 73, green 146, blue 170.
            EXPECT_EQ(index, 2 + 4 * 4 + 32 * 2);
            EXPECT_EQ(doc.GetTransparentIndex(), index);
            EXPECT_EQ(corner, platform::MakeColorRef(73, 146, 170));
        }
        // Any other type or no transparency clears the mark.
        settings.m_pictureType = CBitmapData::typePng;
        doc.ApplyPictureColorSettings(&bitmap);
        EXPECT_FALSE(bitmap.transparent);
    }
}

TEST(KorvaneDocRender, TheFirstMotionBlurredFrameEqualsTheUnblurredOne)
{
    TextDocument plain(64, 48), blurred(64, 48);
    ASSERT_TRUE(plain.built && blurred.built);
    blurred.GetAnimationParameters()->SetDoMotionBlur();
    blurred.GetAnimationParameters()->SetMotionBlurDecayRate(3);
    blurred.GetAnimationParameters()->SetTotalTime(2.0);
    ASSERT_EQ(plain.PrepareRendering(), 1);
    ASSERT_EQ(blurred.PrepareRendering(), 1);
    EXPECT_TRUE(blurred.GetRenderParameters()->ShouldAccumulate());
    EXPECT_DOUBLE_EQ(blurred.GetRenderParameters()->GetFrameDecayFactor(),
                     blurred.GetAnimationParameters()->GetMotionBlurDecayFactor());
    ASSERT_EQ(plain.RenderPicture(0.0, nullptr, 1), 1);
    ASSERT_EQ(blurred.RenderPicture(0.0, nullptr, 1), 1);
    const std::vector<COLORREF> a = Pixels(*plain.GetOutputPicture());
    const std::vector<COLORREF> b = Pixels(*blurred.GetOutputPicture());
    ASSERT_EQ(a.size(), b.size());
    int off = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        off += std::abs(platform::RedOf(a[i]) - platform::RedOf(b[i])) > 1 ||
               std::abs(platform::GreenOf(a[i]) - platform::GreenOf(b[i])) > 1 ||
               std::abs(platform::BlueOf(a[i]) - platform::BlueOf(b[i])) > 1;
    EXPECT_EQ(off, 0);
    EXPECT_GT(CountUnlike(a, a[0]), 64 * 48 / 20);

    // Larger than one band: no accumulation, decay 1.
    TextDocument large(2100, 100);
    large.GetAnimationParameters()->SetDoMotionBlur();
    ASSERT_EQ(large.PrepareRendering(), 1);
    EXPECT_FALSE(large.GetRenderParameters()->ShouldAccumulate());
    EXPECT_EQ(large.GetRenderParameters()->GetFrameDecayFactor(), 1.0);
}

TEST(KorvaneDocRender, APictureOfSeveralBandsEqualsTheSamePictureInOneBand)
{
    TextDocument doc(400, 900);
    ASSERT_TRUE(doc.built);
    ASSERT_EQ(doc.PrepareRendering(), 1);
    ASSERT_GT(doc.GetRenderTarget()->GetBandingRows() * doc.GetRenderTarget()->GetBandingColumns(), 1.0);
    ASSERT_EQ(doc.RenderPicture(0.0, nullptr, 1), 1);
    const std::vector<COLORREF> banded = Pixels(*doc.GetOutputPicture());

    CGLMemoryDIB whole;
    ASSERT_TRUE(whole.Create(doc.GetRenderTarget()->GetProjection(), 24, 1));
    ASSERT_EQ(whole.GetBandingRows() * whole.GetBandingColumns(), 1.0);
    CDrawingParameters parameters = *doc.GetRenderParameters();
    whole.PrepareNextBand(0, 0, &parameters);
    doc.GetCamera()->Draw(&parameters);
    whole.GetRenderingDIBBits();
    std::vector<COLORREF> single;
    for (int row = 0; row < 900; ++row)
        for (int column = 0; column < 400; ++column)
            single.push_back(whole.GetRenderingPixel(row, column));
    ASSERT_EQ(single.size(), banded.size());
    int differing = 0;
    for (std::size_t i = 0; i < single.size(); ++i)
        differing += single[i] != banded[i];
    EXPECT_EQ(differing, 0);
    EXPECT_GT(CountUnlike(single, single[0]), 400 * 900 / 50);
}

TEST(KorvaneDocRender, APictureAskedForEqualsTheDocumentsOwnPictureConverted)
{
    // The picture the view asks for is drawn band by band straight into it; it must be
    // the picture the document renders for itself, converted as a whole: same size,
    // depth, resolution, palette and bytes, for each depth and over several bands.
    struct Case {
        int width, height, depth, dither;
    };
    for (const Case k : {Case{96, 64, 24, CBitmapData::ditherNone}, Case{400, 900, 24, CBitmapData::ditherNone},
                         Case{80, 48, 8, CBitmapData::ditherKorvane}, Case{72, 40, 32, CBitmapData::ditherNone}}) {
        SCOPED_TRACE(testing::Message() << k.width << "x" << k.height << " at " << k.depth);
        TextDocument doc(k.width, k.height);
        ASSERT_TRUE(doc.built);
        doc.GetBitmapData()->m_colorDepth = k.depth;
        doc.GetBitmapData()->m_dither = k.dither;
        doc.GetBitmapData()->m_customResolution = 150;
        ASSERT_EQ(doc.PrepareRendering(), 1);
        ASSERT_EQ(doc.RenderPicture(0.0, nullptr, 1), 1);
        const CMemoryMappedDIB& own = *doc.GetOutputPicture();
        platform::Bitmap converted;
        ASSERT_TRUE(platform::BitmapFromDib({own.GetDIBInfo(), own.GetInfoSize()},
                                            {own.GetDIBBits(), own.GetImageSize()}, converted));
        platform::Bitmap asked;
        ASSERT_TRUE(asked.Create(5, 5, 24)); // an earlier picture, replaced
        ASSERT_EQ(doc.RenderPicture(0.0, &asked, 1), 1);
        EXPECT_EQ(asked.Width(), k.width);
        EXPECT_EQ(asked.Height(), k.height);
        EXPECT_EQ(asked.BitsPerPixel(), converted.BitsPerPixel());
        EXPECT_EQ(asked.xResolution, converted.xResolution);
        EXPECT_EQ(asked.yResolution, converted.yResolution);
        EXPECT_TRUE(std::ranges::equal(asked.Palette(), converted.Palette()));
        ASSERT_EQ(asked.ImageSize(), converted.ImageSize());
        EXPECT_EQ(std::memcmp(asked.Bits(), converted.Bits(), asked.ImageSize()), 0);
        EXPECT_GT(CountUnlike(Pixels(asked), asked.PixelColor(0, 0)), k.width * k.height / 50);
    }
}

} // namespace
