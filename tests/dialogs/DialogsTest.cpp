// The progress and name dialogs, driven on the X display; each is also saved as a picture
// for a person to look at.
#include "dialogs/AppMessageBox.h"
#include "dialogs/CNameDialog.h"
#include "dialogs/CProgressDialog.h"
#include "ProgressPixels.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {

// One wx session for the suite: windows a session leaves behind stay on the screen.
class Dialogs : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
    void TearDown() override
    {
        // Windows of one test must not cover the next test's on the screen.
        if (s_session && s_session->Ok()) {
            EXPECT_TRUE(test::PumpUntil([] { return wxTopLevelWindows.empty(); }));
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            test::PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
        }
    }

    static void Screenshot(wxWindow* window, const char* name)
    {
        test::CaptureWindow(*window, name);
    }

    static void Press(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    static void PressEscape(wxWindow* window)
    {
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(escape);
    }
};

wxGauge* Bar(CProgressDialog& dialog)
{
    return static_cast<wxGauge*>(dialog.FindWindow(CProgressDialog::progressId));
}

} // namespace

TEST_F(Dialogs, ProgressShowsTextAndPositionAndItsCancelSetsTheCallersFlag)
{
    int cancelled = 0;
    auto* dialog = new CProgressDialog;
    dialog->SetCaption("Material Generation");
    dialog->SetCancelFlag(&cancelled);
    // What is set before the window exists shows when it is made, but a position does not.
    dialog->SetText("Generating Glossy Rainbow Colors");
    dialog->SetRange(10, 50);
    dialog->SetPos(30);
    ASSERT_TRUE(dialog->Create());
    EXPECT_EQ(dialog->GetId(), CProgressDialog::IDD);
    EXPECT_EQ(dialog->GetTitle(), "Material Generation");
    EXPECT_EQ(dialog->FindWindow(CProgressDialog::textId)->GetLabel(), "Generating Glossy Rainbow Colors");
    EXPECT_EQ(dialog->FindWindow(CProgressDialog::percentLabelId)->GetLabel(), "Percent Complete");
    EXPECT_EQ(Bar(*dialog)->GetRange(), 40);
    EXPECT_EQ(Bar(*dialog)->GetValue(), 0) << "the bar starts at the lower bound";
    EXPECT_FALSE(dialog->IsShown()) << "the caller shows it";

    dialog->Show();
    dialog->SetPos(30);
    EXPECT_EQ(Bar(*dialog)->GetValue(), 20);
    dialog->SetPos(99);
    EXPECT_EQ(Bar(*dialog)->GetValue(), 40) << "past the upper bound the bar stays full";
    dialog->SetPos(-5);
    EXPECT_EQ(Bar(*dialog)->GetValue(), 0);
    dialog->SetRange(0, 100000);
    dialog->SetPos(75000);
    EXPECT_EQ(Bar(*dialog)->GetRange(), 100000) << "ranges beyond 16 bits stay whole";
    EXPECT_EQ(Bar(*dialog)->GetValue(), 75000);
    dialog->SetText("Generating Red Colors");
    EXPECT_EQ(dialog->FindWindow(CProgressDialog::textId)->GetLabel(), "Generating Red Colors");
    wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->IsShown());
    Screenshot(dialog, "progress-dialog-with-cancel.png");

    // Cancel, Esc and the close box set the flag and leave the dialog open.
    Press(cancel);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(dialog->IsShown());
    cancelled = 0;
    PressEscape(dialog);
    EXPECT_EQ(cancelled, 1);
    cancelled = 0;
    dialog->Close();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(dialog->IsShown());
    dialog->Destroy();
}

TEST_F(Dialogs, ProgressWithoutCancelFlagHasNoCancelAndEndsJustBelowWhereItWas)
{
    int unused = 0;
    auto* withCancel = new CProgressDialog;
    withCancel->SetCancelFlag(&unused);
    ASSERT_TRUE(withCancel->Create());
    auto* dialog = new CProgressDialog;
    dialog->SetCaption("Material Preview Generation");
    dialog->SetText("Glossy Red");
    dialog->SetRange(0, 4);
    ASSERT_TRUE(dialog->Create());
    dialog->Show();
    dialog->SetPos(3);

    wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
    EXPECT_FALSE(cancel->IsShown());
    EXPECT_EQ(dialog->GetClientSize().x, withCancel->GetClientSize().x) << "the width stays";
    EXPECT_EQ(dialog->GetClientSize().y, cancel->GetPosition().y + 1);
    EXPECT_EQ(withCancel->GetClientSize().y - dialog->GetClientSize().y,
              withCancel->GetClientSize().y - cancel->GetRect().GetTop() - 1)
        << "shorter by the button and the margin below it";
    Screenshot(dialog, "progress-dialog-without-cancel.png");

    // Esc and the close box change nothing.
    PressEscape(dialog);
    dialog->Close();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Bar(*dialog)->GetValue(), 3);
    dialog->Destroy();
    withCancel->Destroy();
}

