// The start-up status window as the font list's progress: its loading text shows in a
// real window's title, only when asked for and only once the window is on screen.
#include "program/StartupStatusProgress.h"
#include "font/FontList.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

class StartupStatusProgressTest : public test::WxSuiteTest {};

} // namespace

TEST_F(StartupStatusProgressTest, FontListTextOnlyWithFlagAndWindowOnScreen)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Start");
    wxFrame unmade; // no window on screen behind it
    StartupStatusProgress onFrame(frame);
    StartupStatusProgress onUnmade(&unmade);
    StartupStatusProgress onNone(nullptr);
    CreateFontList(0, &onFrame);
    EXPECT_EQ(frame->GetLabel(), "Start");
    CreateFontList(1, &onUnmade);
    EXPECT_EQ(unmade.GetLabel(), "");
    CreateFontList(1, &onNone);
    CreateFontList(1, &onFrame);
    EXPECT_EQ(frame->GetLabel(), "Loading Fonts...");
    EXPECT_FALSE(onFrame.IsCancelRequested());
    frame->Destroy();
}
