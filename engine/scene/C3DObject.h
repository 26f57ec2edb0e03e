#pragma once
// The node of the scene graph and the base of every drawable thing. A node has names, a
// stored transform and an animation transform rebuilt for each frame, bounds in its own
// and in its parent's space, owned children in drawing order, owned surface slots that
// bind library materials to its surfaces, an animation set, a flag word and its own
// stack of undo snapshots.
#include "animation/CAnimationSet.h"
#include "color/CNamedColor.h"
#include "material/CSurfaceMaterialArray.h"
#include "math/CObjectBounds.h"
#include "math/CTransform.h"
#include "math/CVector.h"
#include "object/CNamedObject.h"
#include "scene/C3DObjectList.h"
#include "scene/C3DObjectStack.h"
#include "texture/TextureMap.h"

#include <cstdint>

class CDrawingParameters;
class CMaterial;
class CMaterialList;
class WorkProgress;

class C3DObject : public CNamedObject {
    KV_DECLARE_SERIAL(C3DObject)
public:
    // The flag word. Selected and the two handle bits describe the view, not the scene,
    // and are never stored.
    enum : std::uint32_t {
        Selected = 0x1,
        ShowScalingBox = 0x2,
        ShowExtentsBox = 0x4,
        ViewFlags = 0x7,
        Grouped = 0x100,
        Editable = 0x200,
        Defined = 0x400,
        Deleted = 0x1000,
        TextureEnabled = 0x2000,
        TemplateObject = 0x4000,
        ScaleTemplateObject = 0x8000,
        ShadowObject = 0x10000,
    };

    C3DObject();
    // Names and Copy; no children, no snapshots, reference count 1.
    C3DObject(const C3DObject& other);
    C3DObject& operator=(const C3DObject& other);
    // Drops the snapshots, destroys the children and deletes the surface slots.
    ~C3DObject() override;
    // Everything but the children, the snapshots, auto-delete and the reference count;
    // the surface slots become duplicates of the other's (same materials).
    void Copy(const C3DObject& other);

    void Serialize(CArchive& ar) override;

    // Children. A node owns its children; misuse (a node that is not a child, a node
    // already in the list, a node that would become its own ancestor) returns 0 or
    // nullptr and changes nothing.
    int AddChild(C3DObject* child);
    POSITION AddChildAfter(C3DObject* child, POSITION after);
    // RemoveChild; the child then takes a snapshot of itself and folds this node's
    // stored transform into its own.
    int AbandonChild(C3DObject* child);
    int AdoptChildren(C3DObject* other);
    int AdoptChildrenAfter(C3DObject* other, POSITION after);
    // Takes the child out of the list and clears its parent; deletes nothing.
    int RemoveChild(C3DObject* child);
    // The new node takes the old one's place in the list; the old one is not deleted.
    int ReplaceChild(C3DObject* oldChild, C3DObject* newChild);
    virtual int DestroyChildren();
    // Deletes every descendant that carries the deleted flag, with its subtree.
    void RemoveDeletedChildren();
    int MoveChildToTop(C3DObject* child);
    int MoveChildToBottom(C3DObject* child);
    int MoveChildUpOnePosition(C3DObject* child);
    int MoveChildDownOnePosition(C3DObject* child);

    C3DObjectList& GetChildren() { return m_children; }
    const C3DObjectList& GetChildren() const { return m_children; }
    int GetChildCount() const { return m_children.GetCount(); }
    int HasChildren() const { return m_children.IsEmpty() ? 0 : 1; }
    C3DObject* GetHeadChild() const { return m_children.GetHead(); }
    C3DObject* GetTailChild() const { return m_children.GetTail(); }
    int IsChildFirst(const C3DObject* child) const { return GetHeadChild() == child ? 1 : 0; }
    int IsChildLast(const C3DObject* child) const { return GetTailChild() == child ? 1 : 0; }
    int FindChildIndex(const C3DObject* child) const { return m_children.WhichIndex(child); }
    POSITION FindChildPosition(const C3DObject* child) const { return m_children.Find(child); }
    POSITION FindChildPositionByIndex(int index) const { return m_children.FindIndex(index); }
    C3DObject* GetChildByIndex(int index) const { return m_children.GetAt(m_children.FindIndex(index)); }

