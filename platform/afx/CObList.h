#pragma once
// A doubly linked list of object pointers addressed by POSITION handles. The list never
// deletes its elements: whoever fills it decides who owns them.
#include "afx/CObject.h"
#include "afx/PositionList.h"

class CObList : public CObject {
    KV_DECLARE_SERIAL(CObList)
public:
    explicit CObList(int blockSize = 10);
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;
    ~CObList() override;

    int GetCount() const { return m_list.Count(); }
    int GetSize() const { return m_list.Count(); }
    bool IsEmpty() const { return m_list.IsEmpty(); }

    CObject*& GetHead() { return m_list.HeadElement(); }
    CObject* GetHead() const { return m_list.HeadElement(); }
    CObject*& GetTail() { return m_list.TailElement(); }
    CObject* GetTail() const { return m_list.TailElement(); }
    CObject* RemoveHead();
    CObject* RemoveTail();
    POSITION AddHead(CObject* element) { return m_list.InsertBefore(nullptr, element); }
    POSITION AddTail(CObject* element) { return m_list.InsertAfter(nullptr, element); }
    // Add the other list's elements, keeping their order.
    void AddHead(const CObList* other);
    void AddTail(const CObList* other);
    void RemoveAll() { m_list.RemoveAll(); }

    POSITION GetHeadPosition() const { return m_list.Head(); }
    POSITION GetTailPosition() const { return m_list.Tail(); }
    // The element at `pos`; `pos` moves to the next (previous) entry, nullptr past the end.
    CObject*& GetNext(POSITION& pos) { return m_list.Next(pos); }
    CObject* GetNext(POSITION& pos) const { return m_list.Next(pos); }
    CObject*& GetPrev(POSITION& pos) { return m_list.Prev(pos); }
    CObject* GetPrev(POSITION& pos) const { return m_list.Prev(pos); }
    CObject*& GetAt(POSITION pos) { return m_list.At(pos); }
    CObject* GetAt(POSITION pos) const { return m_list.At(pos); }
    void SetAt(POSITION pos, CObject* element) { m_list.At(pos) = element; }
    void RemoveAt(POSITION pos) { m_list.RemoveAt(pos); }
    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION pos, CObject* element) { return m_list.InsertBefore(pos, element); }
    POSITION InsertAfter(POSITION pos, CObject* element) { return m_list.InsertAfter(pos, element); }

    // The first entry holding `element`, searching after `startAfter` (from the head when null).
    POSITION Find(const CObject* element, POSITION startAfter = nullptr) const
    {
        return m_list.Find(const_cast<CObject*>(element), startAfter);
    }
    // The entry with this zero-based index, nullptr when out of range.
    POSITION FindIndex(int index) const { return m_list.FindIndex(index); }

    // Reordering and searching that the typed lists of the engine share.
    int WhichIndex(const CObject* element) const { return m_list.WhichIndex(const_cast<CObject*>(element)); }
    void RemoveEvery(const CObject* element) { m_list.RemoveEvery(const_cast<CObject*>(element)); }
    POSITION MoveHead(POSITION pos) { return m_list.MoveHead(pos); }
    POSITION MoveTail(POSITION pos) { return m_list.MoveTail(pos); }
    POSITION MoveUp(POSITION pos) { return m_list.MoveUp(pos); }
    POSITION MoveDown(POSITION pos) { return m_list.MoveDown(pos); }

    // A count, then every element as a tagged object. Loading appends to the list.
    void Serialize(CArchive& ar) override;

private:
    platform::PositionList<CObject*> m_list;
};
