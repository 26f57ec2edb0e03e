// The scene-graph node: the tree operations, counting, surfaces, bounds, references and
// the stored form.
#include "scene/C3DObject.h"

#include "math/BoundingElement.h"
#include "mesh/CMeshObject.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

// Returns a raw pointer that belongs to the caller until a parent takes it. Most nodes below go
// straight into AddChild and are then freed by their parent, so only a node that is handed back
// out of a tree needs its own delete.
C3DObject* Node(const std::string& name)
{
    auto* node = new C3DObject;
    node->SetName(name);
    return node;
}

// GetNext hands back the child at pos and moves pos on, and a null position ends the loop. The
// names therefore come in list order, and comparing the result with a vector checks the order of
// the children as well as which ones are there.
std::vector<std::string> ChildNames(const C3DObject& node)
{
    std::vector<std::string> names;
    for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;)
        names.push_back(node.GetChildren().GetNext(pos)->GetName());
    return names;
}

// The archive exception cause of reading `bytes` as one object; -1 when nothing is thrown.
int LoadCause(const Bytes& bytes)
{
    try {
        // Passing no expected class lets ReadObject accept whatever class the bytes name, so a
        // badClass cause must come from the object's own reading and not from this call. Deleting
        // the result at once keeps accepted cases from leaking. Exceptions other than
        // CArchiveException pass through and fail the calling test.
        test::Load(bytes, [](CArchive& ar) { delete ar.ReadObject(nullptr); });
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace

TEST(SceneNode, AddChildMovesBetweenParentsWithOneSnapshotAndTheOldParentsTransform)
{
    C3DObject a, b;
    // A is moved before it gets the child, so the transform folded in later is not the identity.
    // The first attachment takes no snapshot. The move to B does, and the child's x goes from 0 to
    // 0 + 5 = 5, which keeps its place in space because B itself is not moved.
    a.Translate(CVector(5, 0, 0));
    C3DObject* child = Node("child");
    ASSERT_EQ(a.AddChild(child), 1);
    EXPECT_EQ(a.AddChild(child), 0) << "already a child";
    EXPECT_EQ(a.GetChildCount(), 1);
    EXPECT_FALSE(child->CanUndo());

    ASSERT_EQ(b.AddChild(child), 1);
    EXPECT_EQ(a.GetChildCount(), 0);
    EXPECT_EQ(child->GetParent(), &b);
    EXPECT_TRUE(child->CanUndo()) << "the move takes one snapshot";
    EXPECT_DOUBLE_EQ(child->GetTranslation().x, 5.0) << "A's placement is folded into the child";
}

TEST(SceneNode, RefusesToMakeANodeItsOwnAncestor)
{
    C3DObject root;
    C3DObject* child = Node("child");
    C3DObject* grandchild = Node("grandchild");
    root.AddChild(child);
    child->AddChild(grandchild);
    // Each of the three calls would close a loop in the tree: a parent under its own child, a node
    // under itself, and the root under its grandchild. AddChild reports the refusal with 0 and
    // AddChildAfter with a null position. The two checks after them show that the existing links
    // were left as they were.
    EXPECT_EQ(grandchild->AddChild(child), 0);
    EXPECT_EQ(child->AddChild(child), 0);
    EXPECT_EQ(grandchild->AddChildAfter(&root, nullptr), nullptr);
    EXPECT_EQ(child->GetParent(), &root);
    EXPECT_EQ(grandchild->GetChildCount(), 0);
}

TEST(SceneNode, ReplaceChildKeepsThePositionAndHandsTheOldNodeBack)
{
    C3DObject parent;
    C3DObject* x = Node("x");
    C3DObject* y = Node("y");
    C3DObject* z = Node("z");
    parent.AddChild(x);
    parent.AddChild(y);
    parent.AddChild(z);
    C3DObject* w = Node("w");
    // W takes the middle place of y rather than going to the end. Y comes out with no parent, so
    // nothing in the tree frees it any more and the test has to delete it at the end.
    ASSERT_EQ(parent.ReplaceChild(y, w), 1);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"x", "w", "z"}));
    EXPECT_EQ(y->GetParent(), nullptr);
    EXPECT_EQ(w->GetParent(), &parent);
    // A stack object can be used here only because the call is refused. A parent that accepted it
    // would own it and later delete memory that did not come from new.
    C3DObject never; // a refused replacement stays the caller's
    EXPECT_EQ(parent.ReplaceChild(y, &never), 0) << "y is no longer a child";
    EXPECT_EQ(never.GetParent(), nullptr);
    delete y;
}

