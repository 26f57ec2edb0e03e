#include "image/CMemoryMappedDIB.h"

#include "afx/Exceptions.h"
#include "color/CColor.h"
#include "font/EngineWarning.h"
#include "imaging/Dib.h"
#include "imaging/PictureFile.h"
#include "storage/Storage.h"
#include "support/ArchiveBytes.h"
#include "support/QuarterPicture.h"
#include "support/TestPaths.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>

using test::ByteWriter;
using test::Bytes;

namespace {

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The colour at (x, y), y from the top, as ImageMagick reads the file.
platform::ColorRef MagickPixel(Magick::Image& image, int x, int y)
{
    unsigned char rgb[3];
    image.write(x, y, 1, 1, "RGB", Magick::CharPixel, rgb);
    return platform::MakeColorRef(rgb[0], rgb[1], rgb[2]);
}

// A 3 x 2 picture at 8 bits: top row red, green, blue; bottom row white, green, red.
// With a 12-byte core header (a full table of 256 three-byte entries, the first four
// used) or a 40-byte header (four-byte entries, colours used 4).
Bytes EightBitBmp(bool core)
{
    const std::size_t header = core ? 12 : 40, entry = core ? 3 : 4, entries = core ? 256 : 4;
    const std::uint32_t offset = std::uint32_t(14 + header + entries * entry);
    ByteWriter w;
    w.raw("BM").u32(offset + 8).u16(0).u16(0).u32(offset);
    if (core)
        w.u32(12).u16(3).u16(2).u16(1).u16(8);
    else
        w.u32(40).i32(3).i32(2).u16(1).u16(8).u32(0).u32(8).i32(2835).i32(2835).u32(4).u32(0);
    const std::uint8_t table[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}}; // blue, green, red
    for (const auto& c : table) {
        w.u8(c[0]).u8(c[1]).u8(c[2]);
        if (!core)
            w.u8(0);
    }
    if (core)
        w.append(Bytes(3 * 252, 0));
    // Rows bottom first, padded to 4 bytes.
    w.raw({3, 1, 0, 0}); // bottom: white, green, red
    w.raw({0, 1, 2, 0}); // top: red, green, blue
    return w;
}

std::string g_lastWarning;
void CatchWarning(const std::string& text, const std::string&)
{
    g_lastWarning = text;
}

} // namespace

TEST(CMemoryMappedDIB, CreatesABmpFileThatOtherReadersOpen)
{
    test::TempDir dir;
    const auto path = dir / "picture.bmp";
    {
        CMemoryMappedDIB dib;
        ASSERT_EQ(dib.Create(300, 200, 72, 72, 24, path.string()), 1);
        EXPECT_EQ(dib.GetFileSize(), 180054u);
        EXPECT_EQ(dib.GetImageSize(), 180000u);
        ASSERT_TRUE(dib.GetDIB());
        ASSERT_EQ(dib.Clear(platform::MakeColorRef(10, 20, 30)), 1);
        EXPECT_EQ(dib.SetPixel(0, 0, platform::MakeColorRef(255, 0, 0)), 1);
        EXPECT_EQ(dib.SetPixel(199, 299, platform::MakeColorRef(0, 0, 255)), 1);
        EXPECT_EQ(dib.SetPixel(200, 0, 0), 0);
        EXPECT_EQ(dib.GetPixel(0, 0), platform::MakeColorRef(255, 0, 0));
        ASSERT_EQ(dib.CopyBits(), 1);
        EXPECT_EQ(dib.Close(), 1);
        EXPECT_EQ(dib.Close(), 0);
    }
    const Bytes file = ReadFile(path);
    ASSERT_EQ(file.size(), 180054u);
    const Bytes header = ByteWriter()
                             .raw("BM")
                             .u32(180054)
                             .u16(0)
                             .u16(0)
                             .u32(54)
                             .u32(40)
                             .i32(300)
                             .i32(200)
                             .u16(1)
                             .u16(24)
                             .u32(0)
                             .u32(180000)
                             .i32(2834)
                             .i32(2834)
                             .u32(0)
                             .u32(0);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), header);

    Magick::InitializeMagick(nullptr);
    Magick::Image image(path.string());
    EXPECT_EQ(image.columns(), 300u);
    EXPECT_EQ(image.rows(), 200u);
    EXPECT_EQ(MagickPixel(image, 0, 0), platform::MakeColorRef(255, 0, 0));
    EXPECT_EQ(MagickPixel(image, 299, 199), platform::MakeColorRef(0, 0, 255));
    EXPECT_EQ(MagickPixel(image, 150, 100), platform::MakeColorRef(10, 20, 30));
}

