/*
 * Keeps the newest records in a fixed array used as a ring. m_top is the slot after the newest
 * record, and m_bottom is the oldest record's slot once the ring has wrapped, or -1 before that
 * and after Pop empties it. Each slot owns its snapshot until DropSlot or the owner's restore
 * deletes it.
 */
#include "undo/CUndoStack.h"

#include "undo/CUndoObject.h"

namespace {
int CapacityFor(int requested)
{
    if (requested <= 0)
        return 1000;
    return requested > 4000 ? 4000 : requested;
}
} // namespace

CUndoStack::CUndoStack(int capacity) : m_capacity(CapacityFor(capacity))
{
    m_records.resize(static_cast<std::size_t>(m_capacity));
}

CUndoStack::~CUndoStack()
{
    CleanStack();
}

void CUndoStack::DropSlot(int slot)
{
    CUndoData& record = m_records[static_cast<std::size_t>(slot)];
    delete record.m_snapshot;
    record.m_snapshot = nullptr;
}

CUndoData* CUndoStack::Answer(int slot)
{
    CUndoData& record = m_records[static_cast<std::size_t>(slot)];
    return record.m_snapshot ? &record : nullptr;
}

int CUndoStack::Push(const CUndoData* record)
{
    if (!record)
        return 0;
    if (m_top < m_capacity) {
        if (m_top == m_bottom) {
            // The slot holds the oldest record of a wrapped ring.
            DropSlot(m_top);
            if (++m_bottom == m_capacity)
                m_bottom = 0;
        }
        // A record popped but never restored still holds its snapshot; it goes now.
        DropSlot(m_top);
        m_records[static_cast<std::size_t>(m_top)] = *record;
    } else {
        m_top = 0;
        // With capacity 3, pushing A, B, C and D puts D in slot 0 and moves m_bottom from -1 to 1,
        // where B is now the oldest.
        if (m_bottom == -1)
            m_bottom = 0;
        if (m_bottom == 0)
            m_bottom = 1;
        DropSlot(0);
        m_records[0] = *record;
    }
    ++m_top;
    return 1;
}

CUndoData* CUndoStack::Pop()
{
    --m_top;
    if (m_top >= 0) {
        CUndoData* answer = Answer(m_top);
        if (m_top == m_bottom) {
            m_bottom = -1;
            m_top = 0;
        }
        return answer;
    }
    if (m_bottom == -1) {
        m_top = 0;
        return nullptr;
    }
    // Going below slot 0 in a wrapped ring continues at the last slot: in that example C, in slot
    // 2, follows D.
    m_top = m_capacity - 1;
    CUndoData* answer = Answer(m_top);
    if (m_top == m_bottom) {
        m_bottom = -1;
        m_top = 0;
    }
    return answer;
}

CUndoData* CUndoStack::Peek()
{
    if (m_top > 0)
        return Answer(m_top - 1);
    if (m_bottom == -1)
        return nullptr;
    return Answer(m_capacity - 1);
}

void CUndoStack::CleanStack()
{
    for (int slot = 0; slot < m_capacity; ++slot)
        DropSlot(slot);
}
