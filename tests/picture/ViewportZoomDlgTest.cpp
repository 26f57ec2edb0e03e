// The View Port Zoom dialog: what it shows for the zoom it opens with, its buttons and
// spin, OK without a change answering Cancel, and the help key's topics.
#include "views/ViewsFixture.h"

#include "picture/CViewportZoomDlg.h"
#include "dialogs/AppMessageBox.h"
#include "shell/CKorvaneApp.h"
#include "support/AppHelpHooks.h"
#include "support/SerialTest.h"

#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Runs the View Port Zoom dialog modally and works its controls from inside the callback given to
// test::RunModal, then reads the answer, m_fit and m_percentage once the loop has ended. The
// static helpers find a control by its id and hand it the event a user's action would cause, so
// the dialog's own handlers do the work. The last two tests send real keystrokes instead. Those go
// to whatever has the focus, so these tests pump events until the focus or the text has arrived
// before they go on.
class ViewportZoom : public viewstest::ViewsFixture {
protected:
    static wxString EditText(wxDialog& d)
    {
        return static_cast<wxTextCtrl*>(d.FindWindow(CViewportZoomDlg::percentEditId))->GetValue();
    }
    static bool Checked(wxDialog& d, int id) { return static_cast<wxRadioButton*>(d.FindWindow(id))->GetValue(); }
    // Sends just the left button press, with no release and no radio button command, so the choice
    // must already be made by the press. The handler runs before this returns, and the caller can
    // check the dialog at once.
    static void Click(wxDialog& d, int id)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        wxWindow* button = d.FindWindow(id);
        down.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(down);
    }
    static void Spin(wxDialog& d, int position)
    {
        // SetValue sends no spin event, so one is built by hand. Its position is read back from
        // the control and so carries what the control kept, which need not be the number asked
        // for.
        auto* spin = static_cast<wxSpinButton*>(d.FindWindow(CViewportZoomDlg::spinId));
        spin->SetValue(position);
        wxSpinEvent event(wxEVT_SPIN, CViewportZoomDlg::spinId);
        event.SetPosition(spin->GetValue());
        event.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(event);
    }
    static void PressOK(wxDialog& d)
    {
        // The command starts at the OK button and travels up to the dialog, as command events do
        // in wxWidgets. Call this while the dialog is modal, or there is no loop for it to end.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(d.FindWindow(wxID_OK));
        d.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    }
};

} // namespace

TEST_F(ViewportZoom, OpensOnTheZoomAndItsButton)
{
    // The zoom is a fraction and the dialog works in whole percent: 0.333 becomes 33. No preset
    // button stands for 33, so Custom is the one checked.
    CViewportZoomDlg dialog(0.333, 0, nullptr);
    const int answer = test::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "View Port Zoom");
        EXPECT_EQ(dialog.m_percentage, 33);
        EXPECT_TRUE(Checked(dialog, CViewportZoomDlg::customId));
        EXPECT_EQ(EditText(dialog), "33%");
        Click(dialog, CViewportZoomDlg::percent150Id);
        EXPECT_EQ(dialog.m_percentage, 150);
        EXPECT_EQ(EditText(dialog), "150%");
        Spin(dialog, 100);
        EXPECT_TRUE(Checked(dialog, CViewportZoomDlg::percent100Id)) << "spinning onto 100 selects its button";
        Spin(dialog, 5);
        EXPECT_EQ(dialog.m_percentage, 10) << "the spin stops at 10";
        Spin(dialog, 250);
        EXPECT_EQ(dialog.m_percentage, 200) << "and at 200";
        // 125 has no button of its own, so the choice goes back to Custom. It also differs from
        // the opening 33, which is why OK answers wxID_OK below.
        Spin(dialog, 125);
        EXPECT_TRUE(Checked(dialog, CViewportZoomDlg::customId));
        PressOK(dialog);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.m_fit, 0);
    EXPECT_EQ(dialog.m_percentage, 125);
}

