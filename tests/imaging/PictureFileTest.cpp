/*
 * These tests save generated bitmaps through the picture code, load them back and compare the
 * pixels. SavePictureToMemory and SavePicture produce the bytes, LoadPictureFromMemory and
 * LoadPicture decode them, and Compare measures what changed; some tests let ImageMagick read the
 * file too, so that a matching mistake in our writer and reader would show. Others feed cut,
 * altered or unsuitable input and expect a refusal. File tests work in a temporary folder of their
 * own, but ImageMagick's limits and policy and the new handler belong to the whole process.
 */
#include "ImagingTestPictures.h"

#include "imaging/Dib.h"
#include "imaging/ImagingSetup.h"
#include "imaging/PictureFile.h"
#include "system/FileReplacement.h"
#include "support/TestPaths.h"

#include <Magick++/STL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include <sys/stat.h>
#include <list>

#include <fstream>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;
using namespace imagingtest;

namespace {

// One export format with the file extension it is saved under; the extension also labels failures
// in the traces.
struct FormatCase {
    PictureFormat format;
    const char* extension;
    bool palette; // holds an 8-bit palette picture (PSD is written as RGB)
};

// Several tests loop over this table, so a format added here also goes through the round trip,
// grey channel, damaged input and pixel limit tests. Where palette is set, the 8-bit test demands
// that an 8-bit picture comes back with 8 bits and exact colours.
const FormatCase kExportFormats[] = {
    {PictureFormat::Bmp, ".bmp", true}, {PictureFormat::Gif, ".gif", true},   {PictureFormat::Jpeg, ".jpg", false},
    {PictureFormat::Pcx, ".pcx", true}, {PictureFormat::Png, ".png", true},   {PictureFormat::Psd, ".psd", false},
    {PictureFormat::Tga, ".tga", true}, {PictureFormat::Tiff, ".tif", true},
};

// Returns the whole file as bytes. A file that cannot be opened gives an empty vector, because the
// stream iterator then equals the end iterator from the start.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the path held before. The stream closes on return, so the bytes are in the
// file before the caller loads it.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace

TEST(PictureFile, EveryExportFormatRoundTripsThroughMemoryAndFiles)
{
    test::TempDir dir;
    for (const FormatCase& c : kExportFormats) {
        SCOPED_TRACE(c.extension);
        // JPEG is lossy and gets the smooth gradient, which it can reproduce closely. The other
        // formats get the 64-colour picture, which even the palette-only ones can hold without
        // loss.
        const Bitmap source = c.format == PictureFormat::Jpeg ? GradientPicture() : TrueColorPicture();
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(SavePictureToMemory(source, c.format, 0, kDefaultQuality, bytes));
        // The bytes are the format asked for.
        const PictureFormat detected = DetectPictureFormat(bytes.data(), bytes.size());
        // Detection gets only the bytes, with no file name to go by.
        EXPECT_EQ(detected, c.format);

        Bitmap fromMemory;
        // The memory load is told the format, while the file load below gets just the path.
        ASSERT_TRUE(LoadPictureFromMemory(bytes.data(), bytes.size(), fromMemory, 0, c.format));
        const std::filesystem::path path = dir / (std::string("picture") + c.extension);
        ASSERT_TRUE(SavePicture(path, source, c.format, 0, kDefaultQuality));
        Bitmap fromFile;
        ASSERT_TRUE(LoadPicture(path, fromFile, 0));

        for (const Bitmap* loaded : {&fromMemory, &fromFile}) {
            const Difference d = Compare(source, *loaded);
            // Compare gives a max of -1 and a mean of 0 when the sizes differ, and both would pass
            // the JPEG limits below. The size therefore has to be settled first, and the message
            // shows what was loaded.
            ASSERT_GE(d.max, 0) << "size " << loaded->Width() << " x " << loaded->Height();
            if (c.format == PictureFormat::Jpeg) {
                // The gradient has 64 x 48 x 3 = 9216 channel values, so a mean below 2 allows a
                // summed difference of less than 18432. The limit on max catches a single bad spot
                // that the mean would hide.
                EXPECT_LT(d.mean, 2.0);
                EXPECT_LT(d.max, 24);
            } else {
                EXPECT_EQ(d.max, 0);
            }
        }
    }
}

TEST(PictureFile, PalettePicturesKeepEightBitsAndTheirColours)
{
    const Bitmap source = PalettePicture();
    for (const FormatCase& c : kExportFormats) {
        // JPEG and PSD are left out, as they do not bring back an 8-bit palette picture.
        if (!c.palette)
            continue;
        SCOPED_TRACE(c.extension);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(SavePictureToMemory(source, c.format, 0, kDefaultQuality, bytes));
        Bitmap loaded;
        ASSERT_TRUE(LoadPictureFromMemory(bytes.data(), bytes.size(), loaded, 0, c.format));
        EXPECT_EQ(loaded.BitsPerPixel(), 8);
        // Compare looks at the resolved colours and not at the palette indexes, so a format may
        // reorder the palette without failing here.
        EXPECT_EQ(Compare(source, loaded).max, 0);
    }
}

TEST(PictureFile, SavesAtTheRequestedDepth)
{
    // The source has 24 bits in every case, so requests for 8 or 4 bits need a real reduction.
    const Bitmap truecolor = TrueColorPicture();
    struct Case {
        PictureFormat format;
        int requested;
        int loadedBits;
    } cases[] = {
        {PictureFormat::Gif, 24, 8},  // GIF holds palettes only
        {PictureFormat::Jpeg, 8, 8},  // an 8-bit JPEG is grey
        {PictureFormat::Png, 8, 8},   {PictureFormat::Stored, 8, 8}, {PictureFormat::Stored, 24, 24},
        {PictureFormat::Tiff, 32, 32}, {PictureFormat::Bmp, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.format) << " at " << c.requested);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(SavePictureToMemory(truecolor, c.format, c.requested, kDefaultQuality, bytes));
        Bitmap loaded;
        // The depth of 0 asks for no conversion, so the loaded bitmap shows the depth the file
        // itself holds. No format is named either, unlike in the round trip.
        ASSERT_TRUE(LoadPictureFromMemory(bytes.data(), bytes.size(), loaded, 0));
        EXPECT_EQ(loaded.BitsPerPixel(), c.loadedBits);
        if (c.format == PictureFormat::Jpeg) {
            // Grey: every pixel's channels are equal.
            const ColorRef px = loaded.PixelColor(5, 7);
            // The source pixel at row 5, column 7 is clearly coloured: its index is 7 / 3 + 5 * 5
            // = 27, which gives red 151, green 174 and blue 108. Equal channels therefore come
            // from the conversion to grey.
            EXPECT_EQ(RedOf(px), GreenOf(px));
            EXPECT_EQ(GreenOf(px), BlueOf(px));
        } else if (c.requested >= 8) {
            // The 4-bit BMP is not compared, because its 16 palette entries cannot hold the 64
            // colours of the source.
            EXPECT_EQ(Compare(truecolor, loaded).max, 0); // 64 colours fit any palette
        }
    }
}

