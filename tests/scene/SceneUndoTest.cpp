// Undo snapshots of scene nodes with the document's external stack.
#include "scene/C3DObject.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The node starts on the heap without a parent; the tests hand it to AddChild and do not delete it
// themselves.
C3DObject* Node(const char* name)
{
    auto* node = new C3DObject;
    node->SetName(name);
    return node;
}

// What the document does to undo the newest edit.
int UndoNewest(C3DObjectStack& external)
{
    // The stack says only whose turn it is; the saved state lies in the node. An empty stack pops
    // null, which counts as nothing undone.
    C3DObject* node = external.Pop();
    return node ? node->RestoreFromUndo() : 0;
}

} // namespace

TEST(SceneUndo, RestoresAnEditedNodeInPlaceKeepingItsViewBits)
{
    // Declared before the nodes so that it is destroyed after them: a dying node takes its entries
    // off this stack.
    C3DObjectStack external;
    C3DObject root;
    root.AttachExternalUndoStack(&external);
    C3DObject* node = Node("before");
    root.AddChild(node);
    node->AttachExternalUndoStack(&external);
    // This move comes before the snapshot and must survive the undo (x stays 1), while the later
    // move by 7 in y must not.
    node->Translate(CVector(1, 0, 0));
    node->SetEditable();

    ASSERT_EQ(node->SaveToUndo(), 1);
    node->SetName("after");
    node->Translate(CVector(0, 7, 0));
    node->ClearEditable();
    node->SetSelected();
    node->GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", nullptr));
    C3DObject other;
    other.AddChild(node); // moved after the snapshot: takes a second one
    ASSERT_EQ(external.GetCount(), 2);

    // The newest snapshot was taken by the move to the other parent, when the edits were already
    // in. It therefore takes a second undo to get back to "before".
    EXPECT_EQ(UndoNewest(external), 1);
    EXPECT_EQ(UndoNewest(external), 1);
    EXPECT_EQ(node->GetName(), "before");
    EXPECT_DOUBLE_EQ(node->GetTranslation().y, 0.0);
    EXPECT_DOUBLE_EQ(node->GetTranslation().x, 1.0);
    // The editable flag was set at the snapshot and cleared afterwards, so it comes back, unlike
    // the selection below.
    EXPECT_TRUE(node->IsEditable());
    EXPECT_EQ(node->GetSurfaceMaterials().GetSize(), 0);
    EXPECT_TRUE(node->IsSelected()) << "selection describes the view, not the edit";
    EXPECT_EQ(node->GetParent(), &other) << "a restore keeps the node where it is";
    EXPECT_FALSE(node->CanUndo());
    EXPECT_EQ(node->RestoreFromUndo(), 0);
}

TEST(SceneUndo, WithoutAnExternalStackTheSnapshotIsStillKept)
{
    C3DObject node;
    node.SetName("old");
    EXPECT_EQ(node.SaveToUndo(), 1);
    // Only the external entry needs a stack. The 0 here does not mean that the node's own snapshot
    // failed.
    EXPECT_EQ(node.SaveToExternalUndo(), 0);
    node.SetName("new");
    EXPECT_EQ(node.CanUndo(), 1);
    EXPECT_EQ(node.RestoreFromUndo(), 1);
    EXPECT_EQ(node.GetName(), "old");
}

TEST(SceneUndo, TheExternalStackHoldsOneEntryPerSnapshotNewestFirst)
{
    C3DObjectStack external;
    C3DObject a, b;
    a.AttachExternalUndoStack(&external);
    b.AttachExternalUndoStack(&external);
    a.SaveToUndo();
    a.SaveToUndo();
    b.SaveToUndo();
    // From the top the stack now reads b, a, a; the list's head is the top.
    ASSERT_EQ(external.GetCount(), 3);
    EXPECT_EQ(external.GetHead(), &b);

    EXPECT_EQ(a.PopUndo(), 1) << "a is not on top: only its snapshot goes";
    EXPECT_EQ(external.GetCount(), 3);
    // Clearing removes entries by node, not by snapshot: a has one snapshot left but two entries,
    // and both go, leaving b.
    EXPECT_EQ(a.ClearUndo(), 1);
    EXPECT_EQ(external.GetCount(), 1);
    EXPECT_EQ(external.Peek(), &b);
    EXPECT_EQ(b.PopUndo(), 1);
    EXPECT_TRUE(external.IsEmpty());
    EXPECT_EQ(external.Pop(), nullptr);
    EXPECT_EQ(external.Peek(), nullptr);
}

TEST(SceneUndo, UndoingACreationHidesTheNewNode)
{
    C3DObjectStack external;
    C3DObject root;
    root.AttachExternalUndoStack(&external);
    C3DObject* created = Node("created");
    root.AddChild(created);
    created->AttachExternalUndoStack(&external);
    // The node is marked deleted just for the snapshot, so restoring it brings the mark back.
    // Taking the snapshot after ClearDeleted would make the undo leave the node visible.
    created->SetDeleted();
    created->SaveToUndo();
    created->ClearDeleted();
    EXPECT_EQ(root.GetDescendentCount(), 1);

    EXPECT_EQ(UndoNewest(external), 1);
    EXPECT_TRUE(created->IsDeleted());
    // The mark alone lowers the count from 1 to 0; the node still has to be taken out of its
    // parent by RemoveDeletedChildren.
    EXPECT_EQ(root.GetDescendentCount(), 0);
    root.RemoveDeletedChildren();
    EXPECT_EQ(root.GetChildCount(), 0);
    EXPECT_TRUE(external.IsEmpty());
}