TEST_F(ViewportZoom, FitModeEmptiesTheFieldAndCustomBringsItBack)
{
    // Opens in fit mode with 0.75 behind it. The field is empty, but the 75 is kept and returns
    // when Custom is chosen.
    CViewportZoomDlg dialog(0.75, 1, nullptr);
    const int answer = test::RunModal(dialog, [&] {
        EXPECT_TRUE(Checked(dialog, CViewportZoomDlg::fitId));
        EXPECT_EQ(EditText(dialog), "");
        EXPECT_FALSE(dialog.FindWindow(CViewportZoomDlg::percentEditId)->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(CViewportZoomDlg::spinId)->IsEnabled());
        Click(dialog, CViewportZoomDlg::customId);
        EXPECT_EQ(dialog.m_fit, 0);
        EXPECT_TRUE(dialog.FindWindow(CViewportZoomDlg::percentEditId)->IsEnabled());
        EXPECT_EQ(EditText(dialog), "75%");
        // Back to the mode the dialog opened in. The detour through Custom left the percentage at
        // 75, so OK finds nothing changed.
        Click(dialog, CViewportZoomDlg::fitId);
        PressOK(dialog);
    });
    EXPECT_EQ(answer, wxID_CANCEL) << "OK without a change answers Cancel";
}

// A percentage typed in the field counts when Return or OK ends the dialog; one out of the
// spin's range, or no number at all, is refused at the field and the dialog stays open.
SERIAL_TEST_F(ViewportZoom, ATypedPercentageCountsOnReturnAndOkWithinItsRangeWithRealInput)
{
    std::vector<std::string> messages;
    // Answers each message box at once, so a refusal does not wait for a user, and keeps its text
    // for the checks. The lambda holds messages by reference and must be taken out before that
    // vector goes.
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return wxOK;
    });
    CViewportZoomDlg dialog(1.0, 0, nullptr);
    auto* field = static_cast<wxTextCtrl*>(dialog.FindWindow(CViewportZoomDlg::percentEditId));
    wxUIActionSimulator keyboard;
    // Replaces the field's text by typing and presses Return; true when the dialog ended.
    const auto typeAndReturn = [&](const std::string& typed) {
        field->SetFocus();
        EXPECT_TRUE(test::PumpUntil([&] { return field->HasFocus(); }));
        // Selecting and deleting first lets the empty string be tested too, since typing nothing
        // would leave the old text in place.
        field->SelectAll();
        keyboard.Char(WXK_BACK);
        if (!typed.empty())
            keyboard.Text(typed.c_str());
        // The keys arrive through the event loop, so Return waits until the field holds the whole
        // text.
        EXPECT_TRUE(test::PumpUntil([&] { return field->GetValue() == typed; }));
        // Cleared just before Return, so a message found afterwards comes from this attempt.
        messages.clear();
        keyboard.Char(WXK_RETURN);
        // The wait ends on either outcome, a message or the end of the dialog, and the last test
        // tells them apart.
        return test::PumpUntil([&] { return !messages.empty() || !dialog.IsModal(); }) && !dialog.IsModal();
    };
    const std::string refused = "The magnification must be a number from 10 to 200 %.";
    const int answer = test::RunModal(dialog, [&] {
        // 9 and 201 lie one step outside the range of 10 to 200, the two huge numbers far beyond
        // it, and "50x" starts with a valid number but does not end there.
        for (const char* typed : {"", "0", "9", "-50", "201", "2000000000", "1e99", "abc", "50x"}) {
            SCOPED_TRACE(typed);
            EXPECT_FALSE(typeAndReturn(typed)) << "the dialog ended";
            EXPECT_EQ(messages, std::vector<std::string>{refused});
            EXPECT_TRUE(field->HasFocus()) << "the message leaves the field to type again";
        }
        // Typing a percentage moves the spin and the buttons with it.
        EXPECT_TRUE(typeAndReturn("150 %"));
        // A space and a percent sign after the number are accepted: "150 %" counts as 150 and
        // selects that button.
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(Checked(dialog, CViewportZoomDlg::percent150Id));
        // If Return did not end the dialog, this does, so the test fails rather than hangs.
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.m_fit, 0);
    EXPECT_EQ(dialog.m_percentage, 150);

    // The OK button takes a typed custom percentage too.
    CViewportZoomDlg custom(0.5, 0, nullptr);
    EXPECT_EQ(test::RunModal(custom, [&] {
                  auto* edit = static_cast<wxTextCtrl*>(custom.FindWindow(CViewportZoomDlg::percentEditId));
                  edit->SetFocus();
                  EXPECT_TRUE(test::PumpUntil([&] { return edit->HasFocus(); }));
                  // With everything selected, the first typed digit replaces the old "50%", so no
                  // Backspace is needed here.
                  edit->SelectAll();
                  keyboard.Text("37");
                  EXPECT_TRUE(test::PumpUntil([&] { return edit->GetValue() == "37"; }));
                  PressOK(custom);
                  if (custom.IsModal())
                      custom.EndModal(wxID_CANCEL);
              }),
              wxID_OK);
    EXPECT_EQ(custom.m_percentage, 37);
    EXPECT_TRUE(Checked(custom, CViewportZoomDlg::customId));

    // A percentage the dialog wrote itself stands: a fitted view's zoom beyond the spin's
    // range is no typing error when only Custom is chosen.
    CViewportZoomDlg fitted(2.49, 1, nullptr);
    messages.clear();
    EXPECT_EQ(test::RunModal(fitted, [&] {
                  Click(fitted, CViewportZoomDlg::customId);
                  EXPECT_EQ(EditText(fitted), "249%");
                  PressOK(fitted);
                  if (fitted.IsModal())
                      fitted.EndModal(wxID_CANCEL);
              }),
              wxID_OK);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(fitted.m_percentage, 249);
    // Takes out the lambda that refers to the local messages, so no later message box reaches it
    // after this test has returned.
    SetMessageBoxAnswerer({});
}

