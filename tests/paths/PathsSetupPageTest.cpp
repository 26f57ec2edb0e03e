// The "Paths" page of the Setup sheet: file names of the library's paths, the buttons'
// states, and adding, copying, editing and removing paths through the Path Editor, with
// the Paths folder's files looked at after each.
#include "paths/CBezierPathEditorDialog.h"
#include "paths/CPathPreviewWnd.h"
#include "paths/CPathsDialog.h"
#include "paths/CBezierPathEditorFrame.h"
#include "paths/CBezierPathEditorView.h"
#include "paths/CPointPropertiesDialog.h"
#include "paths/PathEditorIds.h"
#include "paths/PathPoints.h"
#include "paths/PathsFixture.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"
#include "support/PermissionsBind.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/SetupSheet.h"
#include "support/TestPaths.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using paths_test::PathOf;
using paths_test::Settle;

// Runs every Path Editor modally as a user would and, once its loop runs, hands it to
// `drive`, which must end it; an editor it leaves open fails the test and is cancelled.
class EditorDriver : public wxModalDialogHook {
public:
    // Registering in the constructor ties the hook to the object's scope, so a driver must exist
    // before the button that opens the editor is pressed. Two drivers alive together would both
    // act on the same editor, which is why tests that need two of them put the first in a block of
    // its own.
    explicit EditorDriver(std::function<void(CBezierPathEditorDialog*)> drive) : m_drive(std::move(drive))
    {
        Register();
    }
    ~EditorDriver() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        // Enter runs before the dialog's modal loop starts, when there is no loop to end yet.
        // CallAfter puts the work off until that loop handles events. Dialogs of other types pass
        // through untouched.
        if (auto* editor = dynamic_cast<CBezierPathEditorDialog*>(dialog))
            editor->CallAfter([this, editor] {
                m_drive(editor);
                // An editor left open would keep its modal loop running, and the press that opened
                // it would not return, so the test would hang instead of failing.
                if (editor->IsModal()) {
                    ADD_FAILURE() << "the Path Editor is still open";
                    editor->EndModal(wxID_CANCEL);
                }
            });
        // wxID_NONE lets ShowModal go on as usual; another value would be taken as the dialog's
        // result without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(CBezierPathEditorDialog*)> m_drive;
};

// Types the name and the display name (which the list shows) of the path.
void TypeName(CBezierPathEditorDialog* editor, const std::string& typed)
{
    // Both fields get the same text, so the tests can expect the typed name in the list as well as
    // in the file name.
    for (int id : {CBezierPathEditorDialog::IDC_NAME, CBezierPathEditorDialog::IDC_DISPLAY_NAME})
        wxDynamicCast(editor->FindWindow(id), wxTextCtrl)->SetValue(wxString::FromUTF8(typed));
}

std::string TypedName(CBezierPathEditorDialog* editor)
{
    return wxDynamicCast(editor->FindWindow(CBezierPathEditorDialog::IDC_NAME), wxTextCtrl)->GetValue().utf8_string();
}

// A click on the editor's OK button.
void PressOk(CBezierPathEditorDialog* editor)
{
    // The event is handled before ProcessEvent returns, so right after this call a test can ask
    // IsModal whether the OK was accepted.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(editor->GetOkButton());
    editor->GetOkButton()->GetEventHandler()->ProcessEvent(click);
}

// Lets the test see each Path Editor's proposed name and choose: a name to type and OK,
// or an empty string for Cancel.
class EditorAnswers : public EditorDriver {
public:
    // The lambda uses a member that is constructed after the base class. That works because the
    // base merely stores the lambda here and calls it later, when an editor opens.
    explicit EditorAnswers(std::function<std::string(const std::string& proposed)> answer)
        : EditorDriver([this, answer = std::move(answer)](CBezierPathEditorDialog* editor) {
              proposed.push_back(TypedName(editor));
              const std::string typed = answer(proposed.back());
              if (typed.empty()) {
                  editor->EndModal(wxID_CANCEL);
                  return;
              }
              TypeName(editor, typed);
              editor->OnOK();
          })
    {
    }
    // Gets one entry for each editor opened, so its size also tells how often an editor came up.
    std::vector<std::string> proposed;
};

