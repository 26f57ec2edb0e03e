// The hold on the theme's fades: made while the desktop has fades on, it turns them off,
// the first input gives them back, and a desktop without fades is left as it is.
#include "frames/ThemeFadeHold.h"
#include "system/ToolkitFunction.h"

#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/event.h>

namespace {

using SettingsGetDefault = void*();
using ObjectProperties = void(void*, const char*, ...);

constexpr const char* kAnimations = "gtk-enable-animations";

class ThemeFadeHoldTest : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        WxSuiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto* getDefault = platform::ToolkitFunction<SettingsGetDefault>("gtk_settings_get_default");
        m_get = platform::ToolkitFunction<ObjectProperties>("g_object_get");
        m_set = platform::ToolkitFunction<ObjectProperties>("g_object_set");
        ASSERT_TRUE(getDefault && m_get && m_set);
        m_settings = getDefault();
        ASSERT_NE(m_settings, nullptr);
    }
    bool FadesOn() const
    {
        int on = 0;
        m_get(m_settings, kAnimations, &on, nullptr);
        return on != 0;
    }
    void SetFades(bool on) const { m_set(m_settings, kAnimations, on ? 1 : 0, nullptr); }

    void* m_settings = nullptr;
    ObjectProperties* m_get = nullptr;
    ObjectProperties* m_set = nullptr;
};

TEST_F(ThemeFadeHoldTest, HoldsFadesOffUntilTheFirstInputAndLeavesADesktopWithoutFadesAlone)
{
    SetFades(true);
    {
        ThemeFadeHold hold;
        EXPECT_TRUE(hold.IsHeld());
        EXPECT_FALSE(FadesOn());
        // Events that are not input keep the hold; a key press gives the fades back.
        wxCommandEvent command(wxEVT_BUTTON);
        hold.FilterEvent(command);
        EXPECT_TRUE(hold.IsHeld());
        wxKeyEvent key(wxEVT_KEY_DOWN);
        hold.FilterEvent(key);
        EXPECT_FALSE(hold.IsHeld());
    }
    // The release resets the property to what the desktop's settings give.
    const bool desktop = FadesOn();

    SetFades(false);
    {
        ThemeFadeHold hold;
        EXPECT_FALSE(hold.IsHeld());
        EXPECT_FALSE(FadesOn());
    }
    EXPECT_FALSE(FadesOn()) << "a hold never made must not turn the fades on";

    SetFades(true);
    {
        ThemeFadeHold hold;
        EXPECT_FALSE(FadesOn());
    } // ended without input: the fades come back as the hold ends
    EXPECT_EQ(FadesOn(), desktop);
}

} // namespace
