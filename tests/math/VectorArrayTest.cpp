/*
 * Exercises the growable vector arrays: lookup of duplicates through a hash table, growth of the
 * block, insertion and removal, sharing of one block between copies, and the archive form. The
 * hash table is an optional index beside the elements; AddHash creates it, and operations that
 * replace the contents drop it. After Share, copies read the same block until one of them is
 * changed, and that one then moves to a block of its own. Failed loads must leave the elements as
 * they were.
 */
#include "MathTestSupport.h"
#include "math/CSVector2DArray.h"
#include "math/CSVectorArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

void ExpectElements(const CSVectorArray& a, std::initializer_list<CSVector> expected)
{
    // On a size mismatch ASSERT_EQ leaves only this helper, which keeps the loop from reading past
    // the end; the calling test goes on. The const reference selects the const operator[], so
    // looking at a shared array does not separate it from its block.
    ASSERT_EQ(a.GetSize(), int(expected.size()));
    int i = 0;
    for (const CSVector& e : expected) {
        EXPECT_EQ(a[i].x, e.x) << i;
        EXPECT_EQ(a[i].y, e.y) << i;
        EXPECT_EQ(a[i].z, e.z) << i;
        ++i;
    }
}

} // namespace

TEST(VectorArray, AddHashStoresEachDistinctVectorOnce)
{
    CSVectorArray a;
    EXPECT_FALSE(a.HasHashTable());
    EXPECT_EQ(a.AddHash(CSVector(1, 2, 3)), 0);
    EXPECT_EQ(a.AddHash(CSVector(1, 2, 3)), 0);
    EXPECT_EQ(a.GetSize(), 1);
    // Vectors match only when their coordinates are equal; a difference of 0.0001 makes a new
    // element.
    EXPECT_EQ(a.AddHash(CSVector(1, 2, 3.0001f)), 1);
    EXPECT_EQ(a.AddHash(CSVector(0, 0, 0)), 2);
    EXPECT_EQ(a.AddHash(CSVector(-0.0f, 0, 0)), 2);

    // Many vertices: indices are dense in order of first appearance and every repeat
    // finds its first index, whichever bucket it lands in.
    CSVectorArray grid;
    int next = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j) {
                // The first pass numbers the vertices as they appear, with i outside and j inside,
                // so the second pass can compute the index: i = 2, j = 3 was entered as 2 * 40 + 3
                // = 83.
                const int expected = pass == 0 ? next++ : i * 40 + j;
                ASSERT_EQ(grid.AddHash(CSVector(i * 0.37f - 5, j * -1.3f, float(i ^ j))), expected);
            }
    EXPECT_EQ(grid.GetSize(), 1600);

    // Extreme coordinates still hash.
    EXPECT_EQ(a.AddHash(CSVector(3e38f, -3e38f, 1)), 3);
    // The repeat has to reach the same bucket, so the hash must give a repeatable result even for
    // coordinates close to the largest float.
    EXPECT_EQ(a.AddHash(CSVector(3e38f, -3e38f, 1)), 3);

    CSVector2DArray plane;
    EXPECT_EQ(plane.AddHash(CSVector2D(1, 2)), 0);
    // Swapped coordinates are a different vector, even if both should fall into one bucket.
    EXPECT_EQ(plane.AddHash(CSVector2D(2, 1)), 1);
    EXPECT_EQ(plane.AddHash(CSVector2D(1, 2)), 0);
}

