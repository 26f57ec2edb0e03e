/*
 * Checks the stored form of a face array: a version word, a 32-bit count, then the faces, each
 * with its own version word. Bytes built by hand are compared with what Serialize writes and then
 * fed back to it, which holds both directions to one layout.
 */
#include "mesh/TriangularFaceArray.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

using test::ByteWriter;
using test::Bytes;

TEST(TriangularFaceArray, StoresEveryFaceWithItsVersionWord)
{
    TriangularFaceArray faces;
    TriangularFace first(0, 1, 2, 7);
    first.SetMaterialIndex(3);
    faces.Add(first);
    faces.Add(TriangularFace(0xFFFF, 4, 5));
    // The second face was built from its corners alone, so its flags and material index are stored
    // as 0.
    const Bytes expected = ByteWriter()
                               .u32(1)
                               .i32(2)
                               .u32(1).u16(0).u16(1).u16(2).u16(7).u16(3)
                               .u32(1).u16(0xFFFF).u16(4).u16(5).u16(0).u16(0);
    EXPECT_EQ(test::Store([&](CArchive& ar) { faces.Serialize(ar); }), expected);

    TriangularFaceArray back;
    EXPECT_EQ(test::Load(expected, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0].GetC(), 2);
    EXPECT_EQ(back[0].GetFlags(), 7);
    EXPECT_EQ(back[0].GetMaterialIndex(), 3);
    EXPECT_EQ(back[1].GetA(), 0xFFFF);
    const TriangularFaceArray copy(back);
    EXPECT_EQ(copy.GetAt(1).GetB(), 4);
}

TEST(TriangularFaceArray, RefusesOtherVersionsAndKeepsItsFacesOnACutCount)
{
    // Neither input is short of data; what is refused is a version word of 2, first the array's,
    // then the face's.
    for (const Bytes& bad : {Bytes(ByteWriter().u32(2).i32(0)),
                             Bytes(ByteWriter().u32(1).i32(1).u32(2).u16(0).u16(0).u16(0).u16(0).u16(0))}) {
        TriangularFaceArray faces;
        EXPECT_THROW(test::Load(bad, [&](CArchive& ar) { faces.Serialize(ar); }), CArchiveException);
    }
    // A count far beyond the data fails at the end of the data and keeps the old faces.
    TriangularFaceArray faces;
    faces.Add(TriangularFace(1, 2, 3));
    EXPECT_THROW(test::Load(ByteWriter().u32(1).i32(0x7FFFFFFF).u32(1).u16(9).u16(9).u16(9).u16(0).u16(0),
                            [&](CArchive& ar) { faces.Serialize(ar); }),
                 CArchiveException);
    // The data held one whole face with corners 9; none of it may show up here.
    ASSERT_EQ(faces.GetSize(), 1);
    EXPECT_EQ(faces[0].GetA(), 1);
}