TEST(SceneNode, AdoptChildrenAfterKeepsTheirOrder)
{
    C3DObject from, to;
    for (const char* name : {"a", "b", "c"})
        from.AddChild(Node(name));
    C3DObject* first = Node("first");
    C3DObject* last = Node("last");
    to.AddChild(first);
    to.AddChild(last);
    // The position of "first" is the insertion point, so the three nodes land between "first" and
    // "last" in their old order. A loop that inserted each one directly after "first" would give
    // c, b, a instead.
    ASSERT_EQ(to.AdoptChildrenAfter(&from, to.FindChildPosition(first)), 1);
    EXPECT_EQ(ChildNames(to), (std::vector<std::string>{"first", "a", "b", "c", "last"}));
    // Without a position the adopted children go into the receiver's own list. `from` was emptied
    // by the call above, so it ends up with exactly the five nodes in the order `to` had them.
    EXPECT_EQ(from.AdoptChildren(&to), 1);
    EXPECT_EQ(ChildNames(from), (std::vector<std::string>{"first", "a", "b", "c", "last"}));
    EXPECT_EQ(to.AdoptChildren(&to), 0);
}

TEST(SceneNode, CountsHideDeletedSubtreesAndCountEditableAndTemplateNodes)
{
    C3DObject root;
    C3DObject* kept = Node("kept");
    C3DObject* gone = Node("gone");
    root.AddChild(kept);
    root.AddChild(gone);
    for (int i = 0; i < 3; ++i)
        gone->AddChild(Node("hidden"));
    // Marking "gone" hides it together with its three children, although those carry no mark
    // themselves. Five nodes hang below the root, and the count drops to 1, which is "kept".
    gone->SetDeleted();
    EXPECT_EQ(root.GetDescendentCount(), 1);

    C3DObject parent;
    C3DObject* e = Node("e");
    C3DObject* g = Node("g");
    C3DObject* d = Node("d");
    e->SetEditable();
    d->SetEditable();
    e->AddChild(Node("c"));
    g->AddChild(d);
    parent.AddChild(e);
    parent.AddChild(g);
    // The two editable nodes are e and d. D sits below g, which is not editable, so the walk has
    // to go on through nodes that it does not count itself. C, below e, is not editable and adds
    // nothing.
    EXPECT_EQ(parent.GetEditableDescendentCount(), 2);

    g->SetTemplateObject();
    d->SetTemplateObject();
    // The list only borrows the nodes: they still belong to `parent`, which frees them when it
    // goes. Both g and d are expected although d lies inside g, so finding a template node does
    // not end the search in its subtree.
    C3DObjectList templates;
    EXPECT_EQ(parent.GetTemplateDescendentCount(), 2);
    EXPECT_EQ(parent.GetTemplateDescendentList(&templates), 2);
    EXPECT_EQ(templates.GetHead(), g) << "a template node comes before its descendants";
    EXPECT_EQ(templates.GetTail(), d);

    // `parent` has no node marked as deleted and `root` has one. After the purge "gone" is out of
    // the root's list, and the unmarked sibling stays.
    parent.RemoveDeletedChildren();
    root.RemoveDeletedChildren();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"kept"}));
}

TEST(SceneNode, ClimbsThroughEditableAndGroupedParents)
{
    C3DObject root;
    C3DObject* text = Node("text");
    C3DObject* character = Node("character");
    root.AddChild(text);
    text->AddChild(character);
    text->SetEditable();
    // The edit parent is the editable ancestor "text"; the root above it is not editable and is
    // not chosen. No node here is grouped, so the group lookup has nothing to climb to and returns
    // the node it was asked about.
    EXPECT_EQ(character->GetTopLevelEditParent(), text);
    EXPECT_EQ(character->GetTopLevelGroupParent(), character);
    // The shadow and selection queries look upwards. Setting the bit on the root is enough for the
    // character two levels below to report it, while selecting "text" reaches the character
    // beneath it but not the root above.
    root.SetShadowObject();
    EXPECT_EQ(character->IsShadowObject(), 1);
    text->SetSelected();
    EXPECT_TRUE(character->IsSelected());
    EXPECT_FALSE(root.IsSelected());
}

