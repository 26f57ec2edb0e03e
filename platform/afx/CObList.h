#pragma once
// A doubly linked list of object pointers addressed by POSITION handles. The list never
// deletes its elements: whoever fills it decides who owns them.
#include "afx/CObject.h"

class CObList : public CObject {
    KV_DECLARE_SERIAL(CObList)
public:
    explicit CObList(int blockSize = 10);
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;
    ~CObList() override;

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    CObject*& GetHead();
    CObject* GetHead() const;
    CObject*& GetTail();
    CObject* GetTail() const;
    CObject* RemoveHead();
    CObject* RemoveTail();
    POSITION AddHead(CObject* element);
    POSITION AddTail(CObject* element);
    // Add the other list's elements, keeping their order.
    void AddHead(const CObList* other);
    void AddTail(const CObList* other);
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    // The element at `pos`; `pos` moves to the next (previous) entry, nullptr past the end.
    CObject*& GetNext(POSITION& pos);
    CObject* GetNext(POSITION& pos) const;
    CObject*& GetPrev(POSITION& pos);
    CObject* GetPrev(POSITION& pos) const;
    CObject*& GetAt(POSITION pos);
    CObject* GetAt(POSITION pos) const;
    void SetAt(POSITION pos, CObject* element);
    void RemoveAt(POSITION pos);
    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION pos, CObject* element);
    POSITION InsertAfter(POSITION pos, CObject* element);

    // The first entry holding `element`, searching after `startAfter` (from the head when null).
    POSITION Find(const CObject* element, POSITION startAfter = nullptr) const;
    // The entry with this zero-based index, nullptr when out of range.
    POSITION FindIndex(int index) const;

    // A count, then every element as a tagged object. Loading appends to the list.
    void Serialize(CArchive& ar) override;

private:
    struct Node {
        Node* next;
        Node* prev;
        CObject* element;
    };
    static Node* AsNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static POSITION AsPosition(Node* node) { return reinterpret_cast<POSITION>(node); }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};
