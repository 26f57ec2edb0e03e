/*
 * Implements the scene tree's node: its links to parent and children, its transform, animation,
 * bounds and surface materials, and its storage. A node deletes its children and its surface
 * slots, and each child's m_parent has to agree with the list that holds it, so the linking
 * methods change both together. Many queries recurse down through m_children, while transforms and
 * inherited surfaces are found by climbing m_parent. Bounds are built from the bottom up: children
 * report boxes in this node's space, which are then carried through this node's animated
 * transform.
 */
#include "scene/C3DObject.h"

#include "material/CMaterialList.h"
#include "math/BoundingElement.h"
#include "math/VersionWord.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

KV_IMPLEMENT_SERIAL(C3DObject, CObject, 0x80000005)

C3DObject::C3DObject()
{
    m_bounds.Reset();
    m_localBounds.Reset();
    std::fill(std::begin(m_extentsBoxWindowCoordinates), std::end(m_extentsBoxWindowCoordinates),
              CVector(0.0, 0.0, 0.0));
}

// The copy starts with a reference count of its own, as the references held on the original do not
// refer to it.
C3DObject::C3DObject(const C3DObject& other) : CNamedObject(other), m_referenceCount(1)
{
    std::fill(std::begin(m_extentsBoxWindowCoordinates), std::end(m_extentsBoxWindowCoordinates),
              CVector(0.0, 0.0, 0.0));
    Copy(other);
}

C3DObject& C3DObject::operator=(const C3DObject& other)
{
    if (this != &other) {
        CNamedObject::operator=(other);
        Copy(other);
    }
    return *this;
}

// The calls are qualified because the derived part of the object is already gone here; C3DObject's
// own versions are the ones that run.
C3DObject::~C3DObject()
{
    C3DObject::ClearUndo();
    // An entry can outlive the snapshots (a PopUndo below the top of the stack); the
    // document must never meet a destroyed node there.
    if (m_externalUndoStack)
        m_externalUndoStack->RemoveAllOccurances(this);
    C3DObject::DestroyChildren();
    DeleteSurfaceMaterials();
}

// Copies neither the children nor the reference count or m_autoDelete. It does take over the
// parent pointer, although the parent's list does not contain the copy: RemoveChild returns 0 for
// it, and AddChild refuses it on that same parent while m_parent is unchanged.
void C3DObject::Copy(const C3DObject& other)
{
    if (this == &other)
        return;
    m_animationSet = other.m_animationSet;
    m_animationTransform = other.m_animationTransform;
    m_auxiliaryAnimationSet = other.m_auxiliaryAnimationSet;
    m_bounds = other.m_bounds;
    m_extentsBoxColor = other.m_extentsBoxColor;
    m_externalUndoStack = other.m_externalUndoStack;
    m_localBounds = other.m_localBounds;
    m_flags = other.m_flags;
    m_parent = other.m_parent;
    m_transform = other.m_transform;
    DeleteSurfaceMaterials();
    for (int i = 0; i < other.m_surfaceMaterials.GetSize(); ++i) {
        const CSurfaceMaterial* slot = other.m_surfaceMaterials.GetAt(i);
        // Slots are duplicated because each node deletes its own. Empty slots are copied as null
        // so that the surface indices stay the same.
        m_surfaceMaterials.Add(slot ? new CSurfaceMaterial(*slot) : nullptr);
    }
}

void C3DObject::DeleteSurfaceMaterials()
{
    m_surfaceMaterials.RemoveAndDeleteAll();
}

// ---- Children ----

int C3DObject::IsSelfOrAncestor(const C3DObject* node) const
{
    for (const C3DObject* n = this; n; n = n->m_parent)
        if (n == node)
            return 1;
    return 0;
}

int C3DObject::AddChild(C3DObject* child)
{
    if (!child || child->m_parent == this || IsSelfOrAncestor(child))
        return 0;
    // The former parent lets go first, through AbandonChild, so that its transform is merged into
    // the child and no node ends up in two lists.
    if (child->m_parent)
        child->m_parent->AbandonChild(child);
    child->m_parent = this;
    m_children.AddTail(child);
    return 1;
}

