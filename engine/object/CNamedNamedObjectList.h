#pragma once
// A list that has a name: the base of named categories such as a material category or
// an animation-set category. It stores only its names; categories that keep their
// entries in files store them themselves. It never deletes its entries.
#include "object/CNamedObject.h"
#include "object/CNamedObjectList.h"

class CNamedNamedObjectList : public CNamedObject, public CNamedObjectList {
public:
    explicit CNamedNamedObjectList(int blockSize = 10) : CNamedObjectList(blockSize) {}
    // The names as a named object copies them, and the other's entries (shared).
    CNamedNamedObjectList(const CNamedNamedObjectList& other);
    CNamedNamedObjectList& operator=(const CNamedNamedObjectList& other);
    ~CNamedNamedObjectList() override;

    // The run-time class and storage are those of the named object.
    const CRuntimeClass* GetRuntimeClass() const override { return CNamedObject::GetRuntimeClass(); }
    void Serialize(CArchive& ar) override { CNamedObject::Serialize(ar); }

    // A new named list sharing this list's entries.
    CNamedNamedObjectList* Duplicate() const override;
    // Takes the other's name (not its display name) and duplicates of its entries.
    void Duplicate(const CNamedNamedObjectList& other);
    // Does nothing: a named list is copied by assignment.
    void Copy(const CNamedNamedObjectList&) {}
};