// Points the global Paths folder at a temporary folder for each test and leaves the global library
// empty afterwards. A test installs its paths first, then builds the page, then presses buttons
// with a driver in place, and compares the files, the list and the library.
class PathsSetupPageTest : public paths_test::WindowTest {
protected:
    void SetUp() override
    {
        paths_test::WindowTest::SetUp();
        m_oldFolder = g_pathsFolder;
        g_pathsFolder = m_folder.Path().string();
    }
    void TearDown() override
    {
        // The windows go first: the page's preview points at a path of the library, and the loop
        // below deletes those paths.
        paths_test::WindowTest::TearDown();
        // RemoveHead takes the path off the list without deleting it, so it is deleted here.
        while (!g_pathLibrary.IsEmpty())
            delete g_pathLibrary.RemoveHead();
        g_pathsFolder = m_oldFolder;
    }
    // A path of the library written to the folder, in alphabetical place.
    void Install(const std::string& name, const std::string& displayName = {})
    {
        // Three points matter to the failed write test, which deletes the middle one in the editor
        // and then tells the edited copy (two points) from the library's path (three).
        auto path = PathOf({{0.0, 0.0}, {1.0, -0.5}, {2.0, 0.0}});
        path->SetName(name);
        path->SetDisplayName(displayName);
        const std::string file = g_pathsFolder + "/" + CPathsDialog::PathFileName(name);
        ASSERT_TRUE(path->SaveAs(file.c_str()));
        // The library holds the path from here on and TearDown deletes it. Nothing here tells a
        // page that is already open, so paths are installed before Page() is called.
        ASSERT_TRUE(g_pathLibrary.InsertAlphabetically(path.release()));
    }
    CPathsDialog* Page()
    {
        auto* page = new CPathsDialog(m_panel);
        ShowFrame();
        return page;
    }
    void Press(CPathsDialog* page, int id)
    {
        // For a button that opens the Path Editor, ProcessEvent returns once the editor has
        // closed. What a driver does therefore happens inside this call, and the checks after
        // Press see the final state.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(page->FindWindow(id));
        page->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        Settle();
    }
    std::vector<std::string> Files() const { return test::FolderFiles(m_folder.Path()); }
    std::vector<std::string> Listed(CPathsDialog* page) const
    {
        std::vector<std::string> names;
        for (unsigned i = 0; i < page->GetList()->GetCount(); ++i)
            names.push_back(page->GetList()->GetString(i).utf8_string());
        return names;
    }
    static bool Enabled(CPathsDialog* page, int id) { return page->FindWindow(id)->IsEnabled(); }

    test::TempDir m_folder;
    std::string m_oldFolder;
    // Every message box is answered Yes and recorded.
    test::MessageRecorder m_messages{wxYES};
};

TEST(PathsSetupPageNames, FileNamesReplaceTheCharactersAFileNameCannotKeep)
{
    // Each replaced character becomes one underscore: in the fourth name ";[" turns into two of
    // them and "]{" into two more. Spaces, hyphens, commas and exclamation marks stay. Different
    // names can thus share a file name, as "Loop (fast)" and "Loop [fast]" do, which the failed
    // write test relies on.
    const std::pair<const char*, const char*> cases[] = {
        {"Swirl", "Swirl.kvp"},
        {"Loop (fast)", "Loop _fast_.kvp"},
        {"a/b\\c", "a_b_c.kvp"},
        {"x.y:z;[q]{r}", "x_y_z__q__r_.kvp"},
        {"Zig-zag, slow!", "Zig-zag, slow!.kvp"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(CPathsDialog::PathFileName(name), file) << name;
}

TEST_F(PathsSetupPageTest, TheListShowsEachPathsDisplayNameAsTheAnimationPagesDo)
{
    // The first path is listed under a display name that differs from its name; the second has
    // none and is listed under its name.
    Install("Loop _fast_", "Fast Loop");
    Install("Swirl");
    CPathsDialog* page = Page();
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"Fast Loop", "Swirl"}));
}