    C3DObject* GetParent() const { return m_parent; }
    void SetParent(C3DObject* parent) { m_parent = parent; }
    // Forgets the parent without touching any list.
    void Orphan() { m_parent = nullptr; }

    // Nodes below this one, a deleted node hiding its whole subtree.
    int GetDescendentCount() const;
    int GetEditableDescendentCount() const;
    int GetTemplateDescendentCount() const;
    // Appends every template node below this one, each before its own descendants;
    // returns how many were appended.
    int GetTemplateDescendentList(C3DObjectList* list) const;
    C3DObject* GetTopLevelEditParent();
    C3DObject* GetTopLevelGroupParent();

    // Flags. SetSelected and ClearSelected reach the whole subtree.
    std::uint32_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint32_t flags) { m_flags = flags; }
    std::uint32_t IsSelected() const { return m_flags & Selected; }
    void SetSelected();
    void ClearSelected();
    std::uint32_t ShouldShowScalingBox() const { return m_flags & ShowScalingBox; }
    void SetShowScalingBox() { m_flags |= ShowScalingBox; }
    void ClearShowScalingBox() { m_flags &= ~std::uint32_t(ShowScalingBox); }
    std::uint32_t ShouldShowExtentsBox() const { return m_flags & ShowExtentsBox; }
    void SetShowExtentsBox() { m_flags |= ShowExtentsBox; }
    void ClearShowExtentsBox() { m_flags &= ~std::uint32_t(ShowExtentsBox); }
    std::uint32_t IsGrouped() const { return m_flags & Grouped; }
    void SetGrouped() { m_flags |= Grouped; }
    void ClearGrouped() { m_flags &= ~std::uint32_t(Grouped); }
    // The editable flag of the node (the named object's file test is not a node's).
    std::uint32_t IsEditable() const { return m_flags & Editable; }
    void SetEditable() { m_flags |= Editable; }
    void ClearEditable() { m_flags &= ~std::uint32_t(Editable); }
    std::uint32_t IsDefined() const { return m_flags & Defined; }
    void SetDefined() { m_flags |= Defined; }
    void ClearDefined() { m_flags &= ~std::uint32_t(Defined); }
    std::uint32_t IsDeleted() const { return m_flags & Deleted; }
    void SetDeleted() { m_flags |= Deleted; }
    void ClearDeleted() { m_flags &= ~std::uint32_t(Deleted); }
    std::uint32_t IsTextureEnabled() const { return m_flags & TextureEnabled; }
    void SetTextureEnabled() { m_flags |= TextureEnabled; }
    void ClearTextureEnabled() { m_flags &= ~std::uint32_t(TextureEnabled); }
    std::uint32_t IsTemplateObject() const { return m_flags & TemplateObject; }
    void SetTemplateObject() { m_flags |= TemplateObject; }
    void ClearTemplateObject() { m_flags &= ~std::uint32_t(TemplateObject); }
    std::uint32_t IsScaleTemplateObject() const { return m_flags & ScaleTemplateObject; }
    void SetScaleTemplateObject() { m_flags |= ScaleTemplateObject; }
    void ClearScaleTemplateObject() { m_flags &= ~std::uint32_t(ScaleTemplateObject); }
    // 1 when this node or any ancestor casts shadows.
    int IsShadowObject() const;
    void SetShadowObject() { m_flags |= ShadowObject; }
    void ClearShadowObject() { m_flags &= ~std::uint32_t(ShadowObject); }

    // Transforms.
    CTransform GetTransform() const { return m_transform; }
    void SetTransform(const CTransform& t) { m_transform = t; }
    CTransform GetAnimationTransform() const { return m_animationTransform; }
    void SetAnimationTransform(const CTransform& t) { m_animationTransform = t; }
    // The animation transform, for animations to change while a frame is prepared.
    CTransform* GetAnimationTransformPointer() { return &m_animationTransform; }
    const double* GetCompositeMatrix() const { return m_transform.GetCompositeMatrix(); }
    CMatrix GetRotationMatrix() const { return m_transform.GetRotationMatrix(); }
    CVector GetAnimationTranslation() const { return m_animationTransform.GetTranslation(); }
    virtual CVector GetTranslation() const { return m_transform.GetTranslation(); }
    virtual void SetTranslation(const CVector& t) { m_transform.SetTranslation(t); }
    virtual void Translate(const CVector& v) { m_transform.Translate(v); }
    virtual void TranslateAnimation(const CVector& v) { m_animationTransform.Translate(v); }
    virtual void TranslateLocal(const CVector& v) { m_transform.TranslateLocal(v); }
    virtual void TranslateLocalAnimation(const CVector& v) { m_animationTransform.TranslateLocal(v); }
    void Rotate(double degrees, const CVector& axis) { m_transform.Rotate(degrees, axis); }
    void RotateAnimation(double degrees, const CVector& axis) { m_animationTransform.Rotate(degrees, axis); }
    // Every component of the stored transform back to identity.
    void ResetOrientation() { m_transform.Reset(); }
    void MovePivotLocation(const CVector& v) { m_transform.MovePivotLocation(v); }
    int MergeTransform(const CTransform& t);
    // Puts the pivot at the centre of the local bounds at time 0; 0 when the bounds fail.
    int CenterPivotLocation();
    // Folds the stored transform into every child's and resets it; 0 without children.
    int ApplyTransformAndReset();
    // The stored transforms from this node (when includeOwn) up to the root, then the
    // other node's (when given and not this node).
    CTransform AccumulateTransformations(int includeOwn, const C3DObject* other) const;
    // Turns the node so that its world Z and Y axes line up with those of `target`.
    int AlignRotations(const CTransform& target, const C3DObject* reference);
    int AlignRotations(const C3DObject* target, const C3DObject* reference);
    // The world axes carried into the parent's space.
    void GetGlobalAxes(CVector* xAxis, CVector* yAxis, CVector* zAxis, const C3DObject* reference) const;
    CVector GetGlobalZAxis(const C3DObject* reference) const;

    // Animation.
    CAnimationSet& GetAnimationSet() { return m_animationSet; }
    const CAnimationSet& GetAnimationSet() const { return m_animationSet; }
    void AddAnimationSet(const CAnimationSet& set) { m_animationSet.AddAnimationSet(set); }
    void ReplaceAnimationSet(const CAnimationSet& set) { m_animationSet = set; }
    // Applied to every leaf of the subtree.
    void AddChildrenAnimationSets(const CAnimationSet& set);
    void ReplaceChildrenAnimationSets(const CAnimationSet& set);
    void ClearAllAnimationSets(int recursive);
    int DoesContainAnimations(int recursive) const;
    // The set stays the caller's.
    void AttachAuxiliaryAnimationSet(CAnimationSet* set) { m_auxiliaryAnimationSet = set; }
    void DetachAuxiliaryAnimationSet() { m_auxiliaryAnimationSet = nullptr; }
    CAnimationSet* GetAuxiliaryAnimationSet() const { return m_auxiliaryAnimationSet; }
    // The animation transform becomes the stored transform with the animations applied
    // at `time` (0 at the start of the run, 1 at its end).
    void PrepareFrameAtTime(double time);

    // Bounds: in the parent's space, and in the node's own.
    virtual int CalculateBounds(double time);
    CObjectBounds GetBounds() const { return m_bounds; }
    CBoundingBox GetBoundsBox() const { return m_bounds.GetBoundingBox(); }
    CBoundingSphere GetBoundsSphere() const { return m_bounds.GetBoundingSphere(); }
    CSVector GetBoundsCenter() const { return m_bounds.GetCenter(); }
    CSVector GetBoundsMinimum() const { return m_bounds.GetMinimum(); }
    CSVector GetBoundsMaximum() const { return m_bounds.GetMaximum(); }
    float GetBoundsRadius() const { return m_bounds.GetRadius(); }
    CObjectBounds GetLocalBounds() const { return m_localBounds; }
    CBoundingBox GetLocalBoundsBox() const { return m_localBounds.GetBoundingBox(); }
    CBoundingSphere GetLocalBoundsSphere() const { return m_localBounds.GetBoundingSphere(); }
    CSVector GetLocalBoundsCenter() const { return m_localBounds.GetCenter(); }
    CSVector GetLocalBoundsMinimum() const { return m_localBounds.GetMinimum(); }
    CSVector GetLocalBoundsMaximum() const { return m_localBounds.GetMaximum(); }
    float GetLocalBoundsRadius() const { return m_localBounds.GetRadius(); }

    // Surfaces. The slots are owned by the node.
    CSurfaceMaterialArray& GetSurfaceMaterials() { return m_surfaceMaterials; }
    const CSurfaceMaterialArray& GetSurfaceMaterials() const { return m_surfaceMaterials; }
    // The slot count of this node, else of the nearest ancestor that has slots.
    int GetSurfaceMaterialCount() const;
    // The slot of this node, else of the nearest ancestor for which the index is valid.
    CSurfaceMaterial* GetSurfaceIndexMaterial(int index) const;
    virtual CSurfaceMaterial* GetSurfaceMaterial(int index);
    virtual int SetSurfaceMaterial(int index, CMaterial* material);
    virtual int SetSurfaceIndexMaterial(int index, CMaterial* material);
    virtual int SetAllSurfaceMaterials(CMaterial* material);
    virtual void SetSurfaceColor(const CNamedColor& color, int index);
    void CopyMaterials(const C3DObject* other);
    // Inserts the material of every slot of the subtree alphabetically, once per name.
    void GetTemporaryMaterialList(CMaterialList* list) const;
    // Whether a slot of the subtree (deleted children kept for undo included) is bound
    // to this very material.
    bool UsesMaterial(const CMaterial* material) const;
    virtual CNamedColor GetExtentsBoxColor() const { return m_extentsBoxColor; }
    void SetExtentsBoxColor(const CNamedColor& color) { m_extentsBoxColor = color; }

    // Geometry and references.
    virtual int CommitChanges(WorkProgress* progress);
    virtual int ConstructObjectGeometry(WorkProgress* progress);
    void AddReference() { ++m_referenceCount; }
    // One reference fewer; an auto-delete node with none left deletes itself.
    void DeleteReference();
    int GetReferenceCount() const { return m_referenceCount; }
    void SetAutoDelete() { m_autoDelete = 1; }
    void ClearAutoDelete() { m_autoDelete = 0; }
    int ShouldAutoDelete() const { return m_autoDelete; }
    CVector* GetExtentsBoxWindowCoordinates() { return m_extentsBoxWindowCoordinates; }
    // Whether the last projection of the box found all of it in front of the eye, past
    // the near plane: only then do its window coordinates outline it. A box reaching
    // behind the eye projects inverted, and one at the eye's plane to no finite point.
    bool IsExtentsBoxInFrontOfTheEye() const { return m_extentsBoxInFront; }

    // Upgrade after a file of the older program version was read. Returns the node that
    // is to stand in this node's place: this node itself, after its children were
    // converted and any replaced child deleted; a class retired since returns a new
    // node, which the caller puts in its place before deleting this one.
    virtual C3DObject* ConvertToVersion200(WorkProgress* progress);
    // Turns the old texture and the materials of this node's own surface slots into
    // library materials: an equivalent library material where there is one, else a
    // copy in the "Compatibility" category, else the default material. The children
    // are not visited.
    virtual void ConvertTextureToMaterials(WorkProgress* progress);
    // The texture of files of the older program version, for the upgrade.
    TextureMap& GetTextureMap() { return m_textureMap; }
    const TextureMap& GetTextureMap() const { return m_textureMap; }
    // The size of text objects of files of the older program version.
    CVector GetScaleFactor() const { return m_scaleFactor; }

    // Undo snapshots: copies of the node on its own stack, newest first, and the node's
    // pointer on the document's external stack once for every snapshot.
    virtual void AttachExternalUndoStack(C3DObjectStack* stack);
    C3DObjectStack* GetExternalUndoStack() const { return m_externalUndoStack; }
    virtual int SaveToUndo();
    int SaveToExternalUndo();
    // Takes the newest snapshot back; the node keeps its place in the tree, its children,
    // its selection and handle bits, its external stack and its auxiliary animation set.
    virtual int RestoreFromUndo();
    // Drops the newest snapshot unrestored.
    virtual int PopUndo();
    virtual int ClearUndo();
    void ClearUndoAll();
    int CanUndo() const;
    C3DObjectStack& GetUndoStack() { return m_undoStack; }

    // Drawing, with the modelview matrix pushed and popped around each node. 0 when the
    // drawing was asked to end or failed; 1 otherwise, also for a deleted node.
    virtual int Draw(CDrawingParameters* parameters);
    // Draw with the selected bit raised for the call when only selected nodes are shown,
    // for nodes that must be set up in every frame (lights, the scene root).
    int DrawAsSelected(CDrawingParameters* parameters);
    virtual int DrawChildren(CDrawingParameters* parameters);
    virtual int DrawObject(CDrawingParameters* parameters);
    int DrawExtentsBox(CDrawingParameters* parameters);
    int ShouldTerminateDrawing(const CDrawingParameters* parameters) const;
    // The animation transform at the parameters' time, with their one-shot extra
    // rotation applied (and consumed) by the first node that prepares its frame.
    void PrepareFrame(CDrawingParameters* parameters);
    // Makes a named colour the current OpenGL material of both faces.
    static void PrepareMaterialColors(const CNamedColor& color);

