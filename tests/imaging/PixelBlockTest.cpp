/*
 * These tests check where the bytes of a PixelBlock live and who owns them, for heap and for paged
 * storage. Besides the block's own answers they consult the process's memory map, a Linux
 * facility, to see whether a file lies behind an address. Assign makes the zeroed bytes, copies
 * and moves are then followed by content and by address, and Clear must end the mapping. The last
 * tests repeat the paged cases through Bitmap, and one changes TMPDIR, which the whole process
 * shares.
 */
#include "imaging/Bitmap.h"
#include "imaging/PixelBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using platform::PixelBlock;

namespace {

// The line of /proc/self/maps for the mapping that starts at `address`; empty when none.
std::string MappingAt(const void* address)
{
    std::ifstream maps("/proc/self/maps");
    std::ostringstream start;
    // A line of the map begins with the start and end addresses in plain hex, joined by a dash.
    // Including the dash ensures that the whole start address matches and not just its first
    // digits.
    start << std::hex << reinterpret_cast<std::uintptr_t>(address) << '-';
    for (std::string line; std::getline(maps, line);)
        if (line.rfind(start.str(), 0) == 0)
            return line;
    return {};
}

// Sets TMPDIR for the life of the object and restores it after.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const char* folder)
    {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("TMPDIR"))
            m_old = old, m_hadOld = true;
        setenv("TMPDIR", folder, 1);
    }
    ~TemporaryFolder()
    {
        if (m_hadOld)
            setenv("TMPDIR", m_old.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::string m_old;
    // Tells a TMPDIR that was unset from one that was set but empty, so the destructor can restore
    // either state.
    bool m_hadOld = false;
};

} // namespace

TEST(PixelBlock, PagedBytesLieOnAnUnlinkedFileAndCopiesOnTheHeap)
{
    constexpr std::size_t kSize = 3 << 20;
    PixelBlock paged;
    ASSERT_TRUE(paged.Assign(kSize, PixelBlock::Storage::paged));
    ASSERT_TRUE(paged.IsPaged());
    ASSERT_EQ(paged.Size(), kSize);
    EXPECT_EQ(paged.Data()[0], 0);
    EXPECT_EQ(paged.Data()[kSize - 1], 0);
    const std::string line = MappingAt(paged.Data());
    // The s marks a shared mapping, whose writes go to the file behind it, and "(deleted)" shows
    // that this file no longer has a name in any folder.
    EXPECT_NE(line.find(" rw-s "), std::string::npos) << line;
    EXPECT_NE(line.find("(deleted)"), std::string::npos) << line;

    paged.Data()[12345] = 7;
    PixelBlock copy(paged);
    EXPECT_FALSE(copy.IsPaged());
    ASSERT_EQ(copy.Size(), kSize);
    EXPECT_EQ(copy.Data()[12345], 7);
    // A heap block need not start a mapping, so finding no line is fine; if there is one, it must
    // not belong to the deleted file.
    EXPECT_TRUE(MappingAt(copy.Data()).empty() || MappingAt(copy.Data()).find("(deleted)") == std::string::npos);

    const std::uint8_t* where = paged.Data();
    PixelBlock moved(std::move(paged));
    EXPECT_TRUE(moved.IsPaged());
    // The same address shows that the move handed over the mapping and did not copy the bytes. The
    // source is read afterwards on purpose, to check that it was left empty.
    EXPECT_EQ(moved.Data(), where);
    EXPECT_EQ(moved.Data()[12345], 7);
    EXPECT_EQ(paged.Size(), 0u);

    moved.Clear();
    EXPECT_EQ(moved.Size(), 0u);
    EXPECT_TRUE(MappingAt(where).empty()) << "the mapping outlived Clear";
}

