/*
 * Checks a linked list and a growable array of object pointers against sequences worked out by
 * hand. Two helpers read a list from the head and from the tail into vectors, so comparing them
 * shows whether the forward and backward links still agree after the edits. The items live on the
 * stack, so the containers must not delete what they remove.
 */
#include "afx/CObArray.h"
#include "afx/CObList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Item : CObject {};

std::vector<CObject*> Elements(const CObList& list)
{
    std::vector<CObject*> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos));
    return out;
}

std::vector<CObject*> ElementsBackwards(const CObList& list)
{
    std::vector<CObject*> out;
    // Putting each element at the front turns the walk from the tail back into head order, ready
    // to compare with Elements.
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.insert(out.begin(), list.GetPrev(pos));
    return out;
}
} // namespace

TEST(CObList, InsertRemoveAndFindKeepBothLinksConsistent)
{
    Item a, b, c, d;
    CObList list;
    const POSITION pb = list.AddTail(&b);
    list.InsertBefore(pb, &a);
    list.InsertAfter(pb, &c);
    list.InsertAfter(nullptr, &d);  // tail
    list.InsertBefore(nullptr, &d); // head
    EXPECT_EQ(Elements(list), (std::vector<CObject*>{&d, &a, &b, &c, &d}));
    EXPECT_EQ(ElementsBackwards(list), Elements(list));

    EXPECT_EQ(list.Find(&d), list.GetHeadPosition());
    // The search begins after the given position, so it passes the d at the head and finds the one
    // at the tail.
    EXPECT_EQ(list.Find(&d, list.GetHeadPosition()), list.GetTailPosition());
    EXPECT_EQ(list.FindIndex(2), pb);
    EXPECT_EQ(list.FindIndex(5), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.RemoveAt(pb);
    EXPECT_EQ(list.RemoveHead(), &d);
    EXPECT_EQ(list.RemoveTail(), &d);
    EXPECT_EQ(Elements(list), (std::vector<CObject*>{&a, &c}));
    EXPECT_EQ(ElementsBackwards(list), Elements(list));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(CObList, AddingAListKeepsItsOrderEvenWhenItIsTheSameList)
{
    Item a, b, c;
    CObList list, other;
    list.AddTail(&c);
    other.AddTail(&a);
    other.AddTail(&b);
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ(Elements(list), (std::vector<CObject*>{&a, &b, &c, &a, &b}));
    CObList self;
    self.AddTail(&a);
    self.AddTail(&b);
    // The source grows while it is being added, yet just its two original elements may be copied.
    self.AddHead(&self);
    EXPECT_EQ(Elements(self), (std::vector<CObject*>{&a, &b, &a, &b}));
}

TEST(CObArray, GrowsInsertsAndRemoves)
{
    Item a, b, c;
    CObArray array;
    array.SetAtGrow(2, &c);
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], nullptr);
    array.SetAt(0, &a);
    // [a, null, c] becomes [a, b, b, null, c]; removing three from index 1 then leaves [a, c].
    array.InsertAt(1, &b, 2);
    EXPECT_EQ(array.GetSize(), 5);
    EXPECT_EQ(array[1], &b);
    EXPECT_EQ(array[2], &b);
    EXPECT_EQ(array[4], &c);
    array.RemoveAt(1, 3);
    EXPECT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array[1], &c);
    CObArray other;
    other.Add(&b);
    array.InsertAt(1, &other);
    EXPECT_EQ(array[1], &b);
    // The array holds three elements, so two from index 2 would run past the end.
    EXPECT_THROW(array.RemoveAt(2, 2), std::out_of_range);
}