TEST_F(PathsSetupPageTest, AnEmptyLibraryOffersOnlyAdd)
{
    CPathsDialog* page = Page();
    EXPECT_EQ(page->GetList()->GetCount(), 0u);
    EXPECT_EQ(page->GetCurrentIndex(), -1);
    EXPECT_EQ(page->GetPreview()->GetPath(), nullptr);
    EXPECT_TRUE(Enabled(page, CPathsDialog::kAddId));
    for (int id : {CPathsDialog::kEditId, CPathsDialog::kRemoveId, CPathsDialog::kCopyId})
        EXPECT_FALSE(Enabled(page, id)) << id;
}

TEST_F(PathsSetupPageTest, AddWritesThePathUnderItsFileNameAndListsItInOrder)
{
    Install("Swirl");
    CPathsDialog* page = Page();
    // A new page starts with the first path selected, so tests can press Edit, Copy or Remove
    // without selecting anything first.
    EXPECT_EQ(page->GetPreview()->GetPath(), g_pathLibrary.GetHead());
    {
        // The block ends this driver before the cancelling one below is made; otherwise both would
        // answer the second editor.
        EditorAnswers editor([](const std::string& proposed) {
            EXPECT_EQ(proposed, "");
            return "Loop (fast)";
        });
        Press(page, CPathsDialog::kAddId);
        ASSERT_EQ(editor.proposed.size(), 1u);
    }
    EXPECT_TRUE(m_messages.texts.empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"Loop _fast_.kvp", "Swirl.kvp"}));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"Loop (fast)", "Swirl"}));
    // "Loop (fast)" sorts before "Swirl", so the new path takes index 0, and the selection moves
    // to it.
    EXPECT_EQ(page->GetCurrentIndex(), 0);
    // The file reads back under the name with its parentheses.
    std::unique_ptr<CNamedObject> back(CNamedObject::Load((m_folder / "Loop _fast_.kvp").c_str()));
    ASSERT_NE(back, nullptr);
    // The file name holds underscores, so the parentheses can come from nowhere but the name
    // stored inside the file.
    EXPECT_EQ(back->GetName(), "Loop (fast)");
    EXPECT_EQ(page->GetPreview()->GetPath()->GetName(), "Loop (fast)");

    // Cancel adds nothing.
    EditorAnswers cancel([](const std::string&) { return ""; });
    // An empty answer makes the driver end the editor with Cancel. The folder and the library both
    // keep the two paths from before.
    Press(page, CPathsDialog::kAddId);
    EXPECT_EQ(Files().size(), 2u);
    EXPECT_EQ(g_pathLibrary.GetCount(), 2);
}

TEST_F(PathsSetupPageTest, CopyProposesCopyOfTheNameAndKeepsTheOriginal)
{
    Install("Swirl");
    // The bytes are kept to show that copying leaves the original's file exactly as it was, not
    // merely present.
    const std::string original = test::FileBytes(m_folder / "Swirl.kvp");
    CPathsDialog* page = Page();
    // Returning the proposed name accepts it as it stands, so the copy is stored under the page's
    // own suggestion.
    EditorAnswers editor([](const std::string& proposed) { return proposed; });
    Press(page, CPathsDialog::kCopyId);
    ASSERT_EQ(editor.proposed, (std::vector<std::string>{"Copy Of Swirl"}));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"Copy Of Swirl", "Swirl"}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"Copy Of Swirl.kvp", "Swirl.kvp"}));
    EXPECT_EQ(test::FileBytes(m_folder / "Swirl.kvp"), original);
}

TEST_F(PathsSetupPageTest, EditWithARenameMovesTheFileAndTheListEntry)
{
    Install("Arc");
    Install("Swirl");
    CPathsDialog* page = Page();
    page->GetList()->SetSelection(0);
    // SetSelection sends no event, so the page would not learn of the choice; the event a user's
    // click would cause is sent by hand.
    wxCommandEvent select(wxEVT_LISTBOX, CPathsDialog::kListId);
    page->GetList()->GetEventHandler()->ProcessEvent(select);
    EditorAnswers editor([](const std::string& proposed) {
        EXPECT_EQ(proposed, "Arc");
        return "Zigzag";
    });
    Press(page, CPathsDialog::kEditId);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Swirl.kvp", "Zigzag.kvp"}));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"Swirl", "Zigzag"}));
    // "Zigzag" sorts after "Swirl", so the entry moves from index 0 to 1 and the selection follows
    // the path, not the position.
    EXPECT_EQ(page->GetCurrentIndex(), 1);
}

