// The application object's library store: the categories of materials and animation
// sets and the paths, found in the library folders, and the materials that documents of
// the older program version bring along.
#include "shell/CKorvaneApp.h"

#include "animation/CAnimationSetCategoryList.h"
#include "document/CKorvaneDoc.h"
#include "library/CGalleryGridWnd.h"
#include "library/LibraryProgress.h"
#include "material/CMaterialCategoryList.h"
#include "path/CBezierPath.h"
#include "resources/AppStrings.h"
#include "program/CSplashWindow.h"
#include "program/ProgramGlobals.h"
#include "storage/CompoundFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <wx/docview.h>

namespace fs = std::filesystem;

namespace {

const char* const kCompatibilityCategory = "Compatibility";
const char* const kDefaultMaterialName = "KV Default Material";

std::string FormatName(const char* format, const std::string& name)
{
    char text[512];
    std::snprintf(text, sizeof text, format, name.c_str());
    return text;
}

// Whether a material file can be read: a compound file whose common part (names,
// flags, preview) reads. The library keeps only the names until a material is used,
// so a damaged file is found here or not at all.
bool IsReadableMaterialFile(const std::string& path)
{
    using platform::CompoundFile;
    if (CompoundFile::Probe(path) != CompoundFile::FileKind::compound)
        return false;
    try {
        const std::unique_ptr<CompoundFile> file = CompoundFile::Open(path, CompoundFile::Access::readOnly);
        const CNamedObject::RootStorageScope scope(&file->Root());
        CMaterial probe;
        return probe.LoadCommonFromStorage() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// The readable materials of one category folder, in the order of their files.
std::vector<std::unique_ptr<CMaterial>> ReadMaterialFolder(CKorvaneApp& app, const std::string& folder)
{
    std::vector<std::string> files;
    app.ListFiles(folder, "", "kvm", files);
    std::vector<std::unique_ptr<CMaterial>> materials;
    for (const std::string& file : files) {
        const std::string path = folder + "/" + file;
        auto material = std::make_unique<CMaterial>();
        if (material->Preload(path.c_str()) && IsReadableMaterialFile(path))
            materials.push_back(std::move(material));
    }
    return materials;
}

// Loads every library item file of one kind below a folder; what loads as a `T` goes
// into the list in name order, everything else is deleted.
template <typename T, typename List>
void LoadItems(CKorvaneApp& app, const std::string& folder, const char* extension, List& list)
{
    std::vector<std::string> files;
    app.ListFiles(folder, "", extension, files);
    for (const std::string& file : files) {
        CNamedObject* object = CNamedObject::Load((folder + "/" + file).c_str());
        T* item = dynamic_cast<T*>(object);
        if (!item || !list.InsertAlphabetically(item))
            delete object;
    }
}

// Deletes every item of a library list; 0 when it was empty.
template <typename List>
int DeleteAll(List& list)
{
    if (list.IsEmpty())
        return 0;
    list.RemoveAndDeleteAll();
    return 1;
}

} // namespace

// The sub-folders of the Materials folder, in name order, each with its readable materials.
struct MaterialFilesRead {
    std::vector<std::pair<std::string, std::vector<std::unique_ptr<CMaterial>>>> folders;
};

namespace {

std::shared_ptr<MaterialFilesRead> ReadMaterialFolders(CKorvaneApp& app, const std::string& materialsFolder)
{
    auto read = std::make_shared<MaterialFilesRead>();
    std::vector<std::string> folders;
    app.ListSubfolders(materialsFolder, "", folders, 0);
    for (const std::string& folder : folders)
        read->folders.emplace_back(folder, ReadMaterialFolder(app, materialsFolder + "/" + folder));
    return read;
}

} // namespace

int CKorvaneApp::ListSubfolders(const std::string& folder, const std::string& prefix, std::vector<std::string>& list,
                                int recurse)
{
    if (folder.empty())
        return 0;
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder) / prefix, error))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    int count = 0;
    for (const fs::directory_entry& entry : entries) {
        if (!entry.is_directory(error))
            continue;
        const std::string name = entry.path().filename().string();
        // A folder reached through a link to itself would list for ever.
        if (recurse && !entry.is_symlink(error))
            count += ListSubfolders(folder, prefix + name + "/", list, recurse);
        list.push_back(name);
        ++count;
    }
    return count;
}