// The position must belong to this node's list; a null position appends. Returns the child's new
// position, or nullptr when the child is refused.
POSITION C3DObject::AddChildAfter(C3DObject* child, POSITION after)
{
    if (!child || child->m_parent == this || IsSelfOrAncestor(child))
        return nullptr;
    if (child->m_parent)
        child->m_parent->AbandonChild(child);
    child->m_parent = this;
    return after ? m_children.InsertAfter(after, child) : m_children.AddTail(child);
}

int C3DObject::AbandonChild(C3DObject* child)
{
    if (!RemoveChild(child))
        return 0;
    // Saving comes before the merge, so that what is saved still has the transform the child had
    // under this node.
    child->SaveToUndo();
    // Only this node's transform is merged; those of higher ancestors are not.
    child->MergeTransform(m_transform);
    return 1;
}

int C3DObject::AdoptChildren(C3DObject* other)
{
    if (!other || !other->HasChildren())
        return 0;
    // AddChild takes each child out of the other node's list, so the children are gathered first
    // and the list is not walked while it changes.
    std::vector<C3DObject*> moving;
    for (POSITION pos = other->m_children.GetHeadPosition(); pos;)
        moving.push_back(other->m_children.GetNext(pos));
    for (C3DObject* child : moving)
        AddChild(child);
    // Reports that there were children to move, even if AddChild refused some of them, such as an
    // ancestor of this node.
    return 1;
}

int C3DObject::AdoptChildrenAfter(C3DObject* other, POSITION after)
{
    if (!other || !other->HasChildren())
        return 0;
    std::vector<C3DObject*> moving;
    for (POSITION pos = other->m_children.GetHeadPosition(); pos;)
        moving.push_back(other->m_children.GetNext(pos));
    for (C3DObject* child : moving)
        if (POSITION placed = AddChildAfter(child, after))
            after = placed;
    return 1;
}

int C3DObject::RemoveChild(C3DObject* child)
{
    if (!child || child->m_parent != this)
        return 0;
    const POSITION pos = m_children.Find(child);
    // Checks the list as well as the parent pointer, since a copied node can name a parent that
    // does not hold it.
    if (!pos)
        return 0;
    m_children.RemoveAt(pos);
    child->m_parent = nullptr;
    return 1;
}

int C3DObject::ReplaceChild(C3DObject* oldChild, C3DObject* newChild)
{
    if (!oldChild || !newChild || oldChild == newChild || oldChild->m_parent != this || IsSelfOrAncestor(newChild))
        return 0;
    const POSITION pos = m_children.Find(oldChild);
    if (!pos)
        return 0;
    // RemoveChild is used here and not AbandonChild, so the new child keeps its transform unmerged
    // and is not saved for undo.
    if (newChild->m_parent)
        newChild->m_parent->RemoveChild(newChild);
    m_children.SetAt(pos, newChild);
    newChild->m_parent = this;
    // The old child is detached but not deleted; from here on it is the caller's to look after.
    oldChild->m_parent = nullptr;
    return 1;
}

int C3DObject::DestroyChildren()
{
    if (m_children.IsEmpty())
        return 0;
    while (!m_children.IsEmpty()) {
        // The child leaves the list before it is destroyed, so the list never holds a pointer to a
        // deleted node.
        C3DObject* child = m_children.RemoveHead();
        // The subtree goes even if the child itself survives through other references.
        child->DestroyChildren();
        if (child->m_autoDelete) {
            // The child may outlive this node through its other references.
            child->m_parent = nullptr;
            child->DeleteReference();
        } else {
            delete child;
        }
    }
    return 1;
}

// Purges the nodes marked as deleted, together with everything below them, and searches the
// remaining children in the same way. Marked nodes are deleted outright, without regard to their
// reference count.
void C3DObject::RemoveDeletedChildren()
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        // GetNext has moved pos past this child, so removing it does not disturb the walk.
        C3DObject* child = m_children.GetNext(pos);
        if (child->IsDeleted()) {
            RemoveChild(child);
            child->DestroyChildren();
            delete child;
        } else {
            child->RemoveDeletedChildren();
        }
    }
}

namespace {
// Shared check for the four reordering methods: the move runs only with a position found in this
// parent's list, and 0 means that nothing was moved.
template <typename Move>
int MoveChild(C3DObjectList& children, const C3DObject* parent, C3DObject* child, Move move)
{
    if (!child || child->GetParent() != parent)
        return 0;
    const POSITION pos = children.Find(child);
    if (!pos)
        return 0;
    move(pos);
    return 1;
}
} // namespace

