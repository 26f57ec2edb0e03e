// The real help window asked for with F1 from a modal dialog: it opens beside the dialog
// as a window of its own (not kept over the dialog, no modal loop of its own), takes
// clicks while the dialog's modal loop runs, and leaves the dialog its input: a click in
// the dialog's field and typing reach the field while the help window stays open.
#include "MainFrameFixture.h"

#include "shell/CKorvaneApp.h"
#include "dialogs/CNameDialog.h"
#include "system/ToolkitFunction.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "system/WinHelp.h"
#include "TestBuildPaths.h"

#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

wxNotebook* FindNotebook(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* book = dynamic_cast<wxNotebook*>(child))
            return book;
        if (wxNotebook* inner = FindNotebook(child))
            return inner;
    }
    return nullptr;
}

using HelpOverADialog = test::MainFrameFixture;

SERIAL_TEST_F(HelpOverADialog, OpensBesideTheDialogAndBothTakeInputWithRealInput)
{
    // The program looks for its book beside itself: the test program gets a copy there.
    const std::string own = theApp.GetHelpFilePath();
    std::error_code error;
    fs::copy_file(KORVANE_HELP_BOOK, own, fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << own;
    theApp.SetHelpViewer(nullptr);
    m_frame->Show();
    test::Settle(std::chrono::milliseconds(200));

    CNameDialog dialog(0, m_frame);
    wxWindow* help = nullptr;
    bool modalAfterF1 = false;
    int pageAfterClick = -1;
    wxString typed;
    bool helpOpenAfterTyping = false;
    test::RunModal(dialog, [&] {
        wxTextCtrl* field = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if (!field)
                field = dynamic_cast<wxTextCtrl*>(child);
        ASSERT_NE(field, nullptr);
        field->ChangeValue("");
        field->SetFocus();
        test::PumpUntil([&] { return field->HasFocus(); });
        wxUIActionSimulator input;
        input.Char(WXK_F1);
        test::PumpUntil([&] {
            help = platform::OpenHelpWindow();
            return help && help->IsShownOnScreen();
        });
        ASSERT_NE(help, nullptr) << "F1 opened no help window";
        // F1 returned to the dialog's own loop: the help window runs none of its own.
        modalAfterF1 = dialog.IsModal();
        test::Settle(std::chrono::milliseconds(300));
        EXPECT_TRUE(help->IsEnabled());
        using GetTransientFor = void*(void* window);
        auto* transientFor = platform::ToolkitFunction<GetTransientFor>("gtk_window_get_transient_for");
        ASSERT_NE(transientFor, nullptr);
        EXPECT_NE(transientFor(help->GetHandle()), dialog.GetHandle()) << "the help window is kept over the dialog";
        // Side by side, so that each click lands on the window meant.
        help->Move(0, 0);
        dialog.Move(help->GetSize().x + 20, 100);
        test::Settle(std::chrono::milliseconds(300));
        // A click on the second tab of the help window's contents shows its page.
        wxNotebook* tabs = FindNotebook(help);
        wxPoint second(-1, -1);
        for (int x = 0; tabs && x < tabs->GetSize().x && second.x < 0; x += 4)
            for (int y = 2; y < tabs->FromDIP(40) && second.x < 0; y += 4)
                if (tabs->HitTest(wxPoint(x, y)) == 1)
                    second = wxPoint(x + 8, y + 4);
        if (second.x >= 0) {
            input.MouseMove(tabs->ClientToScreen(second));
            test::Settle(std::chrono::milliseconds(100));
            input.MouseClick();
            test::PumpUntil([&] { return tabs->GetSelection() != 0; });
            pageAfterClick = tabs->GetSelection();
        }
        // A click in the dialog's field and typing reach the field.
        input.MouseMove(field->ClientToScreen(wxPoint(4, field->GetSize().y / 2)));
        test::Settle(std::chrono::milliseconds(100));
        input.MouseClick();
        test::PumpUntil([&] { return field->HasFocus(); });
        input.Text("-5");
        test::PumpUntil([&] { return field->GetValue() == "-5"; });
        typed = field->GetValue();
        test::CaptureScreen("help_beside_dialog.png");
        helpOpenAfterTyping = platform::OpenHelpWindow() != nullptr;
        if (wxWindow* open = platform::OpenHelpWindow())
            open->Close();
        test::PumpUntil([&] { return !platform::OpenHelpWindow(); });
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(modalAfterF1);
    EXPECT_EQ(pageAfterClick, 1) << "the help window took no click while the dialog ran";
    EXPECT_EQ(typed, "-5") << "the dialog's field did not take the keys while the help window was open";
    EXPECT_TRUE(helpOpenAfterTyping);
    platform::WinHelp(own, platform::HELP_QUIT, 0);
    fs::remove(own, error);
}

} // namespace
