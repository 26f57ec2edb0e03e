/*
 * Builds a one-material library and points the program's global library pointer at it until
 * destruction restores the saved pointer, so nested instances must end in reverse order.
 */
#include "views/RedMaterialLibrary.h"

#include "material/CMaterial.h"
#include "material/CMaterialCategoryList.h"
#include "material/CMaterialList.h"
#include "material/CSurfaceMaterial.h"
#include "scene/C3DObject.h"
#include "program/ProgramGlobals.h"

namespace viewstest {

RedMaterialLibrary::RedMaterialLibrary()
    : m_saved(g_materialCategories), m_categories(std::make_unique<CMaterialCategoryList>())
{
    auto* category = new CMaterialList;
    category->SetName("Test");
    m_red = new CMaterial;
    m_red->SetName("Test Red");
    CGLColor colour;
    colour.SetDiffuseColor(CColor(0.9f, 0.1f, 0.1f, 0.0f, 0.0f));
    m_red->SetGLColor(colour);
    category->AddTail(m_red);
    m_categories->AddTail(category);
    g_materialCategories = m_categories.get();
}

RedMaterialLibrary::~RedMaterialLibrary()
{
    g_materialCategories = m_saved;
    // The global pointer is restored first, so it never refers to an emptied list.
    m_categories->RemoveAndDeleteAll();
}

int RedMaterialLibrary::SlotsWithRed(C3DObject* object) const
{
    int count = 0;
    // An empty slot is skipped; a match adds 1.
    for (int i = 0; i < object->GetSurfaceMaterials().GetSize(); ++i)
        if (CSurfaceMaterial* slot = object->GetSurfaceMaterials().GetAt(i))
            count += slot->GetMaterial() == m_red;
    return count;
}

} // namespace viewstest