int C3DObject::MoveChildToTop(C3DObject* child)
{
    return MoveChild(m_children, this, child, [this](POSITION pos) { m_children.MoveHead(pos); });
}

int C3DObject::MoveChildToBottom(C3DObject* child)
{
    return MoveChild(m_children, this, child, [this](POSITION pos) { m_children.MoveTail(pos); });
}

int C3DObject::MoveChildUpOnePosition(C3DObject* child)
{
    return MoveChild(m_children, this, child, [this](POSITION pos) { m_children.MoveUp(pos); });
}

int C3DObject::MoveChildDownOnePosition(C3DObject* child)
{
    return MoveChild(m_children, this, child, [this](POSITION pos) { m_children.MoveDown(pos); });
}

// ---- Counting and climbing ----

int C3DObject::CountDescendents(std::uint32_t (C3DObject::*counts)() const) const
{
    int count = 0;
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        const C3DObject* child = m_children.GetNext(pos);
        if (!child->IsDeleted())
            count += (!counts || (child->*counts)() ? 1 : 0) + child->CountDescendents(counts);
    }
    return count;
}

int C3DObject::GetDescendentCount() const
{
    return CountDescendents(nullptr);
}

int C3DObject::GetEditableDescendentCount() const
{
    return CountDescendents(&C3DObject::IsEditable);
}

int C3DObject::GetTemplateDescendentCount() const
{
    return CountDescendents(&C3DObject::IsTemplateObject);
}

// Appends each template node ahead of its own descendants and returns the number added by this
// call, not the length of the list. Subtrees of deleted nodes are left out.
int C3DObject::GetTemplateDescendentList(C3DObjectList* list) const
{
    int count = 0;
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        C3DObject* child = m_children.GetNext(pos);
        if (child->IsDeleted())
            continue;
        if (child->IsTemplateObject()) {
            list->AddTail(child);
            ++count;
        }
        count += child->GetTemplateDescendentList(list);
    }
    return count;
}

// Climbs only while the next parent is editable, so a single non-editable parent ends the search
// even if editable ones lie above it. The node itself is returned, untested, when it cannot climb.
C3DObject* C3DObject::GetTopLevelEditParent()
{
    C3DObject* node = this;
    while (node->m_parent && node->m_parent->IsEditable())
        node = node->m_parent;
    return node;
}

C3DObject* C3DObject::GetTopLevelGroupParent()
{
    C3DObject* node = this;
    while (node->m_parent && node->m_parent->IsGrouped())
        node = node->m_parent;
    return node;
}

int C3DObject::IsShadowObject() const
{
    // The flag counts for the whole subtree, so one marked ancestor is enough.
    for (const C3DObject* n = this; n; n = n->m_parent)
        if (n->m_flags & ShadowObject)
            return 1;
    return 0;
}

// Marks the whole subtree, so children added later do not take on the flag by themselves.
void C3DObject::SetSelected()
{
    m_flags |= Selected;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->SetSelected();
}

void C3DObject::ClearSelected()
{
    m_flags &= ~std::uint32_t(Selected);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->ClearSelected();
}

// ---- Transforms ----

int C3DObject::MergeTransform(const CTransform& t)
{
    m_transform.Merge(t);
    return 1;
}

// Bounds at time 0 supply the centre of the children before this node's own transform. The pivot
// is stored negated: a centre of (2, 3, 1) gives (-2, -3, -1). Without bounds the pivot is left
// unchanged.
int C3DObject::CenterPivotLocation()
{
    if (!CalculateBounds(0.0))
        return 0;
    const CSVector center = m_localBounds.GetCenter();
    m_transform.SetPivotLocation(CVector(-double(center.x), -double(center.y), -double(center.z)));
    return 1;
}

// Hands this node's transform down to its direct children before clearing it. A childless node has
// nowhere to pass it on, so it keeps the transform and returns 0.
int C3DObject::ApplyTransformAndReset()
{
    if (!HasChildren())
        return 0;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->MergeTransform(m_transform);
    m_transform.Reset();
    return 1;
}

