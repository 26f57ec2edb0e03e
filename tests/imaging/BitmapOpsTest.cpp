/*
 * Exercises bitmaps through pixel addressing, colour reduction, grey conversion, resizing and
 * trimming. Rows are stored bottom first and padded to four bytes, with channels in the order
 * blue, green, red, while PixelColor counts rows from the top and takes the row before the column.
 * ReduceColors writes to a target that may be its own source; Resize, Trim and ConvertToGrey
 * change the bitmap passed to them. Expected values come from hand-computed pixels, from the
 * shared test pictures or, for the row-by-row import, from ImageMagick's read of the same pixels
 * as one block.
 */
#include "ImagingTestPictures.h"

#include "imaging/ColorReduction.h"
#include "imaging/MagickBridge.h"
#include "imaging/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace platform;
using namespace imagingtest;

TEST(Bitmap, HandleLifecycleAndPixelAddressing)
{
    Bitmap b;
    EXPECT_FALSE(b.IsAllocated());
    // A new bitmap reports a width and depth of 1 although it has no pixels, while a freed one
    // reports 0. IsAllocated is what tells whether there is a picture.
    EXPECT_EQ(b.Width(), 1);
    EXPECT_EQ(b.BitsPerPixel(), 1);
    ASSERT_TRUE(b.Create(5, 3, 24));
    // Five pixels of three bytes make 15, padded to 16; three such rows make 48.
    EXPECT_EQ(b.Stride(), 16u);
    EXPECT_EQ(b.ImageSize(), 48u);
    // Row 0 of PixelColor is the top row, which is stored last.
    b.Bits()[2 * 16 + 2] = 200; // red of the first pixel of the top row
    EXPECT_EQ(b.PixelColor(0, 0), MakeColorRef(200, 0, 0));
    // The bottom row, still black because Create clears the pixels.
    EXPECT_EQ(b.PixelColor(2, 0), 0u);
    // A position outside also gives 0, so the result alone cannot tell it from black.
    EXPECT_EQ(b.PixelColor(3, 0), 0u); // outside

    Bitmap copy = b;
    copy.Bits()[2 * 16 + 2] = 1;
    EXPECT_EQ(b.PixelColor(0, 0), MakeColorRef(200, 0, 0)); // independent copy

    b.Free();
    EXPECT_FALSE(b.IsAllocated());
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
    for (int bits : {0, 2, 16, 48})
        EXPECT_FALSE(b.Create(4, 4, bits)) << bits;
    EXPECT_FALSE(b.Create(0, 4, 8));
    EXPECT_FALSE(b.Create(70000, 70000, 32)); // above a DIB's 32-bit image size
}