SERIAL_TEST_F(ViewportZoom, TheHelpKeyPopsUpTheTopicOfTheControlWithRealInput)
{
    test::AppHelpHooks help;
    const std::vector<test::HelpCall>& shown = help.calls;
    CViewportZoomDlg dialog(1.0, 0, nullptr);
    test::RunModal(dialog, [&] {
        wxWindow* button = dialog.FindWindow(CViewportZoomDlg::percent200Id);
        button->SetFocus();
        // F1 goes to the focused window, so the button must have the focus first for its own topic
        // to be asked for.
        test::PumpUntil([&] { return button->HasFocus(); });
        wxUIActionSimulator keyboard;
        keyboard.Char(WXK_F1);
        // Waiting for the first call here fixes the order: shown[0] belongs to F1 and shown[1] to
        // the help event sent below.
        test::PumpUntil([&] { return !shown.empty(); });
        // The title bar's help over the percentage field comes as a help event from it.
        wxWindow* field = dialog.FindWindow(CViewportZoomDlg::percentEditId);
        wxHelpEvent help(wxEVT_HELP, field->GetId(), wxDefaultPosition, wxHelpEvent::Origin_HelpButton);
        help.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(help);
        dialog.EndModal(wxID_CANCEL);
    });
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].command, 0x0008u); // a pop-up
    // 11500 is 0x2CEC; with the top bit set it is 0xACEC, and shifted up with 103 in the low half
    // it gives 0xACEC0067. The field's value differs only in its low half, 108.
    EXPECT_EQ(shown[0].data, ((0x8000u | 11500u) << 16) | 103u);
    EXPECT_EQ(shown[1].data, ((0x8000u | 11500u) << 16) | 108u);
}