TEST(SceneNode, SurfaceLookupsFallBackToTheNearestAncestorWithSlots)
{
    C3DObject parent;
    for (const char* name : {"Faces", "Corners", "Edges"})
        parent.GetSurfaceMaterials().Add(new CSurfaceMaterial(name, nullptr));
    C3DObject* child = Node("child");
    parent.AddChild(child);
    // The child has no slots of its own, so both the count and the lookup use the parent's three.
    // Valid indexes are 0 to 2: index 2 gives "Edges", while 3, equal to the count, and -1 give
    // null instead of reading outside the array.
    EXPECT_EQ(child->GetSurfaceMaterialCount(), 3);
    ASSERT_NE(child->GetSurfaceIndexMaterial(2), nullptr);
    EXPECT_EQ(child->GetSurfaceIndexMaterial(2)->GetName(), "Edges");
    EXPECT_EQ(child->GetSurfaceIndexMaterial(3), nullptr);
    EXPECT_EQ(child->GetSurfaceIndexMaterial(-1), nullptr);
    // Writing does not follow the fallback that reading uses. Index 0 exists in the parent, but
    // the child has no slot 0 of its own, so the call returns 0. Otherwise binding a material on
    // one child would change its siblings too.
    EXPECT_EQ(child->SetSurfaceIndexMaterial(0, nullptr), 0) << "only the node's own slots are bound";
}

TEST(SceneNode, CopiesDuplicateSurfaceSlotsButNotChildren)
{
    C3DObject original;
    original.SetName("original");
    original.GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", nullptr));
    original.AddChild(Node("child"));
    original.SetEditable();
    // The copy gets the name, the flags and new slot objects, but no children. The slots must be
    // separate objects because a node owns its slots: two nodes holding the same pointer would
    // both delete it. The reference count belongs to the copy and is not shared with the original.
    const C3DObject copy(original);
    EXPECT_EQ(copy.GetName(), "original");
    EXPECT_EQ(copy.GetChildCount(), 0);
    EXPECT_EQ(copy.GetReferenceCount(), 1);
    EXPECT_TRUE(copy.IsEditable());
    ASSERT_EQ(copy.GetSurfaceMaterials().GetSize(), 1);
    EXPECT_NE(copy.GetSurfaceMaterials().GetAt(0), original.GetSurfaceMaterials().GetAt(0));
    EXPECT_EQ(copy.GetSurfaceMaterials().GetAt(0)->GetName(), "Faces");
}

TEST(SceneNode, TranslationsOfTheStoredAndTheAnimationTransformAreSeparate)
{
    C3DObject node;
    // The y values differ on purpose, 2 for the animation transform and 4 for the stored one, so a
    // call that wrote to the wrong transform, or to both, would show up in one of the four checks.
    node.TranslateLocalAnimation(CVector(1, 2, 3));
    EXPECT_DOUBLE_EQ(node.GetAnimationTranslation().y, 2.0);
    EXPECT_DOUBLE_EQ(node.GetTranslation().y, 0.0);
    node.TranslateLocal(CVector(0, 4, 0));
    EXPECT_DOUBLE_EQ(node.GetTranslation().y, 4.0);
    EXPECT_DOUBLE_EQ(node.GetAnimationTranslation().y, 2.0);
}

TEST(SceneNode, BoundsComeFromChildrenMovedByTheTransform)
{
    C3DObject empty;
    EXPECT_EQ(empty.CalculateBounds(0.0), 0) << "a childless base node has no bounds";

    C3DObject root;
    // Two opposite corners are enough to span the box from -1 to 1, and the mesh needs no
    // triangles for its bounds. The local box leaves out the root's own transform and keeps -1.
    // The outer box includes it: -1 + 10 = 9 and 1 + 10 = 11.
    auto* mesh = new CMeshObject;
    mesh->GetVerticies().Add(CSVector(-1, -1, -1));
    mesh->GetVerticies().Add(CSVector(1, 1, 1));
    root.AddChild(mesh);
    root.Translate(CVector(10, 0, 0));
    ASSERT_EQ(root.CalculateBounds(0.0), 1);
    EXPECT_FLOAT_EQ(root.GetLocalBoundsMinimum().x, -1.0f);
    EXPECT_FLOAT_EQ(root.GetBoundsMinimum().x, 9.0f);
    EXPECT_FLOAT_EQ(root.GetBoundsMaximum().x, 11.0f);
    ASSERT_EQ(root.CenterPivotLocation(), 1);
}