TEST(CMemoryMappedDIB, EightBitFilesCarryTheColourCube)
{
    test::TempDir dir;
    const auto path = dir / "palette.bmp";
    {
        CMemoryMappedDIB dib;
        ASSERT_EQ(dib.Create(5, 3, 0, 0, 8, path.string()), 1);
        EXPECT_EQ(dib.GetInfoSize(), 40u + 1024u);
        EXPECT_EQ(dib.GetFileSize(), 14u + 1064u + 8u * 3u);
        CColor orange(1.0f, 0.5f, 0.0f, 0, 0);
        const int index = dib.FindNearestColor(&orange);
        EXPECT_EQ(index, 7 + (4 << 3)); // red 7 of 7, green 4 of 7 (145), blue 0
        EXPECT_NEAR(orange.GetGreen(), 145 / 255.0f, 1e-6);
        ASSERT_EQ(dib.SetPixel(1, 2, platform::MakeColorRef(255, 145, 0)), 1);
        ASSERT_EQ(dib.CopyBits(), 1);
    }
    Magick::InitializeMagick(nullptr);
    Magick::Image image(path.string());
    EXPECT_EQ(image.columns(), 5u);
    EXPECT_EQ(image.rows(), 3u);
    EXPECT_EQ(MagickPixel(image, 2, 1), platform::MakeColorRef(255, 145, 0));
    EXPECT_EQ(MagickPixel(image, 0, 0), platform::MakeColorRef(0, 0, 0));
}

TEST(CMemoryMappedDIB, OpensBmpFilesWithEitherHeader)
{
    test::TempDir dir;
    for (const bool core : {true, false}) {
        const auto path = dir / (core ? "core.bmp" : "info.bmp");
        WriteFile(path, EightBitBmp(core));
        CMemoryMappedDIB dib;
        ASSERT_EQ(dib.Open(path.string()), CMemoryMappedDIB::opened) << core;
        EXPECT_EQ(dib.GetDIBWidth(), 3);
        EXPECT_EQ(dib.GetDIBHeight(), 2);
        EXPECT_EQ(dib.GetBitsPerPixel(), 8);
        EXPECT_EQ(dib.GetInfoSize(), core ? 12u + 256 * 3 : 40u + 4 * 4);
        ASSERT_TRUE(dib.GetDIBBits());
        EXPECT_EQ(dib.GetDIBBits()[0], 3); // bottom-left: white
        EXPECT_EQ(dib.GetDIBBits()[6], 2); // top-right: blue
        CColor nearlyBlue(0.1f, 0.0f, 0.9f, 0, 0);
        EXPECT_EQ(dib.FindNearestColor(&nearlyBlue), 2);
        // The DIB lives in the file: it is read-only, and gone once the file is closed.
        EXPECT_FALSE(dib.GetDIB());
        EXPECT_EQ(dib.ClearBits(), 0);
        EXPECT_EQ(dib.Close(), 1);
        EXPECT_EQ(dib.GetDIBBits(), nullptr);
        EXPECT_EQ(dib.GetDIBInfo(), nullptr);

        // Read into a 24-bit DIB of its own, top row first for pixel access.
        ASSERT_EQ(dib.OpenAsTrueColor(path.string()), CMemoryMappedDIB::opened);
        EXPECT_EQ(dib.GetBitsPerPixel(), 24);
        EXPECT_EQ(dib.GetPixel(0, 0), platform::MakeColorRef(255, 0, 0));
        EXPECT_EQ(dib.GetPixel(0, 2), platform::MakeColorRef(0, 0, 255));
        EXPECT_EQ(dib.GetPixel(1, 0), platform::MakeColorRef(255, 255, 255));
    }
}

