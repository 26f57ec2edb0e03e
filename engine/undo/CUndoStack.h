#pragma once
// A fixed-size ring of undo records: undo reaches back as far as the capacity and the
// oldest records are dropped silently (their snapshots deleted). There is no redo.
#include "afx/CObject.h"
#include "undo/CUndoData.h"

#include <vector>

class CUndoStack : public CObject {
public:
    // Capacity 1000; a capacity of 0 or less means 1000, above 4000 means 4000.
    explicit CUndoStack(int capacity = 1000);
    CUndoStack(const CUndoStack&) = delete;
    CUndoStack& operator=(const CUndoStack&) = delete;
    ~CUndoStack() override;

    // Copies the record into the next slot; 0 for a null record.
    int Push(const CUndoData* record);
    // The newest record, or nullptr when the ring is empty or the record holds no
    // snapshot. The pointer addresses the slot, which keeps the snapshot until its
    // owner's RestoreFromUndo deletes it.
    CUndoData* Pop();
    // What Pop would return next, without changing the ring.
    CUndoData* Peek();
    // Deletes every slot's snapshot; the ring's ends stay where they are.
    void CleanStack();

    int GetCapacity() const { return m_capacity; }

private:
    void DropSlot(int slot);
    CUndoData* Answer(int slot);

    int m_value = 0;
    std::vector<CUndoData> m_records;
    int m_capacity;
    int m_top = 0;
    int m_bottom = -1;
};