// A 24-bit picture of grey pixels is still written as a 3-channel colour file (and a
// 32-bit one as 4 channels), as ImageMagick reads the file back.
TEST(PictureFile, TrueColourPicturesOfGreyPixelsKeepTheirChannels)
{
    // The files are read back by ImageMagick directly, since the question is which channels were
    // stored and not which colours our loader makes of them.
    test::TempDir dir;
    for (const int depth : {24, 32}) {
        Bitmap grey;
        ASSERT_TRUE(grey.Create(7, 5, depth));
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 7; ++column) {
                // A pixel takes depth / 8 bytes, so 3 or 4, and the fourth byte is the alpha
                // value.
                std::uint8_t* px = grey.RowFromTop(row) + depth / 8 * column;
                // With 7 columns and a step of 30 per row, all 35 pixels get different greys, from
                // 0 up to 30 * 4 + 6 = 126.
                px[0] = px[1] = px[2] = std::uint8_t(30 * row + column);
                if (depth == 32)
                    px[3] = 255;
            }
        for (const FormatCase& f : kExportFormats) {
            if (f.format == PictureFormat::Gif || f.format == PictureFormat::Pcx ||
                (depth == 32 && (f.format == PictureFormat::Jpeg || f.format == PictureFormat::Psd)))
                continue; // palettes only, or no alpha
            SCOPED_TRACE(testing::Message() << f.extension << " at " << depth);
            // The depth is part of the name, so the 24-bit and 32-bit passes write separate files,
            // such as grey24.png and grey32.png.
            const auto path = dir / ("grey" + std::to_string(depth) + f.extension);
            ASSERT_TRUE(SavePicture(path, grey, f.format, depth, kDefaultQuality, SaveOptions{}));
            Magick::Image read;
            read.read(path.string());
            EXPECT_EQ(read.columns(), 7u);
            EXPECT_EQ(read.rows(), 5u);
            // An encoder may shrink a picture of equal channels to a single grey one, and
            // ImageMagick would then report the grey colour space.
            EXPECT_NE(read.colorSpace(), MagickCore::GRAYColorspace);
            // matte tells whether the image has an alpha channel, which is expected for the 32-bit
            // pictures only, although all their pixels are opaque.
            EXPECT_EQ(read.matte(), depth == 32);
        }
    }
}

