// The main window's status bar as the idle update leaves it: the indicator panes blank
// without a document and filled by the active scene editor view with one, and the tool
// windows' buttons showing their status text in the message pane while the pointer is
// over them.
#include "frames/DocumentFramesFixture.h"

#include "bars/CMainStatusBar.h"
#include "bars/CameraToolbar.h"
#include "bars/SceneToolbar.h"
#include "controls/CImageButton.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "resources/AppStrings.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/SyntheticMouse.h"
#include "views/CKVEditView.h"

#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <string>

namespace framestest {
namespace {

// The status text of a command: its string before the line break.
std::string StatusText(int command)
{
    const std::string& text = LoadAppString(static_cast<unsigned>(command));
    return text.substr(0, text.find('\n'));
}

class StatusPanes : public DocumentFramesFixture {
protected:
    std::string Pane(int index) const { return m_main->GetMainStatusBar()->GetStatusText(index).utf8_string(); }
    static void Enter(wxWindow* window, bool enter)
    {
        wxMouseEvent event(enter ? wxEVT_ENTER_WINDOW : wxEVT_LEAVE_WINDOW);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
};

} // namespace

TEST_F(StatusPanes, IndicatorsAreBlankWithoutADocumentAndTheViewsOwnWithOne)
{
    CMainStatusBar* bar = m_main->GetMainStatusBar();
    ASSERT_EQ(bar->GetFieldsCount(), 13);
    // Texts left over from elsewhere are cleared by the idle update.
    for (int index = 1; index < 11; ++index)
        bar->SetStatusText("stale", index);
    Settle();
    for (int index = 1; index < 11; ++index)
        EXPECT_EQ(Pane(index), "") << "pane " << index;

    CKorvaneDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CKVEditView*>(doc->GetEditView());
    ASSERT_NE(view, nullptr);
    Settle();
    for (int index = 1; index < 11; ++index) {
        std::string expected;
        ASSERT_TRUE(view->GetPaneText(static_cast<int>(bar->GetItemID(index)), &expected)) << "pane " << index;
        EXPECT_EQ(Pane(index), expected) << "pane " << index;
    }
    EXPECT_FALSE(Pane(bar->CommandToIndex(59150)).empty()) << "the picture's size shows";
    EXPECT_FALSE(Pane(bar->CommandToIndex(59149)).empty()) << "the units show";

    // Drag-drop on shows DRAG; off, the pane is blank again.
    const int drag = bar->CommandToIndex(180);
    EXPECT_EQ(Pane(drag), "");
    wxCommandEvent toggle(wxEVT_MENU, 32911);
    view->ProcessEventLocally(toggle);
    Settle();
    EXPECT_EQ(Pane(drag), "DRAG");
    view->ProcessEventLocally(toggle);
    Settle();
    EXPECT_EQ(Pane(drag), "");

    // While progress shows, the panes are left alone.
    m_main->BeginProgress(false, nullptr);
    bar->SetStatusText("kept", drag);
    Settle();
    EXPECT_EQ(Pane(drag), "kept");
    m_main->EndProgress();
    Settle();
    EXPECT_EQ(Pane(drag), "");
}

TEST_F(StatusPanes, AToolWindowButtonShowsItsStatusTextWhileThePointerIsOverIt)
{
    CMainStatusBar* bar = m_main->GetMainStatusBar();
    bar->SetStatusText("before", 0);
    const struct {
        const char* what;
        wxWindow* control;
        int command;
    } cases[] = {
        {"Scene Tools: front view", m_main->GetSceneBar()->GetButton("FRONTVIEW"), 1011},
        {"Scene Tools: pan right", m_main->GetSceneBar()->GetButton("PANRIGHT"), 32943},
        {"Camera Tools: perspective", m_main->GetCameraBar()->GetPerspectiveButton(), CameraToolbar::ID_PERSPECTIVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.control, nullptr);
        Enter(c.control, true);
        EXPECT_EQ(Pane(0), StatusText(c.command));
        EXPECT_FALSE(Pane(0).empty());
        Enter(c.control, false);
        EXPECT_EQ(Pane(0), "before") << "the text comes back when the pointer leaves";
    }
}

SERIAL_TEST_F(StatusPanes, TheStatusTextFollowsThePointerWithRealInput)
{
    // With a document, so that the buttons are enabled and take the pointer's events.
    ASSERT_NE(NewDocument(), nullptr);
    wxWindow* button = m_main->GetSceneBar()->GetButton("FRONTVIEW");
    ASSERT_TRUE(button->IsShownOnScreen());
    ASSERT_TRUE(button->IsEnabled());
    m_main->GetMainStatusBar()->SetStatusText("before", 0);
    // The pointer comes from elsewhere, so that it crosses into the button.
    wxUIActionSimulator mouse;
    const wxPoint away = m_main->GetScreenRect().GetPosition() + wxPoint(600, 400);
    mouse.MouseMove(away);
    test::Settle(std::chrono::milliseconds(200));
    mouse.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    EXPECT_TRUE(test::PumpUntil([&] { return Pane(0) == StatusText(1011); })) << Pane(0);
    mouse.MouseMove(away);
    EXPECT_TRUE(test::PumpUntil([&] { return Pane(0) == "before"; })) << Pane(0);
}

} // namespace framestest