TEST(VectorArray, TableIsDroppedByEmptyingAndAssignment)
{
    CSVectorArray a;
    a.AddHash(CSVector(1, 1, 1));
    a.AddHash(CSVector(2, 2, 2));
    a.RemoveAll();
    EXPECT_FALSE(a.HasHashTable());
    // The index starts again at 0; an entry left from before RemoveAll would have returned 1 for
    // an element that is gone.
    EXPECT_EQ(a.AddHash(CSVector(2, 2, 2)), 0);

    CSVectorArray b;
    b.AddHash(CSVector(5, 5, 5));
    // The old table of b maps (5, 5, 5) to index 0, which now holds (2, 2, 2), so assignment has
    // to drop it.
    b = a;
    EXPECT_FALSE(b.HasHashTable());
    ExpectElements(b, {CSVector(2, 2, 2)});
    // A rebuilt table only knows vertices entered after it was made.
    EXPECT_EQ(b.AddHash(CSVector(2, 2, 2)), 1);
    // The repeat finds index 1, the one entered by AddHash; the equal element at index 0 stays
    // unknown to the table. Uniqueness therefore holds only among elements added through AddHash.
    EXPECT_EQ(b.AddHash(CSVector(2, 2, 2)), 1);

    // Plain additions are not entered in the table.
    a.Add(CSVector(7, 7, 7));
    EXPECT_EQ(a.AddHash(CSVector(7, 7, 7)), 2);
    a.DestroyHashTable();
    // Destroying the table forgets index 2 as well, so the same vector is stored a third time, at
    // index 3.
    EXPECT_EQ(a.AddHash(CSVector(7, 7, 7)), 3);
}

TEST(VectorArray, GrowthAndCapacity)
{
    CSVectorArray a;
    // The first allocation fits the request exactly. The calls below build on one another, because
    // each capacity depends on the one before it and on the growth step in force.
    a.SetSize(10);
    EXPECT_EQ(a.GetMaxSize(), 10);
    a.SetSize(11);
    // One element too many adds the default step here: 10 + 64 = 74.
    EXPECT_EQ(a.GetMaxSize(), 74);
    a.SetSize(5);
    EXPECT_EQ(a.GetMaxSize(), 74);
    // A step of 8 would only reach 74 + 8 = 82, so the request of 100 decides. The step is kept,
    // and the next growth gives 100 + 8 = 108.
    a.SetSize(100, 8);
    EXPECT_EQ(a.GetMaxSize(), 100);
    a.SetSize(101);
    EXPECT_EQ(a.GetMaxSize(), 108);
    a.SetMaxSize(50); // 58 is less than 108: nothing changes
    EXPECT_EQ(a.GetMaxSize(), 108);
    a.SetMaxSize(200);
    // SetMaxSize adds the step to its argument: 200 + 8 = 208. The size stays at 101.
    EXPECT_EQ(a.GetMaxSize(), 208);
    EXPECT_EQ(a.GetSize(), 101);
    a.FreeExtra();
    EXPECT_EQ(a.GetMaxSize(), 101);
    a.SetSize(0);
    // Size 0 releases the block altogether, unlike a shrink to 5, which kept its capacity.
    EXPECT_EQ(a.GetMaxSize(), 0);
    EXPECT_EQ(a.GetData(), nullptr);

    CSVector2DArray zeroed;
    zeroed.SetSize(3);
    EXPECT_EQ(zeroed[2].x, 0.0f);
    EXPECT_EQ(zeroed.GetUpperBound(), 2);
}

TEST(VectorArray, InsertRemoveAndElementAccess)
{
    CSVectorArray a;
    a.Add(CSVector(1, 0, 0));
    a.Add(CSVector(2, 0, 0));
    a.InsertAt(1, CSVector(9, 0, 0), 2);
    ExpectElements(a, {CSVector(1, 0, 0), CSVector(9, 0, 0), CSVector(9, 0, 0), CSVector(2, 0, 0)});
    a.RemoveAt(0, 2);
    ExpectElements(a, {CSVector(9, 0, 0), CSVector(2, 0, 0)});
    // The source elements move while they are being inserted, so they have to be taken from the
    // state before the shift.
    a.InsertAt(0, &a); // inserting an array into itself
    ExpectElements(a, {CSVector(9, 0, 0), CSVector(2, 0, 0), CSVector(9, 0, 0), CSVector(2, 0, 0)});
    // Position 6 lies beyond the 4 elements, so the array grows to 7, with indices 4 and 5 filling
    // the gap.
    a.InsertAt(6, CSVector(4, 4, 4));
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[6].z, 4.0f);
    a.SetAt(0, CSVector(3, 3, 3));
    a.ElementAt(1).y = 8;
    a.GetElement(2)->z = 6;
    EXPECT_EQ(a.GetAt(0).x, 3.0f);
    EXPECT_EQ(a[1].y, 8.0f);
    EXPECT_EQ(a[2].z, 6.0f);
    // Adding an element of the array itself survives the growth that moves the block.
    a.FreeExtra();
    // FreeExtra has left no spare room, so Add must move the block while its argument came from
    // the old one. The value has to be copied before that block is released.
    const int index = a.Add(a[0]);
    EXPECT_EQ(a[index].x, 3.0f);
    // The size is 8 at this point; writing index 9 extends it to 10.
    a.SetAtGrow(9, CSVector(1, 2, 3));
    EXPECT_EQ(a.GetSize(), 10);
}