// Accumulates from the inside out: the node's own transform if asked for, then each parent up to
// the root. The other node adds only its own transform, last, without its ancestors; passing this
// node as the other adds nothing.
CTransform C3DObject::AccumulateTransformations(int includeOwn, const C3DObject* other) const
{
    CTransform result;
    if (includeOwn)
        result.Accumulate(m_transform);
    for (const C3DObject* p = m_parent; p; p = p->m_parent)
        result.Accumulate(p->m_transform);
    if (other && other != this)
        result.Accumulate(other->m_transform);
    return result;
}

// Turns the node in two steps, first for its z axis and then for its y axis. Each step finds the
// axis and angle that carry the node's direction onto the target's, then rotates m_transform by
// them.
int C3DObject::AlignRotations(const CTransform& target, const C3DObject* reference)
{
    const CVector axes[2] = {CVector(0, 0, 1), CVector(0, 1, 0)};
    const CVector fallbacks[2] = {CVector(0, 1, 0), CVector(1, 0, 0)};
    for (int pass = 0; pass < 2; ++pass) {
        // Computed anew in each pass, because the first pass has already rotated m_transform.
        const CTransform own = AccumulateTransformations(1, reference);
        const CTransform parent = AccumulateTransformations(0, reference);
        CVector nodeAxis = own.TransformDirection(axes[pass]);
        CVector targetAxis = target.TransformDirection(axes[pass]);
        // Scaled transforms carry the unit axis to other lengths; the angle needs units.
        nodeAxis.Normalize();
        targetAxis.Normalize();
        // The cross product is the axis of the turn: from (0, 0, 1) to (0, 1, 0) it is (-1, 0, 0),
        // with a dot product of 0 and so 90 degrees.
        CVector axis = nodeAxis.Cross(targetAxis);
        // Parallel or opposite directions give a cross product near zero, which cannot be
        // normalized into an axis.
        if (axis.Length() < 0.00001)
            axis = fallbacks[pass];
        axis.Normalize();
        // Rounding can carry the dot product of unit vectors slightly past 1, where acos would
        // return NaN.
        const double dot = std::clamp(nodeAxis.Dot(targetAxis), -1.0, 1.0);
        const double degrees = std::acos(dot) * 180.0 / std::numbers::pi;
        // m_transform works within the parent's space, so the axis is taken there before rotating.
        CVector parentAxis = parent.InverseTransformDirection(axis);
        parentAxis.Normalize();
        m_transform.Rotate(degrees, parentAxis);
    }
    return 1;
}

int C3DObject::AlignRotations(const C3DObject* target, const C3DObject* reference)
{
    return AlignRotations(target->AccumulateTransformations(1, reference), reference);
}

// Gives the global axes as unit directions in the space of this node's parent; the node's own
// transform plays no part. Null outputs are skipped, so a caller can ask for just some of the
// axes.
void C3DObject::GetGlobalAxes(CVector* xAxis, CVector* yAxis, CVector* zAxis, const C3DObject* reference) const
{
    const CTransform parent = AccumulateTransformations(0, reference);
    CVector* out[3] = {xAxis, yAxis, zAxis};
    const CVector units[3] = {CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)};
    for (int i = 0; i < 3; ++i) {
        if (!out[i])
            continue;
        *out[i] = parent.InverseTransformDirection(units[i]);
        out[i]->Normalize();
    }
}

CVector C3DObject::GetGlobalZAxis(const C3DObject* reference) const
{
    CVector z = AccumulateTransformations(0, reference).InverseTransformDirection(CVector(0, 0, 1));
    z.Normalize();
    return z;
}

// ---- Animation ----