TEST(ColorReduction, FixedAndBrowserPalettesFollowTheirIndexRules)
{
    const auto fixed = FixedPalette();
    const auto browser = BrowserPalette();
    ASSERT_EQ(fixed.size(), 256u);
    ASSERT_EQ(browser.size(), 256u);
    struct Case {
        // Entries list blue, green, red, reserved. In the fixed palette the index holds blue in
        // bits 0-1, green in bits 2-4 and red in bits 5-7: 32 * 5 is red level 5, and 5 * 255 / 7
        // gives 182. The browser palette is a cube of six levels, 51 apart, with blue counting
        // fastest; its last colour is 5 + 6 * 5 + 36 * 5 = 215 and the rest is black.
        const std::vector<RgbQuad>* palette;
        int index;
        RgbQuad entry;
    } cases[] = {
        {&fixed, 0, {0, 0, 0, 0}},      {&fixed, 3, {255, 0, 0, 0}},       {&fixed, 4, {0, 36, 0, 0}},
        {&fixed, 32 * 5, {0, 0, 182, 0}}, {&fixed, 255, {255, 255, 255, 0}},
        {&browser, 1, {51, 0, 0, 0}},   {&browser, 6, {0, 51, 0, 0}},      {&browser, 215, {255, 255, 255, 0}},
        {&browser, 216, {0, 0, 0, 0}},  {&browser, 255, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ((*c.palette)[std::size_t(c.index)], c.entry) << c.index;
}

TEST(ColorReduction, GivenPaletteIsKeptInOrderAndExactColoursMapExactly)
{
    // The 3-3-2 palette of textures' 8-bit copies.
    std::vector<RgbQuad> palette(256);
    // Blue takes the low three bits here and red the top two, so the order differs from the fixed
    // palette and a mix-up of the two would show. The entries are all distinct, which makes the
    // exact index of a colour unambiguous.
    for (int i = 0; i < 256; ++i)
        palette[std::size_t(i)] = RgbQuad{std::uint8_t((i & 7) * 255 / 7), std::uint8_t(((i >> 3) & 7) * 255 / 7),
                                          std::uint8_t(((i >> 6) & 3) * 85), 0};
    Bitmap exact;
    ASSERT_TRUE(exact.Create(16, 16, 24));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const RgbQuad& q = palette[std::size_t(y * 16 + x)];
            // RowFromTop undoes the bottom-up storage, so entry y * 16 + x lies at row y, column x
            // as seen.
            std::uint8_t* px = exact.RowFromTop(y) + 3 * x;
            px[0] = q.blue, px[1] = q.green, px[2] = q.red;
        }
    for (DitherMethod d : {DitherMethod::None, DitherMethod::ErrorDiffusion, DitherMethod::Ordered}) {
        Bitmap out;
        ASSERT_TRUE(ReduceColors(exact, out, 8, PaletteChoice::Given, d, palette));
        EXPECT_EQ(out.BitsPerPixel(), 8);
        EXPECT_TRUE(std::equal(out.Palette().begin(), out.Palette().end(), palette.begin(), palette.end()));
        // An exact match leaves no error to diffuse, so two of the methods must return the index
        // itself. Ordered dithering shifts colours by position before matching and may pick a
        // neighbour.
        if (d != DitherMethod::Ordered) {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    ASSERT_EQ(out.RowFromTop(y)[x], y * 16 + x) << int(d);
        }
    }
}

TEST(ColorReduction, DitheringKeepsTheAverageColourOfAFlatArea)
{
    // A colour between palette entries: nearest-colour mapping shifts it, dithering mixes
    // entries so that the area's average stays close.
    Bitmap flat;
    ASSERT_TRUE(flat.Create(32, 32, 24));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* px = flat.RowFromTop(y) + 3 * x;
            px[0] = 40, px[1] = 90, px[2] = 200;
        }
    // The shift selects the channel of a colour value: 0 is red, 8 green and 16 blue, the reverse
    // of the byte order in a row.
    auto average = [](const Bitmap& b, int shift) {
        double sum = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x)
                sum += (b.PixelColor(y, x) >> shift) & 0xFF;
        return sum / (b.Width() * b.Height());
    };
    Bitmap none, diffused, ordered;
    ASSERT_TRUE(ReduceColors(flat, none, 8, PaletteChoice::Fixed, DitherMethod::None));
    ASSERT_TRUE(ReduceColors(flat, diffused, 8, PaletteChoice::Fixed, DitherMethod::ErrorDiffusion));
    ASSERT_TRUE(ReduceColors(flat, ordered, 8, PaletteChoice::Fixed, DitherMethod::Ordered));
    EXPECT_GT(std::abs(average(none, 16) - 40), 10); // blue snaps to 0 or 85
    // Averages are compared per channel because single pixels may lie far from the source: blue 40
    // can only come from mixing entries such as 0 and 85.
    for (const Bitmap* b : {&diffused, &ordered}) {
        EXPECT_NEAR(average(*b, 0), 200, 6);
        EXPECT_NEAR(average(*b, 8), 90, 6);
        EXPECT_NEAR(average(*b, 16), 40, 6);
    }
    // Source and target may be one bitmap.
    ASSERT_TRUE(ReduceColors(flat, flat, 8, PaletteChoice::Browser, DitherMethod::None));
    EXPECT_EQ(flat.BitsPerPixel(), 8);
    // Each channel goes to the nearest multiple of 51: 200 to 204, 90 to 102 and 40 to 51.
    EXPECT_EQ(flat.PixelColor(3, 3), MakeColorRef(204, 102, 51));
}

