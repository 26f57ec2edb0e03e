// The Scenes dialog: adding, replacing, restoring and deleting named views with the
// messages answered by the test, the dialog without a camera, and the shared help handler.
#include "controls/ControlsFixture.h"

#include "bars/CScenesDlg.h"
#include "render/NamedView.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "dialogs/AppMessageBox.h"
#include "shell/CKorvaneApp.h"
#include "support/AppHelpHooks.h"
#include "support/SerialTest.h"
#include "support/WxSession.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

// The order matters: entry i is recorded as message 32902 + i, so "already in use" at index 2
// becomes 32904.
constexpr const char* kMessageStart[] = {"The current view must be named", "Only named views can be deleted",
                                         "The specified name is already in use", "The specified name is not a valid"};

// Gives each test a camera in a scene with the saved view "Front" and answers message boxes with
// `answer`, keeping the recognised ones in `asked`.
class ScenesDialogTest : public controls_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        if (!s_session)
            return;
        m_camera.AttachScene(&m_scene);
        m_camera.SetProjectionFieldOfViewAngle(30.0);
        m_camera.SaveCurrentView("Front");
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            for (int i = 0; i < 4; ++i) {
                // Only the beginning is compared, so the rest of a message may vary. A text that
                // matches none of the four is still answered but leaves no entry.
                if (text.rfind(kMessageStart[i], 0) == 0)
                    asked.push_back(32902 + i);
            }
            return answer;
        });
    }
    void TearDown() override
    {
        // The answerer holds `this`, so it is taken away before the fixture goes; a later message
        // box would otherwise call into a dead object.
        SetMessageBoxAnswerer({});
        DialogTest::TearDown();
    }
    std::vector<std::string> SavedNames()
    {
        std::vector<std::string> names;
        NamedViewList* views = m_camera.GetSavedViews();
        // GetNext returns the view at pos and moves pos on, to null after the last one. An empty
        // list gives an empty vector.
        for (POSITION pos = views->GetHeadPosition(); pos;)
            names.push_back(views->GetNext(pos)->GetName());
        return names;
    }

    // Declared before the camera that is attached to it, so it is destroyed after the camera.
    CSceneObject m_scene;
    CCameraObject m_camera;
    std::vector<int> asked;
    int answer = wxYES;
};

// Sends the click straight to the control, so the dialog has dealt with it when this returns. The
// id must belong to a control of the dialog.
void Press(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
}

