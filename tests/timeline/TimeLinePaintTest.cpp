// The time line's picture: ruler ticks, bars and names, reversed labels, and the text
// shown while the animation has no run time. Read from the window's own drawing.
#include "TimeLineFixture.h"

#include "support/ScreenCapture.h"

#include <wx/settings.h>
#include <wx/stattext.h>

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
