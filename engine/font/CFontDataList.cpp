#include "font/CFontDataList.h"

CFontDataList::CFontDataList(const CFontDataList& other) : CNamedObjectList(10)
{
    DuplicateAdd(other);
}

CFontDataList& CFontDataList::operator=(const CFontDataList& other)
{
    if (this != &other) {
        RemoveAndDeleteAll();
        DuplicateAdd(other);
    }
    return *this;
}

CFontDataList::~CFontDataList()
{
    RemoveAndDeleteAll();
}

CFontDataList* CFontDataList::Duplicate() const
{
    return new CFontDataList(*this);
}
