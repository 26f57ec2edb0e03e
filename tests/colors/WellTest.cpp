// The colour well: its painting as a table of colours to edge and middle pixels, its
// clamping, its drops, and its notifications through real clicks.
#include "colors/ColorsFixture.h"

#include "colors/ColorDragData.h"
#include "colors/RGBAColorButton.h"
#include "colors/SystemColorDialog.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <cmath>

namespace {

using colors_test::Pixel;
using colors_test::PixelAt;
using colors_test::ToString;

// Puts a colour well through set colours, dropped payloads and mouse clicks, and checks its
// pixels, its percentages and the codes its parent receives. Percent divides 0 to 100 values into
// the 0 to 1 floats a CColor takes, so 50 becomes 0.5. Each test makes its own well through Make;
// the painting and clicking tests then show the frame, because they depend on the screen, while
// the others call the well directly.
CColor Percent(float r, float g, float b, float a)
{
    CColor color;
    color.SetColor(r / 100.0f, g / 100.0f, b / 100.0f, a / 100.0f);
    return color;
}

class Well : public colors_test::ColorsTest {
protected:
    // Checks with EXPECT because GoogleTest's ASSERT macros need a function returning void, so a
    // well comes back even when Create fails. The parent window deletes the well, so the tests do
    // not.
    RGBAColorButton* Make(wxSize size = {60, 40})
    {
        auto* well = new RGBAColorButton;
        EXPECT_TRUE(well->Create("well", 0, wxRect(wxPoint(10, 10), size), m_host, 106));
        return well;
    }
};

TEST_F(Well, PaintsTheColourOverBlackAndOverWhite)
{
    RGBAColorButton* well = Make();
    ShowFrame();
    // Each channel is blended with the background and its fraction cut off. Red 20 at alpha 50 is
    // 51 * 0.5 = 25.5 over black, giving 25 at the edge, and 25.5 + 127.5 = 153 over white in the
    // middle.
    const struct {
        float r, g, b, a;
        Pixel edge, inner;
    } cases[] = {
        {100, 0, 0, 50, {127, 0, 0}, {255, 127, 127}},
        {100, 0, 0, 25, {63, 0, 0}, {255, 191, 191}},
        {30, 60, 90, 0, {0, 0, 0}, {255, 255, 255}},
        {50, 100, 0, 100, {127, 255, 0}, {127, 255, 0}},
        {20, 40, 80, 50, {25, 51, 102}, {153, 178, 229}},
    };
    for (const auto& c : cases) {
        well->SetColor(Percent(c.r, c.g, c.b, c.a));
        const wxImage picture = test::CaptureWindow(*well);
        const std::string what = std::to_string(int(c.r)) + "," + std::to_string(int(c.a));
        EXPECT_EQ(PixelAt(picture, 5, 5), c.edge) << what << " " << ToString(PixelAt(picture, 5, 5));
        EXPECT_EQ(PixelAt(picture, 30, 20), c.inner) << what << " " << ToString(PixelAt(picture, 30, 20));
    }
    // The middle is the client area shrunk by a quarter plus 3 on each side.
    EXPECT_EQ(well->GetInnerRect(), wxRect(18, 13, 24, 14));
    well->SetSize(100, 30);
    test::Settle(std::chrono::milliseconds(100));
    EXPECT_EQ(well->GetInnerRect(), wxRect(28, 10, 44, 10));

    // Disabled: the button face and no colour; enabled again: the colour.
    well->SetSize(60, 40);
    // The well must be back at 60 by 40 here: at 100 by 30 its middle ends at y 19, and (30, 20)
    // would miss it.
    well->Enable(false);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxImage disabled = test::CaptureWindow(*well);
    for (wxPoint p : {wxPoint(5, 5), wxPoint(30, 20)})
        EXPECT_EQ(PixelAt(disabled, p.x, p.y), (Pixel{face.Red(), face.Green(), face.Blue()}));
    well->Enable(true);
    EXPECT_EQ(PixelAt(test::CaptureWindow(*well), 30, 20), (Pixel{153, 178, 229}));
}

TEST_F(Well, SetColorKeepsPercentagesInRange)
{
    RGBAColorButton* well = Make();
    const float nan = std::nanf("");
    const struct {
        float red, alpha;
        float redPercent, alphaPercent;
    } cases[] = {{1.5f, 1.0f, 100, 100}, {-0.2f, 0.5f, 0, 50}, {nan, 2.0f, 0, 100}, {0.25f, -1.0f, 25, 0}};
    for (const auto& c : cases) {
        // The last argument is a transparency, the complement of alpha: alpha 2 goes in as -1 and
        // must read 100 percent, alpha -1 goes in as 2 and must read 0. A red that is not a number
        // must read 0.
        well->SetColor(CColor(c.red, 0.5f, 0.0f, 0.0f, 1.0f - c.alpha));
        EXPECT_FLOAT_EQ(well->GetRedPercent(), c.redPercent) << c.red;
        EXPECT_FLOAT_EQ(well->GetGreenPercent(), 50.0f);
        EXPECT_FLOAT_EQ(well->GetAlphaPercent(), c.alphaPercent) << c.alpha;
    }
    well->SetColor(Percent(20, 40, 60, 80));
    const CColor color = well->GetColor();
    EXPECT_FLOAT_EQ(color.GetRed(), 0.2f);
    EXPECT_FLOAT_EQ(color.GetBlue(), 0.6f);
    EXPECT_EQ(color.GetFirstTransparencyTerm(), 0.0f);
    EXPECT_NEAR(color.GetSecondTransparencyTerm(), 0.2f, 1e-6);
}

TEST_F(Well, DropsTakeTheRgbAndKeepTheAlpha)
{
    RGBAColorButton* well = Make();
    colors_test::NotifyRecorder recorder(m_frame);
    // The recorder is already listening, so the two codes expected at the end also show that
    // SetColor itself notifies nobody.
    well->SetColor(Percent(0, 0, 0, 30));
    CNamedColor named;
    CColor diffuse;
    diffuse.SetColor(0.0f, 1.0f, 0.0f, 0.5f);
    named.SetDiffuseColor(diffuse);
    EXPECT_EQ(well->DropEffectFor(ColorDragFormat()), wxDragCopy);
    EXPECT_EQ(well->DropEffectFor(PaletteColorDragFormat()), wxDragCopy);
    EXPECT_EQ(well->DropEffectFor(wxDataFormat(wxDF_UNICODETEXT)), wxDragNone);
    ASSERT_TRUE(well->DropPayload(ColorDragFormat(), StoreColorPayload(named)));
    EXPECT_FLOAT_EQ(well->GetGreenPercent(), 100.0f);
    EXPECT_FLOAT_EQ(well->GetAlphaPercent(), 30.0f) << "the well's alpha stays";
    // Red is the lowest byte of this value, so 0x00FF0000 is pure blue. Green must fall back to 0,
    // because a drop replaces all three channels.
    ASSERT_TRUE(well->DropPayload(PaletteColorDragFormat(), StorePaletteColorPayload(0x00FF0000u)));
    EXPECT_FLOAT_EQ(well->GetBluePercent(), 100.0f);
    EXPECT_FLOAT_EQ(well->GetGreenPercent(), 0.0f);
    EXPECT_FALSE(well->DropPayload(ColorDragFormat(), {1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(well->GetBluePercent(), 100.0f);
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x41E, 0x41E}));
}

SERIAL_TEST_F(Well, ClicksAndTheColourDialogNotifyWithRealInput)
{
    RGBAColorButton* well = Make();
    well->SetColor(Percent(100, 50, 0, 40));
    colors_test::NotifyRecorder recorder(m_frame);
    bool answer = false;
    std::uint32_t offered = 0;
    // Blue is written even when the answer is false, so the cancelled round proves that the well
    // goes by the return value and not by the colour left behind.
    SetColorDialogAnswerer([&](std::uint32_t initial, std::uint32_t* chosen) {
        offered = initial;
        *chosen = 0x00FF0000u;
        return answer;
    });
    ShowFrame();

    colors_test::ClickAt(well, {30, 20});
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0}));
    EXPECT_EQ(recorder.Ids(), (std::vector<int>{106}));

    recorder.Clear();
    colors_test::DoubleClickAt(well, {30, 20});
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0, 5, 0})) << "cancelled: only the double-click's 5";
    EXPECT_EQ(offered, 0x00007FFFu) << "red 255, green 127 from the percentages";
    EXPECT_FLOAT_EQ(well->GetRedPercent(), 100.0f);

    recorder.Clear();
    answer = true;
    colors_test::DoubleClickAt(well, {30, 20});
    // An accepted colour adds 0x41E ahead of the double-click's 5; the cancelled round above had
    // the same sequence without it.
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0, 0x41E, 5, 0}));
    EXPECT_FLOAT_EQ(well->GetBluePercent(), 100.0f);
    EXPECT_FLOAT_EQ(well->GetRedPercent(), 0.0f);
    EXPECT_NEAR(well->GetAlphaPercent(), 40.0f, 1e-4) << "the dialog keeps the alpha";
}

} // namespace