SERIAL_TEST_F(Dialogs, ProgressDrawsEachStepOfWorkTakesItsCancelAndLeavesTimersToTheMainLoopWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    constexpr int kSteps = 90;
    int cancelled = 0;
    auto* dialog = new CProgressDialog;
    dialog->SetCaption("Material Generation");
    dialog->SetCancelFlag(&cancelled);
    dialog->SetRange(0, kSteps);
    ASSERT_TRUE(dialog->Create());
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.Start(5);
    // A single-shot timer due inside the work fires once the work ends.
    int fired = 0;
    wxTimer once;
    once.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++fired; });
    once.StartOnce(20);
    int idles = 0, later = 0;
    dialog->Bind(wxEVT_IDLE, [&](wxIdleEvent& e) { ++idles; e.Skip(); });
    wxTheApp->CallAfter([&] { ++later; });
    dialog->Show();

    // The work runs its steps on this thread and the main loop does not run between
    // them, as in the library generation: only the dialog's own drawing shows them. Its
    // pixels are read from the X server at two steps, and the user clicks Cancel, which
    // the dialog takes while the work runs.
    wxImage early, late;
    std::thread click;
    for (int step = 0; step <= kSteps; ++step) {
        dialog->SetText("Generating step " + std::to_string(step));
        dialog->SetPos(step);
        dialog->ShowProgressNow();
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        if (step == 25) {
            early = test::ReadXWindow(test::XWindowOf(*dialog));
            const wxPoint at = dialog->FindWindow(wxID_CANCEL)->GetScreenRect().GetPosition() + wxPoint(20, 10);
            click = std::thread([at] {
                const std::string command = "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                                            " click 1 >/dev/null 2>&1";
                EXPECT_EQ(std::system(command.c_str()), 0);
            });
        }
        if (step == 40)
            click.join();
        if (step == 75)
            late = test::ReadXWindow(test::XWindowOf(*dialog));
    }
    EXPECT_EQ(cancelled, 1) << "the dialog's own Cancel acts inside the work";
    EXPECT_EQ(ticks + fired, 0) << "no timer runs inside the work";
    EXPECT_EQ(idles, 0) << "no idle handler runs inside the work";
    EXPECT_EQ(later, 0) << "no queued call runs inside the work";

    ASSERT_TRUE(early.IsOk() && late.IsOk());
    EXPECT_GT(progresspixels::TextPixels(early, true), 0) << "the step text is drawn";
    EXPECT_GT(progresspixels::TextPixels(late, false), 0) << "the label below the bar is drawn";
    const int earlyFill = progresspixels::BarFill(early);
    EXPECT_GT(earlyFill, 0) << "the bar is drawn";
    EXPECT_GT(progresspixels::BarFill(late), earlyFill * 2) << "the bar shows the later step";
    const wxRect textRows(0, 0, early.GetWidth(), early.GetHeight() / 3);
    EXPECT_NE(std::memcmp(early.GetSubImage(textRows).GetData(), late.GetSubImage(textRows).GetData(),
                          std::size_t(textRows.width) * textRows.height * 3),
              0)
        << "the text shows the current step";
    if (HasFailure()) {
        early.SaveFile(test::OutputPath("progress-during-work-early.png").string(), wxBITMAP_TYPE_PNG);
        late.SaveFile(test::OutputPath("progress-during-work-late.png").string(), wxBITMAP_TYPE_PNG);
    }

    // Once the main loop runs, the click, the single-shot timer and the queued call are
    // handled: they waited, they were not lost.
    EXPECT_TRUE(test::PumpUntil([&] { return cancelled == 1 && fired == 1 && later == 1; }));
    timer.Stop();
    dialog->Destroy();
}

TEST_F(Dialogs, NameDialogReturnsTheEnteredName)
{
    CNameDialog dialog(128); // the program's name, "Korvane", as the caption
    EXPECT_EQ(dialog.GetId(), CNameDialog::IDD);
    const int answer = test::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Korvane");
        EXPECT_EQ(dialog.FindWindow(CNameDialog::labelId)->GetLabel(), "Name");
        auto* field = static_cast<wxTextCtrl*>(dialog.FindWindow(CNameDialog::nameId));
        EXPECT_EQ(field->GetValue(), "");
        field->SetValue(wxString::FromUTF8("Brushed Metals ü"));
        Screenshot(&dialog, "name-dialog.png");
        Press(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.m_name, "Brushed Metals ü");
}

TEST_F(Dialogs, NameDialogTakesAnEmptyNameAndLeavesItsRefusalToTheCaller)
{
    CNameDialog dialog(0);
    dialog.m_name = "Old";
    const int answer = test::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Name") << "caption id 0 keeps the dialog's own caption";
        auto* field = static_cast<wxTextCtrl*>(dialog.FindWindow(CNameDialog::nameId));
        EXPECT_EQ(field->GetValue(), "Old") << "the name shows when the dialog opens";
        field->SetValue("");
        Press(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.m_name, "");
}

