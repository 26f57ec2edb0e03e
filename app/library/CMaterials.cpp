/*
 * Shows the library's categories and materials by handing their names to the base page, and
 * carries out the page's buttons on the global category list. Add, remove, copy, move and new
 * category all change the disk first and the lists in memory after, so a failed file operation
 * leaves the lists as they were. The handlers share m_category, m_categoryIndex and m_itemIndex,
 * which have to be right before the lists are filled again. A change that succeeds ends in
 * CancelToClose, directly or through MakeCurrent.
 */
#include "dialogs/LibraryWriteFailure.h"
#include "library/CMaterials.h"

#include "controls/CImagePreviewButton.h"
#include "controls/CancelToClose.h"
#include "library/CEditMaterialDlg.h"
#include "library/CMoveCategoryDialog.h"
#include "library/MaterialEditing.h"
#include "library/MaterialUsers.h"
#include "dialogs/LibraryFileRemoval.h"
#include "library/MaterialFiles.h"
#include "material/CMaterialCategoryList.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/CNameDialog.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/listbox.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kFolderNotMade = 3024;
constexpr unsigned kCategoryNameEmpty = 3025;
constexpr int kMostCopies = 1000;

// Turns a list row into its category. No library, a negative row (nothing selected) and a row
// without a position all give null, so callers need only one test.
CMaterialList* CategoryAt(int index)
{
    if (!g_materialCategories || index < 0)
        return nullptr;
    const POSITION pos = g_materialCategories->FindIndex(index);
    return pos ? g_materialCategories->GetAt(pos) : nullptr;
}

CMaterial* MaterialAt(const CMaterialList* category, int index)
{
    if (!category || index < 0)
        return nullptr;
    const POSITION pos = category->FindIndex(index);
    return pos ? category->GetAt(pos) : nullptr;
}

// Materials taken out of the library stay alive until the program ends: open
// documents may still have surfaces bound to them and draw with them.
void Retire(CMaterial* material)
{
    static std::vector<std::unique_ptr<CMaterial>> retired;
    // The vector becomes the owner, so a material must be out of its category before it comes here
    // and must come only once; a second entry would delete it twice at exit.
    retired.emplace_back(material);
}

} // namespace

CMaterials::CMaterials(wxWindow* parent) : CCategoryPage(parent, kTemplateId, kCaption)
{
    LayOut({wxID_ANY, kCategoryListId, wxID_ANY, kMaterialListId, wxID_ANY}, "Materials",
           new wxWindow(this, kPreviewId, wxDefaultPosition, wxSize(104, 104)),
           {{kNewCategoryId, "New Category..."},
            {kAddId, "Add ..."},
            {kEditId, "Edit ..."},
            {kRemoveId, "Remove"},
            {kCopyId, "Copy"},
            {kMoveId, "Move..."}});
    // OnItemChange uses m_preview without a test, so it is made before the lists are filled, and
    // after LayOut has been given the window with its id.
    m_preview = std::make_unique<CImagePreviewButton>(this, kPreviewId);
    FillCategories();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAddId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kEditId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemoveId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); }, kCopyId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewCategory(); }, kNewCategoryId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(); }, kMoveId);
}

CMaterials::~CMaterials() = default;

CMaterial* CMaterials::GetCurrentMaterial() const
{
    return MaterialAt(m_category, m_itemIndex);
}

std::vector<std::string> CMaterials::CategoryNames() const
{
    std::vector<std::string> names;
    if (g_materialCategories)
        for (POSITION pos = g_materialCategories->GetHeadPosition(); pos;)
            names.push_back(g_materialCategories->GetNext(pos)->GetName());
    return names;
}

std::vector<std::string> CMaterials::ItemNames() const
{
    std::vector<std::string> names;
    if (m_category)
        for (POSITION pos = m_category->GetHeadPosition(); pos;)
            names.push_back(m_category->GetNext(pos)->GetName());
    return names;
}

