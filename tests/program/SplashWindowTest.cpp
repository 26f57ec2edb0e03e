// The splash window: shown only when enabled and only once, with its picture painted,
// its status text kept, and taken down again.
#include "shell/ShellWindows.h"
#include "program/CSplashWindow.h"
#include "program/ProgramGlobals.h"
#include "drawnpictures/ProgramPictures.h"

#include <wx/display.h>

#include <cstdlib>

namespace {

using SplashWindow = shelltest::ShellWindows;

int ColourDistance(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by)
{
    return std::abs(a.GetRed(ax, ay) - b.GetRed(bx, by)) + std::abs(a.GetGreen(ax, ay) - b.GetGreen(bx, by)) +
           std::abs(a.GetBlue(ax, ay) - b.GetBlue(bx, by));
}

} // namespace

TEST_F(SplashWindow, ShowsItsPictureCentredOnceAndHidesOnce)
{
    CSplashWindow::EnableSplashScreen(false);
    CSplashWindow::ShowSplashScreen();
    EXPECT_EQ(CSplashWindow::GetSplashWindow(), nullptr) << "a disabled splash (embedding start) shows nothing";
    CSplashWindow::HideSplashScreen(); // hiding when none was shown does nothing

    g_showFontLoadingText = 1;
    CSplashWindow::EnableSplashScreen(true);
    CSplashWindow::ShowSplashScreen();
    CSplashWindow* splash = CSplashWindow::GetSplashWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(g_showFontLoadingText, 0) << "the font list shows no loading text under the splash";
    CSplashWindow::ShowSplashScreen();
    EXPECT_EQ(CSplashWindow::GetSplashWindow(), splash) << "a second splash is never made";

    const wxBitmap& picture = splash->GetPicture();
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(splash->GetClientSize(), picture.GetSize());
    EXPECT_EQ(splash->GetSize(), picture.GetSize()) << "no border or title";
    const wxRect screen = wxDisplay(splash).GetGeometry();
    const wxRect where = splash->GetScreenRect();
    EXPECT_NEAR(where.x - screen.x, screen.x + screen.width - where.GetRight() - 1, 2);
    EXPECT_NEAR(where.y - screen.y, screen.y + screen.height - where.GetBottom() - 1, 2);

    CSplashWindow::SetStatusText("Loading Fonts...");
    EXPECT_EQ(CSplashWindow::GetStatusText(), "Loading Fonts...");

    // The screen shows the picture: sample a grid of points and compare.
    const wxImage shown = test::CaptureWindow(*splash, "splash-window.png");
    const wxImage expected = picture.ConvertToImage();
    int far = 0;
    for (int y = 5; y < expected.GetHeight(); y += 20)
        for (int x = 5; x < expected.GetWidth(); x += 20)
            far += ColourDistance(shown, x, y, expected, x, y) > 24;
    EXPECT_EQ(far, 0) << "points of the screen that differ from the picture";

    CSplashWindow::HideSplashScreen();
    EXPECT_EQ(CSplashWindow::GetSplashWindow(), nullptr);
    EXPECT_TRUE(test::PumpUntil([] { return wxTopLevelWindows.empty(); })) << "the window is destroyed";
    CSplashWindow::HideSplashScreen(); // hiding twice does nothing
    EXPECT_EQ(CSplashWindow::GetStatusText(), "Loading Fonts...");
}

// The pictures' lettering takes the font the toolkit makes for a pixel height, found from
// the height at 10 points instead of by the toolkit's halving and doubling search.
TEST_F(SplashWindow, LetteringFontsAreTheToolkitsFontsOfTheirPixelHeight)
{
    for (const wxFontFamily family : {wxFONTFAMILY_SWISS, wxFONTFAMILY_ROMAN})
        for (const int height : {9, 16, 30, 44, 84, 200}) {
            SCOPED_TRACE(testing::Message() << "family " << int(family) << ", " << height << " pixels");
            const wxFont toolkits(wxFontInfo(wxSize(0, height)).Family(family).Bold());
            const wxFont font = LogoFont(height, family);
            ASSERT_TRUE(font.IsOk());
            EXPECT_EQ(font.GetNativeFontInfoDesc(), toolkits.GetNativeFontInfoDesc());
        }
}