void CKorvaneApp::StartReadingMaterials()
{
    // The files are only read there: the library's lists are filled on this thread.
    if (!m_materialsRead.valid())
        m_materialsRead = std::async(std::launch::async, [this, folder = g_materialsFolder] {
            return ReadMaterialFolders(*this, folder);
        });
}

int CKorvaneApp::LoadMaterials()
{
    // What was read ahead is taken (or waited for) once, also when it is not needed.
    const std::shared_ptr<MaterialFilesRead> readAhead = m_materialsRead.valid() ? m_materialsRead.get() : nullptr;
    if (g_materialCategories && !g_materialCategories->IsEmpty())
        return 0;
    CSplashWindow::SetStatusText("Loading Materials...");
    g_materialCategories = GetMaterialCategoryList();
    if (!g_materialCategories)
        return 0;

    const std::shared_ptr<MaterialFilesRead> read = readAhead ? readAhead : ReadMaterialFolders(*this, g_materialsFolder);
    for (auto& [folder, materials] : read->folders) {
        auto* category = new CMaterialList(10);
        category->SetName(folder);
        if (!g_materialCategories->InsertAlphabetically(category)) {
            delete category;
            continue;
        }
        for (std::unique_ptr<CMaterial>& material : materials)
            if (category->InsertAlphabetically(material.get()))
                material.release();
    }

    // The category of materials from older documents exists even without its folder.
    CMaterialList* compatibility = nullptr;
    if (const POSITION pos = g_materialCategories->FindName(kCompatibilityCategory)) {
        compatibility = g_materialCategories->GetAt(pos);
    } else {
        compatibility = new CMaterialList(10);
        compatibility->SetName(kCompatibilityCategory);
        if (!g_materialCategories->InsertAlphabetically(compatibility)) {
            delete compatibility;
            compatibility = nullptr;
        }
    }
    if (compatibility) {
        LoadMaterialCategory(kCompatibilityCategory);
        if (!compatibility->FindName(kDefaultMaterialName)) {
            // It has the default colours and no file until the user edits it.
            auto* material = new CMaterial;
            material->SetName(kDefaultMaterialName);
            material->SetGLColor(CGLColor());
            if (!compatibility->InsertAlphabetically(material))
                delete material;
        }
    }
    CMaterial::InitializePreview();
    return 1;
}

void CKorvaneApp::StartSwatchPicturesAhead()
{
    CMaterialList* first = nullptr;
    if (g_materialCategories)
        if (const POSITION pos = g_materialCategories->FindIndex(0))
            first = g_materialCategories->GetAt(pos);
    if (!first)
        return;
    std::vector<std::string> files;
    for (POSITION pos = first->GetHeadPosition(); pos;)
        if (const CMaterial* material = first->GetNext(pos); material && !material->GetFilename().empty())
            files.push_back(material->GetFilename());
    // The gallery's swatches are cells of the gallery grid, without a border.
    m_swatchPictures.Start(files, wxSize(CGalleryGridWnd::kCellSize, CGalleryGridWnd::kCellSize));
}

CMaterialList* CKorvaneApp::LoadMaterialCategory(const std::string& name)
{
    if (!g_materialCategories)
        return nullptr;
    const POSITION pos = g_materialCategories->FindName(name);
    if (!pos)
        return nullptr;
    CMaterialList* category = g_materialCategories->GetAt(pos);
    if (!category->IsEmpty())
        return nullptr;

    for (std::unique_ptr<CMaterial>& material : ReadMaterialFolder(*this, g_materialsFolder + "/" + name))
        if (category->InsertAlphabetically(material.get()))
            material.release();
    return category;
}