TEST(SceneNode, AutoDeleteNodesGoWithTheirLastReference)
{
    auto* node = new C3DObject;
    node->SetAutoDelete();
    node->DeleteReference(); // count 0: deleted at once (the sanitizer build sees a leak otherwise)

    auto* shared = new C3DObject;
    // With two references held, the end of the inner block destroys the parent and takes one away.
    // One is left, so the node outlives its parent and can still be asked for its state. The last
    // DeleteReference frees it, and `shared` must not be used after that.
    shared->SetAutoDelete();
    shared->AddReference();
    shared->AddReference();
    {
        C3DObject parent;
        parent.AddChild(shared);
    } // the parent drops one reference
    EXPECT_EQ(shared->GetReferenceCount(), 1);
    EXPECT_EQ(shared->GetParent(), nullptr) << "a surviving child forgets the destroyed parent";
    shared->DeleteReference();
}

namespace {

// A small tree: root "Root" (display "R") with a slot, a placement and two flags that
// are never stored, holding one child "Leaf".
std::unique_ptr<C3DObject> MakeTree()
{
    auto root = std::make_unique<C3DObject>();
    root->SetName("Root");
    root->SetDisplayName("R");
    root->GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", nullptr));
    root->Translate(CVector(1.5, -2, 3));
    root->Rotate(30, CVector(0, 1, 0));
    // Two of these flags are stored and two only concern the view. Mixing them lets the storing
    // test check that Selected and ShowExtentsBox are masked out while Editable and ShadowObject
    // survive.
    root->SetFlags(C3DObject::Selected | C3DObject::ShowExtentsBox | C3DObject::Editable | C3DObject::ShadowObject);
    C3DObject* leaf = Node("Leaf");
    leaf->SetGrouped();
    root->AddChild(leaf);
    return root;
}

// Calls Serialize directly, so the bytes hold only the object's content, without the class record
// and object index that WriteObject adds. The reference is not const because the same Serialize
// also loads, which is why callers copy a part into a local variable first.
template <typename T>
Bytes StoredInPlace(T& object)
{
    return test::Store([&](CArchive& ar) { object.Serialize(ar); });
}

} // namespace

TEST(SceneNode, StoresATreeByteForByteAndLoadsItEqual)
{
    const std::unique_ptr<C3DObject> root = MakeTree();
    const C3DObject* leaf = root->GetHeadChild();
    CAnimationSet noAnimations;
    CNamedColor extentsColor = root->GetExtentsBoxColor();
    CTransform rootTransform = root->GetTransform();
    CTransform leafTransform = leaf->GetTransform();

    // The archive numbers classes and objects in one sequence: class C3DObject is 1, the root 2,
    // class CSurfaceMaterial 3 and the slot 4. A class met again is named by 0x8000 plus its
    // index, so the leaf starts with 0x8001 and no second class record. The leaf's own version
    // word, names and colour follow just as for the root.
    const Bytes expected = ByteWriter()
                               .newClass("C3DObject", 5)
                               .u32(5)
                               .u32(1).str("R").str("Root")
                               .append(StoredInPlace(noAnimations))
                               .append(StoredInPlace(extentsColor))
                               .u32(C3DObject::Editable | C3DObject::ShadowObject) // view bits cleared
                               .u16(1)
                               .newClass("CSurfaceMaterial", 1)
                               .u32(1).u32(1).str("").str("Faces").str("").u32(0)
                               .append(StoredInPlace(rootTransform))
                               .u16(1)
                               .u16(0x8001) // C3DObject again
                               .u32(5)
                               .u32(1).str("").str("Leaf")
                               .append(StoredInPlace(noAnimations))
                               .append(StoredInPlace(extentsColor))
                               .u32(C3DObject::Grouped)
                               .u16(0)
                               .append(StoredInPlace(leafTransform))
                               .u16(0);
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(root.get()); });
    ASSERT_EQ(stored, expected) << test::Hex(stored) << "\n" << test::Hex(expected);

    std::unique_ptr<CObject> loaded;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(C3DObject))); }), 0u);
    auto* copy = dynamic_cast<C3DObject*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Root");
    EXPECT_EQ(copy->GetDisplayName(), "R");
    EXPECT_EQ(copy->GetFlags(), C3DObject::Editable | C3DObject::ShadowObject);
    // The root was both translated and rotated, so comparing all sixteen elements covers the
    // rotation as well as the offset.
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(copy->GetCompositeMatrix()[i], root->GetCompositeMatrix()[i]);
    ASSERT_EQ(copy->GetSurfaceMaterials().GetSize(), 1);
    EXPECT_EQ(copy->GetSurfaceMaterials().GetAt(0)->GetName(), "Faces");
    EXPECT_EQ(copy->GetSurfaceMaterials().GetAt(0)->GetMaterial(), nullptr);
    ASSERT_EQ(copy->GetChildCount(), 1);
    EXPECT_EQ(copy->GetHeadChild()->GetName(), "Leaf");
    EXPECT_EQ(copy->GetHeadChild()->GetParent(), copy);
    // Storing the loaded tree again must give the same bytes. This also catches fields that the
    // checks above do not compare, such as the animation set, the extents colour or the leaf's
    // flags.
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(copy); }), stored);
}

