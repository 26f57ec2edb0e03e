/*
 * Joins a named object and an object list, so copying and assignment handle the name part first
 * and the entries second.
 */
#include "object/CNamedNamedObjectList.h"

CNamedNamedObjectList::CNamedNamedObjectList(const CNamedNamedObjectList& other)
    : CNamedObject(other), CNamedObjectList(other)
{
}

CNamedNamedObjectList& CNamedNamedObjectList::operator=(const CNamedNamedObjectList& other)
{
    if (&other != this) {
        CNamedObject::operator=(other);
        CNamedObjectList::operator=(other);
    }
    return *this;
}

CNamedNamedObjectList::~CNamedNamedObjectList()
{
    RemoveAll();
}

CNamedNamedObjectList* CNamedNamedObjectList::Duplicate() const
{
    return new CNamedNamedObjectList(*this);
}

void CNamedNamedObjectList::Duplicate(const CNamedNamedObjectList& other)
{
    // Without this check, duplicating a list from itself would empty it before its entries were
    // read.
    if (&other == this)
        return;
    RemoveAll();
    SetName(other.GetName());
    DuplicateAdd(other);
}