void C3DObject::AddChildrenAnimationSets(const CAnimationSet& set)
{
    if (!HasChildren()) {
        AddAnimationSet(set);
        return;
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->AddChildrenAnimationSets(set);
}

void C3DObject::ReplaceChildrenAnimationSets(const CAnimationSet& set)
{
    if (!HasChildren()) {
        ReplaceAnimationSet(set);
        return;
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->ReplaceChildrenAnimationSets(set);
}

// Clears the node's own set only; an auxiliary set stays attached and still takes precedence in
// PrepareFrameAtTime.
void C3DObject::ClearAllAnimationSets(int recursive)
{
    m_animationSet.Clear();
    if (!recursive)
        return;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->ClearAllAnimationSets(recursive);
}

int C3DObject::DoesContainAnimations(int recursive) const
{
    if (m_animationSet.DoesContainAnimations())
        return 1;
    if (recursive)
        for (POSITION pos = m_children.GetHeadPosition(); pos;)
            if (m_children.GetNext(pos)->DoesContainAnimations(recursive))
                return 1;
    return 0;
}

void C3DObject::PrepareFrameAtTime(double time)
{
    // Each frame starts again from the resting transform, so one frame's animation does not build
    // upon the last.
    m_animationTransform = m_transform;
    // An auxiliary set replaces the node's own set for the frame; the two are not combined.
    if (m_auxiliaryAnimationSet)
        m_auxiliaryAnimationSet->Interpolate(time, this);
    else
        m_animationSet.Interpolate(time, this);
}

// ---- Bounds ----

int C3DObject::CalculateBounds(double time)
{
    m_bounds.Reset();
    if (!CalculateChildBounds(time))
        return 0;
    // The local copy must be taken before the next steps transform m_bounds.
    m_localBounds = m_bounds;
    PrepareFrameAtTime(time);
    m_bounds.CalculateBounds(m_animationTransform);
    return 1;
}

int C3DObject::CalculateChildBounds(double time)
{
    if (m_children.IsEmpty())
        return 0;
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        C3DObject* child = m_children.GetNext(pos);
        if (child->IsDeleted())
            continue;
        // One failing child ends the calculation for this node, whereas a child that succeeds with
        // an undefined sphere is merely left out.
        if (!child->CalculateBounds(time))
            return 0;
        const CBoundingSphere sphere = child->GetBoundsSphere();
        if (sphere.IsDefined())
            m_bounds.Accumulate(child->GetBoundsMinimum(), child->GetBoundsMaximum(), sphere);
    }
    return 1;
}

// ---- Surfaces ----

int C3DObject::GetSurfaceMaterialCount() const
{
    for (const C3DObject* n = this; n; n = n->m_parent)
        if (n->m_surfaceMaterials.GetSize() > 0)
            return n->m_surfaceMaterials.GetSize();
    return 0;
}

// Climbs to the first node whose list reaches the index: with 2 slots here and 5 in the parent,
// index 1 is found here and index 3 in the parent. The slot found may itself be null, which ends
// the search.
CSurfaceMaterial* C3DObject::GetSurfaceIndexMaterial(int index) const
{
    if (index < 0)
        return nullptr;
    for (const C3DObject* n = this; n; n = n->m_parent)
        if (index < n->m_surfaceMaterials.GetSize())
            return n->m_surfaceMaterials.GetAt(index);
    return nullptr;
}

CSurfaceMaterial* C3DObject::GetSurfaceMaterial(int)
{
    return nullptr;
}

int C3DObject::SetSurfaceMaterial(int, CMaterial*)
{
    return 0;
}

// Changes this node's own slots only; unlike the lookup, it does not climb, so an inherited slot
// is not altered from below.
int C3DObject::SetSurfaceIndexMaterial(int index, CMaterial* material)
{
    if (index < 0 || index >= m_surfaceMaterials.GetSize())
        return 0;
    CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(index);
    if (!slot)
        return 0;
    slot->SetMaterial(material);
    return 1;
}

int C3DObject::SetAllSurfaceMaterials(CMaterial* material)
{
    for (int i = 0; i < m_surfaceMaterials.GetSize(); ++i)
        if (CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(i))
            slot->SetMaterial(material);
    return 1;
}

void C3DObject::SetSurfaceColor(const CNamedColor&, int) {}

void C3DObject::CopyMaterials(const C3DObject* other)
{
    // Slots are paired by index up to the shorter list; pairs with an empty slot on either side
    // are skipped.
    const int count = std::min(m_surfaceMaterials.GetSize(), other->m_surfaceMaterials.GetSize());
    for (int i = 0; i < count; ++i) {
        CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(i);
        const CSurfaceMaterial* from = other->m_surfaceMaterials.GetAt(i);
        if (slot && from)
            slot->SetMaterial(from->GetMaterial());
    }
}

// Gathers from the whole subtree, nodes marked as deleted included.
void C3DObject::GetTemporaryMaterialList(CMaterialList* list) const
{
    for (int i = 0; i < m_surfaceMaterials.GetSize(); ++i) {
        const CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(i);
        if (slot && slot->GetMaterial())
            list->InsertAlphabetically(slot->GetMaterial());
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->GetTemporaryMaterialList(list);
}

bool C3DObject::UsesMaterial(const CMaterial* material) const
{
    for (int i = 0; i < m_surfaceMaterials.GetSize(); ++i) {
        const CSurfaceMaterial* slot = m_surfaceMaterials.GetAt(i);
        // Compares pointers, so an equal but separate material does not count as used.
        if (slot && slot->GetMaterial() == material)
            return true;
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        if (m_children.GetNext(pos)->UsesMaterial(material))
            return true;
    return false;
}

// ---- Geometry and references ----

int C3DObject::CommitChanges(WorkProgress* progress)
{
    return ConstructObjectGeometry(progress);
}

// The base node has no geometry to build, so CommitChanges returns 0 unless a derived class
// overrides this.
int C3DObject::ConstructObjectGeometry(WorkProgress*)
{
    return 0;
}

void C3DObject::DeleteReference()
{
    if (m_referenceCount > 0)
        --m_referenceCount;
    // The node may delete itself here, so a caller must not touch it afterwards unless it holds
    // another reference.
    if (m_referenceCount == 0 && m_autoDelete)
        delete this;
}

// ---- Storage ----

void C3DObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(5);
        CNamedObject::Serialize(ar);
        m_animationSet.Serialize(ar);
        m_extentsBoxColor.Serialize(ar);
        // The view flags are masked out, so they do not reach the stored form.
        ar << std::uint32_t(m_flags & ~std::uint32_t(ViewFlags));
        m_surfaceMaterials.Serialize(ar);
        m_transform.Serialize(ar);
        // The field order here must match DeserializeVersion5; a change to it needs a new version
        // number and a reader of its own.
        m_children.Serialize(ar);
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    switch (version) {
    case 1: DeserializeVersion1(ar); break;
    case 2: DeserializeVersion2(ar); break;
    case 3: DeserializeVersion3(ar); break;
    case 4: DeserializeVersion4(ar); break;
    case 5: DeserializeVersion5(ar); break;
    default: throw CArchiveException(CArchiveException::badSchema);
    }
}

void C3DObject::DeserializeVersion5(CArchive& ar)
{
    CNamedObject::Serialize(ar);
    m_animationSet.Serialize(ar);
    m_extentsBoxColor.Serialize(ar);
    ar >> m_flags;
    LoadSurfaceMaterials(ar);
    m_transform.Serialize(ar);
    LoadChildren(ar);
}

void C3DObject::DeserializeVersion4(CArchive& ar)
{
    CNamedObject::Serialize(ar);
    m_animationSet.Serialize(ar);
    // Version 4 carried bounds that are no longer kept; they are still read so that the fields
    // after them are found at the right place.
    BoundingElement discarded;
    discarded.Serialize(ar);
    m_extentsBoxColor.Serialize(ar);
    ar >> m_flags;
    // Also specific to version 4: Serialize no longer writes the scale factor.
    m_scaleFactor.Serialize(ar);
    LoadSurfaceMaterials(ar);
    m_transform.Serialize(ar);
    LoadChildren(ar);
}

void C3DObject::LoadSurfaceMaterials(CArchive& ar)
{
    // Loading replaces existing slots, which would otherwise remain ahead of the loaded ones and
    // shift their indices.
    DeleteSurfaceMaterials();
    for (DWORD count = ar.ReadCount(); count > 0; --count) {
        // A slot is owned by this node alone: a reference back to one read before fails.
        m_surfaceMaterials.Add(static_cast<CSurfaceMaterial*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CSurfaceMaterial))));
    }
}

void C3DObject::LoadChildren(CArchive& ar)
{
    for (DWORD count = ar.ReadCount(); count > 0; --count) {
        // Each node has one owner: the read refuses a reference back to a node already
        // read (placed in the tree, or an ancestor still reading its children), and an
        // empty entry is refused here.
        auto* child = static_cast<C3DObject*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(C3DObject)));
        if (!child)
            throw CArchiveException(CArchiveException::badIndex);
        child->m_parent = this;
        m_children.AddTail(child);
    }
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->m_parent = this;
}
