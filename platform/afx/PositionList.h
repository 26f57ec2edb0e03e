#pragma once
// A doubly linked list addressed by POSITION handles: the one implementation behind the
// object lists and the pointer lists. It owns its nodes, never what the elements point to.
#include "afx/Types.h"

#include <stdexcept>
#include <utility>

namespace platform {

template <typename T>
class PositionList {
public:
    PositionList() = default;
    PositionList(const PositionList&) = delete;
    PositionList& operator=(const PositionList&) = delete;
    ~PositionList() { RemoveAll(); }

    int Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    POSITION Head() const { return AsPosition(m_head); }
    POSITION Tail() const { return AsPosition(m_tail); }

    T& HeadElement() const
    {
        if (!m_head)
            throw std::out_of_range("the list is empty");
        return m_head->element;
    }
    T& TailElement() const
    {
        if (!m_tail)
            throw std::out_of_range("the list is empty");
        return m_tail->element;
    }
    // The element at `pos`; `pos` moves to the next (previous) entry, null past the end.
    T& Next(POSITION& pos) const
    {
        Node* node = AsNode(pos);
        pos = AsPosition(node->next);
        return node->element;
    }
    T& Prev(POSITION& pos) const
    {
        Node* node = AsNode(pos);
        pos = AsPosition(node->prev);
        return node->element;
    }
    T& At(POSITION pos) const { return AsNode(pos)->element; }

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION pos, T element)
    {
        Node* before = pos ? AsNode(pos) : m_head;
        Node* node = new Node{before, before ? before->prev : nullptr, std::move(element)};
        (node->prev ? node->prev->next : m_head) = node;
        (before ? before->prev : m_tail) = node;
        ++m_count;
        return AsPosition(node);
    }
    POSITION InsertAfter(POSITION pos, T element)
    {
        Node* after = pos ? AsNode(pos) : m_tail;
        Node* node = new Node{after ? after->next : nullptr, after, std::move(element)};
        (node->next ? node->next->prev : m_tail) = node;
        (after ? after->next : m_head) = node;
        ++m_count;
        return AsPosition(node);
    }
    void RemoveAt(POSITION pos)
    {
        Node* node = AsNode(pos);
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        delete node;
        --m_count;
    }
    void RemoveAll()
    {
        while (m_head) {
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
        m_count = 0;
    }

    // The first entry holding `element`, searching after `startAfter` (from the head when null).
    POSITION Find(const T& element, POSITION startAfter = nullptr) const
    {
        for (Node* node = startAfter ? AsNode(startAfter)->next : m_head; node; node = node->next)
            if (node->element == element)
                return AsPosition(node);
        return nullptr;
    }
    // The entry with this zero-based index; null unless 0 <= index < count.
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* node = m_head;
        while (index-- > 0)
            node = node->next;
        return AsPosition(node);
    }
    // Zero-based index of the first entry holding `element`; -1 when none.
    int WhichIndex(const T& element) const
    {
        int index = 0;
        for (Node* node = m_head; node; node = node->next, ++index)
            if (node->element == element)
                return index;
        return -1;
    }
    // Removes every entry holding `element`.
    void RemoveEvery(const T& element)
    {
        for (POSITION pos = Find(element); pos; pos = Find(element))
            RemoveAt(pos);
    }

    // Moves the entry to the head (tail): the new head (tail) position; null for null.
    POSITION MoveHead(POSITION pos)
    {
        if (!pos)
            return nullptr;
        T element = std::move(At(pos));
        RemoveAt(pos);
        return InsertBefore(nullptr, std::move(element));
    }
    POSITION MoveTail(POSITION pos)
    {
        if (!pos)
            return nullptr;
        T element = std::move(At(pos));
        RemoveAt(pos);
        return InsertAfter(nullptr, std::move(element));
    }
    // Swaps the element with the previous (next) entry's and returns that entry's
    // position; an entry at the head (tail) stays and its own position is returned.
    // The nodes stay where they are; only the elements change places.
    POSITION MoveUp(POSITION pos)
    {
        if (!pos)
            return nullptr;
        Node* node = AsNode(pos);
        if (!node->prev)
            return pos;
        std::swap(node->element, node->prev->element);
        return AsPosition(node->prev);
    }
    POSITION MoveDown(POSITION pos)
    {
        if (!pos)
            return nullptr;
        Node* node = AsNode(pos);
        if (!node->next)
            return pos;
        std::swap(node->element, node->next->element);
        return AsPosition(node->next);
    }

private:
    struct Node {
        Node* next;
        Node* prev;
        T element;
    };
    static Node* AsNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static POSITION AsPosition(Node* node) { return reinterpret_cast<POSITION>(node); }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

} // namespace platform