TEST(PictureFile, LoadingConvertsToTheRequestedDepth)
{
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(SavePictureToMemory(TrueColorPicture(), PictureFormat::Png, 24, 0, png));
    for (int bits : {8, 24, 32}) {
        Bitmap loaded;
        ASSERT_TRUE(LoadPictureFromMemory(png.data(), png.size(), loaded, bits));
        EXPECT_EQ(loaded.BitsPerPixel(), bits);
        // Exact equality holds at 8 bits too, because the 64 colours fit into a palette of 256.
        EXPECT_EQ(Compare(TrueColorPicture(), loaded).max, 0) << bits;
    }
}

// The quality argument works as a compression factor: a low value gives a large, faithful file and
// a high one a small, coarse file. That is the reverse of the usual JPEG percentage, so swapping
// the 2 and the 255 breaks both comparisons.
TEST(PictureFile, JpegQualityFactorTradesSizeForFidelity)
{
    const Bitmap source = GradientPicture(128, 96);
    std::vector<std::uint8_t> best, smallest;
    ASSERT_TRUE(SavePictureToMemory(source, PictureFormat::Jpeg, 24, 2, best));
    ASSERT_TRUE(SavePictureToMemory(source, PictureFormat::Jpeg, 24, 255, smallest));
    EXPECT_LT(smallest.size(), best.size());
    Bitmap a, b;
    ASSERT_TRUE(LoadPictureFromMemory(best.data(), best.size(), a, 0));
    ASSERT_TRUE(LoadPictureFromMemory(smallest.data(), smallest.size(), b, 0));
    // Both results are measured against the same source, so only their order matters and no fixed
    // error limit is needed.
    EXPECT_LT(Compare(source, a).mean, Compare(source, b).mean);
}

