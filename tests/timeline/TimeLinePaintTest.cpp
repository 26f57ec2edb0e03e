// The time line's picture: ruler ticks, bars and names, reversed labels, and the text
// shown while the animation has no run time. Read from the window's own drawing.
#include "TimeLineFixture.h"

#include "program/ProgramGlobals.h"
#include "support/ScreenCapture.h"

#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>

namespace timeline_test {
namespace {

using TimeLinePaint = TimeLineFixture;

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxColour Sys(wxSystemColour colour)
{
    const wxColour c = wxSystemSettings::GetColour(colour);
    return wxColour(c.Red(), c.Green(), c.Blue());
}

// Whether a rectangle of the two pictures holds the same pixels.
bool SameArea(const wxImage& a, const wxImage& b, const wxRect& area)
{
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (At(a, x, y) != At(b, x, y))
                return false;
    return true;
}

TEST_F(TimeLinePaint, RulerBarsAndNamesForwardAndReversed)
{
    AddAnimation(0.2, 0.6, "Spin");
    AddAnimation(0.5, 0.9, "Along");
    CAnimationTimeLine& line = MakeShowing(800, 300); // axis 200 to 701, 50 pixels a second
    line.SelectRow(1);
    const wxImage forward = test::CaptureWindow(line, "time_line_forward.png");

    // A black tick for every second through the rows (under and between the bars), the
    // tile's grid between them.
    for (int second = 0; second <= 10; ++second)
        EXPECT_EQ(At(forward, 200 + 50 * second, 200), *wxBLACK) << second;
    EXPECT_EQ(At(forward, 200 + 25, 200), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
    EXPECT_EQ(At(forward, 200 + 20, 200), Sys(wxSYS_COLOUR_BTNFACE)); // a frame's grid line
    // The selected bar (250 to 450 pixels, second row) in the highlight colour, the other
    // in the shadow colour.
    EXPECT_EQ(At(forward, 600, 67 + 30), Sys(wxSYS_COLOUR_HIGHLIGHT));
    EXPECT_EQ(At(forward, 400, 67 + 10), Sys(wxSYS_COLOUR_BTNSHADOW));
    // The selected name's band is highlighted in the names column (100 to 195).
    EXPECT_EQ(At(forward, 190, 67 + 24), Sys(wxSYS_COLOUR_HIGHLIGHT));
    EXPECT_EQ(At(forward, 190, 67 + 4), Sys(wxSYS_COLOUR_BTNFACE));

    m_parameters.SetReverseAnimation(1);
    line.RefreshFromParameters();
    EXPECT_EQ(line.GetSelectedRow(), -1); // the rows were rebuilt
    line.SelectRow(1);
    const wxImage reversed = test::CaptureWindow(line, "time_line_reversed.png");
    // The labels run the other way; the bars keep their places.
    EXPECT_FALSE(SameArea(forward, reversed, wxRect(200, 30, 502, 14)));
    EXPECT_TRUE(SameArea(forward, reversed, wxRect(200, 67, 502, 218)));
    // The time header says so.
    EXPECT_FALSE(SameArea(forward, reversed, wxRect(100, 31, 95, 32)));
}

// Pixels of an area that are not the button face.
int NotFace(const wxImage& image, const wxRect& area)
{
    int count = 0;
    for (int y = std::max(area.GetTop(), 0); y <= area.GetBottom(); ++y)
        for (int x = std::max(area.GetLeft(), 0); x <= area.GetRight(); ++x)
            count += At(image, x, y) != Sys(wxSYS_COLOUR_BTNFACE);
    return count;
}

TEST_F(TimeLinePaint, HeaderTextsKeepToTheirBoxesAtAnyWidthAndFont)
{
    struct Case {
        const char* what;
        int width;
        double points; // the bars' font; 0 for the desktop's
    };
    const Case cases[] = {
        {"wide, desktop font", 800, 0.0},
        {"narrow, desktop font", 300, 0.0},
        {"wide, large font", 800, 16.0},
        {"narrow, large font", 300, 16.0},
    };
    const wxFont kept = g_lightBarFont;
    SetRun(5, 10.0, true); // "Time" and "(Reversed)": two lines in the lower box
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAnimationTimeLine& line = MakeShowing(c.width, 300);
        g_lightBarFont = wxNullFont;
        if (c.points > 0.0)
            line.SetFont(wxFont(wxFontInfo(c.points).Bold()));
        const wxImage picture = test::CaptureWindow(line, "time_line_headers_" + std::to_string(&c - cases) + ".png");
        // The boxes run from 100 pixels left of the axis to 5 left of it, framed two
        // pixels around: the name's from y 12 to 27, the time's from 31 to 63.
        const int left = line.GetAxisRect().left - CAnimationTimeLine::kNamesWidth;
        const int right = line.GetAxisRect().left - 5;
        const wxRect nameBox(left, 12, right - left, 15);
        const wxRect timeBox(left, 31, right - left, 32);
        EXPECT_GT(NotFace(picture, nameBox), 20) << "the name header is drawn";
        EXPECT_GT(NotFace(picture, timeBox), 20) << "the time header is drawn";
        // Nothing of either text left of the frames (whose corners reach three pixels out)
        // or above them, inside the window's own two-pixel border.
        const int outside = std::max(left - 12, 2);
        EXPECT_EQ(NotFace(picture, wxRect(outside, 2, left - 3 - outside, 65)), 0);
        EXPECT_EQ(NotFace(picture, wxRect(left, 2, right - left, 8)), 0);
        line.SetPropertyBar(nullptr);
        DestroyAndWait(m_frame);
        m_frame = nullptr;
        m_timeLine = nullptr;
    }
    g_lightBarFont = kept;
}

TEST_F(TimeLinePaint, NoRunTimeShowsOnlyTheUndefinedText)
{
    AddAnimation(0.2, 0.6);
    SetRun(5, 0.0);
    CAnimationTimeLine& line = MakeShowing(800, 300);
    const wxImage picture = test::CaptureWindow(line, "time_line_undefined.png");
    EXPECT_TRUE(line.GetUndefinedText()->IsShown());
    EXPECT_EQ(line.GetUndefinedText()->GetLabel().ToStdString().rfind("Animation Undefined", 0), 0u);
    // Nothing of the ruler, rows or names: the area outside the text is button face.
    const wxRect text = line.GetUndefinedText()->GetRect();
    int other = 0;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 800; x += 3)
            if (!text.Contains(x, y) && At(picture, x, y) != Sys(wxSYS_COLOUR_BTNFACE))
                ++other;
    EXPECT_EQ(other, 0);

    SetRun(5, 10.0);
    line.RefreshFromParameters();
    test::CaptureWindow(line);
    EXPECT_FALSE(line.GetUndefinedText()->IsShown());
}

} // namespace
} // namespace timeline_test
