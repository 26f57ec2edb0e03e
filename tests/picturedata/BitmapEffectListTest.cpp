// The document's effect list: ownership, searching, reordering and its stored form.
#include "picturedata/CBitmapEffectList.h"
#include "picturedata/CBitmapData.h"
#include "picture/DimensionEffects.h"
#include "picture/PlainEffects.h"

#include "afx/Exceptions.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ByteWriter;

// An effect that counts its deletions.
class CountedEffect : public CBitmapEffect {
public:
    CountedEffect(const std::string& name, int* deleted) : m_deleted(deleted) { m_name = name; }
    // Writes through the pointer, so the counter must outlive the effect. The tests declare it
    // before the list for that reason.
    ~CountedEffect() override { ++*m_deleted; }

private:
    int* m_deleted;
};

std::vector<std::string> Names(const CBitmapEffectList& list)
{
    std::vector<std::string> names;
    // GetNext returns the current effect and moves pos on, to null after the last. An empty list
    // has a null head and gives no names.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.push_back(list.GetNext(pos)->GetName());
    return names;
}

using Names_t = std::vector<std::string>;

TEST(BitmapEffectList, OwnsItsEffectsUntilOneIsRemovedSingly)
{
    int deleted = 0;
    CountedEffect* kept = nullptr;
    {
        CBitmapEffectList list;
        list.AddTail(new CountedEffect("a", &deleted));
        list.AddTail(kept = new CountedEffect("b", &deleted));
        list.AddTail(new CountedEffect("c", &deleted));
        // Removing a single effect takes it out without deleting it, and the caller owns it from
        // then on. The same holds for RemoveTail below.
        list.RemoveAt(list.Find(kept));
        CBitmapEffect* tail = list.RemoveTail();
        EXPECT_EQ(deleted, 0);
        delete tail;
        EXPECT_EQ(deleted, 1);
        // Unlike the single removals, this deletes what is left, here "a", and the count goes from
        // 1 to 2.
        list.RemoveAll();
        EXPECT_EQ(deleted, 2);
        EXPECT_TRUE(list.IsEmpty());
        // Left in the list so that the end of the block shows what the destructor does.
        list.AddTail(new CountedEffect("d", &deleted));
    }
    EXPECT_EQ(deleted, 3); // the list's destructor deleted "d"
    // "b" was taken out of the list above, so nothing else deletes it.
    delete kept;
}

TEST(BitmapEffectList, FindsByExactNameAndByIdentity)
{
    CBitmapEffectList list;
    auto* blur = new CBlurEffect;
    auto* other = new CBlurEffect;
    list.AddTail(new CInvertEffect);
    list.AddTail(blur);
    list.AddTail(other);
    // Two effects are named "Blur", at index 1 and 2; the search by name gives the first.
    EXPECT_EQ(list.FindName("Blur"), list.FindIndex(1));
    EXPECT_EQ(list.FindName("blur"), nullptr);
    EXPECT_EQ(list.FindName("Blu"), nullptr);
    // WhichIndex compares pointers, so it finds the second blur although the first has the same
    // name.
    EXPECT_EQ(list.WhichIndex(other), 2);
    // Lives on the stack and must not be added, since the list deletes the effects it holds.
    CBlurEffect stranger;
    EXPECT_EQ(list.WhichIndex(&stranger), -1);
    CBitmapEffectList empty;
    EXPECT_EQ(empty.WhichIndex(blur), -1);
    EXPECT_EQ(empty.FindName("Blur"), nullptr);
}

TEST(BitmapEffectList, MovesEffectsAndReturnsTheirNewPositions)
{
    int deleted = 0;
    CBitmapEffectList list;
    for (const char* name : {"a", "b", "c", "d"})
        list.AddTail(new CountedEffect(name, &deleted));

    POSITION head = list.GetHeadPosition();
    // An effect already at the end it would move towards stays put, and its own position comes
    // back.
    EXPECT_EQ(list.MoveUp(head), head);
    POSITION tail = list.GetTailPosition();
    EXPECT_EQ(list.MoveDown(tail), tail);
    EXPECT_EQ(Names(list), (Names_t{"a", "b", "c", "d"}));
    EXPECT_EQ(list.MoveUp(nullptr), nullptr);
    EXPECT_EQ(list.MoveDown(nullptr), nullptr);
    EXPECT_EQ(list.MoveHead(nullptr), nullptr);
    EXPECT_EQ(list.MoveTail(nullptr), nullptr);

    // The tests go on with the position a move returns, not the one passed in, because the old one
    // need not stay valid.
    POSITION moved = list.MoveUp(list.FindIndex(2)); // c before b
    EXPECT_EQ(list.GetAt(moved)->GetName(), "c");
    EXPECT_EQ(Names(list), (Names_t{"a", "c", "b", "d"}));
    moved = list.MoveDown(list.FindIndex(0)); // a after c
    EXPECT_EQ(list.GetAt(moved)->GetName(), "a");
    EXPECT_EQ(Names(list), (Names_t{"c", "a", "b", "d"}));
    // Index 2 is now "b", so "c a b d" becomes "b c a d"; the next move sends that head to the
    // tail.
    moved = list.MoveHead(list.FindIndex(2));
    EXPECT_EQ(moved, list.GetHeadPosition());
    EXPECT_EQ(Names(list), (Names_t{"b", "c", "a", "d"}));
    moved = list.MoveTail(list.FindIndex(0));
    EXPECT_EQ(moved, list.GetTailPosition());
    EXPECT_EQ(Names(list), (Names_t{"c", "a", "d", "b"}));
    // Moving the head to the head, or the tail to the tail, keeps their positions.
    head = list.GetHeadPosition();
    EXPECT_EQ(list.MoveHead(head), head);
    EXPECT_EQ(list.GetHeadPosition(), head);
    tail = list.GetTailPosition();
    EXPECT_EQ(list.MoveTail(tail), tail);
    EXPECT_EQ(list.GetTailPosition(), tail);
    EXPECT_EQ(Names(list), (Names_t{"c", "a", "d", "b"}));
    // None of the moves may delete an effect on the way.
    EXPECT_EQ(deleted, 0);
}