bool CMaterials::TakeCategory(int index)
{
    // m_category is replaced even when the answer is false, so a bad index leaves the page without
    // a category rather than with the former one.
    m_category = CategoryAt(index);
    return m_category != nullptr;
}

void CMaterials::ShowPreview(CMaterial* material)
{
    CImage* image = material ? material->GetPreviewImage() : nullptr;
    // Without an image, or when the button refuses it, the picture is set to null so that the
    // former material's preview does not stay beside a new selection.
    if (!image || !m_preview->SetImage(image))
        m_preview->SetDIB(nullptr, nullptr);
}

void CMaterials::OnItemChange()
{
    TakeItemSelection();
    CMaterial* material = MaterialAt(m_category, m_itemIndex);
    ShowPreview(material);
    if (!m_category)
        FindWindow(kAddId)->Disable();
    else if (material)
        FindWindow(kAddId)->Enable();
    // Copy is left out of this loop: it only reads the source, so a material that is not editable
    // can still be copied.
    const bool editable = material && material->IsEditable();
    for (int id : {kEditId, kRemoveId, kMoveId})
        FindWindow(id)->Enable(editable);
}

void CMaterials::MakeCurrent(CMaterial* material)
{
    // The index is looked up after the insertion, since the alphabetical place decides it: a
    // material put between rows 0 and 1 becomes row 1. FillMaterials then works from the new
    // index.
    m_itemIndex = m_category ? m_category->WhichIndex(material) : -1;
    FillMaterials();
    CancelToClose(this);
}

void CMaterials::OnAdd()
{
    if (!m_category)
        return;
    auto material = std::make_unique<CMaterial>();
    // A material that cannot be saved (its name taken, the library's folder read-only or
    // full) comes back in the dialog as the user left it, to be renamed or cancelled.
    for (;;) {
        CEditMaterialDlg dialog(material.get(), 0, this);
        if (dialog.ShowModal() != kIdOk)
            return;
        if (SaveNewMaterial(m_category->GetName(), material.get()))
            break;
    }
    // Only a material already written gets this far. Leaving the dialog without OK returns from
    // inside the loop, and the unique_ptr deletes the unsaved material.
    CMaterial* added = material.release();
    // When the alphabetical insertion gives null the material goes to the tail, so the pointer
    // released above still ends up in the list.
    if (!m_category->InsertAlphabetically(added))
        m_category->AddTail(added);
    MakeCurrent(added);
    ShowPreview(added);
}

void CMaterials::OnEdit()
{
    CMaterial* material = GetCurrentMaterial();
    if (!material)
        return;
    if (EditLibraryMaterial(m_category, material, m_itemIndex, this))
        MakeCurrent(material);
    // Runs whether or not the edit was accepted, so the preview shows the material as it now
    // stands.
    ShowPreview(material);
}