int CKorvaneApp::FreeMaterials()
{
    CMaterial::DestroyPreview();
    if (!g_materialCategories)
        return 0;
    g_materialCategories->RemoveAndDeleteAll();
    return 1;
}

int CKorvaneApp::LoadAnimationSets()
{
    if (!g_animationCategories.IsEmpty())
        return 0;
    std::vector<std::string> folders;
    ListSubfolders(g_animationsFolder, "", folders, 0);
    for (const std::string& folder : folders) {
        auto* category = new CAnimationSetList(10);
        category->SetName(folder);
        if (!g_animationCategories.InsertAlphabetically(category))
            delete category;
    }
    for (POSITION pos = g_animationCategories.GetHeadPosition(); pos;) {
        CAnimationSetList* category = g_animationCategories.GetNext(pos);
        LoadItems<CAnimationSet>(*this, g_animationsFolder + "/" + category->GetName(), "kva", *category);
    }
    return 1;
}

int CKorvaneApp::FreeAnimationSets()
{
    return DeleteAll(g_animationCategories);
}

int CKorvaneApp::LoadPaths()
{
    if (!g_pathLibrary.IsEmpty())
        return 0;
    LoadItems<CBezierPath>(*this, g_pathsFolder, "kvp", g_pathLibrary);
    return 1;
}

int CKorvaneApp::FreePaths()
{
    return DeleteAll(g_pathLibrary);
}

int CKorvaneApp::AddDocumentMaterialsToLibrary(CMaterialList* materials)
{
    if (!materials || materials->IsEmpty())
        return 0;
    LibraryStatusProgress progress;
    progress.Begin(materials->GetCount());
    int index = 0;
    bool failed = false;
    for (POSITION pos = materials->GetHeadPosition(); pos; ++index) {
        CMaterial* material = materials->GetNext(pos);
        if (material->IsTemporary()) {
            progress.SetText(FormatName("Saving material %s ", material->GetName()));
            material->ClearTemporary();
            material->SetDefined();
            material->GeneratePreview();
            const std::string path = g_compatibilityFolder + "/" + material->ValidFilenameFromName(' ') + ".kvm";
            if (!material->SaveAs(path.c_str())) {
                progress.End();
                ShowMaterialWriteFailure(path);
                failed = true;
                break;
            }
        }
        progress.SetPosition(index);
    }
    progress.End();
    return failed ? 0 : materials->GetCount();
}

int CKorvaneApp::RemoveDocumentMaterialsFromLibrary(CMaterialList* materials)
{
    if (!materials || materials->IsEmpty())
        return 0;
    LibraryStatusProgress progress;
    progress.Begin(materials->GetCount());
    int index = 0;
    for (POSITION pos = materials->GetHeadPosition(); pos; ++index) {
        const POSITION current = pos;
        CMaterial* material = materials->GetNext(pos);
        if (material->IsTemporary()) {
            progress.SetText(FormatName("Removing material %s ", material->GetName()));
            if (g_materialCategories)
                if (CMaterialList* category = g_materialCategories->FindMaterialCategory(material))
                    category->RemoveAllOccurances(material);
            // The caller's list loses it too, so that it never holds a freed material.
            materials->RemoveAt(current);
            delete material;
        }
        progress.SetPosition(index);
    }
    progress.End();
    return 1;
}

std::vector<std::string> CKorvaneApp::DocumentsUsingMaterial(const CMaterial* material)
{
    std::vector<std::string> names;
    if (const wxDocManager* manager = wxDocManager::GetDocumentManager())
        for (const wxDocument* document : manager->GetDocumentsVector())
            if (const auto* doc = dynamic_cast<const CKorvaneDoc*>(document); doc && doc->UsesMaterial(material))
                names.push_back(doc->GetUserReadableName().utf8_string());
    return names;
}