TEST(SceneUndo, ADestroyedNodeLeavesNoEntryOnTheExternalStack)
{
    C3DObjectStack external;
    C3DObject keep;
    keep.AttachExternalUndoStack(&external);
    keep.SaveToUndo();
    auto* gone = new C3DObject;
    gone->AttachExternalUndoStack(&external);
    gone->SaveToUndo();
    gone->SaveToUndo();
    // An entry whose snapshot was dropped below the top stays behind.
    keep.SaveToUndo();
    // From the top the entries are keep, gone, gone, keep. Since gone is not on top, both pops
    // drop its snapshots but leave all four entries.
    gone->PopUndo();
    gone->PopUndo();
    ASSERT_EQ(external.GetCount(), 4);
    // No snapshots are left to guide the cleanup, so destruction has to search the stack for the
    // node itself.
    delete gone;
    EXPECT_EQ(external.GetCount(), 2);
    EXPECT_EQ(external.Find(gone), nullptr);
}

TEST(SceneUndo, ClearUndoAllReachesEveryDescendant)
{
    C3DObjectStack external;
    C3DObject root;
    C3DObject* child = Node("child");
    root.AddChild(child);
    // Attached after the child was added, because attaching hands the stack on to the nodes
    // already below the root.
    root.AttachExternalUndoStack(&external);
    EXPECT_EQ(child->GetExternalUndoStack(), &external);
    root.SaveToUndo();
    child->SaveToUndo();
    root.ClearUndoAll();
    EXPECT_FALSE(root.CanUndo());
    EXPECT_FALSE(child->CanUndo());
    EXPECT_TRUE(external.IsEmpty());
}

TEST(SceneUndo, ARestoreKeepsWhatWasAttachedSinceTheSnapshot)
{
    C3DObjectStack external; // outlives the node, as the document's stack does
    C3DObject node;
    // Destroyed before the node, being declared after it, so a restore that brought the pointer
    // back would leave it dangling.
    CAnimationSet previewed;
    node.AttachAuxiliaryAnimationSet(&previewed);
    node.SaveToUndo(); // taken with a set attached and no external stack
    node.DetachAuxiliaryAnimationSet();
    node.AttachExternalUndoStack(&external);

    ASSERT_EQ(node.RestoreFromUndo(), 1);
    EXPECT_EQ(node.GetAuxiliaryAnimationSet(), nullptr) << "the set may be gone by now";
    EXPECT_EQ(node.GetExternalUndoStack(), &external);
    node.SaveToUndo();
    EXPECT_EQ(external.Peek(), &node) << "later edits still reach the document's stack";
    node.ClearUndo();
}

// The document's stack is indexed: pushing, popping, exchanging and taking a node's
// entries off leave the same entries, in the same order, as on a plain stack, also after
// the list was changed behind the index.
TEST(SceneUndo, AnIndexedStackHoldsTheSameEntriesAsAPlainOne)
{
    C3DObject a, b, c;
    // Runs one fixed sequence and records the entries from the top at each look. The nodes live
    // outside, so both runs record the same pointers and can be compared.
    const auto run = [&](bool indexed) {
        C3DObjectStack stack(10, indexed);
        std::vector<std::vector<const C3DObject*>> seen;
        std::vector<int> answers;
        const auto look = [&] {
            std::vector<const C3DObject*> entries;
            for (POSITION pos = stack.GetHeadPosition(); pos;)
                entries.push_back(stack.GetNext(pos));
            seen.push_back(entries);
        };
        for (C3DObject* node : {&a, &b, &a, &c, &a, &b})
            stack.Push(node);
        // From the top: b, a, c, a, b, a. The pop takes b, and removing every a leaves c, b.
        look();
        answers.push_back(stack.Pop() == &b);
        stack.RemoveAllOccurances(&a);
        look();
        // Exchange replaces the top and returns the old one, so c, b becomes a, b. Removing c then
        // finds nothing and must change nothing.
        answers.push_back(stack.Exchange(&a) == &c);
        stack.RemoveAllOccurances(&c);
        look();
        // Entries added and taken off behind the index.
        static_cast<C3DObjectList&>(stack).AddTail(&c);
        static_cast<C3DObjectList&>(stack).AddHead(&c);
        // The two direct additions made c, a, b, c, and this push makes b, c, a, b, c.
        stack.Push(&b);
        look();
        stack.RemoveAllOccurances(&c);
        // Removing c left b, a, b. Taking the head off directly makes a the top, which the next
        // pop must return.
        static_cast<C3DObjectList&>(stack).RemoveHead();
        answers.push_back(stack.Pop() == &a);
        look();
        stack.RemoveAllOccurances(&b);
        stack.Push(&c);
        stack.RemoveAll();
        stack.Push(&a);
        look();
        return std::pair(seen, answers);
    };
    const auto plain = run(false);
    EXPECT_EQ(run(true), plain);
    // Checked against fixed values too, since two runs that were wrong in the same way would still
    // be equal.
    EXPECT_EQ(plain.second, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(plain.first.back(), std::vector<const C3DObject*>{&a});
}