// A path that cannot be written leaves the user in the Path Editor with the edit, the
// message over it, and every file and the list as they were; OK once the cause is gone
// keeps the edit.
TEST_F(PathsSetupPageTest, AFailedWriteKeepsTheEditorOpenWithTheEditAndEveryFile)
{
    Install("Loop (fast)");
    Install("Swirl");
    const std::string loop = test::FileBytes(m_folder / "Loop _fast_.kvp");
    const std::string swirl = test::FileBytes(m_folder / "Swirl.kvp");
    CPathsDialog* page = Page();
    const std::string failed = "Korvane failed to add the requested Path.";
    const std::vector<std::string> files{"Loop _fast_.kvp", "Swirl.kvp"};

    // A new name whose file is another path's: that file is not replaced, and another
    // name then adds the path.
    {
        EditorDriver editor([&](CBezierPathEditorDialog* dialog) {
            // This name is new to the library, but its file name is "Loop _fast_.kvp", the file of
            // "Loop (fast)". The clash is between files, not between names.
            TypeName(dialog, "Loop [fast]");
            PressOk(dialog);
            // Failing here means that the editor has already closed. The assertion returns from
            // the lambda alone, which keeps the steps below from using a closed editor.
            ASSERT_TRUE(dialog->IsModal());
            EXPECT_EQ(m_messages.texts.size(), 1u);
            EXPECT_EQ(Files(), files);
            EXPECT_EQ(TypedName(dialog), "Loop [fast]");
            TypeName(dialog, "Loop [slow]");
            PressOk(dialog);
        });
        Press(page, CPathsDialog::kAddId);
    }
    ASSERT_EQ(m_messages.texts.size(), 1u);
    // The comparison covers the opening sentence of the message and leaves the reason that follows
    // it open.
    EXPECT_EQ(m_messages.texts[0].substr(0, failed.size()), failed);
    EXPECT_EQ(test::FileBytes(m_folder / "Loop _fast_.kvp"), loop);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Loop _fast_.kvp", "Loop _slow_.kvp", "Swirl.kvp"}));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"Loop (fast)", "Loop [slow]", "Swirl"}));

    // An edit of the shape and the name whose write fails (the Paths folder has gone):
    // the editor stays open with both, the path and its file as they were; with the
    // folder back, OK writes the edit.
    g_pathsFolder = (m_folder / "gone").string();
    // No step here creates the folder "gone", so the write has nowhere to go, while the real files
    // stay where they are in m_folder. Index 2 is "Swirl", after the two loops.
    test::SelectListItem(page->GetList(), 2);
    {
        EditorDriver editor([&](CBezierPathEditorDialog* dialog) {
            CBezierPathEditorView* view = dialog->GetFrame()->GetView();
            // The view edits a copy, not the library's path. The checks below depend on this:
            // after the failed OK the copy has two points and the library's path still has three.
            CBezierPath* copy = view->GetPath();
            // The delete command acts on the selected points, so the selection is cleared first to
            // make sure that the middle point alone goes.
            copy->ClearAllSelectedPoints();
            LivePoints(copy)[1]->SetSelected();
            view->RunCommand(ID_PATH_DELETE);
            TypeName(dialog, "Twirl");
            PressOk(dialog);
            ASSERT_TRUE(dialog->IsModal());
            EXPECT_EQ(m_messages.texts.size(), 2u);
            EXPECT_EQ(TypedName(dialog), "Twirl");
            EXPECT_EQ(LivePoints(view->GetPath()).size(), 2u);
            EXPECT_EQ(test::FileBytes(m_folder / "Swirl.kvp"), swirl);
            EXPECT_EQ(Listed(page), (std::vector<std::string>{"Loop (fast)", "Loop [slow]", "Swirl"}));
            EXPECT_EQ(g_pathLibrary.GetTail()->GetName(), "Swirl");
            EXPECT_EQ(LivePoints(static_cast<CBezierPath*>(g_pathLibrary.GetTail())).size(), 3u);
            // The folder comes back while the editor is still open, and OK is pressed again
            // without retyping. What gets written is therefore the edit that survived the failure.
            g_pathsFolder = m_folder.Path().string();
            PressOk(dialog);
        });
        Press(page, CPathsDialog::kEditId);
    }
    ASSERT_EQ(m_messages.texts.size(), 2u);
    EXPECT_EQ(m_messages.texts[1].substr(0, failed.size()), failed);
    // "Swirl.kvp" disappears with the OK that succeeds; after the failed one it was still there
    // with its old bytes.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Loop _fast_.kvp", "Loop _slow_.kvp", "Twirl.kvp"}));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"Loop (fast)", "Loop [slow]", "Twirl"}));
    std::unique_ptr<CNamedObject> back(CNamedObject::Load((m_folder / "Twirl.kvp").c_str()));
    auto* twirl = dynamic_cast<CBezierPath*>(back.get());
    ASSERT_NE(twirl, nullptr);
    EXPECT_EQ(twirl->GetName(), "Twirl");
    // Two points in the file show that the edit of the shape was saved along with the new name.
    EXPECT_EQ(LivePoints(twirl).size(), 2u);
}