TEST(ColorReduction, OptimizedPaletteHoldsAFewColoursExactly)
{
    const Bitmap source = TrueColorPicture(); // 64 colours
    Bitmap out;
    ASSERT_TRUE(ReduceColors(source, out, 8, PaletteChoice::Optimized, DitherMethod::ErrorDiffusion));
    EXPECT_LE(out.Palette().size(), 256u);
    // With 64 colours in 256 places each can have its own entry, so even error diffusion has
    // nothing to spread and the difference must be 0.
    EXPECT_EQ(Compare(source, out).max, 0);
    Bitmap two;
    // A depth of 1 bit caps the palette at two entries, however many colours the source has.
    ASSERT_TRUE(ReduceColors(source, two, 1, PaletteChoice::Optimized, DitherMethod::None));
    EXPECT_EQ(two.Palette().size(), 2u);
    // A source without pixels is refused, and so is the choice of a given palette when the palette
    // is empty.
    EXPECT_FALSE(ReduceColors(Bitmap(), out, 8, PaletteChoice::Fixed, DitherMethod::None));
    EXPECT_FALSE(ReduceColors(source, out, 8, PaletteChoice::Given, DitherMethod::None, {}));
}

TEST(ColorReduction, GreyUsesLuminanceWeights)
{
    Bitmap b;
    ASSERT_TRUE(b.Create(4, 1, 24));
    // Four pixels fill 12 bytes, a multiple of four, so the row has no padding and can be copied
    // whole.
    const std::uint8_t px[12] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}; // red, green, blue, white
    std::memcpy(b.Bits(), px, 12);
    ASSERT_TRUE(ConvertToGrey(b));
    EXPECT_EQ(b.BitsPerPixel(), 8);
    // The weights 0.299, 0.587 and 0.114 times 255 give 76.2, 149.7 and 29.1. Green shows that the
    // result is rounded, not cut off.
    const int expected[4] = {76, 150, 29, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(b.PixelColor(0, x), MakeColorRef(std::uint8_t(expected[x]), std::uint8_t(expected[x]),
                                                   std::uint8_t(expected[x])));
}

TEST(Transform, ResizeKeepsColoursAndPaletteDepth)
{
    Bitmap flat;
    ASSERT_TRUE(flat.Create(40, 30, 24));
    // Stepping through the whole buffer in threes works because a row of 40 pixels is 120 bytes
    // and needs no padding; with padding the colours would slip from the second row on.
    for (std::size_t i = 0; i < flat.ImageSize(); i += 3)
        flat.Bits()[i] = 10, flat.Bits()[i + 1] = 20, flat.Bits()[i + 2] = 30;
    ASSERT_TRUE(Resize(flat, 13, 7));
    EXPECT_EQ(flat.Width(), 13);
    EXPECT_EQ(flat.Height(), 7);
    EXPECT_EQ(flat.BitsPerPixel(), 24);
    // The last pixel of the last row, where a filter reaching past the edge would first mix in a
    // foreign colour.
    EXPECT_EQ(flat.PixelColor(6, 12), MakeColorRef(30, 20, 10));

    Bitmap palette = PalettePicture();
    ASSERT_TRUE(Resize(palette, 74, 46)); // twice the size: nearest pixels
    EXPECT_EQ(palette.BitsPerPixel(), 8);
    // Doubling 37 x 23 makes target pixel (45, 73) come from (22, 36). Taking whole pixels adds no
    // new colours, so the picture can stay at 8 bits.
    EXPECT_EQ(palette.PixelColor(45, 73), PalettePicture().PixelColor(22, 36));
    EXPECT_EQ(palette.PixelColor(10, 20), PalettePicture().PixelColor(5, 10));
    EXPECT_FALSE(Resize(palette, 0, 5));
}

