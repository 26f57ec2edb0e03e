// F1 pressed through the X server in the program's sheets, wizards and page dialogs opens
// the help topic of the page that shows, and the book has that topic: the Document sheet,
// the New File wizard, the Setup sheet opened on one of its pages, the Summary sheet, and
// the About, Tip of the Day and Name dialogs.
#include "MainFrameFixture.h"

#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentSheet.h"
#include "document/SummarySheet.h"
#include "frames/SetupSheet.h"
#include "shell/CAboutDlg.h"
#include "dialogs/CNameDialog.h"
#include "shell/CTipOfDayDialog.h"
#include "shell/NewFileWizard.h"
#include "support/AppHelpHooks.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "system/WinHelp.h"
#include "TestBuildPaths.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

// The first control under `window` that takes the focus and is on the screen: the one
// a user tabs to first.
wxWindow* FirstFocusable(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled())
            continue;
        if (child->AcceptsFocus() && !child->GetChildren().GetCount())
            return child;
        if (wxWindow* inner = FirstFocusable(child))
            return inner;
    }
    return nullptr;
}

class DialogHelpKey : public test::MainFrameFixture {
protected:
    // Runs a modal dialog with `run`; once it shows, gives the focus to its first control
    // and presses F1 through the X server, then closes it. What the focus was on goes
    // to `focused`.
    void PressF1In(const std::function<void()>& run, std::string& focused)
    {
        bool pressed = false;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxDialog* dialog = nullptr;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* shown = dynamic_cast<wxDialog*>(window); shown && shown->IsModal() && shown->IsShownOnScreen())
                    dialog = shown;
            if (!dialog || pressed) {
                timer.StartOnce(50);
                return;
            }
            pressed = true;
            test::Settle(std::chrono::milliseconds(200));
            wxWindow* control = FirstFocusable(dialog);
            if (control) {
                control->SetFocus();
                test::PumpUntil([&] { return control->HasFocus(); });
                focused = wxString(control->GetClassInfo()->GetClassName()).utf8_string();
            }
            const std::size_t before = m_hooks.calls.size();
            wxUIActionSimulator keys;
            keys.Char(WXK_F1);
            test::PumpUntil([&] { return m_hooks.calls.size() > before; });
            dialog->EndModal(wxID_CANCEL);
        });
        timer.StartOnce(50);
        run();
        EXPECT_TRUE(pressed) << "no modal dialog showed";
    }

    test::AppHelpHooks m_hooks;
};

SERIAL_TEST_F(DialogHelpKey, F1InEverySheetAndPageDialogOpensTheShownPagesTopicWithRealInput)
{
    m_frame->Show();
    test::Settle(std::chrono::milliseconds(200));
    auto doc = std::make_unique<CKorvaneDoc>();
    CDocSummaryInfo summary;
    const struct {
        const char* name;
        std::function<void()> run;
        std::uint32_t context;
    } cases[] = {
        // The View Port page, template 19000.
        {"Document sheet", [&] { DocumentSheet::Run(m_frame, doc.get()); }, 0x20000 + 19000},
        // Its first page, template 13000.
        {"New File wizard",
         [&] {
             NewFileWizard wizard(m_frame, doc.get());
             wizard.RunModal();
         },
         0x20000 + 13000},
        // Opened on its Paths page, template 580, not on the first page.
        {"Setup sheet on Paths", [&] { RunSetupSheet(m_frame, kSetupPaths); }, 0x20000 + 580},
        {"Summary sheet", [&] { SummarySheet::Run(m_frame, summary, false); }, 0x20000 + 10000},
        {"About",
         [&] {
             CAboutDlg dialog(m_frame);
             dialog.ShowModal();
         },
         0x20000 + 100},
        {"Tip of the Day",
         [&] {
             CTipOfDayDialog dialog(m_frame);
             dialog.ShowModal();
         },
         0x20000 + 117},
        {"Name",
         [&] {
             CNameDialog dialog(0, m_frame);
             dialog.ShowModal();
         },
         0x20000 + 590},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = m_hooks.calls.size();
        std::string focused;
        PressF1In(c.run, focused);
        SCOPED_TRACE("F1 on " + focused);
        ASSERT_EQ(m_hooks.calls.size(), before + 1);
        EXPECT_EQ(m_hooks.calls.back().data, c.context);
        const auto entry = platform::FindHelpEntry(KORVANE_HELP_BOOK, c.context);
        ASSERT_TRUE(entry) << "the book has no entry for " << std::hex << c.context;
        EXPECT_TRUE(platform::HelpBookHasFile(KORVANE_HELP_BOOK, entry->page)) << entry->page;
    }
}

} // namespace