TEST(CMemoryMappedDIB, OpenReportsWhatIsWrongWithAFile)
{
    test::TempDir dir;
    const auto jpeg = dir / "photo.jpg";
    std::vector<std::uint8_t> jpegBytes;
    ASSERT_TRUE(platform::SavePictureToMemory(imagetest::Quarters(8, 8), platform::PictureFormat::Jpeg, 24, 2, jpegBytes));
    WriteFile(jpeg, Bytes(jpegBytes.begin(), jpegBytes.end()));

    // Headers that promise more than the file holds.
    Bytes tooTall = EightBitBmp(false);
    tooTall[14 + 8] = 200; // height 200 rows of 4 bytes in an 8-byte pixel area
    Bytes farOffset = EightBitBmp(false);
    farOffset[10] = 0xF0, farOffset[11] = 0xFF;
    Bytes cut = EightBitBmp(false);
    cut.resize(14 + 20);
    Bytes huge = EightBitBmp(false);
    huge[14 + 4] = 0xFF, huge[14 + 5] = 0xFF, huge[14 + 6] = 0xFF, huge[14 + 7] = 0x7F; // width 2^31 - 1

    struct Case {
        const char* name;
        Bytes bytes;
    };
    for (const Case& c : {Case{"tall.bmp", tooTall}, Case{"offset.bmp", farOffset}, Case{"cut.bmp", cut},
                          Case{"huge.bmp", huge}, Case{"text.bmp", Bytes{'B', 'M'}}}) {
        WriteFile(dir / c.name, c.bytes);
        CMemoryMappedDIB dib;
        EXPECT_EQ(dib.Open((dir / c.name).string()), CMemoryMappedDIB::notBitmapFile) << c.name;
        EXPECT_EQ(dib.GetDIBBits(), nullptr) << c.name;
        EXPECT_EQ(dib.OpenAsTrueColor((dir / c.name).string()), CMemoryMappedDIB::notBitmapFile) << c.name;
    }
    CMemoryMappedDIB dib;
    EXPECT_EQ(dib.Open(jpeg.string()), CMemoryMappedDIB::notBitmapFile);
    EXPECT_EQ(dib.Open((dir / "missing.bmp").string()), CMemoryMappedDIB::cannotOpen);
    EXPECT_EQ(dib.Open(""), CMemoryMappedDIB::emptyName);
    EXPECT_EQ(dib.OpenAsTrueColor(jpeg.string()), CMemoryMappedDIB::notBitmapFile);
    EXPECT_EQ(dib.OpenAsTrueColor(""), CMemoryMappedDIB::emptyName);
}

