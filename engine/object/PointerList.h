#pragma once
// A doubly linked list of untyped pointers, addressed by POSITION handles; it owns its
// nodes, never its elements.
#include "afx/PositionList.h"
#include "afx/Types.h"

class PointerList {
public:
    // The block size is accepted for symmetry with the object lists; nodes are made
    // one at a time.
    explicit PointerList(int blockSize = 10);
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;

    POSITION AddHead(void* element) { return m_list.InsertBefore(nullptr, element); }
    POSITION AddTail(void* element) { return m_list.InsertAfter(nullptr, element); }
    // Add the other's elements, keeping their order.
    void AddHead(const PointerList* other);
    void AddTail(const PointerList* other);
    // A null position means the head (before) or the tail (after).
    POSITION InsertBefore(POSITION pos, void* element) { return m_list.InsertBefore(pos, element); }
    POSITION InsertAfter(POSITION pos, void* element) { return m_list.InsertAfter(pos, element); }
    // The list must not be empty.
    void* RemoveHead();
    void* RemoveTail();
    void RemoveAt(POSITION pos) { m_list.RemoveAt(pos); }
    void RemoveAll() { m_list.RemoveAll(); }

    POSITION MoveHead(POSITION pos) { return m_list.MoveHead(pos); }
    POSITION MoveTail(POSITION pos) { return m_list.MoveTail(pos); }
    POSITION MoveUp(POSITION pos) { return m_list.MoveUp(pos); }
    POSITION MoveDown(POSITION pos) { return m_list.MoveDown(pos); }

    // The entry with that index; nullptr unless 0 <= index < count.
    POSITION FindIndex(int index) const { return m_list.FindIndex(index); }
    // The first entry holding `element`, after `startAfter` or from the head.
    POSITION Find(const void* element, POSITION startAfter = nullptr) const
    {
        return m_list.Find(const_cast<void*>(element), startAfter);
    }
    int WhichIndex(const void* element) const { return m_list.WhichIndex(const_cast<void*>(element)); }

    bool IsEmpty() const { return m_list.IsEmpty(); }
    int GetCount() const { return m_list.Count(); }
    POSITION GetHeadPosition() const { return m_list.Head(); }
    POSITION GetTailPosition() const { return m_list.Tail(); }
    void* GetHead() const { return m_list.HeadElement(); }
    void* GetTail() const { return m_list.TailElement(); }
    void* GetNext(POSITION& pos) const { return m_list.Next(pos); }
    void* GetPrev(POSITION& pos) const { return m_list.Prev(pos); }
    void* GetAt(POSITION pos) const { return m_list.At(pos); }
    void SetAt(POSITION pos, void* element) { m_list.At(pos) = element; }
    // The addresses of element slots, for changing them in place.
    void** GetHeadElement() const { return &m_list.HeadElement(); }
    void** GetTailElement() const { return &m_list.TailElement(); }
    void** GetNextElement(POSITION& pos) const { return &m_list.Next(pos); }
    void** GetPrevElement(POSITION& pos) const { return &m_list.Prev(pos); }
    void** GetElementAt(POSITION pos) const { return &m_list.At(pos); }

private:
    platform::PositionList<void*> m_list;
};
