#include "afx/CObList.h"

#include "afx/CArchive.h"

#include <stdexcept>

KV_IMPLEMENT_SERIAL(CObList, CObject, 0)

CObList::CObList(int)
{
}

CObList::~CObList()
{
    RemoveAll();
}

CObject*& CObList::GetHead()
{
    if (!m_head)
        throw std::out_of_range("CObList::GetHead on an empty list");
    return m_head->element;
}

CObject* CObList::GetHead() const
{
    return const_cast<CObList*>(this)->GetHead();
}

CObject*& CObList::GetTail()
{
    if (!m_tail)
        throw std::out_of_range("CObList::GetTail on an empty list");
    return m_tail->element;
}

CObject* CObList::GetTail() const
{
    return const_cast<CObList*>(this)->GetTail();
}

CObject* CObList::RemoveHead()
{
    CObject* element = GetHead();
    RemoveAt(AsPosition(m_head));
    return element;
}

CObject* CObList::RemoveTail()
{
    CObject* element = GetTail();
    RemoveAt(AsPosition(m_tail));
    return element;
}

POSITION CObList::AddHead(CObject* element)
{
    return InsertBefore(nullptr, element);
}

POSITION CObList::AddTail(CObject* element)
{
    return InsertAfter(nullptr, element);
}

void CObList::AddHead(const CObList* other)
{
    // Walk the other list backwards so that its elements keep their order; this also
    // works when `other` is this list, since only nodes already present are visited.
    POSITION pos = other->GetTailPosition();
    const int count = other->GetCount();
    for (int i = 0; i < count; ++i)
        AddHead(other->GetPrev(pos));
}

void CObList::AddTail(const CObList* other)
{
    POSITION pos = other->GetHeadPosition();
    const int count = other->GetCount();
    for (int i = 0; i < count; ++i)
        AddTail(other->GetNext(pos));
}

void CObList::RemoveAll()
{
    Node* node = m_head;
    while (node) {
        Node* next = node->next;
        delete node;
        node = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

POSITION CObList::GetHeadPosition() const
{
    return AsPosition(m_head);
}

POSITION CObList::GetTailPosition() const
{
    return AsPosition(m_tail);
}

CObject*& CObList::GetNext(POSITION& pos)
{
    Node* node = AsNode(pos);
    pos = AsPosition(node->next);
    return node->element;
}

CObject* CObList::GetNext(POSITION& pos) const
{
    return const_cast<CObList*>(this)->GetNext(pos);
}

CObject*& CObList::GetPrev(POSITION& pos)
{
    Node* node = AsNode(pos);
    pos = AsPosition(node->prev);
    return node->element;
}

CObject* CObList::GetPrev(POSITION& pos) const
{
    return const_cast<CObList*>(this)->GetPrev(pos);
}

CObject*& CObList::GetAt(POSITION pos)
{
    return AsNode(pos)->element;
}

CObject* CObList::GetAt(POSITION pos) const
{
    return AsNode(pos)->element;
}

void CObList::SetAt(POSITION pos, CObject* element)
{
    AsNode(pos)->element = element;
}

void CObList::RemoveAt(POSITION pos)
{
    Node* node = AsNode(pos);
    (node->prev ? node->prev->next : m_head) = node->next;
    (node->next ? node->next->prev : m_tail) = node->prev;
    delete node;
    --m_count;
}

POSITION CObList::InsertBefore(POSITION pos, CObject* element)
{
    Node* before = pos ? AsNode(pos) : m_head;
    Node* node = new Node{before, before ? before->prev : nullptr, element};
    if (!before)
        m_tail = node;
    (node->prev ? node->prev->next : m_head) = node;
    if (before)
        before->prev = node;
    ++m_count;
    return AsPosition(node);
}

POSITION CObList::InsertAfter(POSITION pos, CObject* element)
{
    Node* after = pos ? AsNode(pos) : m_tail;
    Node* node = new Node{after ? after->next : nullptr, after, element};
    if (!after)
        m_head = node;
    (node->next ? node->next->prev : m_tail) = node;
    if (after)
        after->next = node;
    ++m_count;
    return AsPosition(node);
}

POSITION CObList::Find(const CObject* element, POSITION startAfter) const
{
    for (Node* node = startAfter ? AsNode(startAfter)->next : m_head; node; node = node->next)
        if (node->element == element)
            return AsPosition(node);
    return nullptr;
}

POSITION CObList::FindIndex(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    Node* node = m_head;
    while (index-- > 0)
        node = node->next;
    return AsPosition(node);
}

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_count));
        for (Node* node = m_head; node; node = node->next)
            ar.WriteObject(node->element);
    } else {
        for (DWORD count = ar.ReadCount(); count > 0; --count)
            AddTail(ar.ReadObject(nullptr));
    }
}
