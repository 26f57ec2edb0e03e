// The document's selection. One object is selected at a time; several picked objects are
// held as the children of a temporary group node: a plain node that is neither editable
// nor grouped, dissolved back into its parent when the selection is cleared.
#include "document/CKorvaneDoc.h"

namespace {

// Marks an object selected with the handles its kind shows: the scaling box for an
// editable object, the extents box for a group.
void MarkSelected(C3DObject* object)
{
    object->SetSelected();
    if (object->IsEditable())
        object->SetShowScalingBox();
    else
        object->SetShowExtentsBox();
}

// Moves `object` into `parent` just after `sibling`.
void InsertAfter(C3DObject* parent, C3DObject* object, C3DObject* sibling)
{
    parent->AddChildAfter(object, parent->FindChildPosition(sibling));
}

} // namespace

int CKorvaneDoc::SelectObject(C3DObject* object)
{
    if (object == m_selection) {
        // A second click on the selection goes up to its top-level edit parent.
        if (!object || !object->IsEditable())
            return 0;
        object = object->GetTopLevelEditParent();
        if (object == m_selection)
            return 0;
    }
    if (m_flags & kAlignWithSelected) {
        if (object) {
            object->SaveToUndo();
            if (m_selection)
                object->AlignRotations(m_selection, nullptr);
            SceneChanged();
        }
        m_flags &= ~std::uint32_t(kAlignWithSelected);
        return 1;
    }
    const int result = ClearSelection();
    if (object) {
        m_selection = object;
        MarkSelected(object);
    }
    UpdateSelectionBars(0);
    return result;
}

int CKorvaneDoc::ToggleObjectInSelection(C3DObject* object)
{
    if (!object)
        return 0;
    if (m_flags & kAlignWithSelected)
        return SelectObject(object);
    if (object->IsSelected()) {
        if (object != m_selection && object->GetParent() != m_selection) {
            SelectObject(object);
        } else if (m_selection) {
            if (!m_selection->IsEditable()) {
                if (object == m_selection)
                    return 0;
                C3DObject* parent = m_selection->GetParent();
                if (parent)
                    InsertAfter(parent, object, m_selection);
                object->ClearSelected();
            }
            if (m_selection->IsEditable() || !m_selection->HasChildren())
                ClearSelection();
        }
        UpdateSelectionBars(0);
        return 1;
    }
    if (!m_selection || m_selection->GetParent() != object->GetParent())
        return SelectObject(object);
    if (m_selection->IsEditable() || m_selection->IsGrouped())
        WrapSelectionInGroup();
    else
        m_selection->ApplyTransformAndReset();
    m_selection->AddChild(object);
    object->SetSelected();
    UpdateSelectionBars(0);
    return 1;
}

void CKorvaneDoc::WrapSelectionInGroup()
{
    // Edits pending for the selection are applied or dropped first.
    Publish([](DocumentObserver& observer) { observer.SelectionChanging(); });
    C3DObject* old = m_selection;
    if (!old || !old->GetParent())
        return;
    auto* group = new C3DObject;
    group->AttachExternalUndoStack(&m_undoStack);
    InsertAfter(old->GetParent(), group, old);
    group->AddChild(old);
    old->ClearShowScalingBox();
    if (!old->IsEditable())
        old->ClearShowExtentsBox();
    m_selection = group;
    group->SetSelected();
    group->SetShowExtentsBox();
}

int CKorvaneDoc::ClearSelection()
{
    C3DObject* selection = m_selection;
    if (!selection)
        return 0;
    // Edits pending for the selection are applied or dropped first.
    Publish([](DocumentObserver& observer) { observer.SelectionChanging(); });
    m_selection = nullptr;
    selection->ClearSelected();
    if (selection->IsEditable()) {
        selection->ClearShowScalingBox();
        if (!selection->IsDefined())
            selection->SetDeleted();
        return 0;
    }
    selection->ClearShowExtentsBox();
    if (selection->IsGrouped())
        return 0;
    // A temporary group: its children return to its place in its parent.
    if (C3DObject* parent = selection->GetParent()) {
        parent->AdoptChildrenAfter(selection, parent->FindChildPosition(selection));
        parent->RemoveChild(selection);
    }
    delete selection;
    return 1;
}