TEST(PictureFile, BmpWeWriteIsTheClassicLayoutAndOpensInImageMagick)
{
    // 3 x 2 pixels at 24 bits: rows of 9 bytes padded to 12, bottom row first.
    Bitmap b;
    ASSERT_TRUE(b.Create(3, 2, 24));
    // 72 dots per inch are 72 / 0.0254 = 2834.6 pixels per metre. Rounded, that is 2835 or 0x0B13,
    // which the expected header holds low byte first as 0x13, 0x0B.
    b.xResolution = b.yResolution = 72;
    // Bitmap rows hold blue, green, red, so 0, 0, 255 is a red pixel.
    const std::uint8_t top[9] = {0, 0, 255, 0, 255, 0, 255, 0, 0};        // red, green, blue
    const std::uint8_t bottom[9] = {255, 255, 255, 0, 0, 0, 128, 64, 32}; // white, black, (32,64,128)
    std::memcpy(b.RowFromTop(0), top, 9);
    std::memcpy(b.RowFromTop(1), bottom, 9);

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(SavePictureToMemory(b, PictureFormat::Bmp, 0, kDefaultQuality, bytes));
    // The file size of 78 is 14 + 40 header bytes plus two rows of 12, and the pixel offset of 54
    // is the two headers alone. The padding bytes must be zero, as the whole file is compared byte
    // by byte.
    const std::vector<std::uint8_t> expected = {
        'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                   // file header
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,      // size, w, h, planes, bits, BI_RGB
        24, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // image size, 2835 ppm x2
        255, 255, 255, 0, 0, 0, 128, 64, 32, 0, 0, 0,                     // bottom row
        0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,                         // top row
    };
    EXPECT_EQ(bytes, expected);

    const MagickPixels m = ReadWithMagick(bytes, "BMP");
    EXPECT_EQ(m.width, 3u);
    EXPECT_EQ(m.height, 2u);
    // Both sides are RGB with the top row first and no row padding, so the vectors can be compared
    // directly.
    EXPECT_EQ(m.rgb, RgbOf(b));

    // Palette pictures: ImageMagick reads the colours through our colour table.
    for (int bits : {1, 4, 8}) {
        // The width of 37 is awkward at every depth tried: a row needs 5, 19 or 37 bytes of pixels
        // and is padded to 8, 20 or 40.
        Bitmap reduced;
        const Bitmap source = PalettePicture();
        std::vector<std::uint8_t> file;
        ASSERT_TRUE(SavePictureToMemory(source, PictureFormat::Bmp, bits, kDefaultQuality, file));
        ASSERT_TRUE(BitmapFromBmpFile(file, reduced));
        EXPECT_EQ(reduced.BitsPerPixel(), bits);
        const MagickPixels pm = ReadWithMagick(file, "BMP");
        EXPECT_EQ(pm.width, 37u);
        EXPECT_EQ(pm.height, 23u);
        // ImageMagick is compared with our own reading of the same file and not with the source,
        // because 1 and 4 bits cannot keep 64 colours.
        EXPECT_EQ(pm.rgb, RgbOf(reduced)) << bits;
    }
}

TEST(PictureFile, PictureAboveTheSystemPolicyCapsLoads)
{
    // The system's policy refuses pictures wider than 16K pixels.
    Bitmap wide;
    // 17000 exceeds the 16384 pixels of width that the policy allows, while 10 rows keep the
    // picture small.
    ASSERT_TRUE(wide.Create(17000, 10, 24));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 17000; ++x)
            wide.RowFromTop(y)[3 * x + 2] = std::uint8_t(x * 7 + y);
    for (PictureFormat f : {PictureFormat::Png, PictureFormat::Tiff}) {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(SavePictureToMemory(wide, f, 24, 0, bytes));
        Bitmap loaded;
        ASSERT_TRUE(LoadPictureFromMemory(bytes.data(), bytes.size(), loaded, 0));
        EXPECT_EQ(loaded.Width(), 17000);
        EXPECT_EQ(loaded.Height(), 10);
        // The far corner lies beyond column 16384, so a row cut off at the cap could not match.
        // Its red is (16999 * 7 + 9) modulo 256 = 218.
        EXPECT_EQ(loaded.PixelColor(9, 16999), wide.PixelColor(9, 16999));
    }
    // The picture has only 170000 pixels, so loading it exercises the width limit but not the area
    // limit, which is checked by its value alone. The limits are read after the loads, as nothing
    // in this test sets them up explicitly.
    EXPECT_GT(MagickCore::GetMagickResourceLimit(MagickCore::WidthResource), 16384u);
    EXPECT_GT(MagickCore::GetMagickResourceLimit(MagickCore::AreaResource), 128000000u);
}

