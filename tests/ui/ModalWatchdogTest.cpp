// The watch over modal loops in window tests: a modal dialog, a message box or a pop-up
// menu that nothing closes fails the test and is closed, instead of holding the run.
#include "support/ModalWatchdog.h"
#include "support/SerialTest.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

namespace {

using namespace std::chrono_literals;

// The statements of EXPECT_NONFATAL_FAILURE may not use local variables.
wxDialog* g_dialog = nullptr;
wxFrame* g_frame = nullptr;
wxMenu* g_menu = nullptr;
int g_answer = 0;
bool g_popped = false;

class ModalWatchdogTest : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        if (IsSkipped())
            return;
        m_watchdog = test::ModalWatchdog::Current();
        ASSERT_NE(m_watchdog, nullptr);
        m_limit = m_watchdog->Limit();
        m_watchdog->SetLimit(1s);
    }
    void TearDown() override
    {
        if (m_watchdog)
            m_watchdog->SetLimit(m_limit);
    }

    test::ModalWatchdog* m_watchdog = nullptr;
    std::chrono::milliseconds m_limit{};
};

} // namespace

TEST_F(ModalWatchdogTest, ADialogOrMessageBoxLeftOpenFailsTheTestAndIsClosed)
{
    wxDialog dialog(nullptr, wxID_ANY, "Left Open");
    g_dialog = &dialog;
    EXPECT_NONFATAL_FAILURE(g_answer = g_dialog->ShowModal(), "\"Left Open\" was still open");
    EXPECT_EQ(g_answer, wxID_CANCEL);
    EXPECT_FALSE(dialog.IsModal());

    EXPECT_NONFATAL_FAILURE(g_answer = wxMessageBox("Nobody answers this.", "Unanswered"),
                            "\"Unanswered\" was still open");
    EXPECT_EQ(g_answer, wxCANCEL);
}

SERIAL_TEST_F(ModalWatchdogTest, APopUpMenuLeftOpenFailsTheTestAndIsClosedWithRealInput)
{
    wxFrame frame(nullptr, wxID_ANY, "Menu Owner", wxPoint(100, 100), wxSize(300, 200));
    frame.Show();
    ASSERT_TRUE(test::PumpUntil([&] { return frame.IsShownOnScreen(); }));
    wxMenu menu;
    menu.Append(wxID_HIGHEST + 1, "Never Chosen");
    g_frame = &frame;
    g_menu = &menu;
    EXPECT_NONFATAL_FAILURE(g_popped = g_frame->PopupMenu(g_menu, 20, 20), "pop-up menu was still open");
    EXPECT_TRUE(g_popped);
}
