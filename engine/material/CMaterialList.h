#pragma once
// One category of the material library: a named list (the category's names and
// folder) of materials. It never deletes its materials on its own.
#include "material/CMaterial.h"
#include "object/CNamedNamedObjectList.h"
#include "object/TypedNamedObjectList.h"

class CMaterialList : public TypedNamedObjectList<CMaterial, CNamedNamedObjectList> {
public:
    explicit CMaterialList(int blockSize = 10) : TypedNamedObjectList(blockSize) {}
    CMaterialList(const CMaterialList& other) = default;
    CMaterialList& operator=(const CMaterialList& other) = default;
    ~CMaterialList() override = default;

    // A new category with the same names, sharing this one's materials.
    CMaterialList* Duplicate() const override { return new CMaterialList(*this); }
    // Names and entries of the other category.
    void Copy(const CMaterialList& other) { *this = other; }

    // The first material, in list order, that draws like `material`; each material is
    // read from its file as the search reaches it. nullptr when none.
    CMaterial* FindGLEquivalentMaterial(const CMaterial& material) const;
    // The first material whose texture has the name of `texture`; nullptr when none.
    CMaterial* FindGLEquivalentTexture(const CGLTexture& texture) const;
    // Frees the OpenGL textures of the materials not drawn since the previous call and
    // clears the in-use marks of the others.
    void GLDeleteUnused();
};
