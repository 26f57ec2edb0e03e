// The Animations page of the Setup sheet: each operation with the folder's files after
// it, byte for byte where a set is written.
#include "AnimLibFixture.h"

#include "animation/CAnimationSetCategoryList.h"
#include "library/CAnimationPreviewWnd.h"
#include "library/CAnimationsDialog.h"
#include "library/CEditAnimationDlg.h"
#include "library/CMoveCategoryDialog.h"
#include "program/DialogIds.h"
#include "resources/AppStrings.h"
#include "dialogs/CNameDialog.h"
#include "program/ProgramGlobals.h"
#include "support/PermissionsBind.h"
#include "support/SetupSheet.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using Files = std::vector<std::string>;

namespace animlib_test {
namespace {

class AnimationsPage : public AnimLibTest {
protected:
    void TearDown() override
    {
        m_sheet.Close();
        AnimLibTest::TearDown();
    }
    CAnimationsDialog* Page()
    {
        m_page = m_sheet.Open<CAnimationsDialog>(m_frame);
        return m_page;
    }
    bool Closes() const { return m_sheet.Closes(); }
    bool Enabled(int id) const { return m_page->FindWindow(id)->IsEnabled(); }
    static void Select(wxListBox* list, int index) { test::SelectListItem(list, index); }
    static Files Names(wxListBox* list)
    {
        Files names;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            names.push_back(list->GetString(i).utf8_string());
        return names;
    }
    static void NewCategory(CAnimationsDialog& page, const std::string& name)
    {
        colors_test::WhenDialogOpens<CNameDialog>([name](CNameDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "New Category");
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CNameDialog::nameId))->SetValue(wxString::FromUTF8(name));
            colors_test::PressButton(&dialog, wxID_OK);
        });
        page.OnNewCategory();
    }
    static wxTextCtrl* NameField(CEditAnimationDlg& dialog)
    {
        return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CEditAnimationDlg::kNameId));
    }
    // An edit to `name` and OK; `again` answers the dialog when it comes back because
    // the set could not be written.
    static void Edit(CAnimationsDialog& page, const std::string& name,
                     const std::function<void(CEditAnimationDlg&)>& again = {})
    {
        colors_test::WhenDialogOpens<CEditAnimationDlg>([name, again](CEditAnimationDlg& dialog) {
            if (again)
                colors_test::WhenDialogOpens(again);
            NameField(dialog)->SetValue(wxString::FromUTF8(name));
            dialog.OnOK();
        });
        page.OnEdit();
    }
    // The dialog come back after a refused write: what it shows, then Cancel.
    static std::function<void(CEditAnimationDlg&)> CancelShowing(std::string* shown)
    {
        return [shown](CEditAnimationDlg& dialog) {
            *shown = NameField(dialog)->GetValue().utf8_string();
            colors_test::PressButton(&dialog, kIdCancel);
        };
    }
    static void Move(CAnimationsDialog& page, int target)
    {
        colors_test::WhenDialogOpens<CMoveCategoryDialog>([target](CMoveCategoryDialog& dialog) {
            dialog.GetList()->SetSelection(target);
            wxCommandEvent event(wxEVT_LISTBOX, CMoveCategoryDialog::kListId);
            dialog.GetList()->GetEventHandler()->ProcessEvent(event);
            colors_test::PressButton(&dialog, kIdOk);
        });
        page.OnMove();
    }
    // Every message box is answered (wxOK unless a test says otherwise) and recorded.
    test::MessageRecorder m_messages;
    test::SetupSheet m_sheet;
    CAnimationsDialog* m_page = nullptr;
};