TEST(SceneNode, RefusesBadVersionsAndChildrenThatAreNotOwnedOnce)
{
    const Bytes head = ByteWriter().newClass("C3DObject", 5);
    CAnimationSet noAnimations;
    CNamedColor color;
    CTransform identity;
    // Holds everything between the version word and the child count. Each case below adds its own
    // version, child count and entries, so the cases differ only in the part under test.
    const Bytes body = ByteWriter()
                           .u32(1).str("").str("Root")
                           .append(StoredInPlace(noAnimations))
                           .append(StoredInPlace(color))
                           .u32(0)
                           .u16(0)
                           .append(StoredInPlace(identity));
    // The bytes end right after the version word. Getting badSchema and not endOfFile shows that
    // the version is checked before anything else is read. The two values lie just outside the
    // accepted range: 6 is above the newest version and 0 is below the first.
    EXPECT_EQ(LoadCause(ByteWriter().append(head).u32(6)), CArchiveException::badSchema);
    EXPECT_EQ(LoadCause(ByteWriter().append(head).u32(0)), CArchiveException::badSchema);
    // The root names itself (object index 2) as its own child.
    EXPECT_EQ(LoadCause(ByteWriter().append(head).u32(5).append(body).u16(1).u16(0x0002)),
              CArchiveException::badIndex);
    // An empty child entry.
    EXPECT_EQ(LoadCause(ByteWriter().append(head).u32(5).append(body).u16(1).u16(0x0000)),
              CArchiveException::badIndex);
    // A child that is not a scene node.
    EXPECT_EQ(LoadCause(ByteWriter().append(head).u32(5).append(body).u16(1).newClass("CSurfaceMaterial", 1)),
              CArchiveException::badClass);
    // The same head and body with no children load without an exception, so the refusals above
    // come from the child entries and not from a mistake in the shared bytes.
    EXPECT_EQ(LoadCause(ByteWriter().append(head).u32(5).append(body).u16(0)), -1);
}