TEST_F(Dialogs, NameDialogCancelKeepsTheName)
{
    CNameDialog dialog(0);
    dialog.m_name = "Kept";
    const int answer = test::RunModal(dialog, [&] {
        static_cast<wxTextCtrl*>(dialog.FindWindow(CNameDialog::nameId))->SetValue("Typed");
        PressEscape(&dialog);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(dialog.m_name, "Kept");
}

// A question of Yes and No in the toolkit's own message box: Esc closes the box without
// answering it No (which throws away the edits a "save these changes?" question is
// about), and the same question comes back until Yes or No is chosen.
SERIAL_TEST_F(Dialogs, EscDoesNotAnswerAYesNoQuestionNoWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    SetMessageBoxAnswerer({});
    // The keys come from another process while this one waits in the box. Each waits for
    // a box (a window other than the one the last key went to), gives it the keyboard and
    // presses the key; xdotool's status says nothing once the key has closed the box.
    std::atomic<int> shown{0};
    std::thread keys([&shown] {
        std::string last = "none";
        for (const char* key : {"Escape", "Return"}) {
            const std::string find = "for i in $(seq 100); do id=$(xdotool search --onlyvisible --name '^Korvane$' | tail -1); "
                                     "[ -n \"$id\" ] && [ \"$id\" != " + last + " ] && echo $id && exit 0; sleep 0.1; done; exit 1";
            FILE* pipe = popen(find.c_str(), "r");
            char id[32] = {};
            const bool found = pipe && std::fgets(id, sizeof id, pipe) && pclose(pipe) == 0;
            if (!found)
                return;
            ++shown;
            last = std::string(id, std::strcspn(id, "\n"));
            std::system(("xdotool windowfocus --sync " + last + " sleep 0.3 key " + key + " >/dev/null 2>&1").c_str());
        }
    });
    const int answer = AppMessageBox("Would you like to save these changes?", wxYES_NO | wxICON_QUESTION);
    keys.join();
    EXPECT_EQ(answer, wxYES);
    EXPECT_EQ(shown.load(), 2);
}

// What a message box shows of a text: a line of a name or path a user typed keeps its
// start and end around an ellipsis, and a long list of lines its first and last lines.
TEST(MessageBoxText, LongLinesAndLongTextsAreShortenedInTheMiddle)
{
    const std::string ellipsis = "\u2026";
    for (const std::string& text : {std::string(), std::string("Korvane could not write the file\n/tmp/a.kvp\n"),
                                    std::string(kMessageLongestLine, 'x'), std::string("caf\u00e9 \u00e9t\u00e9")})
        EXPECT_EQ(MessageBoxText(text), text);

    const std::string path = "/tmp/kvM/data/Paths/" + std::string(1000000, 'x') + ".kvp";
    const std::string line = MessageBoxText("Korvane could not write the file\n" + path + "\n\nThe disk is full.");
    const wxString shown = wxString::FromUTF8(line);
    EXPECT_EQ(shown.BeforeFirst('\n'), "Korvane could not write the file");
    const wxString pathShown = shown.AfterFirst('\n').BeforeFirst('\n');
    EXPECT_EQ(pathShown.length(), kMessageLongestLine);
    EXPECT_TRUE(pathShown.StartsWith("/tmp/kvM/data/Paths/xxx"));
    EXPECT_TRUE(pathShown.EndsWith("xxx.kvp"));
    EXPECT_NE(pathShown.Find(wxString::FromUTF8(ellipsis)), wxNOT_FOUND);
    EXPECT_TRUE(shown.EndsWith("\n\nThe disk is full."));

    // Characters, not bytes: no character is cut in two.
    std::string accents;
    for (int i = 0; i < 500; ++i)
        accents += "\u00e9";
    const wxString accentsShown = wxString::FromUTF8(MessageBoxText(accents));
    EXPECT_EQ(accentsShown.length(), kMessageLongestLine);
    EXPECT_EQ(accentsShown.utf8_string(), MessageBoxText(accents));

    std::string many;
    for (int i = 1; i <= 100; ++i)
        many += "line " + std::to_string(i) + (i < 100 ? "\n" : "");
    const wxArrayString lines = wxSplit(wxString::FromUTF8(MessageBoxText(many)), '\n', '\0');
    ASSERT_EQ(lines.size(), kMessageMostLines);
    EXPECT_EQ(lines.front(), "line 1");
    EXPECT_EQ(lines[kMessageMostLines - kMessageMostLines / 3 - 2], "line 19");
    EXPECT_EQ(lines[kMessageMostLines - kMessageMostLines / 3 - 1], wxString::FromUTF8(ellipsis));
    EXPECT_EQ(lines.back(), "line 100");
}
