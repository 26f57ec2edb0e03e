#include "afx/CObList.h"

#include "afx/CArchive.h"


KV_IMPLEMENT_SERIAL(CObList, CObject, 0)

CObList::CObList(int)
{
}

CObList::~CObList()
{
    RemoveAll();
}

CObject* CObList::RemoveHead()
{
    CObject* element = GetHead();
    m_list.RemoveAt(m_list.Head());
    return element;
}

CObject* CObList::RemoveTail()
{
    CObject* element = GetTail();
    m_list.RemoveAt(m_list.Tail());
    return element;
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

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar.WriteObject(GetNext(pos));
    } else {
        for (DWORD count = ar.ReadCount(); count > 0; --count)
            AddTail(ar.ReadObject(nullptr));
    }
}
