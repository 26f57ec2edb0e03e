#pragma once
// One undo record: the item to restore and its snapshot, which the record owns until
// the item is restored or the ring drops the record.
#include "afx/CObject.h"

class CUndoObject;

class CUndoData : public CObject {
public:
    CUndoData() = default;
    CUndoData(CUndoObject* owner, CUndoObject* snapshot, int value = 0)
        : m_owner(owner), m_snapshot(snapshot), m_value(value)
    {
    }
    // Copies share the snapshot pointer.
    CUndoData(const CUndoData& other) = default;
    CUndoData& operator=(const CUndoData& other) = default;
    void Copy(const CUndoData& other) { *this = other; }
    CUndoData* Duplicate() const { return new CUndoData(*this); }

    CUndoObject* m_owner = nullptr;
    CUndoObject* m_snapshot = nullptr;
    int m_value = 0;
};