protected:
    virtual int CalculateChildBounds(double time);
    int CalculateExtentsBoxWindowCoordinates(CDrawingParameters* parameters);
    void DeleteSurfaceMaterials();
    // The three older layouts; see DeserializeOlderLayout.
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);
    void DeserializeVersion3(CArchive& ar);
    void DeserializeVersion4(CArchive& ar);
    void DeserializeVersion5(CArchive& ar);

    CAnimationSet m_animationSet;
    CTransform m_animationTransform;
    CAnimationSet* m_auxiliaryAnimationSet = nullptr;
    CObjectBounds m_bounds;
    CNamedColor m_extentsBoxColor;
    CObjectBounds m_localBounds;
    std::uint32_t m_flags = 0;
    C3DObject* m_parent = nullptr;
    CSurfaceMaterialArray m_surfaceMaterials;
    CTransform m_transform;
    C3DObjectList m_children;
    C3DObjectStack m_undoStack;
    C3DObjectStack* m_externalUndoStack = nullptr;
    int m_autoDelete = 0;
    int m_referenceCount = 0;
    CVector m_extentsBoxWindowCoordinates[8];
    bool m_extentsBoxInFront = false;
    // Read from older files only; size of text objects of that time.
    CVector m_scaleFactor{1.0, 1.0, 1.0};
    // Read from older files only; the upgrade turns it into materials.
    TextureMap m_textureMap;

private:
    // 1 when `node` is this node or one of its ancestors.
    int IsSelfOrAncestor(const C3DObject* node) const;
    // Undeleted descendents (a deleted node hides its subtree) for which `counts` answers
    // non-zero; every one when `counts` is null.
    int CountDescendents(std::uint32_t (C3DObject::*counts)() const) const;
    void LoadChildren(CArchive& ar);
    void DeserializeOlderLayout(CArchive& ar, int version);
    void LoadSurfaceMaterials(CArchive& ar);

    // Raised while the node reads its children from an archive.
};
