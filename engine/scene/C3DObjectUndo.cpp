// The undo snapshots of a scene node.
#include "scene/C3DObject.h"

namespace {
constexpr std::uint32_t kLowByte = 0xFF;
}

void C3DObject::AttachExternalUndoStack(C3DObjectStack* stack)
{
    m_externalUndoStack = stack;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->AttachExternalUndoStack(stack);
}

int C3DObject::SaveToUndo()
{
    m_undoStack.Push(new C3DObject(*this));
    SaveToExternalUndo();
    return 1;
}

int C3DObject::SaveToExternalUndo()
{
    if (!m_externalUndoStack)
        return 0;
    m_externalUndoStack->Push(this);
    return 1;
}

int C3DObject::RestoreFromUndo()
{
    C3DObject* snapshot = m_undoStack.Peek();
    if (!snapshot)
        return 0;
    m_undoStack.Pop();
    // The place in the tree, the view bits and what is attached from outside (the
    // document's stack, a previewed animation set) stay as they are now: the snapshot's
    // pointers may name a stack or a set that has gone since.
    C3DObject* const parent = m_parent;
    const std::uint32_t viewBits = m_flags & kLowByte;
    C3DObjectStack* const external = m_externalUndoStack;
    CAnimationSet* const auxiliary = m_auxiliaryAnimationSet;
    C3DObject::operator=(*snapshot);
    delete snapshot;
    m_parent = parent;
    m_flags = (m_flags & ~kLowByte) | viewBits;
    m_externalUndoStack = external;
    m_auxiliaryAnimationSet = auxiliary;
    return 1;
}

int C3DObject::PopUndo()
{
    if (!m_undoStack.Peek())
        return 0;
    delete m_undoStack.Pop();
    if (m_externalUndoStack && m_externalUndoStack->Peek() == this)
        m_externalUndoStack->Pop();
    return 1;
}

int C3DObject::ClearUndo()
{
    if (!m_undoStack.Peek())
        return 0;
    m_undoStack.RemoveAndDeleteAll();
    if (m_externalUndoStack)
        m_externalUndoStack->RemoveAllOccurances(this);
    return 1;
}

void C3DObject::ClearUndoAll()
{
    ClearUndo();
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->ClearUndoAll();
}

int C3DObject::CanUndo() const
{
    return m_undoStack.Peek() ? 1 : 0;
}