TEST(PictureFile, DocumentFormatsAreRefused)
{
    test::TempDir dir;
    const std::string documents[] = {
        "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n",
        "%!PS-Adobe-3.0\n0 0 moveto 100 100 lineto stroke showpage\n",
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>",
        "push graphic-context\nviewbox 0 0 4 4\nimage over 0,0 0,0 '/etc/passwd'\npop graphic-context\n",
    };
    // The names pair with the documents by index, so both lists must keep the same order and
    // length.
    const char* names[] = {"a.pdf", "a.ps", "a.eps", "a.svg", "a.mvg"};
    for (std::size_t i = 0; i < std::size(documents); ++i) {
        SCOPED_TRACE(names[i]);
        Bitmap b;
        EXPECT_FALSE(LoadPictureFromMemory(documents[i].data(), documents[i].size(), b, 0));
        const auto path = dir / names[i];
        WriteFile(path, std::vector<std::uint8_t>(documents[i].begin(), documents[i].end()));
        // The same content is tried again as a file, where the matching extension must not get it
        // accepted either.
        EXPECT_FALSE(LoadPicture(path, b, 0));
        EXPECT_FALSE(b.IsAllocated());
    }
    // The policy blocks the document coders inside ImageMagick as well.
    InitImaging();
    for (const char* coder : {"PDF", "PS", "EPS", "XPS"}) {
        EXPECT_FALSE(MagickCore::IsRightsAuthorized(MagickCore::CoderPolicyDomain, MagickCore::ReadPolicyRights, coder));
    }
}

TEST(PictureFile, DamagedInputFailsAndLeavesTheBitmapAlone)
{
    const Bitmap previous = PalettePicture();
    for (const FormatCase& c : kExportFormats) {
        SCOPED_TRACE(c.extension);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(SavePictureToMemory(GradientPicture(), c.format, 24, kDefaultQuality, bytes));
        // Half a file usually keeps the header but lacks pixels: the BMP here has 54 + 48 * 192 =
        // 9270 bytes and keeps 4635. 20 bytes end inside the BMP header, and 3 bytes leave hardly
        // more than a signature.
        for (std::size_t keep : {bytes.size() / 2, std::size_t(20), std::size_t(3)}) {
            // Each attempt starts from a fresh copy, so damage done by one failed load cannot
            // carry over into the next.
            Bitmap b = previous;
            EXPECT_FALSE(LoadPictureFromMemory(bytes.data(), keep, b, 0, c.format)) << keep << " of " << bytes.size();
            // A max of 0 covers the size as well, since Compare gives -1 for pictures of different
            // sizes.
            EXPECT_EQ(Compare(previous, b).max, 0);
        }
    }
    const std::string text = "This is a plain text file, not a picture at all.\n";
    Bitmap b;
    EXPECT_FALSE(LoadPictureFromMemory(text.data(), text.size(), b, 0));
    // This is a null pointer with a size that claims data, and the next line is the reverse, a
    // valid pointer with no bytes.
    EXPECT_FALSE(LoadPictureFromMemory(nullptr, 10, b, 0));
    EXPECT_FALSE(LoadPictureFromMemory(text.data(), 0, b, 0));
    EXPECT_FALSE(LoadPicture("/nonexistent/picture.png", b, 0));
    EXPECT_FALSE(b.IsAllocated());
}

TEST(PictureFile, OnlyRegularFilesAreRead)
{
    // A folder (whose end lies far beyond any memory) and a named pipe without a writer
    // (whose open would wait for one) are no pictures: refused without allocating for
    // them or blocking.
    test::TempDir dir;
    const std::filesystem::path fifo = dir / "pipe.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A new handler is a plain function pointer, so the lambda cannot capture anything and the
    // flag has to be static.
    static bool hugeAllocation = false;
    // operator new calls the handler when it cannot get the memory and tries again if the handler
    // returns, so the handler must throw to end that loop. The flag still records the attempt if
    // the loader catches the exception.
    const std::new_handler previous = std::set_new_handler([] {
        hugeAllocation = true;
        throw std::bad_alloc();
    });
    // Only EXPECT checks run while the handler is installed. A failing ASSERT would return from
    // the test and leave the handler in place for the tests that follow.
    for (const std::filesystem::path& path : {dir.Path(), fifo}) {
        Bitmap b;
        EXPECT_FALSE(LoadPicture(path, b, 0)) << path;
        EXPECT_FALSE(b.IsAllocated()) << path;
    }
    std::set_new_handler(previous);
    EXPECT_FALSE(hugeAllocation) << "no buffer was asked for the folder's size";
}

