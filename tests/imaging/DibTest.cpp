#include "ImagingTestPictures.h"

#include "imaging/Dib.h"
#include "imaging/PictureFile.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace imagingtest;

namespace {

// 3 x 2 pixels, 8 bits, 12-byte core header with a 3-byte colour table of 256 entries
// (only the first three are set), rows of 3 bytes padded to 4, bottom row first.
std::vector<std::uint8_t> CoreHeaderBmp()
{
    std::vector<std::uint8_t> f = {
        'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // sizes filled below
        12, 0, 0, 0, 3, 0, 2, 0, 1, 0, 8, 0,          // core header: 3 x 2, 1 plane, 8 bits
    };
    for (int i = 0; i < 256; ++i) {
        // entries: 0 red, 1 green, 2 blue (blue, green, red order), the rest grey
        const std::uint8_t e[3][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}};
        if (i < 3)
            f.insert(f.end(), e[i], e[i] + 3);
        else
            f.insert(f.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)});
    }
    const std::uint32_t offset = std::uint32_t(f.size());
    f.insert(f.end(), {2, 1, 0, 0}); // bottom row: blue, green, red
    f.insert(f.end(), {0, 0, 1, 0}); // top row: red, red, green
    f[2] = std::uint8_t(f.size());
    f[3] = std::uint8_t(f.size() >> 8);
    f[10] = std::uint8_t(offset);
    f[11] = std::uint8_t(offset >> 8);
    return f;
}

// 3 x 2 pixels, 4 bits, 40-byte header, 2 colours used, top-down (negative height).
std::vector<std::uint8_t> InfoHeaderTopDownBmp()
{
    return {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,
        40, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 4, 0, 0, 0, 0, 0, // height -2
        8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,               // 2 colours used
        0x10, 0x20, 0x30, 0, 0xF0, 0xE0, 0xD0, 0,                               // colour table
        0x01, 0x00, 0, 0,                                                       // top row: 0 1 0
        0x10, 0x10, 0, 0,                                                       // bottom row: 1 0 1 (and padding)
    };
}

// 2 x 1 pixels, 16 bits 5-5-5 with a 40-byte header.
std::vector<std::uint8_t> SixteenBitBmp()
{
    return {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 16, 0, 0, 0, 0, 0,
        4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x00, 0x7C, 0xE0, 0x03, // red 0x7C00, green 0x03E0
    };
}

ColorRef Rgb(int r, int g, int b) { return MakeColorRef(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)); }

} // namespace

TEST(Dib, HandMadeBmpFilesReadHereAndInImageMagick)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        int bits;
        std::vector<ColorRef> pixels; // top row first
    } cases[] = {
        {"core header", CoreHeaderBmp(), 8,
         {Rgb(255, 0, 0), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(255, 0, 0)}},
        {"40-byte header, top-down, 4 bits", InfoHeaderTopDownBmp(), 4,
         {Rgb(0x30, 0x20, 0x10), Rgb(0xD0, 0xE0, 0xF0), Rgb(0x30, 0x20, 0x10),
          Rgb(0xD0, 0xE0, 0xF0), Rgb(0x30, 0x20, 0x10), Rgb(0xD0, 0xE0, 0xF0)}},
        {"16 bits", SixteenBitBmp(), 24, {Rgb(255, 0, 0), Rgb(0, 255, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b;
        ASSERT_TRUE(LoadPictureFromMemory(c.file.data(), c.file.size(), b, 0));
        EXPECT_EQ(b.BitsPerPixel(), c.bits);
        const int w = b.Width();
        ASSERT_EQ(std::size_t(w * b.Height()), c.pixels.size());
        for (std::size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(b.PixelColor(int(i) / w, int(i) % w), c.pixels[i]) << i;
        // ImageMagick agrees on the fixture.
        const MagickPixels m = ReadWithMagick(c.file, "BMP");
        EXPECT_EQ(m.width, std::size_t(w));
        EXPECT_EQ(m.rgb, RgbOf(b));
    }
}

TEST(Dib, PackedDibRoundTripsAndKeepsPalette)
{
    for (const Bitmap& source : {PalettePicture(), TrueColorPicture()}) {
        const std::vector<std::uint8_t> packed = BitmapToPackedDib(source);
        DibHeader h;
        ASSERT_TRUE(ReadDibHeader(packed, h));
        EXPECT_EQ(h.size, 40u);
        EXPECT_EQ(h.InfoSize(), source.BitsPerPixel() == 8 ? 40u + 4 * 64 : 40u);
        const std::size_t stride = source.BitsPerPixel() == 8 ? 40 : 112; // 37 pixels, padded
        EXPECT_EQ(packed.size(), h.InfoSize() + stride * 23);
        Bitmap back;
        ASSERT_TRUE(BitmapFromPackedDib(packed, back));
        EXPECT_EQ(back.BitsPerPixel(), source.BitsPerPixel());
        EXPECT_EQ(Compare(source, back).max, 0);
        EXPECT_TRUE(std::equal(back.Palette().begin(), back.Palette().end(), source.Palette().begin(),
                               source.Palette().end()));
        // The pointer form reads the same from header and bits.
        Bitmap viaPointers;
        ASSERT_TRUE(BitmapFromDib(packed.data(), packed.data() + h.InfoSize(), viaPointers));
        EXPECT_EQ(Compare(source, viaPointers).max, 0);
    }
}

TEST(Dib, RefusesShortOrImpossibleDibs)
{
    const std::vector<std::uint8_t> packed = BitmapToPackedDib(PalettePicture());
    Bitmap b;
    EXPECT_FALSE(BitmapFromPackedDib({packed.data(), packed.size() - 1}, b)); // a byte of pixels short
    EXPECT_FALSE(BitmapFromPackedDib({packed.data(), 39}, b));                 // header cut
    EXPECT_FALSE(BitmapFromDib(nullptr, packed.data(), b));
    EXPECT_FALSE(BitmapFromDib(packed.data(), nullptr, b));
    struct Patch {
        std::size_t offset;
        std::uint32_t value;
    } patches[] = {{14, 7}, {4, 0}, {8, 0}, {14, 3}, {16, kDibRle8}, {32, 70000}};
    for (const Patch& p : patches) {
        std::vector<std::uint8_t> bad = packed;
        if (p.offset == 14)
            bad[14] = std::uint8_t(p.value), bad[15] = 0; // bit count is 16 bits wide
        else
            for (int i = 0; i < 4; ++i)
                bad[p.offset + std::size_t(i)] = std::uint8_t(p.value >> (8 * i));
        EXPECT_FALSE(BitmapFromPackedDib(bad, b)) << p.offset;
    }
    EXPECT_FALSE(b.IsAllocated());
}
