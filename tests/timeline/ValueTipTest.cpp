// The value tip: its size follows its text and it shows centred below a point of its owner.
#include "bars/BarsFixture.h"
#include "support/ScreenCapture.h"

#include "timeline/CValueTip.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/wx.h>

namespace {

using bars_test::FrameTest;

// Hands out tips with or without an owner and keeps each in m_tips, so a test need not free one
// itself. Expected sizes are measured in the tip's own font, not written as fixed numbers.
class ValueTipTest : public FrameTest {
protected:
    CValueTip* MakeTip(wxWindow* owner)
    {
        auto* tip = new CValueTip;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(tip->Create(wxRect(0, 0, 10, 10), owner));
        m_tips.push_back(tip);
        return tip;
    }
    void TearDown() override
    {
        // The tips go before the base class tears down, while the frame that owns some of them
        // still exists and the pointers are still good.
        for (CValueTip* tip : m_tips)
            tip->Destroy();
        FrameTest::TearDown();
    }
    static wxSize TextExtent(CValueTip& tip, const std::string& text)
    {
        wxClientDC dc(&tip);
        dc.SetFont(tip.GetTipFont());
        return dc.GetTextExtent(wxString::FromUTF8(text.c_str()));
    }

    std::vector<CValueTip*> m_tips;
};

TEST_F(ValueTipTest, TheTipIsItsTextPlusSixPixelsEachWay)
{
    ShowFrame();
    CValueTip* tip = MakeTip(m_frame);
    EXPECT_FALSE(tip->IsShown());
    EXPECT_EQ(tip->GetText(), "Empty");
    struct Case {
        std::string text;
        std::string shown;
    };
    // An empty text is replaced by "Empty", and the size must follow the replacement, not the
    // empty string.
    const Case cases[] = {{"", "Empty"}, {"0:12", "0:12"}, {"Frame 120 of 300 (4.0 s)", "Frame 120 of 300 (4.0 s)"}};
    for (const Case& c : cases) {
        tip->SetText(c.text);
        EXPECT_EQ(tip->GetText(), c.shown);
        // Six is the sum of both sides: a text of 30 by 15 makes a tip of 36 by 21.
        EXPECT_EQ(tip->GetSize(), TextExtent(*tip, c.shown) + wxSize(6, 6)) << c.shown;
        // Setting the text does not show the tip.
        EXPECT_FALSE(tip->IsShown());
    }
    EXPECT_GT(TextExtent(*tip, "Frame 120 of 300 (4.0 s)").x, TextExtent(*tip, "0:12").x);
}

TEST_F(ValueTipTest, MoveToPointCentresTheTipBelowThePointOfItsOwner)
{
    m_frame->SetPosition(wxPoint(30, 40));
    ShowFrame();
    CValueTip* tip = MakeTip(m_frame);
    tip->SetText("41");
    // An odd width brings out the rounding: 41 / 2 gives 20, so a point at x 100 puts the left
    // edge at 80, while y is used unchanged.
    tip->SetSize(41, tip->GetSize().y);
    const wxSize size = tip->GetSize();
    tip->MoveToPoint(100, 50);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->GetScreenPosition(), m_frame->ClientToScreen(wxPoint(80, 50)));
    EXPECT_EQ(tip->GetSize(), size);

    // Without an owner the point is on the screen; the division truncates towards zero.
    CValueTip* orphan = MakeTip(nullptr);
    orphan->SetSize(41, 20);
    orphan->MoveToPoint(300, 200);
    EXPECT_EQ(orphan->GetScreenPosition(), wxPoint(280, 200));
    // 10 - 20 gives -10: the tip is not pushed back onto the screen.
    orphan->MoveToPoint(10, 0);
    EXPECT_EQ(orphan->GetScreenPosition(), wxPoint(-10, 0));
}

TEST_F(ValueTipTest, TheTipPaintsItsTextOnTheToolTipColour)
{
    ShowFrame();
    CValueTip* tip = MakeTip(m_frame);
    tip->SetText("Frame 12");
    tip->MoveToPoint(200, 100);
    ASSERT_TRUE(test::PumpUntil([&] { return tip->IsShownOnScreen(); }));
    const wxImage picture = test::CaptureWindow(*tip, "value-tip.png");
    const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    // Ink and background are told apart by colour alone, so a theme where the two are nearly equal
    // stops the test here.
    ASSERT_FALSE(bars_test::Near(back, ink, 40));
    // Inside the border: the background at the lower right corner, text ink from (2, 2) on.
    const int w = picture.GetWidth(), h = picture.GetHeight();
    EXPECT_TRUE(bars_test::Near(bars_test::PixelAt(picture, w - 2, h - 2), back));
    EXPECT_TRUE(bars_test::Near(bars_test::PixelAt(picture, 1, 1), back));
    int inked = 0;
    for (int y = 2; y < h - 1; ++y)
        for (int x = 2; x < w - 1; ++x)
            inked += bars_test::Near(bars_test::PixelAt(picture, x, y), ink, 60);
    EXPECT_GT(inked, 20);
}

} // namespace
