/*
 * Searches and cleans the material library by walking its categories in list order and passing
 * each request on to them. The lookups stop at the first hit, so an earlier category hides a later
 * one with an equal entry. One list serves the whole program, and it also gathers the names that
 * surfaces failed to find until a reader takes them.
 */
#include "material/CMaterialCategoryList.h"

#include <algorithm>
#include <utility>

void CMaterialCategoryList::RemoveAndDeleteAll()
{
    // Materials go first, since they are reached only through their categories. Surface slots keep
    // plain pointers to these materials and must not use them afterwards.
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->CNamedObjectList::RemoveAndDeleteAll();
    TypedNamedObjectList::RemoveAndDeleteAll();
}

CMaterial* CMaterialCategoryList::FindMaterial(const std::string& name) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CMaterialList* category = GetNext(pos);
        if (const POSITION found = category->FindName(name))
            return category->GetAt(found);
    }
    return nullptr;
}

CMaterialList* CMaterialCategoryList::FindMaterialCategory(const CMaterial* material) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CMaterialList* category = GetNext(pos);
        if (category->Find(material))
            return category;
    }
    return nullptr;
}

CMaterial* CMaterialCategoryList::FindGLEquivalentMaterial(const CMaterial& material) const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (CMaterial* found = GetNext(pos)->FindGLEquivalentMaterial(material))
            return found;
    return nullptr;
}

CMaterial* CMaterialCategoryList::FindGLEquivalentTexture(const CGLTexture& texture) const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (CMaterial* found = GetNext(pos)->FindGLEquivalentTexture(texture))
            return found;
    return nullptr;
}

void CMaterialCategoryList::GLDeleteUnused()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->GLDeleteUnused();
}

namespace {
// Made when the engine library loads, destroyed when it unloads; destroying it deletes
// nothing it holds.
CMaterialCategoryList materialCategories(10);
} // namespace

CMaterialCategoryList* GetMaterialCategoryList()
{
    return &materialCategories;
}

void CMaterialCategoryList::NoteMissingMaterial(const std::string& name)
{
    // The linear search keeps the order of first requests: noting A, B, A leaves A, B.
    if (std::find(m_missingMaterials.begin(), m_missingMaterials.end(), name) == m_missingMaterials.end())
        m_missingMaterials.push_back(name);
}

std::vector<std::string> CMaterialCategoryList::TakeMissingMaterials()
{
    // Handing over the names also empties the list, so the next document starts with none noted.
    return std::exchange(m_missingMaterials, {});
}
