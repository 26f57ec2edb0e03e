#include "support/WxSuiteTest.h"

#include <wx/toplevel.h>

#include <cstdlib>

namespace test {

void WxSuiteTest::SetUpTestSuite()
{
    if (!HaveDisplay())
        return;
    setenv("GSETTINGS_BACKEND", "memory", 1);
    s_session = new WxSession;
}

void WxSuiteTest::TearDownTestSuite()
{
    delete s_session;
    s_session = nullptr;
}

void WxSuiteTest::SetUp()
{
    if (!HaveDisplay())
        GTEST_SKIP() << "no X display";
    ASSERT_TRUE(s_session && s_session->Ok());
}

void WxSuiteTest::DestroyAndWait(wxWindow* window)
{
    if (!window)
        return;
    window->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

} // namespace test