// A Paths folder the user may not write in: Add and a rename name the file and say that
// the folder is read-only over the editor, which stays open with the edit; a cancel then
// leaves every path with its file and its place, and OK once the folder is writable
// again keeps the edit.
TEST_F(PathsSetupPageTest, AReadOnlyPathsFolderIsNamedAndTheEditorKeepsTheEdit)
{
    Install("Swirl");
    const std::string swirl = test::FileBytes(m_folder / "Swirl.kvp");
    CPathsDialog* page = Page();
    const fs::path folder = m_folder.Path();
    // The permissions are remembered before the write bits are taken away, so that the folder can
    // be given back exactly what it had.
    const fs::perms open = fs::status(folder).permissions();
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Builds the whole message, so the file, the folder and the reason are all compared. For
    // "Wave.kvp" it names that file's full path first and then the folder.
    const auto refused = [&](const std::string& file) {
        return "Korvane failed to add the requested Path.\n\nKorvane could not write the file\n" +
               (folder / file).string() + "\n\nThe library folder\n" + folder.string() +
               "\nis read-only: you do not have permission to write in it.";
    };
    {
        const test::PermissionsBind bind;
        {
            EditorDriver editor([&](CBezierPathEditorDialog* dialog) {
                TypeName(dialog, "Wave");
                PressOk(dialog);
                ASSERT_TRUE(dialog->IsModal());
                EXPECT_EQ(TypedName(dialog), "Wave");
                // Cancelling after the refusal drops the new path: the checks below find one file
                // and one list entry, both "Swirl".
                dialog->EndModal(wxID_CANCEL);
            });
            Press(page, CPathsDialog::kAddId);
        }
        EXPECT_EQ(m_messages.texts, std::vector<std::string>{refused("Wave.kvp")});
        EXPECT_EQ(Files(), std::vector<std::string>{"Swirl.kvp"});
        EXPECT_EQ(Listed(page), std::vector<std::string>{"Swirl"});

        EditorDriver editor([&](CBezierPathEditorDialog* dialog) {
            TypeName(dialog, "Twirl");
            PressOk(dialog);
            ASSERT_TRUE(dialog->IsModal());
            EXPECT_EQ(m_messages.texts.size(), 2u);
            EXPECT_EQ(TypedName(dialog), "Twirl");
            EXPECT_EQ(Files(), std::vector<std::string>{"Swirl.kvp"});
            EXPECT_EQ(test::FileBytes(m_folder / "Swirl.kvp"), swirl);
            EXPECT_EQ(Listed(page), std::vector<std::string>{"Swirl"});
            EXPECT_EQ(g_pathLibrary.GetHead()->GetName(), "Swirl");
            // Write permission returns while the editor is open, so the second OK saves the same
            // edit that was just refused.
            fs::permissions(folder, open);
            PressOk(dialog);
        });
        Press(page, CPathsDialog::kEditId);
    }
    // This repeats the step inside the lambda, which is not reached if an assertion there returns
    // early. The folder must not stay read-only after the test.
    fs::permissions(folder, open);
    // There are exactly two messages, one for each refused OK; the OK that succeeded added none.
    EXPECT_EQ(m_messages.texts, (std::vector<std::string>{refused("Wave.kvp"), refused("Twirl.kvp")}));
    EXPECT_EQ(Files(), std::vector<std::string>{"Twirl.kvp"});
    EXPECT_EQ(Listed(page), std::vector<std::string>{"Twirl"});
    EXPECT_EQ(g_pathLibrary.GetHead()->GetName(), "Twirl");
}