TEST(VectorArray, ASharedBlockIsReadByCopiesAndNeverChangedThroughThem)
{
    // Every way of changing an array, or of being handed an element or the block to
    // change, on an array assigned from a shared one: the change stays in that array, and
    // the shared block (read by the first array and a second copy) keeps its elements.
    struct Change {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply)(CSVectorArray&);
    };
    const Change changes[] = {
        {"operator[]", [](CSVectorArray& a) { a[0].x = 50; }},
        {"ElementAt", [](CSVectorArray& a) { a.ElementAt(1).y = 50; }},
        {"GetElement", [](CSVectorArray& a) { a.GetElement(0)->z = 50; }},
        {"GetData", [](CSVectorArray& a) { a.GetData()[1].x = 50; }},
        {"SetAt", [](CSVectorArray& a) { a.SetAt(0, CSVector(50, 50, 50)); }},
        {"SetAtGrow inside", [](CSVectorArray& a) { a.SetAtGrow(1, CSVector(50, 50, 50)); }},
        {"SetAtGrow beyond", [](CSVectorArray& a) { a.SetAtGrow(4, CSVector(50, 50, 50)); }},
        {"Add", [](CSVectorArray& a) { a.Add(CSVector(50, 50, 50)); }},
        {"AddHash", [](CSVectorArray& a) { a.AddHash(CSVector(50, 50, 50)); }},
        {"InsertAt", [](CSVectorArray& a) { a.InsertAt(0, CSVector(50, 50, 50)); }},
        {"InsertAt itself", [](CSVectorArray& a) { a.InsertAt(1, &a); }},
        {"RemoveAt", [](CSVectorArray& a) { a.RemoveAt(0); }},
        {"SetSize smaller", [](CSVectorArray& a) { a.SetSize(1); }},
        {"SetSize larger", [](CSVectorArray& a) { a.SetSize(3); }},
        {"SetMaxSize", [](CSVectorArray& a) { a.SetMaxSize(100); }},
        {"RemoveAll", [](CSVectorArray& a) { a.RemoveAll(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        CSVectorArray first;
        // Filling through AddHash gives first a hash table, so the check after Share shows that
        // sharing drops it.
        first.AddHash(CSVector(1, 2, 3));
        first.AddHash(CSVector(4, 5, 6));
        first.Share();
        EXPECT_TRUE(first.IsShared());
        EXPECT_FALSE(first.HasHashTable());
        // One copy is made by the constructor and one by assignment, since both have to take over
        // the shared block.
        CSVectorArray second(first);
        CSVectorArray changed;
        changed = first;
        // Copies read the one block.
        EXPECT_EQ(std::as_const(changed).GetData(), std::as_const(first).GetData());
        // std::as_const is needed for these looks: the non-const GetData hands out a writable
        // pointer and so would first give the array its own block.
        EXPECT_EQ(std::as_const(second).GetData(), std::as_const(first).GetData());
        change.apply(changed);
        EXPECT_NE(std::as_const(changed).GetData(), std::as_const(first).GetData());
        // The changed array owns its new block alone and is no longer shared, so later writes to
        // it need no further copy.
        EXPECT_FALSE(changed.IsShared());
        ExpectElements(first, {CSVector(1, 2, 3), CSVector(4, 5, 6)});
        ExpectElements(second, {CSVector(1, 2, 3), CSVector(4, 5, 6)});
        // The two readers stay on the original block; the change copies for the writer alone.
        EXPECT_EQ(std::as_const(second).GetData(), std::as_const(first).GetData());
    }

    // The shared block outlives the array that shared it; the last reader frees it.
    auto owner = std::make_unique<CSVectorArray>();
    owner->Add(CSVector(7, 8, 9));
    owner->Share();
    CSVectorArray reader;
    reader = *owner;
    // The reader still uses the block, so destroying the owner must not free it.
    owner.reset();
    ExpectElements(reader, {CSVector(7, 8, 9)});
    // A change to the array that shared its block reaches no copy either.
    CSVectorArray source;
    source.Add(CSVector(1, 1, 1));
    source.Share();
    const CSVectorArray copy(source);
    // The array that called Share is treated like its copies: writing through it moves it to a
    // block of its own.
    source.ElementAt(0).x = 9;
    EXPECT_EQ(copy[0].x, 1.0f);
    EXPECT_EQ(source[0].x, 9.0f);
    // An unshared array is copied, as before.
    CSVectorArray own;
    own.Add(CSVector(2, 2, 2));
    const CSVectorArray copied(own);
    EXPECT_NE(copied.GetData(), std::as_const(own).GetData());
}

TEST(VectorArray, StoredLayoutsByteForByte)
{
    CSVectorArray a;
    a.Add(CSVector(1, 2, -0.5f));
    a.Add(CSVector(0, 0, 1));
    const test::Bytes stored = test::Store([&](CArchive& ar) { a.Serialize(ar); });
    // A version word 2 and the count come first, then the elements, each with its own version word
    // 1: 8 + 2 * 16 = 40 bytes.
    const test::Bytes expected = test::ByteWriter()
                                     .raw({2, 0, 0, 0, 2, 0, 0, 0})
                                     .raw({1, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0xBF})
                                     .raw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F});
    EXPECT_EQ(stored, expected) << test::Hex(stored);

    CSVectorArray back;
    // The earlier element and its table entry must both be gone after loading, since index 0 will
    // hold another vector.
    back.AddHash(CSVector(5, 5, 5));
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ExpectElements(back, {CSVector(1, 2, -0.5f), CSVector(0, 0, 1)});
    EXPECT_FALSE(back.HasHashTable());

    // Version 1 holds bare floats.
    const test::Bytes older = test::ByteWriter().raw({1, 0, 0, 0, 1, 0, 0, 0}).raw({0, 0, 0, 0x40, 0, 0, 0x80, 0x3F, 0, 0, 0, 0xBF});
    // Loading over the two elements from before replaces them; nothing is appended.
    EXPECT_EQ(test::Load(older, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ExpectElements(back, {CSVector(2, 1, -0.5f)});

    CSVector2DArray plane;
    plane.Add(CSVector2D(-0.5f, 2));
    const test::Bytes planeStored = test::Store([&](CArchive& ar) { plane.Serialize(ar); });
    // For the two-dimensional array version 1 already means elements with their own version word,
    // so the two array classes do not share a numbering.
    EXPECT_EQ(planeStored, test::ByteWriter().raw({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}).raw({0, 0, 0, 0xBF, 0, 0, 0, 0x40}).bytes())
        << test::Hex(planeStored);
}

TEST(VectorArray, DamagedStreamsThrowAndKeepTheElements)
{
    CSVectorArray a;
    a.Add(CSVector(1, 1, 1));
    struct Case {
        const char* name;
        test::Bytes bytes;
        int cause;
    };
    // The huge count comes with one whole element before the data ends. That element must not
    // reach the array either, so reading has to finish before the old contents are given up.
    const Case cases[] = {
        {"version 3", test::ByteWriter().u32(3).u32(0), CArchiveException::badSchema},
        {"negative count", test::ByteWriter().u32(2).i32(-1), CArchiveException::genericException},
        // A count far beyond the data ends at the data's end instead of claiming memory.
        {"huge count", test::ByteWriter().u32(1).i32(0x7FFFFFFF).f32(1).f32(2).f32(3), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadCause(c.bytes, [&](CArchive& ar) { a.Serialize(ar); }), c.cause) << c.name;
        // The same array goes through all the cases, so damage done by one failed load would also
        // show in the next.
        ExpectElements(a, {CSVector(1, 1, 1)});
    }
    CSVector2DArray plane;
    // Version 2 is valid for CSVectorArray but unknown to this class.
    EXPECT_EQ(LoadCause(test::ByteWriter().u32(2).u32(0), [&](CArchive& ar) { plane.Serialize(ar); }),
              CArchiveException::badSchema);
}