void CMaterials::OnRemove()
{
    CMaterial* material = GetCurrentMaterial();
    if (!material || AppMessageBox(RemoveMaterialQuestion(material), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The file goes first. If it cannot be removed, the material stays listed and matches the
    // disk.
    if (!RemoveLibraryFile(material->GetFilename(), this))
        return;
    // m_itemIndex is not changed here, so after removing row 2 of 5 it stands for the material
    // that was row 3.
    m_category->RemoveAt(m_category->Find(material));
    Retire(material);
    FillMaterials();
    CancelToClose(this);
}

void CMaterials::OnCopy()
{
    CMaterial* source = GetCurrentMaterial();
    if (!source)
        return;
    // The copy is written whole: the source is read from its file first.
    source->EnsureLoaded();
    std::string name;
    // Takes the first free number, searching all categories and not just this one. With "Oak (1)"
    // present, copying "Oak" fails at i = 1 and gives "Oak (2)"; copying "Oak (1)" itself starts
    // at "Oak (1) (1)". If all 1000 names are taken, name stays empty and nothing is copied.
    for (int i = 1; i <= kMostCopies && name.empty(); ++i) {
        char text[1024];
        std::snprintf(text, sizeof text, "%s (%d)", source->GetName().c_str(), i);
        if (!g_materialCategories->FindMaterial(text))
            name = text;
    }
    if (name.empty())
        return;
    std::unique_ptr<CMaterial> copy(static_cast<CMaterial*>(source->Duplicate()));
    copy->SetName(name);
    if (!SaveNewMaterial(m_category->GetName(), copy.get()))
        return;
    CMaterial* added = copy.release();
    if (!m_category->InsertAlphabetically(added))
        m_category->AddTail(added);
    MakeCurrent(added);
}

void CMaterials::OnMove()
{
    CMoveCategoryDialog dialog(g_materialCategories, m_categoryIndex, this);
    if (dialog.ShowModal() != kIdOk)
        return;
    const int target = dialog.GetChosenIndex();
    CMaterial* material = GetCurrentMaterial();
    CMaterialList* category = CategoryAt(target);
    // Choosing the present category changes nothing. An index of -1, from a dialog without a
    // choice, ends here too, because CategoryAt gives null for it.
    if (target == m_categoryIndex || !material || !category)
        return;
    // The content must be in memory before the save, as the old file it comes from is deleted
    // below.
    material->EnsureLoaded();
    const std::string previous = material->GetFilename();
    if (!SaveNewMaterial(category->GetName(), material))
        return;
    // The old file is removed only once the new one is written, so a failed save loses nothing.
    // The error_code overload does not throw, and the move goes on in the lists whatever the
    // result.
    if (!previous.empty()) {
        std::error_code error;
        fs::remove(previous, error);
    }
    // m_category must still be the old category here; it is switched only after the material has
    // left it.
    m_category->RemoveAt(m_category->Find(material));
    m_category = category;
    m_categoryIndex = target;
    if (!category->InsertAlphabetically(material))
        category->AddTail(material);
    // SetSelection sends no event, which is why m_category and m_categoryIndex were set by hand
    // above.
    GetCategoryList()->SetSelection(target);
    MakeCurrent(material);
}

void CMaterials::OnNewCategory()
{
    CNameDialog dialog(0, this);
    dialog.m_caption = "New Category";
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (dialog.m_name.empty()) {
        AppMessageBoxId(kCategoryNameEmpty, wxOK | wxICON_WARNING, this);
        return;
    }
    auto category = std::make_unique<CMaterialList>(10);
    category->SetName(dialog.m_name);
    const std::string name = category->ConvertNameToValidFilename(' ');
    if (g_materialCategories->FindName(name)) {
        // The category exists: it is shown, and nothing is made.
        CMaterialList* existing = g_materialCategories->GetAt(g_materialCategories->FindName(name));
        m_categoryIndex = g_materialCategories->WhichIndex(existing);
        FillCategories();
        return;
    }
    const fs::path folder = fs::path(g_materialsFolder) / name;
    std::error_code error;
    // create_directory also returns false, with error clear, when the folder already exists, so no
    // category is added in that case either.
    if (!fs::create_directory(folder, error)) {
        if (IsFolderNameFault(error))
            AppMessageBoxId(kFolderNotMade, wxOK | wxICON_WARNING, this);
        else
            ShowCategoryFolderFailure(folder.string(), error, this);
        return;
    }
    CMaterialList* added = category.release();
    if (!g_materialCategories->InsertAlphabetically(added)) {
        // Without a list entry the new folder would stand for nothing, so it is taken away again.
        // The category was released from its unique_ptr and has to be deleted by hand.
        fs::remove(folder, error);
        delete added;
        return;
    }
    m_categoryIndex = g_materialCategories->WhichIndex(added);
    // The new category holds no materials yet, so no row can be current.
    m_itemIndex = -1;
    FillCategories();
    CancelToClose(this);
}
