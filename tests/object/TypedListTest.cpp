/*
 * Checks the list and array containers of named objects, the untyped pointer list below them and
 * the block chain, mostly on who owns the elements. The containers hold plain pointers, so a test
 * either lends them stack objects or hands them counted heap objects and compares the live count
 * after each step. The recurring contrast is between copies that share elements and duplicates
 * that create new ones. Lists are read back as a sequence of names, so one comparison covers both
 * content and order.
 */
#include "object/CNamedNamedObjectList.h"
#include "object/CNamedObjectArray.h"
#include "object/CNamedObjectList.h"
#include "object/CPlexStr.h"
#include "object/PointerList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts live instances, to see who deletes what.
class CCountedObject : public CNamedObject {
public:
    // Both constructors add one. Duplicate goes through the copy constructor, so duplicates are
    // counted just like originals.
    explicit CCountedObject(const std::string& name) : CNamedObject(name) { ++alive; }
    CCountedObject(const CCountedObject& other) : CNamedObject(other) { ++alive; }
    ~CCountedObject() override { --alive; }
    CNamedObject* Duplicate() const override { return new CCountedObject(*this); }
    // Shared by all tests in the process, so a test that reads it must first set it to 0.
    static inline int alive = 0;
};

// GetNext returns the element at pos and moves pos on; after the tail pos is null, which ends the
// loop. An empty list gives an empty vector.
std::vector<std::string> Names(const CNamedObjectList& list)
{
    std::vector<std::string> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.push_back(list.GetNext(pos)->GetName());
    return names;
}

} // namespace

TEST(CNamedObjectList, InsertAlphabeticallyKeepsByteOrderAndRefusesEqualNames)
{
    // Declared before the list, so they outlive it; the list only borrows their addresses.
    CNamedObject alpha("Alpha"), gamma("Gamma"), beta("Beta"), beta2("Beta"), zeta("Zeta"), apple("apple");
    CNamedObjectList list;
    list.InsertAlphabetically(&alpha);
    list.InsertAlphabetically(&gamma);
    EXPECT_NE(list.InsertAlphabetically(&beta), nullptr);
    // The refusal goes by name, not by address: beta2 is another object, yet it gets null and
    // stays out, as its index of -1 shows below.
    EXPECT_EQ(list.InsertAlphabetically(&beta2), nullptr);
    const POSITION zetaAt = list.InsertAlphabetically(&zeta);
    EXPECT_EQ(zetaAt, list.GetTailPosition());
    // Case matters: lower case sorts after every capital.
    const POSITION appleAt = list.InsertAlphabetically(&apple);
    EXPECT_EQ(appleAt, list.GetTailPosition());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Zeta", "apple"}));
    EXPECT_EQ(list.GetAt(list.FindName("Beta")), &beta);
    EXPECT_EQ(list.FindName("beta"), nullptr);
    EXPECT_EQ(list.WhichIndex(&gamma), 2);
    EXPECT_EQ(list.WhichIndex(&beta2), -1);
}

