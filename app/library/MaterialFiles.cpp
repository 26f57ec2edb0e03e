#include "library/MaterialFiles.h"

#include "library/LibraryProgress.h"
#include "material/CMaterialList.h"
#include "program/ProgramGlobals.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

// Whether writing to `path` would overwrite a file that is not the material's own.
bool TakenByAnother(const std::string& path, const std::string& ownFile)
{
    std::error_code error;
    return fs::exists(path, error) && !SameFile(path, ownFile);
}

// A category without its folder (the one of the older documents' materials) gets it
// when a material of it is first written.
void MakeFolderOf(const std::string& path)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
}

} // namespace

std::string MaterialFilePath(const std::string& category, const CMaterial& material)
{
    return g_materialsFolder + "/" + category + "/" + material.ValidFilenameFromName(' ') + ".kvm";
}

bool SaveEditedMaterial(CMaterialList* category, CMaterial* material, const CMaterial& before)
{
    material->SetDefined();
    const std::string previous = before.GetFilename();
    const std::string path = MaterialFilePath(category->GetName(), *material);
    MakeFolderOf(path);
    const bool taken = TakenByAnother(path, previous);
    if (taken || !material->SaveAs(path.c_str())) {
        *material = before;
        taken ? ShowMaterialSaveFailed() : ShowMaterialWriteFailure(path);
        return false;
    }
    if (!previous.empty() && !SameFile(previous, path)) {
        std::error_code error;
        fs::remove(previous, error);
    }
    // A new name may belong elsewhere in the category's order.
    if (const POSITION pos = category->Find(material)) {
        category->RemoveAt(pos);
        if (!category->InsertAlphabetically(material))
            category->AddTail(material);
    }
    return true;
}

bool SaveNewMaterial(const std::string& category, CMaterial* material)
{
    material->SetDefined();
    const std::string path = MaterialFilePath(category, *material);
    MakeFolderOf(path);
    std::error_code error;
    const bool taken = fs::exists(path, error);
    if (taken || !material->SaveAs(path.c_str())) {
        taken ? ShowMaterialSaveFailed() : ShowMaterialWriteFailure(path);
        return false;
    }
    return true;
}
