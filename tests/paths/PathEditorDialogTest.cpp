// The Path Editor dialog: the name checks, OK and Cancel, the menu's route to the view,
// and the frame with its tool bar and status bar.
#include "path/CBezierPath.h"
#include "paths/CBezierPathEditorDialog.h"
#include "paths/CBezierPathEditorFrame.h"
#include "paths/CBezierPathEditorStatusBar.h"
#include "paths/CBezierPathEditorToolBar.h"
#include "paths/CBezierPathEditorView.h"
#include "paths/CPointPropertiesDialog.h"
#include "paths/PathEditorIds.h"
#include "paths/PathPoints.h"
#include "paths/PathsFixture.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "support/AppHelpHooks.h"
#include "support/ArchiveBytes.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using paths_test::PathOf;

// Answers every message box with OK without showing it, and keeps what it said.
class MessageCatcher {
public:
    // The callback holds a pointer to this object, so a catcher has to stay where it was made, and
    // it must exist before the code that may raise a message box runs.
    MessageCatcher()
    {
        SetMessageBoxAnswerer([this](const std::string& text, long style) {
            messages.push_back(text);
            // A box with another style still gets its wxOK. The check records a failure without
            // stopping the code that asked.
            EXPECT_TRUE(style & wxICON_INFORMATION);
            return wxOK;
        });
    }
    // An empty function takes the callback away again. Left in place, it would push into the
    // vector of a destroyed object at the next message box.
    ~MessageCatcher() { SetMessageBoxAnswerer({}); }
    std::vector<std::string> messages;
};

class PathEditorDialogTest : public paths_test::WindowTest {
protected:
    // The library is global, so entries from one test would still be there for the next. It is
    // given raw pointers to paths that a test's own unique_ptrs hold, and those paths are gone
    // once the test body has returned. The entries are dropped here, before the base class takes
    // the window down.
    void TearDown() override
    {
        g_pathLibrary.RemoveAll();
        paths_test::WindowTest::TearDown();
    }
    // Gives null when the dialog has no such id or the window is no text control. Callers use the
    // result unchecked, so the id must be one of the dialog's edit fields.
    static wxTextCtrl* Edit(wxDialog& dialog, int id) { return wxDynamicCast(dialog.FindWindow(id), wxTextCtrl); }
    // Builds three points in path units, where y runs negative down the canvas. Both names are
    // filled with the same text, so a dialog on this path starts with OK enabled.
    static std::unique_ptr<CBezierPath> Named(const char* name)
    {
        auto path = PathOf({{0.1, -0.1}, {0.5, -0.9}, {0.9, -0.4}});
        path->SetName(name);
        path->SetDisplayName(name);
        return path;
    }
};

TEST_F(PathEditorDialogTest, OkIsDisabledWhileANameIsEmpty)
{
    auto path = Named("Swirl");
    CBezierPathEditorDialog dialog(path.get(), -1, m_frame);
    EXPECT_TRUE(dialog.GetOkButton()->IsThisEnabled());
    // SetValue sends a text event, unlike ChangeValue, and that event is what lets the dialog look
    // at the button again after each edit.
    Edit(dialog, CBezierPathEditorDialog::IDC_NAME)->SetValue("");
    EXPECT_FALSE(dialog.GetOkButton()->IsThisEnabled());
    // The name is filled again first, so that the next refusal can come only from the empty
    // display name. One character is enough.
    Edit(dialog, CBezierPathEditorDialog::IDC_NAME)->SetValue("S");
    EXPECT_TRUE(dialog.GetOkButton()->IsThisEnabled());
    Edit(dialog, CBezierPathEditorDialog::IDC_DISPLAY_NAME)->SetValue("");
    EXPECT_FALSE(dialog.GetOkButton()->IsThisEnabled());

    // A path without names must start with OK disabled, before any text event has arrived.
    CBezierPath fresh;
    CBezierPathEditorDialog empty(&fresh, -1, m_frame);
    EXPECT_FALSE(empty.GetOkButton()->IsThisEnabled());
}

