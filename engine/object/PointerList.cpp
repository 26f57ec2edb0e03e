/*
 * Implements bulk insertion and end removal for the pointer list.
 */
#include "object/PointerList.h"

PointerList::PointerList(int)
{
}

void PointerList::AddHead(const PointerList* other)
{
    // Walks backwards because each element goes to the front: adding 1, 2 to a list of 3 gives 2,
    // 3 and then 1, 2, 3.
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

void* PointerList::RemoveHead()
{
    // Read first, because RemoveAt discards the node.
    void* element = m_list.HeadElement();
    m_list.RemoveAt(m_list.Head());
    return element;
}

void* PointerList::RemoveTail()
{
    void* element = m_list.TailElement();
    m_list.RemoveAt(m_list.Tail());
    return element;
}
