#pragma once
// An array of named objects, searched by name. It never deletes its elements except in
// RemoveAndDeleteAll.
#include "afx/CObArray.h"
#include "object/CNamedObject.h"

#include <string>

class CNamedObjectArray : public CObArray {
public:
    CNamedObjectArray() = default;
    ~CNamedObjectArray() override = default;
    // Copies the pointers.
    CNamedObjectArray& operator=(const CNamedObjectArray& other);

    CNamedObject* GetAt(int index) const { return Cast(CObArray::GetAt(index)); }
    CNamedObject* GetElement(int index) const { return GetAt(index); }
    CNamedObject* operator[](int index) const { return GetAt(index); }
    CObject*& ElementAt(int index) { return CObArray::ElementAt(index); }
    void SetAt(int index, CNamedObject* element) { CObArray::SetAt(index, element); }
    int Add(CNamedObject* element) { return CObArray::Add(element); }
    void SetAtGrow(int index, CNamedObject* element) { CObArray::SetAtGrow(index, element); }
    void InsertAt(int index, CNamedObject* element, int count = 1) { CObArray::InsertAt(index, element, count); }
    void InsertAt(int index, const CNamedObjectArray* other) { CObArray::InsertAt(index, other); }

    // Index of the first element whose name equals `name` (case-sensitive); -1 when none.
    int FindName(const std::string& name) const;
    // Empties this array and appends a duplicate of each of the other's elements.
    void Duplicate(const CNamedObjectArray& other);
    // Deletes every element, then empties the array.
    void RemoveAndDeleteAll();

protected:
    static CNamedObject* Cast(CObject* object) { return static_cast<CNamedObject*>(object); }
};
