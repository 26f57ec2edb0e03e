/*
 * Searches an array of named objects by a linear scan and copies it in two ways: assignment shares
 * the element pointers, while Duplicate clones the elements themselves.
 */
#include "object/CNamedObjectArray.h"

#include "afx/TextEncoding.h"

CNamedObjectArray& CNamedObjectArray::operator=(const CNamedObjectArray& other)
{
    Copy(other);
    return *this;
}

int CNamedObjectArray::FindName(const std::string& name) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (platform::MbsCompare(GetAt(i)->GetName(), name) == 0)
            return i;
    return -1;
}

void CNamedObjectArray::Duplicate(const CNamedObjectArray& other)
{
    // Without this check RemoveAll would empty the source as well.
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.GetSize(); ++i)
        Add(other.GetAt(i)->Duplicate());
}

void CNamedObjectArray::RemoveAndDeleteAll()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    SetSize(0);
}
