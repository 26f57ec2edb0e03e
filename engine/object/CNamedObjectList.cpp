#include "object/CNamedObjectList.h"

#include "afx/TextEncoding.h"

#include <utility>

CNamedObjectList::CNamedObjectList(const CNamedObjectList& other) : CObList(10)
{
    CObList::AddTail(&other);
}

CNamedObjectList& CNamedObjectList::operator=(const CNamedObjectList& other)
{
    Copy(other);
    return *this;
}

void CNamedObjectList::Copy(const CNamedObjectList& other)
{
    if (&other == this)
        return;
    RemoveAll();
    CObList::AddTail(&other);
}

POSITION CNamedObjectList::FindName(const std::string& name) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        if (platform::MbsCompare(GetNext(pos)->GetName(), name) == 0)
            return here;
    }
    return nullptr;
}

POSITION CNamedObjectList::InsertAlphabetically(CNamedObject* element)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const int order = platform::MbsCompare(GetNext(pos)->GetName(), element->GetName());
        if (order == 0)
            return nullptr;
        if (order > 0)
            return InsertBefore(here, element);
    }
    return AddTail(element);
}

int CNamedObjectList::WhichIndex(const CNamedObject* element) const
{
    int index = 0;
    for (POSITION pos = GetHeadPosition(); pos; ++index)
        if (GetNext(pos) == element)
            return index;
    return -1;
}

int CNamedObjectList::RemoveAllOccurances(const CNamedObject* element)
{
    for (POSITION pos = Find(element); pos; pos = Find(element))
        RemoveAt(pos);
    return 1;
}

POSITION CNamedObjectList::MoveHead(POSITION pos)
{
    if (!pos)
        return nullptr;
    CNamedObject* element = GetAt(pos);
    RemoveAt(pos);
    return AddHead(element);
}

POSITION CNamedObjectList::MoveTail(POSITION pos)
{
    if (!pos)
        return nullptr;
    CNamedObject* element = GetAt(pos);
    RemoveAt(pos);
    return AddTail(element);
}

POSITION CNamedObjectList::MoveUp(POSITION pos)
{
    if (!pos)
        return nullptr;
    POSITION previous = pos;
    CObList::GetPrev(previous);
    if (!previous)
        return pos;
    std::swap(CObList::GetAt(pos), CObList::GetAt(previous));
    return previous;
}

POSITION CNamedObjectList::MoveDown(POSITION pos)
{
    if (!pos)
        return nullptr;
    POSITION next = pos;
    CObList::GetNext(next);
    if (!next)
        return pos;
    std::swap(CObList::GetAt(pos), CObList::GetAt(next));
    return next;
}

CNamedObjectList* CNamedObjectList::Duplicate() const
{
    auto* list = new CNamedObjectList(10);
    list->DuplicateAdd(*this);
    return list;
}

void CNamedObjectList::Duplicate(const CNamedObjectList& other)
{
    if (&other == this)
        return;
    RemoveAll();
    DuplicateAdd(other);
}

void CNamedObjectList::DuplicateAdd(const CNamedObjectList& other)
{
    if (&other == this)
        return;
    for (POSITION pos = other.GetHeadPosition(); pos;)
        AddTail(other.GetNext(pos)->Duplicate());
}

void CNamedObjectList::RemoveAndDeleteAll()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
    RemoveAll();
}