TEST_F(AnimationsPage, NoCategoriesAndNewOnes)
{
    // A file where a folder would go makes that folder fail.
    fs::create_directories(AnimationsFolder());
    std::ofstream(AnimationsFolder() / "Blocked") << "x";
    CAnimationsDialog* page = Page();
    EXPECT_TRUE(Names(page->GetCategoryList()).empty());
    EXPECT_TRUE(Names(page->GetAnimationList()).empty());
    EXPECT_EQ(page->GetPreview()->GetShownAnimationSet(), nullptr);
    for (int id : {CAnimationsDialog::kEditId, CAnimationsDialog::kRemoveId, CAnimationsDialog::kMoveId})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(CAnimationsDialog::kNewCategoryId));

    struct Case {
        std::string typed;
        std::string message; // empty: none
        Files folders;
        std::string current;
        bool closes;
    };
    const Case cases[] = {
        {"", LoadAppString(3044), {"Blocked"}, "", false},
        {"Blocked", LoadAppString(3045), {"Blocked"}, "", false},
        {"Walk/Run", "", {"Blocked", "Walk Run"}, "Walk Run", true},
        {"Jumps", "", {"Blocked", "Jumps", "Walk Run"}, "Jumps", true},
        // An existing name selects that category and makes nothing.
        {"Walk:Run", "", {"Blocked", "Jumps", "Walk Run"}, "Walk Run", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_messages.texts.clear();
        NewCategory(*page, c.typed);
        EXPECT_EQ(m_messages.texts, c.message.empty() ? Files{} : Files{c.message});
        EXPECT_EQ(FilesOf(""), c.folders);
        EXPECT_EQ(page->GetCurrentCategory() ? page->GetCurrentCategory()->GetName() : "", c.current);
        EXPECT_EQ(Closes(), c.closes);
    }
    EXPECT_EQ(Names(page->GetCategoryList()), (Files{"Jumps", "Walk Run"}));
    EXPECT_EQ(page->GetCategoryList()->GetSelection(), 1);
}

