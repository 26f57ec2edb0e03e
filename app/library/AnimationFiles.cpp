/*
 * Ties animation sets and their categories to the disk: a category is a folder under
 * g_animationsFolder, and a set is a .kva file in it. WriteAnimationSetFile builds the path,
 * refuses one that another loaded set uses, saves, and then drops the set's former file.
 * NewAnimationCategory makes the folder and the entry in g_animationCategories together.
 */
#include "library/AnimationFiles.h"

#include "animation/CAnimationSetCategoryList.h"
#include "dialogs/LibraryWriteFailure.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/CNameDialog.h"
#include "program/ProgramGlobals.h"

#include <wx/dialog.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kNewCategoryCaption = 2300;
constexpr unsigned kAddFailed = 3040;
constexpr const char* kAddFailedHeading = "Error: Adding Animation.";
constexpr unsigned kCategoryNameEmpty = 3044;
constexpr unsigned kFolderNotMade = 3045;

// Two spellings of one path match through fs::equivalent; an empty name matches nothing, and an
// error there counts as different.
bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

} // namespace

std::string AnimationSetFilePath(const std::string& category, const CAnimationSet& set)
{
    return g_animationsFolder + "/" + category + "/" + set.ValidFilenameFromName(' ') + ".kva";
}

// A file on disk that no loaded set claims gives false, so a save may write over it. A null own
// exempts no set.
bool IsAnotherSetsFile(const std::string& path, const CAnimationSet* own)
{
    std::error_code error;
    if (!fs::exists(path, error))
        return false;
    for (POSITION category = g_animationCategories.GetHeadPosition(); category;) {
        const CAnimationSetList* sets = g_animationCategories.GetNext(category);
        for (POSITION pos = sets->GetHeadPosition(); pos;) {
            const CAnimationSet* set = sets->GetNext(pos);
            if (set != own && SameFile(set->GetFilename(), path))
                return true;
        }
    }
    return false;
}

// Returns the category's index, or -1 when cancelled or failed. A name already in use gives the
// existing index and leaves *made false.
int NewAnimationCategory(wxWindow* parent, bool* made)
{
    *made = false;
    CNameDialog dialog(kNewCategoryCaption, parent);
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    if (dialog.m_name.empty()) {
        AppMessageBoxId(kCategoryNameEmpty, wxOK | wxICON_WARNING, parent);
        return -1;
    }
    auto category = std::make_unique<CAnimationSetList>(10);
    category->SetName(dialog.m_name);
    const std::string name = category->ConvertNameToValidFilename(' ');
    if (const POSITION existing = g_animationCategories.FindName(name))
        return g_animationCategories.WhichIndex(g_animationCategories.GetAt(existing));
    const fs::path folder = fs::path(g_animationsFolder) / name;
    std::error_code error;
    if (!fs::create_directory(folder, error)) {
        if (IsFolderNameFault(error))
            AppMessageBoxId(kFolderNotMade, wxOK | wxICON_WARNING, parent);
        else
            ShowCategoryFolderFailure(folder.string(), error, parent);
        return -1;
    }
    CAnimationSetList* added = category.release();
    // On failure the new folder goes too, and the released list is deleted by hand.
    if (!g_animationCategories.InsertAlphabetically(added)) {
        fs::remove(folder, error);
        delete added;
        return -1;
    }
    *made = true;
    return g_animationCategories.WhichIndex(added);
}

bool WriteAnimationSetFile(const std::string& category, CAnimationSet* set, wxWindow* parent)
{
    const std::string previous = set->GetFilename();
    const std::string path = AnimationSetFilePath(category, *set);
    if (IsAnotherSetsFile(path, set)) {
        AppMessageBoxId(kAddFailed, wxOK | wxICON_ERROR, parent);
        return false;
    }
    if (!set->SaveAs(path.c_str())) {
        ShowLibraryWriteFailure(kAddFailedHeading, path, parent);
        return false;
    }
    // The old file goes only after the new one is saved, so a failed save keeps it. When both
    // names mean one file, removing it would delete what was just written.
    if (!previous.empty() && !SameFile(previous, path)) {
        std::error_code error;
        fs::remove(previous, error);
    }
    return true;
}