// The stored record of a blur of the given size, without its class tag.
ByteWriter BlurRecord(std::uint16_t size)
{
    ByteWriter w;
    // Everything but the size is fixed to what an unchanged CBlurEffect stores. The last number is
    // the version of the blur's own level, which a test below sets to 2 to have it refused.
    w.u32(1).str("Blur").i32(1).i32(1).str("Blurring Image...").u32(1).u16(size).u32(1);
    return w;
}

TEST(BitmapEffectList, StoresCountThenTaggedEffectsAndReadsThemBack)
{
    CBitmapEffectList list;
    auto* first = new CBlurEffect;
    // Differs from the default size 2, which the third effect keeps, so the two blur records can
    // be told apart.
    first->SetSize(5);
    list.AddTail(first);
    list.AddTail(new CFlipEffect);
    list.AddTail(new CBlurEffect);

    ByteWriter expected;
    // The count takes 16 bits. The first effect of a class brings the class name and schema 1
    // along.
    expected.u16(3).newClass("CBlurEffect", 1).append(BlurRecord(5));
    expected.newClass("CFlipEffect", 1).u32(1).str("Flip").i32(0).i32(16).str("Flipping Image...").u32(1);
    // The second blur names its class by reference: class record 1.
    expected.u16(0x8001).append(BlurRecord(2));
    const test::Bytes stored = test::Store([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    CBitmapEffectList back;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(Names(back), (Names_t{"Blur", "Flip", "Blur"}));
    // Checks the class that was created, since a matching name alone would not prove it.
    EXPECT_TRUE(back.GetHead()->IsKindOf(KV_RUNTIME_CLASS(CBlurEffect)));
    EXPECT_EQ(static_cast<CBlurEffect*>(back.GetHead())->GetSize(), 5);
    EXPECT_TRUE(back.GetAt(back.FindIndex(1))->IsKindOf(KV_RUNTIME_CLASS(CFlipEffect)));
}

TEST(BitmapEffectList, RefusesWhatIsNotAnEffectOrAnEffectListedTwice)
{
    // A picture settings object where an effect belongs.
    ByteWriter foreign;
    // Just a version follows the class. The expected cause is badClass and not endOfFile, so the
    // object must be refused by its class before its members are read.
    foreign.u16(1).newClass("CBitmapData", 3).u32(3);
    CBitmapEffectList list;
    EXPECT_EQ(test::LoadCause(foreign, [&](CArchive& ar) { list.Serialize(ar); }), CArchiveException::badClass);
    EXPECT_TRUE(list.IsEmpty());

    // The same blur twice: new class and object (index 2), then a reference to object 2.
    ByteWriter twice;
    twice.u16(2).newClass("CBlurEffect", 1).append(BlurRecord(2)).u16(0x0002);
    // Accepting the reference would put one effect into the list twice, and the list would then
    // delete it twice.
    EXPECT_EQ(test::LoadCause(twice, [&](CArchive& ar) { list.Serialize(ar); }), CArchiveException::badIndex);
    EXPECT_EQ(list.GetCount(), 1); // the blur read first stays, owned once

    // A blur whose own level carries version 2.
    ByteWriter badLevel;
    badLevel.u16(1).newClass("CBlurEffect", 1).u32(1).str("Blur").i32(1).i32(1).str("x").u32(1).u16(2).u32(2);
    // A new list, because the one above still holds the blur that was read before the failure.
    CBitmapEffectList other;
    EXPECT_EQ(test::LoadCause(badLevel, [&](CArchive& ar) { other.Serialize(ar); }), CArchiveException::badSchema);
    // An effect that fails while it is being read never gets into the list.
    EXPECT_TRUE(other.IsEmpty());
}

} // namespace