TEST_F(PathsSetupPageTest, RemoveAsksFirstThenDeletesTheFile)
{
    Install("Arc");
    Install("Swirl");
    CPathsDialog* page = Page();
    // The recorder answers Yes unless told otherwise. With No, the question is asked and recorded
    // but both files stay.
    m_messages.answer = wxNO;
    Press(page, CPathsDialog::kRemoveId);
    ASSERT_EQ(m_messages.texts.size(), 1u);
    // The 41 characters compared end in the middle of a word; the rest of the message is left
    // open.
    EXPECT_EQ(m_messages.texts[0].substr(0, 41), "Removing a path cannot be undone or cance");
    EXPECT_EQ(Files().size(), 2u);

    m_messages.answer = wxYES;
    Press(page, CPathsDialog::kRemoveId);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Swirl.kvp"}));
    EXPECT_EQ(Listed(page), (std::vector<std::string>{"Swirl"}));
    // With "Arc" gone the selection passes to "Swirl", so the next Remove works without selecting
    // again.
    EXPECT_EQ(page->GetPreview()->GetPath(), g_pathLibrary.GetHead());

    // The last one gone: the empty state.
    Press(page, CPathsDialog::kRemoveId);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(page->GetCurrentIndex(), -1);
    EXPECT_FALSE(Enabled(page, CPathsDialog::kRemoveId));
    EXPECT_TRUE(Enabled(page, CPathsDialog::kAddId));
}

TEST_F(PathsSetupPageTest, AReadOnlyPathFileCannotBeEditedOrRemoved)
{
    Install("Swirl");
    ::chmod((m_folder / "Swirl.kvp").c_str(), 0444);
    // The page is built after the file has lost its write permission, so the button states it
    // starts with already reflect this. Copy and Add stay enabled, as they write a file of their
    // own into a folder that is still writable.
    CPathsDialog* page = Page();
    EXPECT_FALSE(Enabled(page, CPathsDialog::kEditId));
    EXPECT_FALSE(Enabled(page, CPathsDialog::kRemoveId));
    EXPECT_TRUE(Enabled(page, CPathsDialog::kCopyId));
    EXPECT_TRUE(Enabled(page, CPathsDialog::kAddId));
}