TEST(CMemoryMappedDIB, AFileThatCannotBeMadeIsReportedAndLeftNowhere)
{
    test::TempDir dir;
    g_lastWarning.clear();
    const EngineWarningHook previous = SetEngineWarningHook(CatchWarning);
    CMemoryMappedDIB dib;
    EXPECT_EQ(dib.Create(30, 20, 72, 72, 24, (dir / "no such folder" / "x.bmp").string()), 0);
    SetEngineWarningHook(previous);
    EXPECT_NE(g_lastWarning.find("for a file of 1894 bytes"), std::string::npos) << g_lastWarning;
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(CMemoryMappedDIB, AttachesPackedDibsInMemoryBlocks)
{
    // 8 bits, colours used 0: a full table of 256 entries precedes the pixels.
    Bytes packed = ByteWriter().u32(40).i32(2).i32(2).u16(1).u16(8).u32(0).u32(0).i32(0).i32(0).u32(0).u32(0);
    packed.resize(40 + 1024, 0x11);
    for (std::uint8_t b : {7, 8, 0, 0, 9, 10, 0, 0})
        packed.push_back(b);
    platform::GlobalBlock block(std::vector<std::uint8_t>(packed.begin(), packed.end()));

    CMemoryMappedDIB dib;
    ASSERT_EQ(dib.AttachGlobalHandle(&block), 1);
    EXPECT_EQ(dib.IsGlobalHandleAttached(), 1);
    EXPECT_EQ(block.LockCount(), 1);
    EXPECT_EQ(dib.GetInfoSize(), 40u + 1024u);
    EXPECT_EQ(dib.GetDIBBits(), block.Bytes().data() + 1064);
    EXPECT_EQ(dib.GetDIBBits()[4], 9);
    EXPECT_EQ(block.Bytes()[32], 0x00); // colours used now says 256 (0x100)
    EXPECT_EQ(block.Bytes()[33], 0x01);
    EXPECT_EQ(dib.DetachGlobalHandle(), &block);
    EXPECT_EQ(block.LockCount(), 0);
    EXPECT_EQ(dib.IsGlobalHandleAttached(), 0);
    EXPECT_EQ(dib.DetachGlobalHandle(), nullptr);

    // Blocks too short for the DIB their header describes.
    for (std::size_t size : {std::size_t(8), std::size_t(40), std::size_t(40 + 1024), packed.size() - 1}) {
        platform::GlobalBlock shortBlock(std::vector<std::uint8_t>(packed.begin(), packed.begin() + std::ptrdiff_t(size)));
        EXPECT_EQ(dib.AttachGlobalHandle(&shortBlock), 0) << size;
        EXPECT_EQ(shortBlock.LockCount(), 0) << size;
    }
    platform::GlobalBlock empty(std::size_t(0));
    EXPECT_EQ(dib.AttachGlobalHandle(&empty), 0);
    EXPECT_EQ(dib.AttachGlobalHandle(nullptr), 0);
}

TEST(CMemoryMappedDIB, HandsOutItsPixelsAndCopiesThem)
{
    CMemoryMappedDIB a;
    ASSERT_EQ(a.Create(4, 3, 96, 96, 24, ""), 1);
    a.Clear(platform::MakeColorRef(1, 2, 3));
    a.SetPixel(2, 3, platform::MakeColorRef(200, 100, 50));
    unsigned bytes = 0;
    const platform::GlobalHandle packed = a.GetGlobalDIB(&bytes);
    ASSERT_TRUE(packed);
    EXPECT_EQ(bytes, 40u + 3 * 12);
    platform::Bitmap back;
    ASSERT_TRUE(platform::BitmapFromPackedDib(packed->Bytes(), back));
    EXPECT_EQ(back.PixelColor(2, 3), platform::MakeColorRef(200, 100, 50));
    EXPECT_EQ(platform::DpiFromPelsPerMeter(std::int32_t(packed->Bytes()[24] | (packed->Bytes()[25] << 8))), 96);

    CMemoryMappedDIB b;
    ASSERT_EQ(b.Create(4, 3, 0, 0, 24, ""), 1);
    EXPECT_EQ(b.CopyBits(&a), 1);
    EXPECT_EQ(b.GetPixel(2, 3), platform::MakeColorRef(200, 100, 50));
    EXPECT_EQ(b.ClearBits(), 1);
    EXPECT_EQ(b.GetPixel(2, 3), 0u);
    EXPECT_EQ(b.CopyBits(a), 1);
    EXPECT_EQ(b.GetPixel(0, 0), platform::MakeColorRef(1, 2, 3));
    EXPECT_EQ(b.CopyBits(), 0); // no backing file

    CMemoryMappedDIB big;
    ASSERT_EQ(big.Create(8, 6, 0, 0, 24, ""), 1);
    EXPECT_EQ(big.CopyBits(&a), 0);
    ASSERT_EQ(big.StretchCopy(&a), 1);
    EXPECT_EQ(big.GetPixel(0, 0), platform::MakeColorRef(1, 2, 3));
    EXPECT_EQ(big.GetPixel(5, 7), platform::MakeColorRef(200, 100, 50));

    CMemoryMappedDIB none;
    EXPECT_FALSE(none.GetGlobalDIB(&bytes));
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(none.Clear(0), 0);
    EXPECT_EQ(none.GetPixel(0, 0), 0u);
}

TEST(CMemoryMappedDIB, StoresItsPixelsAndReadsNoMoreThanFit)
{
    CMemoryMappedDIB dib;
    ASSERT_EQ(dib.Create(2, 2, 0, 0, 24, ""), 1);
    dib.SetPixel(0, 0, platform::MakeColorRef(9, 8, 7));
    const Bytes stored = test::Store([&](CArchive& ar) { dib.Serialize(ar); });
    const Bytes expected = ByteWriter()
                               .u32(1)
                               .i32(2)
                               .i32(2)
                               .i32(24)
                               .u32(16)
                               .raw({0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 0, 0, 0, 0, 0});
    EXPECT_EQ(stored, expected);

    CMemoryMappedDIB loaded;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    EXPECT_EQ(loaded.GetPixel(0, 0), platform::MakeColorRef(9, 8, 7));

    // Four pixel bytes more than a 2 x 2 DIB holds: passed over, and what follows reads.
    const Bytes longer = ByteWriter().u32(1).i32(2).i32(2).i32(24).u32(20).append(Bytes(20, 0x55)).u32(0xABCD);
    std::uint32_t after = 0;
    EXPECT_EQ(test::Load(longer, [&](CArchive& ar) {
                  loaded.Serialize(ar);
                  ar >> after;
              }),
              0u);
    EXPECT_EQ(after, 0xABCDu);
    EXPECT_EQ(loaded.GetPixel(1, 1), platform::MakeColorRef(0x55, 0x55, 0x55));

    EXPECT_EQ(test::LoadCause(ByteWriter().u32(2), [&](CArchive& ar) { loaded.Serialize(ar); }),
              CArchiveException::badSchema);
    EXPECT_EQ(test::LoadCause(ByteWriter().u32(1).i32(-5).i32(2).i32(24).u32(0), [&](CArchive& ar) { loaded.Serialize(ar); }),
              CArchiveException::genericException);
    EXPECT_EQ(test::LoadCause(ByteWriter().u32(1).i32(2).i32(2).i32(24).u32(16).raw({1, 2}),
                              [&](CArchive& ar) { loaded.Serialize(ar); }),
              CArchiveException::endOfFile);
}

TEST(CMemoryMappedDIB, KeepsItsPixelsInAStorageStream)
{
    platform::Storage storage("root", false);
    CMemoryMappedDIB dib;
    ASSERT_EQ(dib.Create(3, 1, 0, 0, 24, ""), 1);
    dib.SetPixel(0, 2, platform::MakeColorRef(40, 50, 60));
    EXPECT_EQ(dib.SaveToStorage(&storage, "Preview"), 1);
    CMemoryMappedDIB loaded;
    EXPECT_EQ(loaded.LoadFromStorage(&storage, "Preview"), 1);
    EXPECT_EQ(loaded.GetPixel(0, 2), platform::MakeColorRef(40, 50, 60));
    EXPECT_EQ(loaded.LoadFromStorage(&storage, "Other"), 0);
    EXPECT_FALSE(storage.HasStream("Other")) << "reading never adds a stream to the file";
}

TEST(CMemoryMappedDIB, LargePicturesNeedNoHeapOfTheirSize)
{
    // 4000 x 4000 at 24 bits: 48 MB of pixels, paged on a temporary file.
    const auto heapBytes = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const std::size_t before = heapBytes();
    CMemoryMappedDIB large;
    ASSERT_EQ(large.Create(4000, 4000, 72, 72, 24, ""), 1);
    ASSERT_NE(large.GetDIB(), nullptr);
    EXPECT_TRUE(large.GetDIB()->IsPaged());
    EXPECT_EQ(large.Clear(platform::MakeColorRef(10, 20, 30)), 1);
    EXPECT_EQ(large.SetPixel(3999, 3999, platform::MakeColorRef(200, 0, 0)), 1);
    EXPECT_EQ(large.GetPixel(0, 0), platform::MakeColorRef(10, 20, 30));
    EXPECT_EQ(large.GetPixel(3999, 3999), platform::MakeColorRef(200, 0, 0));
    EXPECT_LT(heapBytes() - before, std::size_t(1) << 20);

    CMemoryMappedDIB small;
    ASSERT_EQ(small.Create(64, 64, 72, 72, 24, ""), 1);
    EXPECT_FALSE(small.GetDIB()->IsPaged());
}
