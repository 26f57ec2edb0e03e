#pragma once
// An editable item that can snapshot itself for undo onto a ring of records. Scene
// objects keep whole-object snapshots of their own; this serves smaller items such as
// the control points of a path.
#include "afx/CObject.h"
#include "afx/Types.h"

class CUndoData;
class CUndoStack;

class CUndoObject : public CObject {
public:
    static constexpr DWORD deletedFlag = 0x1;

    CUndoObject() = default;
    // With a ring, records the item's creation: it is snapshot as deleted, so that undo
    // removes it again. While this base constructs, no snapshot can be made yet.
    explicit CUndoObject(CUndoStack* stack);
    CUndoObject(const CUndoObject& other) : CObject(other) { Copy(other); }
    CUndoObject& operator=(const CUndoObject& other);

    // A new snapshot of the item; the base has none to give.
    virtual CUndoObject* DuplicateForUndo() const { return nullptr; }
    // Returns the item to the record's snapshot. The base deletes the snapshot and
    // clears the record's pointer.
    virtual int RestoreFromUndo(CUndoData* record);
    // Pushes a snapshot onto the item's ring; 0 without a ring or a snapshot.
    virtual int SaveToUndo();
    // Writes a snapshot into the given record; 0 when there is none.
    virtual int SaveToUndo(CUndoData* record);

    void Copy(const CUndoObject& other);
    bool IsDeleted() const { return (m_undoFlags & deletedFlag) != 0; }
    void SetDeleted() { m_undoFlags |= deletedFlag; }
    void ClearDeleted() { m_undoFlags &= ~deletedFlag; }
    void SetUndoStack(CUndoStack* stack) { m_undoStack = stack; }
    CUndoStack* GetUndoStack() const { return m_undoStack; }

private:
    DWORD m_undoFlags = 0;
    CUndoStack* m_undoStack = nullptr;
};