// A true-colour picture is brought into ImageMagick row by row: the image is the one
// ImageMagick's own read of the whole block makes (a 32-bit picture whose fourth bytes are
// all 0 as opaque), so a resize of it keeps its pixels; and a resize stopped while its
// picture is brought over leaves it unchanged.
TEST(Transform, PicturesBroughtOverRowByRowAreTheImagesOfAWholeReadAndStopWhenAsked)
{
    struct Case {
        const char* what;
        int bits;
        int alpha; // the fourth byte; -1: varies
    } cases[] = {{"24 bits", 24, 0}, {"32 bits with alpha", 32, -1}, {"32 bits, alpha bytes 0", 32, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap b;
        // At 24 bits a row has 201 bytes and is padded to 204, so an import that ignored the
        // stride would skew the picture.
        ASSERT_TRUE(b.Create(67, 45, c.bits));
        const int step = c.bits / 8;
        std::vector<std::uint8_t> block;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                std::uint8_t* p = b.RowFromTop(y) + step * x;
                p[0] = std::uint8_t(x * 5 + y), p[1] = std::uint8_t(y * 7), p[2] = std::uint8_t(x * y);
                if (step == 4)
                    p[3] = c.alpha >= 0 ? std::uint8_t(c.alpha) : std::uint8_t(x * 3 + y);
                // The block for the whole read has no padding, and gets 255 as the fourth byte
                // where the bitmap has constant zeros, since such a picture counts as opaque.
                block.insert(block.end(), p, p + 3);
                if (step == 4)
                    block.push_back(c.alpha >= 0 ? 255 : p[3]);
            }
        Magick::Image whole;
        whole.read(std::size_t(b.Width()), std::size_t(b.Height()), step == 4 ? "BGRA" : "BGR", Magick::CharPixel,
                   block.data());
        // A read with an alpha channel turns matte on even if every value is 255; it is switched
        // off to match the opaque image expected from the bitmap.
        if (c.bits == 32 && c.alpha == 0)
            whole.matte(false);
        Magick::Image rows;
        ASSERT_TRUE(ImageFromBitmap(b, rows, {}));
        EXPECT_EQ(rows.matte(), whole.matte());
        // The exclamation mark forces 31 x 19 regardless of proportions. Resizing comes before the
        // comparison because alpha takes part in mixing neighbours, so a wrong matte setting would
        // alter the colours too.
        for (Magick::Image* image : {&whole, &rows})
            image->resize(Magick::Geometry("31x19!"));
        std::vector<std::uint8_t> expected(31 * 19 * 4), got(31 * 19 * 4);
        whole.write(0, 0, 31, 19, "RGBA", Magick::CharPixel, expected.data());
        rows.write(0, 0, 31, 19, "RGBA", Magick::CharPixel, got.data());
        EXPECT_EQ(got, expected);

        int asked = 0;
        const Bitmap before = b;
        // The callback refuses at once, so one call is the most that may happen; the size and
        // bytes are then compared with the copy taken before.
        EXPECT_FALSE(Resize(b, 20, 10, [&](int) {
            ++asked;
            return false;
        }));
        EXPECT_EQ(asked, 1) << "not stopped at the first question";
        EXPECT_EQ(b.Width(), 67);
        EXPECT_EQ(std::memcmp(b.Bits(), before.Bits(), b.ImageSize()), 0);
    }
}

TEST(Transform, TrimClipsToThePicture)
{
    Bitmap b = TrueColorPicture();
    // The arguments are left, top, width and height. From (30, 20) a picture of 37 x 23 has 7
    // columns and 3 rows left.
    ASSERT_TRUE(Trim(b, 30, 20, 100, 100));
    EXPECT_EQ(b.Width(), 7);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(b.PixelColor(0, 0), TrueColorPicture().PixelColor(20, 30));
    Bitmap p = PalettePicture();
    ASSERT_TRUE(ReduceColors(p, p, 4, PaletteChoice::Optimized, DitherMethod::None));
    const Bitmap before = p;
    // At 4 bits two pixels share a byte. Starting at the odd column 3, the rows cannot be copied
    // bytewise but must move by half a byte.
    ASSERT_TRUE(Trim(p, 3, 1, 5, 2));
    EXPECT_EQ(p.BitsPerPixel(), 4);
    EXPECT_EQ(p.PixelColor(1, 4), before.PixelColor(2, 7));
    // Column 50 lies right of the picture, so nothing would remain and the call fails.
    EXPECT_FALSE(Trim(p, 50, 0, 5, 5));
}