TEST_F(ScenesDialogTest, AddRestoreAndDeleteNamedViews)
{
    struct Case {
        const char* what;
        std::string typed;
        int select;                 // list entry chosen first, or -1
        int button;
        int answer;                 // to a question
        std::vector<int> asked;     // the messages shown
        bool ends;                  // the dialog closes with OK
        std::vector<std::string> saved;
        std::string nameAfter;
    };
    // Two actions end the dialog with OK: adding an unused name and restoring an entry chosen in
    // the list. Answering Yes to a used name, or restoring a name that was only typed, leaves it
    // open.
    const Case cases[] = {
        {"add, no name", "", -1, CScenesDlg::kAddId, wxYES, {32902}, false, {"Front"}, ""},
        {"add a new name", "Top", -1, CScenesDlg::kAddId, wxYES, {}, true, {"Front", "Top"}, "Top"},
        {"add a used name, No", "Front", -1, CScenesDlg::kAddId, wxNO, {32904}, false, {"Front"}, "Front"},
        {"add a used name, Yes", "Front", -1, CScenesDlg::kAddId, wxYES, {32904}, false, {"Front"}, "Front"},
        {"restore a typed name", "Front", -1, CScenesDlg::kRestoreId, wxYES, {}, false, {"Front"}, "Front"},
        {"restore the chosen", "", 0, CScenesDlg::kRestoreId, wxYES, {}, true, {"Front"}, "Front"},
        {"delete, no name", "", -1, CScenesDlg::kDeleteId, wxYES, {32903}, false, {"Front"}, ""},
        {"delete an unknown", "Back", -1, CScenesDlg::kDeleteId, wxYES, {32905}, false, {"Front"}, "Back"},
        // The camera's name test is exact: another case is another name.
        {"delete in other case", "front", -1, CScenesDlg::kDeleteId, wxYES, {32905}, false, {"Front"}, "front"},
        {"delete a saved one", "Front", -1, CScenesDlg::kDeleteId, wxYES, {}, false, {}, "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The views outlive each dialog, and the second case leaves "Top" behind, so every case
        // starts again from "Front" alone.
        m_scene.DestroySavedViews();
        m_camera.SaveCurrentView("Front");
        asked.clear();
        answer = c.answer;
        CScenesDlg dialog(nullptr);
        // Set before the dialog runs, because the name list is filled from the camera's views: one
        // entry at the start.
        dialog.m_camera = &m_camera;
        int comboEntries = -1;
        const int result = test::RunModal(dialog, [&] {
            wxComboBox* name = dialog.GetNameBox();
            EXPECT_EQ(name->GetCount(), 1u);
            if (c.select >= 0)
                name->SetSelection(c.select);
            else
                name->SetValue(c.typed);
            Press(dialog, c.button);
            // A button that ended the dialog leaves nothing to read here. A dialog still open is
            // closed with wxID_CANCEL, so the result tells the two outcomes apart.
            if (dialog.IsModal()) {
                EXPECT_EQ(name->GetValue().utf8_string(), c.nameAfter);
                comboEntries = static_cast<int>(name->GetCount());
                dialog.EndModal(wxID_CANCEL);
            }
        });
        EXPECT_EQ(result, c.ends ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(SavedNames(), c.saved);
        if (!c.ends) {
            EXPECT_EQ(comboEntries, static_cast<int>(c.saved.size())) << "the list follows the views";
        }
    }
}

TEST_F(ScenesDialogTest, WithoutACameraOnlyCloseWorks)
{
    CScenesDlg dialog(nullptr);
    test::RunModal(dialog, [&] {
        for (int id : {CScenesDlg::kAddId, CScenesDlg::kRestoreId, CScenesDlg::kDeleteId, CScenesDlg::kNameId})
            EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
        EXPECT_TRUE(dialog.FindWindow(CScenesDlg::kCloseId)->IsEnabled());
        // No EndModal follows, so the modal loop has to end through the Close button itself.
        Press(dialog, CScenesDlg::kCloseId);
    });
    EXPECT_FALSE(dialog.IsShown());
}

SERIAL_TEST_F(ScenesDialogTest, HelpKeyOverAControlAsksForItsPopupWithRealInput)
{
    test::AppHelpHooks help;
    // Inside the lambda the name `help` is taken by the help event, so the recorded calls are
    // reached through this reference.
    const std::vector<test::HelpCall>& shown = help.calls;
    CScenesDlg dialog(nullptr);
    dialog.m_camera = &m_camera;
    test::RunModal(dialog, [&] {
        dialog.GetNameBox()->SetFocus();
        // The focus may land on an inner part of the combo box, so the wait also ends once it is
        // anywhere other than on the dialog itself.
        test::PumpUntil([&] { return dialog.GetNameBox()->HasFocus() || wxWindow::FindFocus() != &dialog; });
        wxUIActionSimulator keyboard;
        keyboard.Char(WXK_F1);
        // The simulated key arrives through the event queue. Waiting for its call first makes it
        // shown[0] and the button's shown[1].
        test::PumpUntil([&] { return !shown.empty(); });
        // The title bar's help over a button comes as a help event from the button.
        wxHelpEvent help(wxEVT_HELP, CScenesDlg::kDeleteId, wxDefaultPosition, wxHelpEvent::Origin_HelpButton);
        help.SetEventObject(dialog.FindWindow(CScenesDlg::kDeleteId));
        dialog.FindWindow(CScenesDlg::kDeleteId)->GetEventHandler()->ProcessEvent(help);
        dialog.EndModal(wxID_CANCEL);
    });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].command, 0x0008u); // a pop-up
    // The upper half is 0x8000 | 610 = 0x8262 for both calls and the lower half depends on the
    // control: 1337 for the name box gives 0x82620539, 1335 for the Delete button 0x82620537.
    EXPECT_EQ(shown[0].data, ((0x8000u | 610u) << 16) | 1337u);
    EXPECT_EQ(shown[1].data, ((0x8000u | 610u) << 16) | 1335u);
    EXPECT_EQ(theApp.GetLastHelpId(), ((0x8000u | 610u) << 16) | 1335u);
}

} // namespace