TEST(CNamedObjectList, MovesSwapElementsAndStopAtTheEnds)
{
    CNamedObject a("A"), b("B"), c("C");
    CNamedObjectList list;
    // A position names a node, not an element. After the first swap below, pb holds C and pc holds
    // B.
    const POSITION pa = list.AddTail(&a);
    const POSITION pb = list.AddTail(&b);
    const POSITION pc = list.AddTail(&c);

    EXPECT_EQ(list.MoveUp(pa), pa);
    EXPECT_EQ(list.MoveDown(pc), pc);
    EXPECT_EQ(list.MoveUp(nullptr), nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C"}));

    EXPECT_EQ(list.MoveUp(pc), pb); // the nodes stay, the elements change places
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(list.MoveDown(pa), pb);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C", "A", "B"}));

    // The moved element passes all the others, which keep their order: C, A, B becomes A, B, C.
    // Swapping the two ends would give B, A, C.
    const POSITION movedToTail = list.MoveTail(list.GetHeadPosition());
    EXPECT_EQ(movedToTail, list.GetTailPosition());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C"}));
    const POSITION movedToHead = list.MoveHead(list.GetTailPosition());
    EXPECT_EQ(movedToHead, list.GetHeadPosition());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C", "A", "B"}));

    // C now stands at both head and tail, and one call must take out both entries.
    list.AddTail(&c);
    list.RemoveAllOccurances(&c);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B"}));
}

TEST(CNamedObjectList, OnlyRemoveAndDeleteAllDeletesAndDuplicatesAreIndependent)
{
    CCountedObject::alive = 0;
    auto* a = new CCountedObject("A");
    auto* b = new CCountedObject("B");
    auto* c = new CCountedObject("C");
    {
        CNamedObjectList list;
        list.AddTail(a);
        list.AddTail(b);
        list.AddTail(c);
        // Copying the list copies pointers only, so the live count stays at 3.
        CNamedObjectList shallow(list);
        EXPECT_EQ(shallow.GetHead(), a);

        std::unique_ptr<CNamedObjectList> deep(list.Duplicate());
        EXPECT_EQ(Names(*deep), Names(list));
        // Three originals plus the three new objects in deep; shallow adds none.
        EXPECT_EQ(CCountedObject::alive, 6);
        deep->GetHead()->SetName("changed");
        EXPECT_EQ(a->GetName(), "A");

        CNamedObjectList copies;
        copies.Duplicate(list);
        copies.Duplicate(copies); // itself: nothing happens
        EXPECT_EQ(copies.GetCount(), 3);
        // Duplicate left 9 objects alive. DuplicateAdd appends three more copies and keeps those
        // already in the list, which makes 12.
        copies.DuplicateAdd(list);
        EXPECT_EQ(CCountedObject::alive, 12);
        // Deletes the six objects in copies; the next call deletes the three in deep. Without
        // these calls they would leak, since destroying a list leaves its elements alive.
        copies.RemoveAndDeleteAll();
        deep->RemoveAndDeleteAll();
        EXPECT_TRUE(copies.IsEmpty());
    }
    // The lists are gone, their elements are not.
    EXPECT_EQ(CCountedObject::alive, 3);
    CNamedObjectList owner;
    owner.AddTail(a);
    owner.AddTail(b);
    owner.AddTail(c);
    owner.RemoveAndDeleteAll();
    EXPECT_EQ(CCountedObject::alive, 0);
}

TEST(CNamedObjectArray, FindNameDuplicateAndDelete)
{
    CCountedObject::alive = 0;
    CNamedObjectArray array;
    // The array reports a miss as index -1, where the list returns a null position.
    EXPECT_EQ(array.FindName("A"), -1);
    array.Add(new CCountedObject("A"));
    array.Add(new CCountedObject("B"));
    EXPECT_EQ(array.FindName("B"), 1);
    EXPECT_EQ(array.FindName("b"), -1);

    CNamedObjectArray copy;
    copy.Duplicate(array);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_NE(copy[0], array[0]);
    EXPECT_EQ(copy[1]->GetName(), "B");
    CNamedObjectArray shallow;
    // Assignment shares the elements: two originals and two duplicates make 4. Once array deletes
    // its elements, shallow holds dangling pointers and must not be read.
    shallow = array;
    EXPECT_EQ(shallow[0], array[0]);
    EXPECT_EQ(CCountedObject::alive, 4);
    copy.RemoveAndDeleteAll();
    array.RemoveAndDeleteAll();
    EXPECT_EQ(CCountedObject::alive, 0);
    EXPECT_EQ(array.GetSize(), 0);
}

TEST(CNamedNamedObjectList, CopiesShareEntriesAndDuplicateTakesOnlyTheName)
{
    CNamedObject a("A");
    CNamedNamedObjectList category;
    category.SetName("Metals");
    category.SetDisplayName("Shiny metals");
    category.AddTail(&a);

    // Without an argument, Duplicate returns a new list with both names and the same entries. With
    // a source list as argument it fills an existing list with new objects and takes over the name
    // but not the display name.
    std::unique_ptr<CNamedNamedObjectList> shared(category.Duplicate());
    EXPECT_EQ(shared->GetName(), "Metals");
    EXPECT_EQ(shared->GetDisplayName(), "Shiny metals");
    EXPECT_EQ(shared->GetHead(), &a);

    CNamedNamedObjectList deep;
    deep.Duplicate(category);
    EXPECT_EQ(deep.GetName(), "Metals");
    EXPECT_EQ(deep.GetDisplayName(), "");
    ASSERT_EQ(deep.GetCount(), 1);
    EXPECT_NE(deep.GetHead(), &a);
    EXPECT_EQ(deep.GetHead()->GetName(), "A");
    deep.RemoveAndDeleteAll();
    EXPECT_EQ(category.GetRuntimeClass(), KV_RUNTIME_CLASS(CNamedObject));
}

TEST(PointerList, PositionsOrderAndSlots)
{
    int a = 1, b = 2, c = 3;
    PointerList list;
    list.AddTail(&b);
    // With a null position, InsertBefore puts the element at the head and InsertAfter at the tail,
    // giving a, b, c.
    list.InsertBefore(nullptr, &a);
    list.InsertAfter(nullptr, &c);
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(1)), &b);
    EXPECT_EQ(list.WhichIndex(&c), 2);

    PointerList other;
    other.AddTail(&c);
    // Adding a whole list at the head keeps its order, and list itself still has its three entries
    // afterwards.
    other.AddHead(&list);
    std::vector<void*> order;
    for (POSITION pos = other.GetHeadPosition(); pos;)
        order.push_back(other.GetNext(pos));
    EXPECT_EQ(order, (std::vector<void*>{&a, &b, &c, &c}));

    *list.GetElementAt(list.GetHeadPosition()) = &c;
    // The slot written above makes the list c, b, c. Find with a start position looks only behind
    // that position, so the second search reaches the tail.
    EXPECT_EQ(list.Find(&c), list.GetHeadPosition());
    EXPECT_EQ(list.Find(&c, list.GetHeadPosition()), list.GetTailPosition());
    EXPECT_EQ(list.MoveDown(list.GetTailPosition()), list.GetTailPosition());
    EXPECT_EQ(list.RemoveTail(), &c);
    EXPECT_EQ(list.RemoveHead(), &c);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(CPlexStr, ChainsBlocksInFrontOfTheHead)
{
    CPlexStr* head = nullptr;
    // Create takes head by reference and makes it point to the new block, so the second call links
    // to the first block.
    CPlexStr* first = CPlexStr::Create(head, 4, sizeof(double));
    CPlexStr* second = CPlexStr::Create(head, 8, sizeof(double));
    EXPECT_EQ(head, second);
    EXPECT_EQ(second->pNext, first);
    EXPECT_EQ(second->nMax, 8u);
    EXPECT_EQ(second->nCur, 0u);
    auto* values = static_cast<double*>(second->data());
    for (int i = 0; i < 8; ++i)
        values[i] = i; // the whole capacity is usable
    // The newest block links to the older one, so the chain has to be freed from head.
    head->FreeDataChain();
}
