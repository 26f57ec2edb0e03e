#pragma once
// The surface slots of one scene node. The array never deletes its slots; the node that
// owns it does. It is stored as an object array: the count, then every slot with its
// class tag.
#include "material/CSurfaceMaterial.h"
#include "object/CNamedObjectArray.h"

class CSurfaceMaterialArray : public CNamedObjectArray {
public:
    CSurfaceMaterialArray() = default;
    ~CSurfaceMaterialArray() override = default;
    // Copies the pointers.
    CSurfaceMaterialArray& operator=(const CSurfaceMaterialArray& other)
    {
        CNamedObjectArray::operator=(other);
        return *this;
    }

    CSurfaceMaterial* GetAt(int index) const { return Cast(CObArray::GetAt(index)); }
    CSurfaceMaterial* GetElement(int index) const { return GetAt(index); }
    CSurfaceMaterial* operator[](int index) const { return GetAt(index); }
    void SetAt(int index, CSurfaceMaterial* slot) { CObArray::SetAt(index, slot); }
    int Add(CSurfaceMaterial* slot) { return CObArray::Add(slot); }
    void SetAtGrow(int index, CSurfaceMaterial* slot) { CObArray::SetAtGrow(index, slot); }
    void InsertAt(int index, CSurfaceMaterial* slot, int count = 1) { CObArray::InsertAt(index, slot, count); }
    void InsertAt(int index, const CSurfaceMaterialArray* other) { CObArray::InsertAt(index, other); }

private:
    static CSurfaceMaterial* Cast(CObject* object) { return static_cast<CSurfaceMaterial*>(object); }
};
