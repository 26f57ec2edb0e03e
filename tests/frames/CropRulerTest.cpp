// The crop rulers and their markers: the scale, values at pixels, drag limits and the
// messages to the frame, the position line, and the painted markers.
#include "frames/CCropRulerWnd.h"
#include "controls/CSliderMarker.h"

#include "support/ProfileInTempDir.h"
#include "support/ScreenCapture.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

namespace {

class CropRuler : public test::WxSuiteTestOn<test::ProfileInTempDir, test::WxSpan::Process> {
protected:
    void SetUp() override
    {
        WxSuiteTestOn::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "Rulers");
        m_frame->SetClientSize(500, 300);
        m_ruler = new CCropRulerWnd(CCropRulerWnd::kHorizontal | CCropRulerWnd::kNoLeftEdge);
        m_ruler->Create("", 0, wxRect(20, 0, 400, 20), m_frame, 101);
        m_frame->Bind(KV_EVT_RULER_MARKER, [this](wxCommandEvent& e) {
            m_messages.push_back({e.GetInt(), e.GetExtraLong()});
        });
        m_frame->Bind(KV_EVT_RULER_REDRAW, [this](wxCommandEvent&) { ++m_redraws; });
        m_frame->Show();
        ASSERT_TRUE(test::PumpUntil([&] { return m_ruler->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        test::Settle(std::chrono::milliseconds(50));
        test::ProfileInTempDir::TearDown();
    }
    // A picture of `value` units from pixel `first` to pixel `last`.
    void Scale(int first, int last, float value, float minor, float major)
    {
        m_ruler->m_firstPixel = first;
        m_ruler->m_lastPixel = last;
        m_ruler->m_maxValue = value;
        m_ruler->m_minorTick = minor;
        m_ruler->m_majorTick = major;
        m_ruler->ComputeScale();
    }
    void Mouse(wxEventType type, wxPoint point)
    {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(m_ruler);
        m_ruler->GetEventHandler()->ProcessEvent(event);
    }
    // Drags a marker from its centre by dx pixels and releases it; its tip afterwards.
    int Drag(const CSliderMarker& marker, int dx)
    {
        const wxPoint start = marker.GetCenter();
        Mouse(wxEVT_LEFT_DOWN, start);
        Mouse(wxEVT_MOTION, start + wxPoint(dx, 0));
        Mouse(wxEVT_LEFT_UP, start + wxPoint(dx, 0));
        return marker.m_tipPosition;
    }
    void Paint()
    {
        m_ruler->Refresh();
        m_ruler->Update();
        test::Settle(std::chrono::milliseconds(50));
    }

    struct Message {
        int drag;
        long position;
    };
    wxFrame* m_frame = nullptr;
    CCropRulerWnd* m_ruler = nullptr;
    std::vector<Message> m_messages;
    int m_redraws = 0;
};

TEST_F(CropRuler, TheTickSpacingWidensByTensUntilTicksAreThreePixelsApart)
{
    struct Case {
        int last;
        float spacing;
        float multiplier;
    };
    // Three inches in tenths: over 300 pixels a tick every 10; over 20 pixels 2/3 of a
    // pixel, raised to 6.7 with one tick per inch.
    for (const Case& c : {Case{300, 10.0f, 1.0f}, Case{20, 20.0f / 3.0f, 10.0f}, Case{90, 3.0f, 1.0f}}) {
        Scale(0, c.last, 3.0f, 0.1f, 1.0f);
        EXPECT_NEAR(m_ruler->GetTickSpacing(), c.spacing, 1e-4) << c.last;
        EXPECT_EQ(m_ruler->GetMultiplier(), c.multiplier) << c.last;
        EXPECT_EQ(m_ruler->GetTicksPerLabel(), 10.0f) << c.last;
    }
    // A ruler without a tick step does not hang on a spacing of zero.
    Scale(0, 300, 3.0f, 0.0f, 1.0f);
    EXPECT_EQ(m_ruler->GetMultiplier(), 1.0f);
}

TEST_F(CropRuler, PixelsOnTicksGiveTheTicksExactValues)
{
    Scale(0, 300, 3.0f, 0.1f, 1.0f);
    EXPECT_EQ(m_ruler->TickIndexAt(150), 15);
    EXPECT_EQ(m_ruler->PixelToValue(150), 1.5f);
    EXPECT_EQ(m_ruler->TickIndexAt(155), -1);
    EXPECT_NEAR(m_ruler->PixelToValue(155), 1.55f, 1e-6);
    EXPECT_EQ(m_ruler->ValueToPixel(1.5f), 150);
    // The picture moved left by scrolling: the values follow it.
    Scale(-100, 200, 3.0f, 0.1f, 1.0f);
    EXPECT_EQ(m_ruler->ValueToPixel(1.0f), 0);
    EXPECT_EQ(m_ruler->PixelToValue(50), 1.5f);
}

TEST_F(CropRuler, MarkersAreHeldApartAndInsideThePicture)
{
    Scale(0, 300, 300.0f, 10.0f, 100.0f);
    m_ruler->SetMarkerValues(100.0f, 200.0f);
    Paint();
    ASSERT_EQ(m_ruler->GetFirstMarker().m_tipPosition, 100);
    ASSERT_EQ(m_ruler->GetSecondMarker().m_tipPosition, 200);
    struct Case {
        bool first;
        int dx;
        int tip;
    };
    const Case cases[] = {
        {true, 95, 181},   // 19 pixels before the second tip
        {true, -250, 0},   // not left of the picture
        {false, 150, 300}, // not beyond the picture's end
        {false, -290, 19}, // 19 pixels after the first tip
    };
    for (const Case& c : cases) {
        const CSliderMarker& marker = c.first ? m_ruler->GetFirstMarker() : m_ruler->GetSecondMarker();
        m_messages.clear();
        const int redraws = m_redraws;
        EXPECT_EQ(Drag(marker, c.dx), c.tip) << c.dx;
        EXPECT_NEAR(marker.m_value, float(c.tip), 1e-4) << c.dx;
        // Press, move and release reach the frame, the release marked as the end; then a
        // redraw is asked for.
        ASSERT_EQ(m_messages.size(), 3u);
        EXPECT_EQ(m_messages[0].drag, 1);
        EXPECT_EQ(m_messages[1].drag, 1);
        EXPECT_EQ(m_messages[2].drag, 1 | (1 << 16));
        EXPECT_EQ(m_messages[2].position & 0xFFFF, c.tip); // tip less the first pixel
        EXPECT_GT(m_redraws, redraws);
        Paint();
    }
    EXPECT_FALSE(m_ruler->IsDragging());
    // A press beside the markers starts nothing.
    m_messages.clear();
    Mouse(wxEVT_LEFT_DOWN, wxPoint(150, 5));
    EXPECT_FALSE(m_ruler->IsDragging());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(CropRuler, ThePositionLineShowsOnlyWithinThePicture)
{
    Scale(50, 250, 2.0f, 0.1f, 1.0f);
    EXPECT_EQ(m_ruler->ShowCursorPosition(wxPoint(30, 5)), 0);
    EXPECT_EQ(m_ruler->GetStyleFlags() & CCropRulerWnd::kLineShown, 0u);
    EXPECT_EQ(m_ruler->ShowCursorPosition(wxPoint(120, 5)), 1);
    EXPECT_NE(m_ruler->GetStyleFlags() & CCropRulerWnd::kLineShown, 0u);
    EXPECT_EQ(m_ruler->GetLinePosition(), 120);
    const wxImage shown = test::CaptureWindow(*m_ruler, "ruler-position-line.png");
    EXPECT_LT(shown.GetRed(120, 10), 80); // the dotted line crosses the strip
    EXPECT_EQ(m_ruler->ShowCursorPosition(wxPoint(260, 5)), 0);
    EXPECT_EQ(m_ruler->GetStyleFlags() & CCropRulerWnd::kLineShown, 0u);
    // The corner box shows no line and does not mind.
    CCropRulerWnd corner(CCropRulerWnd::kCornerBox);
    EXPECT_EQ(corner.ShowCursorPosition(wxPoint(5, 5)), 1);
}

TEST_F(CropRuler, PaintedMarkersStandAtTheirValuesPixels)
{
    Scale(20, 320, 3.0f, 0.1f, 1.0f);
    m_ruler->SetMarkerValues(0.5f, 2.5f);
    const wxImage picture = test::CaptureWindow(*m_ruler, "ruler-markers.png");
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(m_ruler->GetFirstMarker().m_tipPosition, 70);
    EXPECT_EQ(m_ruler->GetSecondMarker().m_tipPosition, 270);
    for (int tip : {70, 270}) {
        // The outline's sides and base in the window-text colour, the face between
        // them in the button-face colour, the strip's white beyond them.
        for (int side : {tip - 4, tip + 4})
            EXPECT_LT(picture.GetRed(side, 13), 80) << tip;
        EXPECT_LT(picture.GetRed(tip - 3, 15), 80) << tip;
        EXPECT_LT(picture.GetRed(tip + 3, 15), 80) << tip;
        EXPECT_GT(picture.GetRed(tip + 1, 12), 150) << tip;
        EXPECT_GT(picture.GetRed(tip - 6, 13), 150) << tip;
    }
    // Between the markers the strip shows the ticks: one at every 10 pixels (of 0.1).
    EXPECT_LT(picture.GetRed(120, 10), 80);
    EXPECT_GT(picture.GetRed(125, 10), 150);
}

TEST(SliderMarker, ThePolygonHitTestAndCentreFollowTheLastDrawing)
{
    CSliderMarker marker;
    EXPECT_EQ(marker.HitTest(0, 0), 0); // no region before a drawing
    marker.PlaceHorizontal(50, 15);
    const int expectedX[] = {46, 54, 54, 50, 46, 46};
    const int expectedY[] = {15, 15, 12, 8, 12, 15};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(marker.GetPointX(i), expectedX[i]);
        EXPECT_EQ(marker.GetPointY(i), expectedY[i]);
    }
    EXPECT_EQ(marker.GetPointX(6), 0);
    EXPECT_EQ(marker.m_tipPosition, 50);
    EXPECT_EQ(marker.GetCenter(), wxPoint(50, 12)); // (250/5, 62/5)
    EXPECT_NE(marker.HitTest(50, 12), 0);
    EXPECT_EQ(marker.HitTest(60, 12), 0);
    EXPECT_EQ(marker.GetBoundingRect(), wxRect(45, 7, 11, 10));

    marker.PlaceVertical(15, 80);
    EXPECT_EQ(marker.GetPointX(3), 8);
    EXPECT_EQ(marker.GetPointY(3), 80);
    EXPECT_EQ(marker.m_tipPosition, 80);
    EXPECT_NE(marker.HitTest(12, 80), 0);
    EXPECT_EQ(marker.HitTest(50, 12), 0);
}

} // namespace