// Point Properties opened over the Path Editor, itself modal over the modal Setup sheet,
// takes clicks and typing; its Close gives the input back to the editor, and closing the
// editor takes it along.
SERIAL_TEST_F(PathsSetupPageTest, PointPropertiesOverTheModalEditorTakesClicksAndTypingWithRealInput)
{
    // The sheet's parent is the frame, not the panel whose children TearDown destroys, so the test
    // destroys it itself at the end.
    auto* sheet = new wxDialog(m_frame, wxID_ANY, "Setup");
    auto* page = new CPathsDialog(sheet);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(page, 1, wxEXPAND);
    sheet->SetSizerAndFit(all);

    wxUIActionSimulator input;
    // Clicks at half the height and at most 12 pixels from the left edge: a control 100 wide is
    // clicked at 12, one 16 wide at 8. The pauses give the simulated input time to arrive through
    // the event loop.
    const auto clickOn = [&](wxWindow* window) {
        const wxRect area = window->GetScreenRect();
        input.MouseMove(area.GetTopLeft() + wxPoint(std::min(area.width / 2, 12), area.height / 2));
        test::Settle(std::chrono::milliseconds(80));
        input.MouseClick();
        test::Settle(std::chrono::milliseconds(80));
    };
    // Ctrl+A selects what the field holds, so the typed text replaces it instead of being added to
    // it.
    const auto typeInto = [&](wxWindow* edit, const char* text) {
        clickOn(edit);
        input.Char('a', wxMOD_CONTROL);
        input.Text(text);
        test::Settle(std::chrono::milliseconds(80));
    };

    // Searches the top-level windows instead of asking the view, because it is also called after
    // the editor has closed, when the view can no longer be relied on.
    const auto propertiesShown = [] {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<CPointPropertiesDialog*>(window) && window->IsShown())
                return true;
        return false;
    };
    EditorDriver driver([&](CBezierPathEditorDialog* editor) {
        CBezierPathEditorView* view = editor->GetFrame()->GetView();
        // A lone curve point, added with the tool.
        view->RunCommand(ID_PATH_ADD_CURVE);
        // The press and release go straight to the view at (60, 60). Real input is kept for the
        // dialogs, whose handling of it is what the test is about.
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent click(type);
            click.m_x = click.m_y = 60;
            view->GetEventHandler()->ProcessEvent(click);
        }
        // The point belongs to the path being edited, so this pointer is used while the editor is
        // open; the library's point is looked up anew at the end.
        CBezierControlPoint* point = LivePoints(view->GetPath()).front();
        view->RunCommand(ID_PATH_POINT_PROPERTIES);
        CPointPropertiesDialog* properties = view->GetPointProperties();
        if (properties && test::PumpUntil([&] { return properties->IsShownOnScreen(); })) {
            test::Settle(std::chrono::milliseconds(200));
            typeInto(properties->FindWindow(CPointPropertiesDialog::IDC_X), "0.25");
            clickOn(properties->FindWindow(CPointPropertiesDialog::IDC_CORNER));
            // While being edited, a point is held in the view's units: with a unit of 300, a typed
            // 0.25 becomes 75. Real input arrives later than the call that sends it, so the check
            // waits for the values.
            EXPECT_TRUE(test::PumpUntil([&] {
                return point->GetPointType() == CBezierControlPoint::corner &&
                       point->GetPoint().x == 0.25 * view->GetUnit();
            })) << "the typed X and the clicked type reach the point: type " << point->GetPointType() << ", x "
                << point->GetPoint().x / view->GetUnit();
            test::CaptureWindow(*properties, "point_properties_over_modal_editor.png");
            clickOn(properties->FindWindow(wxID_CANCEL));
            EXPECT_TRUE(test::PumpUntil([&] { return view->GetPointProperties() == nullptr; }))
                << "Close closes Point Properties";
        } else {
            ADD_FAILURE() << "Point Properties is not shown";
        }
        // The editor takes the input again: a name typed into its fields and its OK.
        typeInto(editor->FindWindow(CBezierPathEditorDialog::IDC_NAME), "Moved");
        typeInto(editor->FindWindow(CBezierPathEditorDialog::IDC_DISPLAY_NAME), "Moved");
        // Point Properties opened again goes when the editor closes.
        view->RunCommand(ID_PATH_POINT_PROPERTIES);
        clickOn(editor->GetOkButton());
        EXPECT_TRUE(test::PumpUntil([&] { return !editor->IsModal(); })) << "OK ends the editor";
        // The failure is already reported above. Ending the editor here lets the sheet's loop
        // continue and keeps the driver from reporting the same thing twice.
        if (editor->IsModal())
            editor->EndModal(wxID_CANCEL);
        EXPECT_FALSE(propertiesShown()) << "Point Properties stays open after the editor closed";
    });
    // The click on Add opens the editor in a modal loop nested in the sheet's, where the driver
    // takes over. The wait is needed because the click is merely queued when clickOn sends it.
    test::RunModal(*sheet, [&] {
        clickOn(page->FindWindow(CPathsDialog::kAddId));
        EXPECT_TRUE(test::PumpUntil([&] { return !g_pathLibrary.IsEmpty(); })) << "the new path is listed";
        EXPECT_FALSE(propertiesShown());
        sheet->EndModal(wxID_OK);
    });
    sheet->Destroy();
    // Destroy puts off the deletion of the dialog; Settle gives it the chance to happen before the
    // library is examined.
    Settle();

    ASSERT_FALSE(g_pathLibrary.IsEmpty());
    auto* added = dynamic_cast<CBezierPath*>(g_pathLibrary.GetHead());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetName(), "Moved");
    const std::vector<CBezierControlPoint*> points = LivePoints(added);
    ASSERT_EQ(points.size(), 1u);
    // The library's path is in path units again, so the value is the 0.25 that was typed, not its
    // product with the view's unit.
    EXPECT_DOUBLE_EQ(points[0]->GetPoint().x, 0.25);
    EXPECT_EQ(points[0]->GetPointType(), CBezierControlPoint::corner);
}

} // namespace