TEST(PictureFile, BmpWhoseHeaderLiesAboutItsSizeFails)
{
    std::vector<std::uint8_t> bytes = BitmapToBmpFile(TrueColorPicture());
    // Each entry overwrites one 32-bit header field at a byte offset counted from the start of the
    // file. The width of 0x7FFFFFFF also tests the arithmetic: three bytes per pixel make a row of
    // 6442450941 bytes, more than 32 bits can hold.
    struct Lie {
        std::size_t offset;
        std::uint32_t value;
    } lies[] = {
        {18, 4000},     // width far beyond the pixels present
        {22, 100000},   // height likewise
        {18, 0x7FFFFFFF},
        {10, 0xFFFFFF00}, // pixel offset past the end
        {14, 7},        // header size unknown
    };
    for (const Lie& lie : lies) {
        // Every lie goes into its own copy, so exactly one field is wrong at a time. The value is
        // stored low byte first: 4000 is 0x0FA0 and becomes A0 0F 00 00.
        std::vector<std::uint8_t> bad = bytes;
        for (int i = 0; i < 4; ++i)
            bad[lie.offset + std::size_t(i)] = std::uint8_t(lie.value >> (8 * i));
        Bitmap b;
        EXPECT_FALSE(LoadPictureFromMemory(bad.data(), bad.size(), b, 0)) << lie.offset << " = " << lie.value;
    }
}

TEST(PictureFile, APixelLimitRefusesALargerPictureByItsStatedSizeAndLoadsOthersAsBefore)
{
    // The limit is checked against the size the header states, the size ReadPictureSize
    // gives for the message about a picture too large; a picture within it loads as it
    // does without a limit. BMP files are read here, the others by the decoders; a BMP
    // stored top-down states a negative height.
    test::TempDir dir;
    const Bitmap picture = TrueColorPicture();
    // 37 x 23 gives 851 pixels. The factors are widened before multiplying, so the product is
    // formed in 64 bits.
    const std::uint64_t pixels = std::uint64_t(picture.Width()) * std::uint64_t(picture.Height());
    std::vector<std::filesystem::path> files;
    for (const FormatCase& c : kExportFormats) {
        files.push_back(dir / (std::string("picture") + c.extension));
        ASSERT_TRUE(SavePicture(files.back(), picture, c.format, 24, kDefaultQuality)) << c.extension;
    }
    // Only the height field is changed: -23 becomes 0xFFFFFFE9, stored as E9 FF FF FF. The rows
    // keep their order, so this file shows the picture upside down, and the loop compares two
    // loads of a file instead of comparing with the source.
    std::vector<std::uint8_t> topDown = BitmapToBmpFile(picture);
    const std::uint32_t negativeHeight = std::uint32_t(-picture.Height());
    for (int i = 0; i < 4; ++i)
        topDown[22 + std::size_t(i)] = std::uint8_t(negativeHeight >> (8 * i));
    files.push_back(dir / "top-down.bmp");
    WriteFile(files.back(), topDown);

    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::size_t width = 0, height = 0;
        ASSERT_TRUE(ReadPictureSize(file, width, height));
        // For the top-down file this also shows that the size is given as the positive 23 and not
        // as the stored negative number.
        EXPECT_EQ(std::uint64_t(width) * height, pixels);
        Bitmap unlimited;
        ASSERT_TRUE(LoadPicture(file, unlimited, 24));
        Bitmap within;
        // The limit is inclusive: exactly 851 pixels still load, while the limit of 850 below
        // refuses the same file.
        ASSERT_TRUE(LoadPicture(file, within, 24, pixels));
        EXPECT_EQ(Compare(unlimited, within).max, 0);
        EXPECT_EQ(within.Width(), unlimited.Width());
        EXPECT_EQ(within.Height(), unlimited.Height());
        Bitmap refused = PalettePicture();
        EXPECT_FALSE(LoadPicture(file, refused, 24, pixels - 1));
        EXPECT_EQ(Compare(PalettePicture(), refused).max, 0) << "the bitmap is left as it was";
    }
}

