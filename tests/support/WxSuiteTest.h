#pragma once
// A suite whose tests need the wx session: the session lives for the suite, each test is
// skipped without an X display, and top-level windows are destroyed and waited for.
#include "support/WxSession.h"

#include <gtest/gtest.h>

class wxWindow;

namespace test {

class WxSuiteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Skips the test without a display; fails it without a working session.
    void SetUp() override;
    // Destroys a top-level window and waits until no top-level window is left.
    static void DestroyAndWait(wxWindow* window);

    static inline WxSession* s_session = nullptr;
};

} // namespace test
