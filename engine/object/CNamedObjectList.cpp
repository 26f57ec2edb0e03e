/*
 * Implements searching, sorted insertion and copying for a list of named objects. Copy
 * construction, assignment and Copy share the element pointers, while the Duplicate methods clone
 * the elements through DuplicateAdd.
 */
#include "object/CNamedObjectList.h"

#include "afx/TextEncoding.h"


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

// Expects the list to be in ascending order already: the scan stops at the first greater name.
// Inserting B into A, C passes A and links B before C. After a nullptr result the element is in no
// list and stays with the caller.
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
    // Appending to the list being walked would move its end further away with each step, so the
    // loop would not finish.
    if (&other == this)
        return;
    for (POSITION pos = other.GetHeadPosition(); pos;)
        AddTail(other.GetNext(pos)->Duplicate());
}

void CNamedObjectList::RemoveAndDeleteAll()
{
    // GetNext advances pos before the delete. An element held twice would be deleted twice.
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
    RemoveAll();
}
