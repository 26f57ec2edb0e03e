/*
 * Turns colour groups into material files and renders the previews of loaded materials again, both
 * on request of start-up switches. RunStockMaterialSwitches shows a progress dialog, picks
 * generators from a table and passes the dialog down to GenerateStockMaterialGroup, which writes
 * the files of one colour group. The category table, the generator table and g_colorGroups are
 * tied together by index alone, so their orders must agree. Progress goes to the status bar when
 * there is a main window, and otherwise to the dialog if its window could be made.
 */
#include "library/StockMaterials.h"

#include "color/CNamedColorGroup.h"
#include "library/LibraryProgress.h"
#include "library/StockAnimations.h"
#include "material/CMaterialCategoryList.h"
#include "resources/AppStrings.h"
#include "program/CCommandLineInfo.h"
#include "dialogs/CProgressDialog.h"
#include "program/ProgramGlobals.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace {

constexpr unsigned kMaterialGenerationCaption = 204;
constexpr unsigned kPreviewGenerationCaption = 205;

// The stock categories in the order they are generated; the colour group of each is
// the built-in group of the same index.
struct StockCategory {
    // Lower case and without the slash; HasStockSwitch derives the upper-case spelling from it.
    const char* switchName;
    // Doubles as the folder name below g_materialsFolder and as the category shown in the dialog.
    const char* category;
    // Goes into the material names: "Trans" gives "KV Trans - 001".
    const char* shortName;
};

// A row is identified by its position: row 5 ("gr") pairs with g_colorGroups[5], kGenerators[5]
// and the literal 5 in GenerateRedMaterials. Inserting or moving a row means changing all of these
// together.
const StockCategory kStockCategories[] = {
    {"gl", "Glossy Colors", "Glossy"},
    {"gi", "Semi-Gloss Colors", "Semi-Gloss"},
    {"gf", "Flat Colors", "Flat"},
    {"gs", "Specular Colors", "Specular"},
    {"gt", "Transparent Colors", "Trans"},
    {"gr", "Red Colors", "Red"},
    {"gg", "Green Colors", "Green"},
    {"gb", "Blue Colors", "Blue"},
    {"gy", "Yellow Colors", "Yellow"},
    {"gm", "Magenta Colors", "Magenta"},
    {"gc", "Cyan Colors", "Cyan"},
    {"gz", "Gray Colors", "Gray"},
};

void GenerateStockCategory(std::size_t index, CProgressDialog* dialog)
{
    const StockCategory& stock = kStockCategories[index];
    // With fewer groups than categories the group is null; the category folder is then still made,
    // but no material is written.
    GenerateStockMaterialGroup(index < g_colorGroups.size() ? g_colorGroups[index] : nullptr, stock.category,
                               stock.shortName, dialog);
}

// Whether the dialog's window was made (it is not without a display).
bool HasWindow(const CProgressDialog* dialog)
{
    return dialog && dialog->GetHandle();
}

// Keeps the dialog above other windows without moving or sizing it.
void MakeTopmost(CProgressDialog* dialog)
{
    if (!HasWindow(dialog))
        return;
    dialog->SetWindowStyleFlag(dialog->GetWindowStyleFlag() | wxSTAY_ON_TOP);
    dialog->Raise();
}

// A modeless progress dialog without a parent, shown above other windows.
CProgressDialog* ShowProgressDialog(unsigned caption)
{
    // The object is returned even when Create fails, so callers test it with HasWindow before use
    // and hand it to DestroyDialog at the end.
    auto* dialog = new CProgressDialog;
    dialog->SetCaption(LoadAppString(caption));
    if (dialog->Create(nullptr)) {
        dialog->Show();
        MakeTopmost(dialog);
        dialog->ShowProgressNow();
    }
    return dialog;
}

// A dialog with a window goes through Destroy, since wxWidgets puts off deleting a top-level
// window until its pending events are handled. One that never got a window is deleted directly,
// and a null pointer is a no-op.
void DestroyDialog(CProgressDialog* dialog)
{
    if (HasWindow(dialog))
        dialog->Destroy();
    else
        delete dialog;
}

} // namespace

void GenerateGlossyMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(0, dialog);
}
void GenerateSemiGlossMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(1, dialog);
}
void GenerateFlatMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(2, dialog);
}
void GenerateSpecularMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(3, dialog);
}
void GenerateTransparentMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(4, dialog);
}
void GenerateRedMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(5, dialog);
}
void GenerateGreenMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(6, dialog);
}
void GenerateBlueMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(7, dialog);
}
void GenerateYellowMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(8, dialog);
}
void GenerateMagentaMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(9, dialog);
}
void GenerateCyanMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(10, dialog);
}
void GenerateGrayMaterials(CProgressDialog* dialog)
{
    GenerateStockCategory(11, dialog);
}

namespace {

// The generators in table order, for the switch runs.
void (*const kGenerators[])(CProgressDialog*) = {
    GenerateGlossyMaterials, GenerateSemiGlossMaterials, GenerateFlatMaterials,    GenerateSpecularMaterials,
    GenerateTransparentMaterials, GenerateRedMaterials,  GenerateGreenMaterials,   GenerateBlueMaterials,
    GenerateYellowMaterials,  GenerateMagentaMaterials,  GenerateCyanMaterials,    GenerateGrayMaterials,
};
// Catches a row added to only one of the two tables; it compares their lengths, not their order.
static_assert(std::size(kGenerators) == std::size(kStockCategories));

} // namespace

void GenerateAllStockMaterials(CProgressDialog* dialog)
{
    for (auto generate : kGenerators)
        generate(dialog);
}

