/*
 * Gives each test a material library on top of the colours suite's session. Tests fill it in one
 * of two ways: AddMaterial and FillCategory put materials straight into the global category list,
 * while WriteMaterial only makes files, which the list shows after LoadLibrary. Pointers taken
 * from the list do not outlast a LoadLibrary or the TearDown, since both free the materials.
 */
#include "MaterialsFixture.h"

#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "material/CMaterialCategoryList.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "support/SetupSheet.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace materials_test {

void MaterialsTest::SetUp()
{
    colors_test::ColorsTest::SetUp();
    if (IsSkipped())
        return;
    theApp.InitializeFolders();
    g_materialCategories = GetMaterialCategoryList();
}

void MaterialsTest::TearDown()
{
    // The base teardown comes first, so the materials outlive whatever it takes down.
    colors_test::ColorsTest::TearDown();
    theApp.FreeMaterials();
}

// Finds the category or makes it, so repeated calls with one name share a list. Categories are
// placed by name, not in the order of the calls.
CMaterialList* MaterialsTest::Category(const std::string& name)
{
    if (const POSITION pos = g_materialCategories->FindName(name))
        return g_materialCategories->GetAt(pos);
    auto* category = new CMaterialList(10);
    category->SetName(name);
    g_materialCategories->InsertAlphabetically(category);
    return category;
}

CMaterial* MaterialsTest::AddMaterial(const std::string& category, const std::string& name,
                                      const std::string& displayName)
{
    auto* material = new CMaterial;
    material->SetName(name);
    material->SetDisplayName(displayName.empty() ? name : displayName);
    material->SetLoaded();
    Category(category)->InsertAlphabetically(material);
    return material;
}

CMaterialList* MaterialsTest::FillCategory(const std::string& category, int count, const std::string& prefix)
{
    // Numbers start at 1 and are padded to two digits: a count of 3 with prefix M gives M01, M02,
    // M03. Alphabetical order matches numeric order up to 99; M100 would sort before M11.
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d", prefix.c_str(), i);
        AddMaterial(category, name);
    }
    return Category(category);
}

fs::path MaterialsTest::WriteMaterial(const std::string& category, const std::string& name, float red, float green,
                                      float blue)
{
    const fs::path path = MaterialsFolder() / category / (name + ".kvm");
    fs::create_directories(path.parent_path());
    CMaterial material;
    material.SetName(name);
    material.SetDisplayName(name);
    CColor color;
    color.SetColor(red, green, blue, 1.0f);
    CGLColor gl;
    gl.SetAmbientColor(color);
    gl.SetDiffuseColor(color);
    material.SetGLColor(gl);
    material.GeneratePreview();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(material.SaveAs(path.c_str()), 1) << path;
    return path;
}

void MaterialsTest::LoadLibrary()
{
    theApp.FreeMaterials();
    theApp.LoadMaterials();
}

void MaterialsTest::ListShapesFont()
{
    // The font is added once per process and the result kept, so if that failed, each later test
    // that calls this fails too.
    static const bool listed = [] {
        const bool added = platform::AddFontResource(KORVANE_SHAPES_FONT) > 0;
        CreateFontList(0, nullptr);
        return added;
    }();
    ASSERT_TRUE(listed);
    CMaterial::InitializePreview();
}

fs::path MaterialsTest::MaterialsFolder()
{
    return g_materialsFolder;
}

std::vector<std::string> MaterialsTest::FilesOf(const std::string& category)
{
    return test::FolderFiles(MaterialsFolder() / category);
}

std::string MaterialsTest::ReadBytes(const fs::path& path)
{
    return test::FileBytes(path);
}

} // namespace materials_test
