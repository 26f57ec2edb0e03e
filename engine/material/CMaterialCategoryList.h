#pragma once
// All categories of the material library. The engine keeps exactly one for the whole
// program (GetMaterialCategoryList); the program fills it from the library folders at
// start-up and empties it at shut-down. The list never deletes its categories except
// in RemoveAndDeleteAll.
#include "material/CMaterialList.h"
#include "object/TypedNamedObjectList.h"

#include <string>
#include <vector>

class CMaterialCategoryList : public TypedNamedObjectList<CMaterialList> {
public:
    explicit CMaterialCategoryList(int blockSize = 10) : TypedNamedObjectList(blockSize) {}
    CMaterialCategoryList(const CMaterialCategoryList& other) = default;
    CMaterialCategoryList& operator=(const CMaterialCategoryList& other) = default;
    ~CMaterialCategoryList() override = default;

    // Deletes every material of every category, then every category.
    void RemoveAndDeleteAll();

    // The first material of that name (case-sensitive), categories in list order.
    CMaterial* FindMaterial(const std::string& name) const;
    // The first category holding this very material.
    CMaterialList* FindMaterialCategory(const CMaterial* material) const;
    // The first answer of the categories in list order; nullptr when none.
    CMaterial* FindGLEquivalentMaterial(const CMaterial& material) const;
    CMaterial* FindGLEquivalentTexture(const CGLTexture& texture) const;
    // The per-frame texture clean-up of every category.
    void GLDeleteUnused();

    // Material names that surfaces being read asked for and the library did not have
    // (each name once, in the order first asked for); a reader of a document takes them
    // to tell the user which materials the default stands in for.
    void NoteMissingMaterial(const std::string& name);
    std::vector<std::string> TakeMissingMaterials();

private:
    std::vector<std::string> m_missingMaterials;
};

// The engine's one material category list; never null.
CMaterialCategoryList* GetMaterialCategoryList();