// A large block on the heap is a mapping of zero pages, made at once: its bytes read as
// zeros, take what is written, and copy and move like any heap block.
TEST(PixelBlock, LargeHeapBlocksAreZeroPagesThatCopyAndMove)
{
    constexpr std::size_t kSize = 5 << 20;
    PixelBlock block;
    ASSERT_TRUE(block.Assign(kSize, PixelBlock::Storage::heap));
    EXPECT_FALSE(block.IsPaged());
    ASSERT_EQ(block.Size(), kSize);
    const std::string mapping = MappingAt(block.Data());
    // MappingAt finds an address only where a mapping starts, so a line here means the block was
    // not carved out of a larger heap area.
    EXPECT_FALSE(mapping.empty()) << "not a mapping of its own";
    EXPECT_EQ(mapping.find('/'), std::string::npos) << "a file behind a heap block: " << mapping;
    // The step is just below 4096, so each page of that size is probed at least once without
    // reading all 5 MB.
    for (std::size_t i = 0; i < kSize; i += 4093)
        ASSERT_EQ(block.Data()[i], 0) << i;
    block.Data()[0] = 7;
    block.Data()[kSize - 1] = 9;

    const PixelBlock copy = block;
    ASSERT_EQ(copy.Size(), kSize);
    EXPECT_EQ(copy.Data()[0], 7);
    EXPECT_EQ(copy.Data()[kSize - 1], 9);
    const std::uint8_t* bytes = block.Data();
    PixelBlock moved = std::move(block);
    EXPECT_EQ(moved.Data(), bytes);
    EXPECT_EQ(moved.Data()[kSize - 1], 9);
    // Assigned again, the block is zeros again; cleared, it is empty.
    ASSERT_TRUE(moved.Assign(kSize, PixelBlock::Storage::heap));
    // This byte held 9 a moment ago, so it shows that Assign clears the old content even at an
    // unchanged size.
    EXPECT_EQ(moved.Data()[kSize - 1], 0);
    moved.Clear();
    EXPECT_EQ(moved.Size(), 0u);
    EXPECT_EQ(moved.Data(), nullptr);
}

TEST(PixelBlock, PagedFallsBackToTheHeapWithoutATemporaryFolder)
{
    // The object must stay alive during both allocations below, as its destructor brings the old
    // TMPDIR back.
    TemporaryFolder missing("/nonexistent/korvane-no-such-folder");
    PixelBlock block;
    // Assign still succeeds when it falls back to the heap, so a caller learns of the change only
    // through IsPaged.
    ASSERT_TRUE(block.Assign(1 << 20, PixelBlock::Storage::paged));
    EXPECT_FALSE(block.IsPaged());
    EXPECT_EQ(block.Size(), std::size_t(1) << 20);
    block.Data()[0] = 1;

    platform::Bitmap picture;
    ASSERT_TRUE(picture.Create(640, 480, 24, {}, PixelBlock::Storage::paged));
    EXPECT_FALSE(picture.IsPaged());
    EXPECT_EQ(picture.PixelColor(0, 0), 0u);
}

TEST(PixelBlock, PagedBitmapsKeepTheirPixelsThroughCopies)
{
    platform::Bitmap picture;
    ASSERT_TRUE(picture.Create(1000, 1000, 24, {}, PixelBlock::Storage::paged));
    ASSERT_TRUE(picture.IsPaged());
    picture.RowFromTop(999)[3] = 0x40; // bottom-left pixel, blue
    const platform::Bitmap copy = picture;
    EXPECT_FALSE(copy.IsPaged());
    // At three bytes per pixel, byte 3 of the row is the blue of column 1, which is why column 1
    // is read here; PixelColor takes the row first.
    EXPECT_EQ(copy.PixelColor(999, 1), platform::MakeColorRef(0, 0, 0x40));
    // Freeing the original before the second check shows that the copy owns its bytes.
    picture.Free();
    EXPECT_EQ(picture.ImageSize(), 0u);
    EXPECT_EQ(copy.PixelColor(999, 1), platform::MakeColorRef(0, 0, 0x40));
}