TEST_F(AnimationsPage, EditRemoveAndMoveWriteTheFolderAtOnce)
{
    WriteSet("Moves", "Hop");
    WriteSet("Moves", "Spin");
    WriteSet("Moves", "Walk");
    fs::create_directories(AnimationsFolder() / "Dances");
    LoadLibrary();
    CAnimationsDialog* page = Page();
    EXPECT_EQ(Names(page->GetCategoryList()), (Files{"Dances", "Moves"}));
    Select(page->GetCategoryList(), 1);
    EXPECT_EQ(Names(page->GetAnimationList()), (Files{"Hop", "Spin", "Walk"}));
    EXPECT_EQ(page->GetCurrentAnimationIndex(), 0);
    EXPECT_TRUE(page->GetPreview()->IsPlaying());
    EXPECT_EQ(page->GetPreview()->GetShownAnimationSet()->GetName(), "Hop");
    EXPECT_TRUE(Enabled(CAnimationsDialog::kEditId));

    // Edit with a rename: the new file written, the old one gone, the list re-sorted.
    Edit(*page, "Twirl");
    EXPECT_EQ(FilesOf("Moves"), (Files{"Spin.kva", "Twirl.kva", "Walk.kva"}));
    EXPECT_EQ(Names(page->GetAnimationList()), (Files{"Spin", "Twirl", "Walk"}));
    EXPECT_EQ(page->GetCurrentAnimationIndex(), 1);
    CAnimationSet* twirl = page->GetCurrentSet();
    EXPECT_EQ(StoredHex(AnimationsFolder() / "Moves" / "Twirl.kva"), ObjectHex(*twirl));
    EXPECT_TRUE(Closes());

    // A failed write (a folder where the new file goes) names the file and the cause, and
    // shows the dialog again with the edit; a cancel there takes the edit back.
    fs::create_directory(AnimationsFolder() / "Moves" / "Zap.kva");
    const std::string twirlBytes = StoredHex(AnimationsFolder() / "Moves" / "Twirl.kva");
    std::string shownAgain;
    Edit(*page, "Zap", CancelShowing(&shownAgain));
    EXPECT_EQ(shownAgain, "Zap");
    EXPECT_EQ(m_messages.texts, Files{"Error: Adding Animation.\n\nKorvane could not write the file\n" +
                                      (AnimationsFolder() / "Moves" / "Zap.kva").string() +
                                      "\n\nA folder of that name is already there."});
    EXPECT_EQ(twirl->GetName(), "Twirl");
    EXPECT_EQ(Names(page->GetAnimationList()), (Files{"Spin", "Twirl", "Walk"}));
    EXPECT_EQ(StoredHex(AnimationsFolder() / "Moves" / "Twirl.kva"), twirlBytes);
    fs::remove(AnimationsFolder() / "Moves" / "Zap.kva");

    // Move to the category it is in: nothing; to Dances: the file goes with it.
    m_messages.texts.clear();
    Move(*page, 1);
    EXPECT_EQ(FilesOf("Moves"), (Files{"Spin.kva", "Twirl.kva", "Walk.kva"}));
    Move(*page, 0);
    EXPECT_EQ(FilesOf("Moves"), (Files{"Spin.kva", "Walk.kva"}));
    EXPECT_EQ(FilesOf("Dances"), (Files{"Twirl.kva"}));
    EXPECT_EQ(StoredHex(AnimationsFolder() / "Dances" / "Twirl.kva"), ObjectHex(*twirl));
    EXPECT_EQ(page->GetCurrentCategoryIndex(), 0);
    EXPECT_EQ(page->GetCategoryList()->GetSelection(), 0);
    EXPECT_EQ(Names(page->GetAnimationList()), (Files{"Twirl"}));

    // Remove after the question: No keeps it; Yes deletes it, and the same index then
    // holds the next set, or the last one.
    Select(page->GetCategoryList(), 1);
    Select(page->GetAnimationList(), 0);
    m_messages.answer = wxNO;
    page->OnRemove();
    EXPECT_EQ(FilesOf("Moves"), (Files{"Spin.kva", "Walk.kva"}));
    m_messages.answer = wxYES;
    page->OnRemove();
    EXPECT_EQ(m_messages.texts, (Files{LoadAppString(3043), LoadAppString(3043)}));
    EXPECT_EQ(FilesOf("Moves"), (Files{"Walk.kva"}));
    EXPECT_EQ(page->GetCurrentSet()->GetName(), "Walk");
    page->OnRemove();
    EXPECT_TRUE(FilesOf("Moves").empty());
    EXPECT_TRUE(Names(page->GetAnimationList()).empty());
    EXPECT_EQ(page->GetPreview()->GetShownAnimationSet(), nullptr);
    EXPECT_FALSE(Enabled(CAnimationsDialog::kRemoveId));
}

TEST_F(AnimationsPage, ARenameOntoAnotherSetsFileIsRefused)
{
    WriteSet("Moves", "Walk Run");
    WriteSet("Moves", "Hop");
    LoadLibrary();
    const std::string walkRun = StoredHex(AnimationsFolder() / "Moves" / "Walk Run.kva");
    CAnimationsDialog* page = Page();
    Select(page->GetCategoryList(), 0);
    Select(page->GetAnimationList(), 0);
    ASSERT_EQ(page->GetCurrentSet()->GetName(), "Hop");
    // The dialog comes back with the refused name, the files untouched; another name
    // then saves the edit.
    std::string shownAgain;
    Files filesMeanwhile;
    Edit(*page, "Walk/Run", [&](CEditAnimationDlg& dialog) {
        shownAgain = NameField(dialog)->GetValue().utf8_string();
        filesMeanwhile = FilesOf("Moves");
        NameField(dialog)->SetValue("Walk Fast");
        dialog.OnOK();
    });
    EXPECT_EQ(m_messages.texts, Files{LoadAppString(3040)});
    EXPECT_EQ(shownAgain, "Walk/Run");
    EXPECT_EQ(filesMeanwhile, (Files{"Hop.kva", "Walk Run.kva"}));
    EXPECT_EQ(FilesOf("Moves"), (Files{"Walk Fast.kva", "Walk Run.kva"}));
    EXPECT_EQ(StoredHex(AnimationsFolder() / "Moves" / "Walk Run.kva"), walkRun);
    EXPECT_EQ(Names(page->GetAnimationList()), (Files{"Walk Fast", "Walk Run"}));
}