TEST_F(PathEditorDialogTest, NamesAreCheckedAgainstTheLibrary)
{
    auto loop = Named("Loop");
    auto swirl = Named("Swirl");
    // The order fixes the positions that the cases use: Loop is at 0 and Swirl at 1.
    g_pathLibrary.AddTail(loop.get());
    g_pathLibrary.AddTail(swirl.get());
    struct Case {
        int index;
        const char* name;
        unsigned message; // 0: accepted
    };
    // The index is the edited path's own place in the library, and -1 means it has none. Swirl at
    // index 1 may therefore keep its name, while the same name with -1 collides with the stored
    // Swirl. Loop belongs to another entry in both cases and is refused each time.
    const Case cases[] = {
        {1, "", IDS_PATH_NAME_REQUIRED}, {1, "Loop", IDS_PATH_NAME_IN_USE}, {1, "Swirl", 0},
        {-1, "Swirl", IDS_PATH_NAME_IN_USE}, {-1, "Loop", IDS_PATH_NAME_IN_USE}, {-1, "Swirl 2", 0},
    };
    for (const Case& c : cases) {
        // Each case edits a fresh copy. An accepted name such as "Swirl 2" then changes only the
        // copy, and the library keeps the names that the other cases are checked against.
        CBezierPath edited(*swirl);
        CBezierPathEditorDialog dialog(&edited, c.index, m_frame);
        // Made anew for each case, so the count of messages below starts from zero.
        MessageCatcher catcher;
        bool accepted = false;
        const int answer = test::RunModal(dialog, [&] {
            // ChangeValue sends no text event, and OnOK is called directly instead of through the
            // button. That is how the empty name reaches the check inside OnOK, although the
            // button is disabled for an empty name. After a refusal the dialog stays open, so the
            // callback has to end the modal loop itself.
            Edit(dialog, CBezierPathEditorDialog::IDC_NAME)->ChangeValue(wxString::FromUTF8(c.name));
            accepted = dialog.OnOK();
            if (!accepted)
                dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(accepted, c.message == 0) << c.index << " " << c.name;
        EXPECT_EQ(answer, accepted ? wxID_OK : wxID_CANCEL);
        if (c.message) {
            ASSERT_EQ(catcher.messages.size(), 1u) << c.name;
            EXPECT_EQ(catcher.messages[0], LoadAppString(c.message));
            EXPECT_EQ(edited.GetName(), "Swirl") << "a refused name leaves the path alone";
        } else {
            EXPECT_TRUE(catcher.messages.empty());
            EXPECT_EQ(edited.GetName(), c.name);
        }
    }
}

TEST_F(PathEditorDialogTest, OkPurgesDeletedPointsAndKeepsPathUnits)
{
    auto path = Named("Swirl");
    // Both positions are copied in path units before the dialog exists. The editor works in canvas
    // units, so the values go through a conversion there and back, and the comparison at the end
    // allows 1e-9 for rounding.
    const CVector first = LivePoints(path.get())[0]->GetPoint();
    const CVector last = LivePoints(path.get())[2]->GetPoint();
    CBezierPathEditorDialog dialog(path.get(), -1, m_frame);
    const int answer = test::RunModal(dialog, [&] {
        CBezierPathEditorView* view = dialog.GetFrame()->GetView();
        CBezierPath* copy = view->GetPath();
        // Delete takes every selected point, so the selection is reduced to the middle one. Points
        // 0 and 2 must then come out as points 0 and 1.
        copy->ClearAllSelectedPoints();
        LivePoints(copy)[1]->SetSelected();
        view->RunCommand(ID_PATH_DELETE);
        dialog.OnOK();
    });
    EXPECT_EQ(answer, wxID_OK);
    // The deleted point is gone from the list itself, not only marked.
    ASSERT_EQ(path->GetBCPList()->GetCount(), 2);
    const std::vector<CBezierControlPoint*> points = LivePoints(path.get());
    EXPECT_NEAR(points[0]->GetPoint().x, first.x, 1e-9);
    EXPECT_NEAR(points[0]->GetPoint().y, first.y, 1e-9);
    EXPECT_NEAR(points[1]->GetPoint().x, last.x, 1e-9);
    EXPECT_NEAR(points[1]->GetPoint().y, last.y, 1e-9);
}

TEST_F(PathEditorDialogTest, CancelLeavesThePathByteIdentical)
{
    auto path = Named("Swirl");
    // Serializes the path anew at each call. Comparing whole archives covers everything Serialize
    // writes, without naming the fields. The first copy is taken before the dialog is built, so a
    // change made by its constructor would show up too.
    auto store = [&] { return test::Store([&](CArchive& ar) { path->Serialize(ar); }); };
    const test::Bytes before = store();
    CBezierPathEditorDialog dialog(path.get(), -1, m_frame);
    const int answer = test::RunModal(dialog, [&] {
        CBezierPathEditorView* view = dialog.GetFrame()->GetView();
        view->RunCommand(ID_PATH_SELECT_ALL);
        view->RunCommand(ID_PATH_DELETE);
        view->RunCommand(ID_PATH_CLOSE);
        Edit(dialog, CBezierPathEditorDialog::IDC_NAME)->SetValue("Other");
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(store(), before);
}

TEST_F(PathEditorDialogTest, MenuCommandsAndUpdatesReachTheView)
{
    auto path = Named("Swirl");
    CBezierPathEditorDialog dialog(path.get(), -1, m_frame);
    CBezierPathEditorView* view = dialog.GetFrame()->GetView();
    // The events go to the dialog, not the view, so they take effect only if the dialog passes
    // them on.
    wxCommandEvent zoom(wxEVT_MENU, ID_PATH_ZOOM_200);
    dialog.GetEventHandler()->ProcessEvent(zoom);
    EXPECT_DOUBLE_EQ(view->GetZoom(), 2.0);
    wxUpdateUIEvent update(ID_PATH_ZOOM_200);
    dialog.GetEventHandler()->ProcessEvent(update);
    // GetSetChecked tells that a handler really set the state. The same goes for GetSetEnabled
    // below: an event nobody handled also reports "not enabled", so that check alone would prove
    // nothing.
    EXPECT_TRUE(update.GetSetChecked() && update.GetChecked());
    wxUpdateUIEvent undo(ID_PATH_UNDO);
    dialog.GetEventHandler()->ProcessEvent(undo);
    EXPECT_TRUE(undo.GetSetEnabled() && !undo.GetEnabled());
    // A menu item's help text shows in the frame's message pane.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, ID_PATH_SELECT_ALL);
    dialog.GetEventHandler()->ProcessEvent(highlight);
    EXPECT_EQ(dialog.GetFrame()->GetStatusBar()->GetStatusText(0), "Select all points.");
}

TEST_F(PathEditorDialogTest, FrameLaysOutBarsAndViewAndIsLookedAt)
{
    // The layout rule: columns of buttons from the room beside the square view.
    struct Case {
        int w, h, columns;
        wxRect view;
    };
    // In each row the view starts at 6 + 23 * columns, 23 being the button width checked below: 4
    // columns give 98, 10 give 236 and 2 give 52. The square then reaches the right edge exactly,
    // as in 98 + 346 = 444 or 236 + 264 = 500.
    const Case cases[] = {
        {444, 366, 4, wxRect(98, 0, 346, 346)},
        {400, 340, 4, wxRect(98, 0, 302, 302)},
        {500, 300, 10, wxRect(236, 0, 264, 264)},
        {300, 400, 2, wxRect(52, 0, 248, 248)},
    };
    for (const Case& c : cases) {
        const CBezierPathEditorFrame::Layout layout = CBezierPathEditorFrame::ComputeLayout(c.w, c.h);
        EXPECT_EQ(layout.columns, c.columns) << c.w << " x " << c.h;
        EXPECT_EQ(layout.view, c.view) << c.w << " x " << c.h;
    }

    auto path = Named("Swirl");
    // Selected before the dialog copies the path. Commands that need exactly one selected point,
    // as the type commands do, would otherwise be disabled.
    LivePoints(path.get())[1]->SetSelected();
    CBezierPathEditorDialog dialog(path.get(), -1, m_frame);
    CBezierPathEditorFrame* frame = dialog.GetFrame();
    ASSERT_NE(frame, nullptr);
    CBezierPathEditorToolBar* bar = frame->GetToolBar();
    EXPECT_EQ(bar->GetButtons().size(), 10u);
    EXPECT_EQ(bar->ButtonRect(5).GetWidth(), 23);
    // The tool bar follows the view's update handlers: Select checked, Undo disabled.
    bar->UpdateButtons();
    EXPECT_TRUE(bar->GetButtons()[0].checked);
    EXPECT_FALSE(bar->GetButtons()[9].enabled);
    EXPECT_TRUE(bar->GetButtons()[4].enabled);
    dialog.Show();
    paths_test::Settle();
    const wxImage shot = test::CaptureWindow(dialog, "path-editor-dialog.png");
    EXPECT_TRUE(shot.IsOk());
    // Each tool shows its picture: dark ink where it can be used, grey only where it
    // cannot (Undo, with nothing to undo).
    const wxImage tools = test::CaptureWindow(*bar, "path-editor-tools.png");
    ASSERT_TRUE(tools.IsOk());
    for (std::size_t i = 0; i < bar->GetButtons().size(); ++i) {
        const wxRect r = bar->ButtonRect(int(i));
        int dark = 0, marked = 0;
        // The pixel just inside the button's corner stands for its background colour.
        const wxColour face(tools.GetRed(r.x + 1, r.y + 1), tools.GetGreen(r.x + 1, r.y + 1), tools.GetBlue(r.x + 1, r.y + 1));
        // Two pixels are left out on each side to keep the button's border out of the count. A
        // button 23 wide is read from column 2 to column 20.
        for (int y = r.y + 2; y < r.GetBottom() - 1; ++y)
            for (int x = r.x + 2; x < r.GetRight() - 1; ++x) {
                // Dark means that the three channels add up to less than 300. Black gives 0 and
                // counts, while a mid grey of 128 gives 384 and does not.
                dark += tools.GetRed(x, y) + tools.GetGreen(x, y) + tools.GetBlue(x, y) < 300;
                marked += tools.GetRed(x, y) != face.Red();
            }
        if (bar->GetButtons()[i].enabled)
            EXPECT_GT(dark, 15) << "tool " << i;
        else
            EXPECT_EQ(dark, 0) << "tool " << i;
        // Needed for the disabled button above all: a blank one would also have no dark pixels.
        EXPECT_GT(marked, 15) << "tool " << i;
    }
    dialog.Hide();
}

} // namespace

namespace {

// F1 over a control of the editor or of Point Properties pops up that control's topic.
SERIAL_TEST_F(PathEditorDialogTest, TheHelpKeyOverAControlPopsUpItsTopicWithRealInput)
{
    test::AppHelpHooks help;
    // A reference to the growing list, so its size can be watched while events are pumped.
    const std::vector<test::HelpCall>& shown = help.calls;
    auto path = Named("Swirl");
    CBezierPathEditorDialog dialog(path.get(), -1, m_frame);
    auto pressHelpOver = [&](wxWindow* control) {
        ASSERT_NE(control, nullptr);
        control->SetFocus();
        test::PumpUntil([&] { return control->HasFocus(); });
        // Counted before the key goes out, so the wait ends on a new call and not on one from an
        // earlier control.
        const std::size_t before = shown.size();
        wxUIActionSimulator keys;
        keys.MouseMove(control->GetScreenRect().GetTopLeft() + wxPoint(4, 4));
        keys.Char(WXK_F1);
        test::PumpUntil([&] { return shown.size() > before; });
    };
    test::RunModal(dialog, [&] {
        pressHelpOver(dialog.FindWindow(CBezierPathEditorDialog::IDC_NAME));
        CBezierPathEditorView* view = dialog.GetFrame()->GetView();
        view->RunCommand(ID_PATH_POINT_PROPERTIES);
        paths_test::Settle();
        CPointPropertiesDialog* properties = view->GetPointProperties();
        ASSERT_NE(properties, nullptr);
        pressHelpOver(properties->FindWindow(CPointPropertiesDialog::IDC_X));
        dialog.EndModal(wxID_CANCEL);
    });
    const std::string book = theApp.GetHelpFilePath();
    // The last value packs two numbers, the first with its top bit set in the upper half: 0x8000 |
    // 530 is 0x8212 and 1315 is 0x0523, giving 0x82120523. The whole list is compared, so an extra
    // pop-up or another order fails as well.
    EXPECT_EQ(shown, (std::vector<test::HelpCall>{{book, 0x0008u, ((0x8000u | 530u) << 16) | 1315u},
                                                 {book, 0x0008u, ((0x8000u | 630u) << 16) | 1350u}}))
        << "pop-ups of the two controls' topics";
}

// Point Properties over the modal editor stands beside it, covering none of the editor,
// and Tab and Shift+Tab move between its controls; an X typed before Tab moves the point.
SERIAL_TEST_F(PathEditorDialogTest, PointPropertiesStandsBesideTheEditorAndTabMovesThroughItWithRealInput)
{
    auto path = Named("Swirl");
    LivePoints(path.get())[1]->SetSelected();
    CBezierPathEditorDialog dialog(path.get(), -1, m_frame);
    test::RunModal(dialog, [&] {
        CBezierPathEditorView* view = dialog.GetFrame()->GetView();
        // The editor works on its own copy of the path.
        CBezierControlPoint* point = LivePoints(view->GetPath())[1];
        view->RunCommand(ID_PATH_POINT_PROPERTIES);
        CPointPropertiesDialog* properties = view->GetPointProperties();
        // An early return from the callback does not end the modal loop, so this branch does it
        // first.
        if (!properties || !test::PumpUntil([&] { return properties->IsShownOnScreen(); })) {
            ADD_FAILURE() << "Point Properties is not shown";
            dialog.EndModal(wxID_CANCEL);
            return;
        }
        paths_test::Settle();
        // Level with the view's top, clear of the editor: the editor's window as the X
        // server shows it has no covered (black) pixel right of its view.
        EXPECT_FALSE(properties->GetRect().Intersects(dialog.GetRect()));
        EXPECT_EQ(properties->GetPosition().y, view->GetScreenPosition().y);
        const wxImage shot = test::CaptureXWindow(dialog, "path_editor_beside_point_properties.png");
        // The view's rectangle in the dialog's client coordinates, used to address pixels of the
        // captured picture. Only the rows beside the view are searched.
        const wxRect area(dialog.ScreenToClient(view->GetScreenPosition()), view->GetSize());
        int covered = 0;
        for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
            for (int x = area.GetRight() + 1; x < shot.GetWidth(); ++x)
                covered += shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) == 0;
        EXPECT_EQ(covered, 0) << "pixels of the editor right of its view read back black";
        wxWindow* x = properties->FindWindow(CPointPropertiesDialog::IDC_X);
        wxWindow* y = properties->FindWindow(CPointPropertiesDialog::IDC_Y);
        wxUIActionSimulator input;
        input.MouseMove(x->GetScreenRect().GetTopLeft() + wxPoint(12, x->GetSize().y / 2));
        input.MouseClick();
        EXPECT_TRUE(test::PumpUntil([&] { return x->HasFocus(); }));
        // Selects the old text so that the typed digits replace it.
        input.Char('a', wxMOD_CONTROL);
        input.Text("0.25");
        EXPECT_TRUE(test::PumpUntil([&] { return wxDynamicCast(x, wxTextCtrl)->GetValue() == "0.25"; }));
        // Tab, then again, until the focus reaches Y (past X's spin button); Shift+Tab back.
        const auto tabUntil = [&](wxWindow* target, int modifiers) {
            // Three presses at most, so a focus that circles elsewhere cannot keep the loop going.
            // The focus is noted before each press, because the key is handled later and the wait
            // needs something to compare with.
            for (int press = 0; press < 3 && !target->HasFocus(); ++press) {
                wxWindow* from = wxWindow::FindFocus();
                input.Char(WXK_TAB, modifiers);
                if (!test::PumpUntil([&] { return wxWindow::FindFocus() != from; }))
                    break;
                EXPECT_EQ(wxGetTopLevelParent(wxWindow::FindFocus()), properties) << "the focus left the dialog";
            }
            return target->HasFocus();
        };
        EXPECT_TRUE(tabUntil(y, wxMOD_NONE)) << "Tab did not leave X for Y";
        // X is typed in path units and the point is kept in canvas units: with a unit of 300, 0.25
        // would become 75. This is checked before Shift+Tab, when only leaving the field can have
        // moved the point.
        EXPECT_DOUBLE_EQ(point->GetPoint().x, 0.25 * view->GetUnit()) << "leaving X moves the point";
        EXPECT_TRUE(tabUntil(x, wxMOD_SHIFT)) << "Shift+Tab did not come back to X";
        dialog.EndModal(wxID_CANCEL);
    });
}

// Run under the sanitizer build, the leak checker sees what these rounds leave behind.
TEST_F(PathEditorDialogTest, OpeningEditingAndCancellingTenTimes)
{
    auto path = Named("Swirl");
    const test::Bytes before = test::Store([&](CArchive& ar) { path->Serialize(ar); });
    for (int round = 0; round < 10; ++round) {
        auto* dialog = new CBezierPathEditorDialog(path.get(), -1, m_frame);
        const int answer = test::RunModal(*dialog, [&] {
            CBezierPathEditorView* view = dialog->GetFrame()->GetView();
            // Point Properties is left open, so each round also ends the editor with that window
            // still up.
            view->RunCommand(ID_PATH_POINT_PROPERTIES);
            view->RunCommand(ID_PATH_ADD_CURVE);
            wxMouseEvent press(wxEVT_LEFT_DOWN);
            press.m_x = 40;
            press.m_y = 40;
            view->GetEventHandler()->ProcessEvent(press);
            wxMouseEvent release(wxEVT_LEFT_UP);
            release.m_x = 40;
            release.m_y = 40;
            view->GetEventHandler()->ProcessEvent(release);
            view->RunCommand(ID_PATH_SELECT_ALL);
            view->RunCommand(ID_PATH_DELETE);
            // One undo brings back one deleted point, so the round is cancelled with other points
            // still deleted and undo steps left over.
            view->RunCommand(ID_PATH_UNDO);
            dialog->EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(answer, wxID_CANCEL);
        // Destroy only queues a top-level window for deletion. Settling lets that happen before
        // the next round opens its dialog.
        dialog->Destroy();
        paths_test::Settle();
    }
    EXPECT_EQ(test::Store([&](CArchive& ar) { path->Serialize(ar); }), before);
}

} // namespace