void GenerateStockMaterialGroup(CNamedColorGroup* group, const std::string& category, const std::string& shortName,
                                CProgressDialog* dialog)
{
    const std::string folder = g_materialsFolder + "/" + category;
    std::error_code ignored;
    // The error_code overload keeps a failed creation from throwing.
    std::filesystem::create_directories(folder, ignored);
    const int count = group ? group->GetSize() : 0;
    // Leaves only after the folder is made, so an empty or null group still yields its category
    // folder.
    if (count == 0)
        return;

    LibraryStatusProgress progress;
    // The status bar wins when both are available; the dialog is used only without a main window
    // and only if it has a window of its own.
    const bool useDialog = !progress.HasMainWindow() && HasWindow(dialog);
    if (progress.HasMainWindow()) {
        progress.Begin(count);
    } else if (useDialog) {
        dialog->SetText("Generating " + category);
        dialog->SetRange(0, count);
        MakeTopmost(dialog);
        dialog->ShowProgressNow();
    }

    // Steps over every second colour while the number keeps the colour's place in the group: five
    // colours give 001, 003 and 005.
    for (int i = 0; i < count; i += 2) {
        CMaterial material;
        material.SetGLColor(*group->GetElement(i));
        char displayName[256];
        std::snprintf(displayName, sizeof displayName, "%s - %.3u", shortName.c_str(), static_cast<unsigned>(i + 1));
        const std::string name = std::string("KV ") + displayName;
        if (useDialog) {
            dialog->SetPos(i);
            dialog->ShowProgressNow();
        } else {
            progress.SetText("Saving material " + name + " ");
        }
        material.SetName(name);
        material.SetDisplayName(displayName);
        material.SetDefined();
        material.GeneratePreview();
        const std::string path = folder + "/" + material.ValidFilenameFromName(' ') + ".kvm";
        material.SaveAs(path.c_str());
        progress.SetPosition(i + 1);
    }
    progress.End();
}

void RegenerateMaterialPreviews()
{
    if (!g_materialCategories)
        return;
    LibraryStatusProgress progress;
    // Stays null when the main window reports progress; HasWindow and DestroyDialog both accept
    // that.
    CProgressDialog* dialog = nullptr;
    if (progress.HasMainWindow())
        progress.Begin();
    else
        dialog = ShowProgressDialog(kPreviewGenerationCaption);

    bool failed = false;
    // The break below leaves only the inner loop, so the failed flag is what stops the remaining
    // categories.
    for (POSITION categoryPos = g_materialCategories->GetHeadPosition(); categoryPos && !failed;) {
        CMaterialList* category = g_materialCategories->GetNext(categoryPos);
        const int count = category->GetCount();
        // The range restarts for each category, so the bar fills once per category rather than
        // once for the whole library.
        progress.SetRange(0, count);
        progress.SetPosition(0);
        if (HasWindow(dialog)) {
            dialog->SetText(category->GetName());
            dialog->SetRange(0, count);
        }
        int index = 0;
        for (POSITION pos = category->GetHeadPosition(); pos; ++index) {
            CMaterial* material = category->GetNext(pos);
            progress.SetText("Saving material " + material->GetName() + " ");
            if (HasWindow(dialog)) {
                dialog->SetPos(index);
                dialog->ShowProgressNow();
            }
            material->GeneratePreview();
            if (!material->GetFilename().empty() && !material->Save()) {
                // Progress is closed before the message appears. The End after the loops runs on
                // this path as well, so End has to tolerate a second call.
                progress.End();
                ShowMaterialSaveFailed();
                failed = true;
                break;
            }
            progress.SetPosition(index + 1);
        }
    }
    progress.End();
    DestroyDialog(dialog);
}

namespace {

// A stock switch counts in lower case or in upper case ("/gl", "/GL"), never mixed.
bool HasStockSwitch(const CCommandLineInfo& commandLine, const std::string& name)
{
    std::string upper = name;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return commandLine.HasSwitchAsWritten(name) || commandLine.HasSwitchAsWritten(upper);
}

} // namespace

bool IsStockMaterialRun(const CCommandLineInfo& commandLine)
{
    // Any switch of the "/g" family selects generation, also one whose letter names no
    // category (it then writes nothing).
    return HasStockSwitch(commandLine, "rp")
           || std::any_of(commandLine.m_switches.begin(), commandLine.m_switches.end(),
                          [](const std::string& flag) { return !flag.empty() && (flag[0] == 'g' || flag[0] == 'G'); });
}

bool RunStockMaterialSwitches(const CCommandLineInfo& commandLine)
{
    // Tested first, so "/rp" given together with a "/g" switch only renders previews.
    if (HasStockSwitch(commandLine, "rp")) {
        RegenerateMaterialPreviews();
        return true;
    }
    if (!IsStockMaterialRun(commandLine))
        return false;
    CProgressDialog* dialog = ShowProgressDialog(kMaterialGenerationCaption);
    // "ga" takes precedence over "gv", and both over the single categories.
    if (HasStockSwitch(commandLine, "ga")) {
        GenerateAllStockMaterials(dialog);
        GenerateStockMotionLibrary(dialog);
    } else if (HasStockSwitch(commandLine, "gv")) {
        GenerateStockMotionLibrary(dialog);
    } else {
        // Single switches add up: "/gb" and "/gr" together write both categories, red first,
        // because the table sets the order. A mixed spelling such as "Gl" matches no row, yet the
        // run still counts as done.
        for (std::size_t i = 0; i < std::size(kStockCategories); ++i)
            if (HasStockSwitch(commandLine, kStockCategories[i].switchName))
                kGenerators[i](dialog);
    }
    DestroyDialog(dialog);
    return true;
}
