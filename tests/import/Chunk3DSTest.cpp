/*
 * These tests check how a chunk header is read from a memory file and how the chunk's bounds
 * follow from it. Initialize reads a 16-bit id and a 32-bit length at the current position and
 * leaves the file at the data; Finalize moves it to the chunk's end. Chunks on one file share its
 * position, so the order of the calls decides which header each one reads.
 */
#include "import/Chunk3DS.h"

#include "afx/CMemFile.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

using test::ByteWriter;
using test::Bytes;

TEST(Chunk3DS, ReadsTheHeaderAtThePositionAndSeeksToTheEnd)
{
    // Two bytes before the chunk, a 10-byte chunk, two bytes after it.
    CMemFile file(ByteWriter().u16(0xBEEF).u16(0x4D4D).u32(10).u32(0x12345678).u16(0x0002).bytes());
    file.Seek(2, CFile::begin);
    Chunk3DS chunk(&file);
    ASSERT_EQ(chunk.Initialize(), 1);
    EXPECT_EQ(chunk.GetID(), 0x4D4D);
    EXPECT_EQ(chunk.GetStart(), 2u);
    EXPECT_EQ(chunk.GetLength(), 10u);
    EXPECT_EQ(chunk.GetEnd(), 12u);
    EXPECT_EQ(chunk.GetDataStart(), 8u);
    EXPECT_EQ(file.GetPosition(), 8u);
    EXPECT_EQ(chunk.Finalize(), 1);
    // None of the data was read, so Finalize must seek to the end by itself.
    EXPECT_EQ(file.GetPosition(), 12u);

    const Chunk3DS copy(chunk);
    EXPECT_EQ(copy.GetEnd(), 12u);
    EXPECT_EQ(copy.IsInside(chunk), 1);
}

TEST(Chunk3DS, RefusesHeadersThatCannotBeReadOrHaveNoPlaceToEnd)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::int64_t position;
        int result;
    };
    // The end is position plus length and must fit in 32 bits: 4 + 0xFFFFFFFD is 0x100000001 and
    // is refused, while 4 + 0xFFFFFFFB is 0xFFFFFFFF and just fits. That accepted case also shows
    // that the end may lie beyond the file's 10 bytes.
    const Case cases[] = {
        {"nothing left", {}, 0, 0},
        {"id cut short", ByteWriter().u8(0x4D), 0, 0},
        {"length cut short", ByteWriter().u16(0x4D4D).u8(6).u16(0), 0, 0},
        {"length 0", ByteWriter().u16(0x4D4D).u32(0), 0, 0},
        {"length shorter than the header", ByteWriter().u16(0x4D4D).u32(5), 0, 0},
        {"length of just the header", ByteWriter().u16(0x4D4D).u32(6), 0, 1},
        {"end beyond 32-bit positions", ByteWriter().u32(0).u16(0x4D4D).u32(0xFFFFFFFD), 4, 0},
        {"end at the last 32-bit position", ByteWriter().u32(0).u16(0x4D4D).u32(0xFFFFFFFB), 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMemFile file(c.bytes);
        file.Seek(c.position, CFile::begin);
        Chunk3DS chunk(&file);
        EXPECT_EQ(chunk.Initialize(), c.result);
    }

    // Without a file, both calls report failure with 0.
    Chunk3DS detached;
    EXPECT_EQ(detached.Initialize(), 0);
    EXPECT_EQ(detached.Finalize(), 0);
}

TEST(Chunk3DS, IsInsideComparesEnds)
{
    // The headers follow each other, so the chunks start at 0, 6 and 12 and end at 20, 20 and 21.
    CMemFile file(ByteWriter().u16(0x3D3D).u32(20).u16(0xAFFF).u32(14).u16(0xA000).u32(9).bytes());
    Chunk3DS parent(&file), child(&file), grandchild(&file);
    ASSERT_EQ(parent.Initialize(), 1);
    ASSERT_EQ(child.Initialize(), 1);
    ASSERT_EQ(grandchild.Initialize(), 1);
    EXPECT_EQ(child.IsInside(parent), 1);     // ends at 20, as the parent does
    EXPECT_EQ(grandchild.IsInside(child), 0); // ends at 21, beyond 20
    // Only the ends are compared, so the parent counts as inside its child although it starts
    // earlier.
    EXPECT_EQ(parent.IsInside(child), 1);
}
