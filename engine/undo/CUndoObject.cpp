/*
 * Snapshots an item and hands the copy to a ring. The copy comes from the virtual
 * DuplicateForUndo, travels in a record, and belongs to the ring's slot once Push has copied that
 * record. RestoreFromUndo ends its life.
 */
#include "undo/CUndoObject.h"

#include "undo/CUndoStack.h"

CUndoObject::CUndoObject(CUndoStack* stack) : m_undoStack(stack)
{
    if (stack) {
        SetDeleted();
        SaveToUndo();
        ClearDeleted();
    }
}

CUndoObject& CUndoObject::operator=(const CUndoObject& other)
{
    Copy(other);
    return *this;
}

void CUndoObject::Copy(const CUndoObject& other)
{
    if (&other == this)
        return;
    m_undoFlags = other.m_undoFlags;
    m_undoStack = other.m_undoStack;
}

int CUndoObject::RestoreFromUndo(CUndoData* record)
{
    delete record->m_snapshot;
    // Cleared so that a later DropSlot on the same slot does not delete the snapshot twice.
    record->m_snapshot = nullptr;
    return 1;
}

int CUndoObject::SaveToUndo(CUndoData* record)
{
    CUndoObject* snapshot = DuplicateForUndo();
    if (!snapshot)
        return 0;
    record->m_snapshot = snapshot;
    record->m_owner = this;
    return 1;
}

int CUndoObject::SaveToUndo()
{
    if (!m_undoStack)
        return 0;
    CUndoObject* snapshot = DuplicateForUndo();
    if (!snapshot)
        return 0;
    const CUndoData record(this, snapshot, 0);
    m_undoStack->Push(&record);
    return 1;
}
