#pragma once
// A small dialog on the X display for the dialog-control suites: the wx session lives
// for the suite, the dialog for each test.
#include "support/WxSession.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/event.h>

#include <cstdlib>
#include <vector>

namespace controls_test {

// A KV_EVT_COMMAND or wxEVT_BUTTON that reached a window: its id and code.
struct Notification {
    int id;
    int code;
    bool operator==(const Notification&) const = default;
};

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!test::HaveDisplay())
            return;
        setenv("GSETTINGS_BACKEND", "memory", 1);
        s_session = new test::WxSession;
    }
    static void TearDownTestSuite()
    {
        delete s_session;
        s_session = nullptr;
    }
    void SetUp() override
    {
        if (!test::HaveDisplay())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(s_session && s_session->Ok());
        m_dialog = new wxDialog(nullptr, wxID_ANY, "Controls", wxPoint(0, 0), wxSize(360, 240));
    }
    void TearDown() override
    {
        if (m_dialog) {
            m_dialog->Destroy();
            test::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        }
    }
    // Shows the dialog and waits until it is on the screen.
    void ShowDialog()
    {
        m_dialog->Show();
        ASSERT_TRUE(test::PumpUntil([&] { return m_dialog->IsShownOnScreen(); }));
    }

    static inline test::WxSession* s_session = nullptr;
    wxDialog* m_dialog = nullptr;
};

} // namespace controls_test
