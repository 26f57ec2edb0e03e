/*
 * Gives CObArray a typed face for materials: pointers go in as CMaterial and come out through an
 * unchecked downcast, so callers need no casts.
 */
#pragma once
// A plain array of material pointers (a surface list, a scene object's surface
// materials). It never deletes its materials.
#include "afx/CObArray.h"
#include "material/CMaterial.h"

class CMaterialArray : public CObArray {
public:
    CMaterialArray() = default;
    ~CMaterialArray() override = default;
    // Copies the pointers.
    CMaterialArray& operator=(const CMaterialArray& other)
    {
        // Assigning an array to itself leaves it untouched.
        if (&other != this)
            Copy(other);
        return *this;
    }

    CMaterial* GetAt(int index) const { return static_cast<CMaterial*>(CObArray::GetAt(index)); }
    CMaterial* GetElement(int index) const { return GetAt(index); }
    CMaterial* operator[](int index) const { return GetAt(index); }
    // The slot itself has type CObject*, hence the untyped reference. Store nothing but a
    // CMaterial through it, because GetAt casts the pointer back without a check.
    CObject*& ElementAt(int index) { return CObArray::ElementAt(index); }
    void SetAt(int index, CMaterial* material) { CObArray::SetAt(index, material); }
    int Add(CMaterial* material) { return CObArray::Add(material); }
    void SetAtGrow(int index, CMaterial* material) { CObArray::SetAtGrow(index, material); }
    void InsertAt(int index, CMaterial* material, int count = 1) { CObArray::InsertAt(index, material, count); }
    void InsertAt(int index, const CMaterialArray* other) { CObArray::InsertAt(index, other); }
};