TEST_F(AnimationsPage, AReadOnlySetCannotBeChanged)
{
    const fs::path file = WriteSet("Moves", "Locked");
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    LoadLibrary();
    CAnimationsDialog* page = Page();
    ASSERT_EQ(page->GetCurrentSet()->GetName(), "Locked");
    EXPECT_TRUE(page->GetPreview()->IsPlaying());
    for (int id : {CAnimationsDialog::kEditId, CAnimationsDialog::kRemoveId, CAnimationsDialog::kMoveId})
        EXPECT_FALSE(Enabled(id)) << id;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// A library whose folders the user may not write in: a rename, a move and a new category
// say that the library folder is read-only, naming the file or folder; the rename comes
// back in the dialog, and after a cancel the set keeps its name, file and place.
TEST_F(AnimationsPage, AReadOnlyLibraryIsNamedAndKeepsEverySetAsItWas)
{
    WriteSet("Moves", "Hop");
    WriteSet("Spins", "Twirl");
    LoadLibrary();
    const std::string hop = StoredHex(AnimationsFolder() / "Moves" / "Hop.kva");
    CAnimationsDialog* page = Page();
    Select(page->GetCategoryList(), 0);
    Select(page->GetAnimationList(), 0);
    ASSERT_EQ(page->GetCurrentSet()->GetName(), "Hop");
    const auto readOnly = [](const fs::path& folder) {
        return "The library folder\n" + folder.string() + "\nis read-only: you do not have permission to write in it.";
    };
    const fs::path moves = AnimationsFolder() / "Moves";
    const fs::path spins = AnimationsFolder() / "Spins";
    const fs::perms open = fs::status(moves).permissions();
    for (const fs::path& folder : {AnimationsFolder(), moves, spins})
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    {
        const test::PermissionsBind bind;
        std::string shownAgain;
        Edit(*page, "Skip", CancelShowing(&shownAgain));
        EXPECT_EQ(shownAgain, "Skip");
        Move(*page, 1);
        NewCategory(*page, "Jumps");
    }
    for (const fs::path& folder : {AnimationsFolder(), moves, spins})
        fs::permissions(folder, open);
    EXPECT_EQ(m_messages.texts,
              (Files{"Error: Adding Animation.\n\nKorvane could not write the file\n" + (moves / "Skip.kva").string() +
                         "\n\n" + readOnly(moves),
                     "Error: Adding Animation.\n\nKorvane could not write the file\n" + (spins / "Hop.kva").string() +
                         "\n\n" + readOnly(spins),
                     "Error: Category Folder Creation Failed\n\nKorvane could not make the folder\n" +
                         (AnimationsFolder() / "Jumps").string() + "\nfor the new category.\n\n" +
                         readOnly(AnimationsFolder())}));
    EXPECT_EQ(Names(page->GetCategoryList()), (Files{"Moves", "Spins"}));
    EXPECT_EQ(page->GetCurrentCategory()->GetName(), "Moves");
    EXPECT_EQ(Names(page->GetAnimationList()), Files{"Hop"});
    EXPECT_EQ(page->GetCurrentSet()->GetName(), "Hop");
    EXPECT_EQ(FilesOf("Moves"), Files{"Hop.kva"});
    EXPECT_EQ(FilesOf("Spins"), Files{"Twirl.kva"});
    EXPECT_EQ(StoredHex(moves / "Hop.kva"), hop);
    EXPECT_EQ(FilesOf(""), (Files{"Moves", "Spins"}));
}

} // namespace
} // namespace animlib_test
