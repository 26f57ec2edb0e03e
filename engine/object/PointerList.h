#pragma once
// A doubly linked list of untyped pointers, addressed by POSITION handles; it owns its
// nodes, never its elements.
#include "afx/Types.h"

class PointerList {
public:
    // The block size is accepted for symmetry with the object lists; nodes are made
    // one at a time.
    explicit PointerList(int blockSize = 10);
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;
    ~PointerList();

    POSITION AddHead(void* element);
    POSITION AddTail(void* element);
    // Add the other's elements, keeping their order.
    void AddHead(const PointerList* other);
    void AddTail(const PointerList* other);
    // A null position means the head (before) or the tail (after).
    POSITION InsertBefore(POSITION pos, void* element);
    POSITION InsertAfter(POSITION pos, void* element);
    // The list must not be empty.
    void* RemoveHead();
    void* RemoveTail();
    void RemoveAt(POSITION pos);
    void RemoveAll();

    POSITION MoveHead(POSITION pos);
    POSITION MoveTail(POSITION pos);
    POSITION MoveUp(POSITION pos);
    POSITION MoveDown(POSITION pos);

    // The entry with that index; nullptr unless 0 <= index < count.
    POSITION FindIndex(int index) const;
    // The first entry holding `element`, after `startAfter` or from the head.
    POSITION Find(const void* element, POSITION startAfter = nullptr) const;
    int WhichIndex(const void* element) const;

    bool IsEmpty() const { return m_count == 0; }
    int GetCount() const { return m_count; }
    POSITION GetHeadPosition() const { return AsPosition(m_head); }
    POSITION GetTailPosition() const { return AsPosition(m_tail); }
    void* GetHead() const { return m_head->element; }
    void* GetTail() const { return m_tail->element; }
    void* GetNext(POSITION& pos) const { return *GetNextElement(pos); }
    void* GetPrev(POSITION& pos) const { return *GetPrevElement(pos); }
    void* GetAt(POSITION pos) const { return AsNode(pos)->element; }
    void SetAt(POSITION pos, void* element) { AsNode(pos)->element = element; }
    // The addresses of element slots, for changing them in place.
    void** GetHeadElement() const { return &m_head->element; }
    void** GetTailElement() const { return &m_tail->element; }
    void** GetNextElement(POSITION& pos) const;
    void** GetPrevElement(POSITION& pos) const;
    void** GetElementAt(POSITION pos) const { return &AsNode(pos)->element; }

private:
    struct Node {
        Node* next;
        Node* prev;
        void* element;
    };
    static Node* AsNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static POSITION AsPosition(Node* node) { return reinterpret_cast<POSITION>(node); }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};
