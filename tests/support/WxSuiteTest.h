#pragma once
// The one place a fixture starts wx for tests that need windows: each test is skipped
// without an X display and fails without a working session, and top-level windows are
// destroyed and waited for.
#include "support/WxSession.h"

#include <gtest/gtest.h>

class wxWindow;

namespace test {

// How long a fixture's wx session lives.
enum class WxSpan {
    // From the start of the suite to its end.
    Suite,
    // From the first test that needs it to the end of the process: what a test sets before
    // the toolkit starts (GDK_SCALE) still takes effect, and the toolkit is never torn down
    // under what the program's code keeps to the end of the process.
    Process,
};

// The session kept to the end of the process, started by the first call; null without a
// display.
WxSession* ProcessWxSession();
// A session for a suite; null without a display.
WxSession* StartSuiteWxSession();
// Destroys a top-level window and waits until no top-level window is left.
void DestroyTopLevelAndWait(wxWindow* window);

// A fixture on `Base` (a fresh profile, say) whose tests need the wx session. The base's
// set-up runs first; a fixture's own set-up calls this one's and returns when the test
// was skipped or failed.
template <class Base = ::testing::Test, WxSpan span = WxSpan::Suite>
class WxSuiteTestOn : public Base {
protected:
    static void SetUpTestSuite()
    {
        Base::SetUpTestSuite();
        if constexpr (span == WxSpan::Suite)
            s_session = StartSuiteWxSession();
    }
    static void TearDownTestSuite()
    {
        if constexpr (span == WxSpan::Suite) {
            delete s_session;
            s_session = nullptr;
        }
        Base::TearDownTestSuite();
    }
    // Skips the test without a display; fails it without a working session.
    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure())
            return;
        if (!HaveDisplay())
            GTEST_SKIP() << "no X display";
        if constexpr (span == WxSpan::Process)
            s_session = ProcessWxSession();
        ASSERT_TRUE(s_session && s_session->Ok());
    }
    static void DestroyAndWait(wxWindow* window) { DestroyTopLevelAndWait(window); }

    static inline WxSession* s_session = nullptr;
};

// The usual case: a plain test whose session lives for the suite.
class WxSuiteTest : public WxSuiteTestOn<> {};

} // namespace test
