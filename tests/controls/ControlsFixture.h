#pragma once
// A small dialog on the X display for the dialog-control suites: the wx session lives
// for the suite, the dialog for each test.
#include "support/WxSuiteTest.h"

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

class DialogTest : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dialog = new wxDialog(nullptr, wxID_ANY, "Controls", wxPoint(0, 0), wxSize(360, 240));
    }
    void TearDown() override
    {
        DestroyAndWait(m_dialog);
    }
    // Shows the dialog and waits until it is on the screen.
    void ShowDialog()
    {
        m_dialog->Show();
        ASSERT_TRUE(test::PumpUntil([&] { return m_dialog->IsShownOnScreen(); }));
    }

    wxDialog* m_dialog = nullptr;
};

} // namespace controls_test
