#include "object/PointerList.h"

#include <stdexcept>
#include <utility>

PointerList::PointerList(int)
{
}

PointerList::~PointerList()
{
    RemoveAll();
}

POSITION PointerList::AddHead(void* element)
{
    return InsertBefore(nullptr, element);
}

POSITION PointerList::AddTail(void* element)
{
    return InsertAfter(nullptr, element);
}

void PointerList::AddHead(const PointerList* other)
{
    POSITION pos = other->GetTailPosition();
    for (int i = other->GetCount(); i > 0; --i)
        AddHead(other->GetPrev(pos));
}

void PointerList::AddTail(const PointerList* other)
{
    POSITION pos = other->GetHeadPosition();
    for (int i = other->GetCount(); i > 0; --i)
        AddTail(other->GetNext(pos));
}

POSITION PointerList::InsertBefore(POSITION pos, void* element)
{
    Node* before = pos ? AsNode(pos) : m_head;
    Node* node = new Node{before, before ? before->prev : nullptr, element};
    (node->prev ? node->prev->next : m_head) = node;
    (before ? before->prev : m_tail) = node;
    ++m_count;
    return AsPosition(node);
}

POSITION PointerList::InsertAfter(POSITION pos, void* element)
{
    Node* after = pos ? AsNode(pos) : m_tail;
    Node* node = new Node{after ? after->next : nullptr, after, element};
    (node->next ? node->next->prev : m_tail) = node;
    (after ? after->next : m_head) = node;
    ++m_count;
    return AsPosition(node);
}

void* PointerList::RemoveHead()
{
    if (!m_head)
        throw std::out_of_range("PointerList::RemoveHead on an empty list");
    void* element = m_head->element;
    RemoveAt(AsPosition(m_head));
    return element;
}

void* PointerList::RemoveTail()
{
    if (!m_tail)
        throw std::out_of_range("PointerList::RemoveTail on an empty list");
    void* element = m_tail->element;
    RemoveAt(AsPosition(m_tail));
    return element;
}

void PointerList::RemoveAt(POSITION pos)
{
    Node* node = AsNode(pos);
    (node->prev ? node->prev->next : m_head) = node->next;
    (node->next ? node->next->prev : m_tail) = node->prev;
    delete node;
    --m_count;
}

void PointerList::RemoveAll()
{
    while (m_head) {
        Node* next = m_head->next;
        delete m_head;
        m_head = next;
    }
    m_tail = nullptr;
    m_count = 0;
}

POSITION PointerList::MoveHead(POSITION pos)
{
    if (!pos)
        return nullptr;
    void* element = GetAt(pos);
    RemoveAt(pos);
    return AddHead(element);
}

POSITION PointerList::MoveTail(POSITION pos)
{
    if (!pos)
        return nullptr;
    void* element = GetAt(pos);
    RemoveAt(pos);
    return AddTail(element);
}

POSITION PointerList::MoveUp(POSITION pos)
{
    if (!pos)
        return nullptr;
    Node* node = AsNode(pos);
    if (!node->prev)
        return pos;
    std::swap(node->element, node->prev->element);
    return AsPosition(node->prev);
}

POSITION PointerList::MoveDown(POSITION pos)
{
    if (!pos)
        return nullptr;
    Node* node = AsNode(pos);
    if (!node->next)
        return pos;
    std::swap(node->element, node->next->element);
    return AsPosition(node->next);
}

POSITION PointerList::FindIndex(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    Node* node = m_head;
    while (index-- > 0)
        node = node->next;
    return AsPosition(node);
}

POSITION PointerList::Find(const void* element, POSITION startAfter) const
{
    for (Node* node = startAfter ? AsNode(startAfter)->next : m_head; node; node = node->next)
        if (node->element == element)
            return AsPosition(node);
    return nullptr;
}

int PointerList::WhichIndex(const void* element) const
{
    int index = 0;
    for (Node* node = m_head; node; node = node->next, ++index)
        if (node->element == element)
            return index;
    return -1;
}

void** PointerList::GetNextElement(POSITION& pos) const
{
    Node* node = AsNode(pos);
    pos = AsPosition(node->next);
    return &node->element;
}

void** PointerList::GetPrevElement(POSITION& pos) const
{
    Node* node = AsNode(pos);
    pos = AsPosition(node->prev);
    return &node->element;
}