TEST(PictureFile, AppendingWritesFramesOfOneFile)
{
    test::TempDir dir;
    const auto path = dir / "frames.gif";
    SaveOptions options;
    ASSERT_TRUE(SavePicture(path, PalettePicture(), PictureFormat::Gif, 8, -1, options));
    // The first save creates the file without append, and from here on a save adds a frame to what
    // is there.
    options.append = true;
    ASSERT_TRUE(SavePicture(path, GradientPicture(37, 23), PictureFormat::Gif, 8, -1, options));
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    std::list<Magick::Image> frames;
    // readImages returns every frame in the file, which shows that the second save neither
    // replaced the first frame nor merged with it.
    Magick::readImages(&frames, Magick::Blob(bytes.data(), bytes.size()));
    EXPECT_EQ(frames.size(), 2u);
    Bitmap first;
    ASSERT_TRUE(LoadPicture(path, first, 0));
    // Loading a file of several frames gives the first one, so appending must leave that frame
    // exact.
    EXPECT_EQ(Compare(PalettePicture(), first).max, 0);
}

// Pages gathered in a scratch file of a target (ScratchFile), written in place: while the
// scratch file lives, the removal of the target's leftovers passes it by, also after
// pages were added; once it goes it leaves nothing, and a file of the same name that no
// one holds (the scratch file of a killed export) is removed.
TEST(PictureFile, PagesGatheredInAScratchFileKeepItFromLeftoverRemoval)
{
    test::TempDir dir;
    const auto target = dir / "pages.gif";
    // Lists everything in the folder. The order of a directory listing is unspecified, so the
    // result is compared only where at most one entry is expected.
    const auto beside = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            found.push_back(entry.path());
        return found;
    };
    std::string kept;
    {
        ScratchFile scratch(target);
        ASSERT_TRUE(scratch.IsMade());
        EXPECT_EQ(std::filesystem::path(scratch.Path()).parent_path(), dir.Path());
        SaveOptions options;
        // With inPlace set, the pages go into the scratch file itself; the listing after each page
        // shows that no second file appeared beside it.
        options.inPlace = true;
        for (const Bitmap& page : {PalettePicture(), GradientPicture(37, 23)}) {
            ASSERT_TRUE(SavePicture(scratch.Path(), page, PictureFormat::Gif, 8, -1, options));
            // The first page starts the file and the later ones are added to it, so append is
            // switched on only after the first save.
            options.append = true;
            EXPECT_EQ(RemoveLeftoverTemporaries(target), 0);
            EXPECT_EQ(beside(), std::vector<std::filesystem::path>{scratch.Path()}) << "the pages went into another file";
        }
        kept = scratch.Path();
        // The copy has to be made inside this scope, as the scratch file is gone once the object
        // is destroyed.
        std::filesystem::copy_file(kept, dir / "copy.gif");
    }
    EXPECT_EQ(beside(), std::vector<std::filesystem::path>{dir / "copy.gif"});
    // Renaming the copy to the old scratch name yields a leftover: right name and content, but no
    // living ScratchFile behind it. RemoveLeftoverTemporaries then counts one removal, where it
    // counted none while the object lived.
    std::filesystem::rename(dir / "copy.gif", kept);
    EXPECT_EQ(RemoveLeftoverTemporaries(target), 1);
    EXPECT_TRUE(beside().empty());
}