// A node owns its children and its surface slots, so no object may be named twice among
// them anywhere in a tree: a reference back to one read before fails as a bad index (and
// nothing is deleted twice while the partly read tree goes).
TEST(SceneNode, RefusesChildrenAndSurfaceSlotsNamedTwice)
{
    CAnimationSet noAnimations;
    CNamedColor color;
    CTransform identity;
    // A node body of the fifth version; `slots` and `children` carry their counts.
    const auto body = [&](const std::string& name, const Bytes& slots, const Bytes& children) {
        // The version word is part of this body because every nested node carries its own. The
        // class tag is left out, since the root needs a full class record while a child names the
        // class by index.
        return ByteWriter()
            .u32(5)
            .u32(1).str("").str(name)
            .append(StoredInPlace(noAnimations))
            .append(StoredInPlace(color))
            .u32(0)
            .append(slots)
            .append(StoredInPlace(identity))
            .append(children)
            .bytes();
    };
    // A zero count reads the same for slots and for children, so one constant serves as the empty
    // form of both lists.
    const Bytes none = ByteWriter().u16(0);
    const Bytes slotBody = ByteWriter().u32(1).u32(1).str("").str("Faces").str("").u32(0);
    // Indexes: class C3DObject 1, the root 2; with a root slot, class CSurfaceMaterial 3
    // and the slot 4.
    const Bytes rootSlot = ByteWriter().u16(1).newClass("CSurfaceMaterial", 1).append(slotBody);
    // In "a child twice" the root has no slots, so the child is object 3 and the entry 0x0003
    // points back to it. Where the root has a slot, that slot is object 4 and 0x0004 names it
    // again. In the last case 0x8003 names the slot's class, not an object, so the child gets a
    // new slot of its own and the load succeeds.
    const struct {
        const char* what;
        Bytes bytes;
        int cause;
    } cases[] = {
        {"a child twice",
         ByteWriter().newClass("C3DObject", 5).append(
             body("Root", none, ByteWriter().u16(2).u16(0x8001).append(body("Child", none, none)).u16(0x0003))),
         CArchiveException::badIndex},
        {"the root's slot twice",
         ByteWriter().newClass("C3DObject", 5).append(body(
             "Root", ByteWriter().u16(2).newClass("CSurfaceMaterial", 1).append(slotBody).u16(0x0004), none)),
         CArchiveException::badIndex},
        {"a child's slot that is its parent's",
         ByteWriter().newClass("C3DObject", 5).append(
             body("Root", rootSlot, ByteWriter().u16(1).u16(0x8001).append(body("Child", ByteWriter().u16(1).u16(0x0004), none)))),
         CArchiveException::badIndex},
        {"a child's slot of its own",
         ByteWriter().newClass("C3DObject", 5).append(body(
             "Root", rootSlot,
             ByteWriter().u16(1).u16(0x8001).append(body("Child", ByteWriter().u16(1).u16(0x8003).append(slotBody), none)))),
         -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadCause(c.bytes), c.cause) << c.what;
}

TEST(SceneNode, ReadsTheFourthVersionAndStoresItAsTheFifth)
{
    // Version 4 carries a bounds record and a scale factor between the colour, the flags
    // and the slots; both are read and not stored again.
    CAnimationSet noAnimations;
    CNamedColor color;
    BoundingElement bounds;
    CTransform placed;
    placed.Translate(CVector(0, 0, -4));
    // The class record says 5 while the version word after it says 4, and the layout is chosen by
    // the version word. The bounds stand between the animation set and the colour, and the scale
    // factor between the flags and the slot count. The child carries both as well, so nested nodes
    // must be read by their own version.
    const Bytes version4 = ByteWriter()
                               .newClass("C3DObject", 5)
                               .u32(4)
                               .u32(1).str("Old").str("Node")
                               .append(StoredInPlace(noAnimations))
                               .append(StoredInPlace(bounds))
                               .append(StoredInPlace(color))
                               .u32(C3DObject::Editable)
                               .u32(1).f64(2).f64(3).f64(4) // scale factor
                               .u16(1)
                               .newClass("CSurfaceMaterial", 1)
                               .u32(1).u32(1).str("").str("Faces").str("").u32(0)
                               .append(StoredInPlace(placed))
                               .u16(1)
                               .u16(0x8001)
                               .u32(4)
                               .u32(1).str("").str("Child")
                               .append(StoredInPlace(noAnimations))
                               .append(StoredInPlace(bounds))
                               .append(StoredInPlace(color))
                               .u32(0)
                               .u32(1).f64(1).f64(1).f64(1)
                               .u16(0)
                               .append(StoredInPlace(placed))
                               .u16(0);
    std::unique_ptr<CObject> loaded;
    EXPECT_EQ(test::Load(version4, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(C3DObject))); }),
              0u);
    auto* node = dynamic_cast<C3DObject*>(loaded.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetDisplayName(), "Old");
    EXPECT_EQ(node->GetFlags(), C3DObject::Editable);
    // The scale factor in the bytes has z = 4, yet the translation stays at -4 and does not become
    // -16: the factor is read past and not applied to the placement.
    EXPECT_DOUBLE_EQ(node->GetTranslation().z, -4.0);
    ASSERT_EQ(node->GetSurfaceMaterials().GetSize(), 1);
    ASSERT_EQ(node->GetChildCount(), 1);
    EXPECT_EQ(node->GetHeadChild()->GetParent(), node);

    // The same tree without the bounds and the scale factor, with both version words raised to 5.
    // If either old field were still written, or a nested node kept its old version, the bytes
    // would differ.
    const Bytes version5 = ByteWriter()
                               .newClass("C3DObject", 5)
                               .u32(5)
                               .u32(1).str("Old").str("Node")
                               .append(StoredInPlace(noAnimations))
                               .append(StoredInPlace(color))
                               .u32(C3DObject::Editable)
                               .u16(1)
                               .newClass("CSurfaceMaterial", 1)
                               .u32(1).u32(1).str("").str("Faces").str("").u32(0)
                               .append(StoredInPlace(placed))
                               .u16(1)
                               .u16(0x8001)
                               .u32(5)
                               .u32(1).str("").str("Child")
                               .append(StoredInPlace(noAnimations))
                               .append(StoredInPlace(color))
                               .u32(0)
                               .u16(0)
                               .append(StoredInPlace(placed))
                               .u16(0);
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(node); }), version5);
}
