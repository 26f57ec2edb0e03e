// The document frames: the picture centred or scrolled in the area beside the rulers,
// the scroll limits, thumb tracking, fitting the zoom to the window, crop marks dragged
// on the rulers.
#include "frames/DocumentFramesFixture.h"

#include "document/CKorvaneDoc.h"
#include "frames/CChildFrame.h"
#include "frames/CCropRulerWnd.h"
#include "frames/CMainFrame.h"
#include "views/CKVPreviewView.h"
#include "views/CKorvaneView.h"

#include "color/CColor.h"
#include "picturedata/CBitmapData.h"
#include "scene/CCameraObject.h"
#include "support/ScreenCapture.h"

#include <wx/settings.h>

namespace framestest {
namespace {

class ChildFrame : public DocumentFramesFixture {
protected:
    void SetUp() override
    {
        DocumentFramesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        m_frame = Frame(m_doc, 0);
        m_view = dynamic_cast<CKorvaneView*>(m_doc->GetEditView());
        ASSERT_TRUE(m_frame && m_view);
    }
    // The frame's client area, the rulers included.
    void Resize(int width, int height)
    {
        // The main window's own layout comes first; then the frame is given its size.
        Settle();
        m_frame->SetClientSize(width, height);
        Settle();
        ASSERT_EQ(m_frame->GetClientSize(), wxSize(width, height));
        m_frame->RecalcLayout();
    }
    // A picture of extents x extents pixels shown at the zoom.
    void ShowPicture(int width, int height, double zoom)
    {
        ExtentObject extents = m_doc->GetExtents();
        extents.SetUnits(2);
        extents.SetDefinedExtents(CSVector2D(float(width), float(height)));
        extents.SetCropMarksToExtents();
        m_doc->SetExtents(extents);
        m_view->SetZoom(0, zoom);
    }
    const CProjection& Projection() { return *m_doc->GetCamera()->GetProjectionPointer(); }
    void Scroll(wxEventType type, int orientation, int position = 0)
    {
        wxScrollWinEvent event(type, position, orientation);
        event.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    CKorvaneDoc* m_doc = nullptr;
    CChildFrame* m_frame = nullptr;
    CKorvaneView* m_view = nullptr;
};

TEST_F(ChildFrame, APictureSmallerThanTheAreaIsCentredAndItsOffsetStaysZero)
{
    Resize(520, 420);
    ShowPicture(300, 200, 1.0);
    // The OpenGL window has no border of its own.
    EXPECT_EQ(m_frame->GetBorderWidth(), 0);
    EXPECT_EQ(m_frame->GetBorderHeight(), 0);
    // 500 x 400 beside the rulers: 100 and 100 pixels to spare on each side.
    EXPECT_EQ(m_frame->GetViewRect(), wxRect(120, 120, 300, 200));
    EXPECT_EQ(m_view->GetViewWindow()->GetRect(), wxRect(120, 120, 300, 200));
    EXPECT_EQ(m_frame->GetHScroll(), -100);
    EXPECT_EQ(m_frame->GetVScroll(), -100);
    EXPECT_EQ(Projection().GetViewXOffset(), 0.0);
    EXPECT_EQ(Projection().GetViewYOffset(), 0.0);
    // The rulers begin where the picture begins.
    EXPECT_EQ(m_frame->GetHorizontalRuler()->m_firstPixel, 100);
    EXPECT_EQ(m_frame->GetHorizontalRuler()->m_lastPixel, 400);
    EXPECT_EQ(m_frame->GetVerticalRuler()->m_firstPixel, 100);
    EXPECT_EQ(m_frame->GetVerticalRuler()->m_lastPixel, 300);
    EXPECT_EQ(m_frame->GetHorizontalRuler()->GetSize(), wxSize(520, 20));
    EXPECT_EQ(m_frame->GetVerticalRuler()->GetRect(), wxRect(0, 20, 20, 400));
    // Beside the picture the frame shows the button face, not the picture.
    const wxImage shown = test::CaptureWindow(*m_frame, "child-frame-centred.png");
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    for (const wxPoint& p : {wxPoint(60, 200), wxPoint(470, 200), wxPoint(250, 60), wxPoint(250, 380)})
        EXPECT_EQ(wxColour(shown.GetRed(p.x, p.y), shown.GetGreen(p.x, p.y), shown.GetBlue(p.x, p.y)), face) << p.x;
}

TEST_F(ChildFrame, ShrinkingBelowThePictureScrollsAndKeepsThePositionWithinTheNewMaximum)
{
    Resize(720, 720);
    ShowPicture(300, 300, 2.0); // 600 x 600 on the screen
    EXPECT_EQ(m_frame->GetVScroll(), -50);

    // Smaller than the picture: the scroll bar takes the picture's range from 0.
    Resize(520, 420);
    EXPECT_EQ(m_frame->GetVScroll(), 0);
    EXPECT_EQ(m_frame->GetVRange(), 600);
    EXPECT_EQ(m_frame->GetVPage(), 400);
    EXPECT_EQ(m_frame->GetVLine(), 40);
    EXPECT_EQ(m_frame->GetScrollRange(wxVERTICAL), 601);
    EXPECT_EQ(m_frame->GetScrollThumb(wxVERTICAL), 400);
    EXPECT_EQ(m_frame->GetViewRect(), wxRect(20, 20, 500, 400));

    Scroll(wxEVT_SCROLLWIN_THUMBRELEASE, wxVERTICAL, 150);
    ASSERT_EQ(m_frame->GetVScroll(), 150);
    struct Case {
        int height;
        int expected;
    };
    // Page 300 (maximum 301) keeps 150; page 480 (maximum 121) lowers it to 121.
    for (const Case& c : {Case{320, 150}, Case{500, 121}}) {
        Resize(520, c.height);
        EXPECT_EQ(m_frame->GetVScroll(), c.expected) << c.height;
        EXPECT_EQ(m_frame->GetScrollPos(wxVERTICAL), c.expected) << c.height;
        EXPECT_EQ(Projection().GetViewYOffset(), c.expected) << c.height;
    }
}

TEST_F(ChildFrame, ScrollRequestsStayWithinTheRangeAndThumbTrackingWaitsForTheRelease)
{
    Resize(520, 420);
    ShowPicture(300, 300, 2.0); // page 500 x 400 of 600 x 600: maxima 101 and 201
    struct Step {
        wxEventType type;
        int position;
        int expected;
    };
    const Step steps[] = {
        {wxEVT_SCROLLWIN_LINEUP, 0, 0},        // nothing above 0
        {wxEVT_SCROLLWIN_LINEDOWN, 0, 40},     // a tenth of the page
        {wxEVT_SCROLLWIN_PAGEDOWN, 0, 201},    // a page, held at the maximum
        {wxEVT_SCROLLWIN_LINEDOWN, 0, 201},    // nothing beyond it
        {wxEVT_SCROLLWIN_PAGEUP, 0, 0},        // a page back, held at 0
        {wxEVT_SCROLLWIN_THUMBTRACK, 90, 0},   // the thumb dragged: nothing yet
        {wxEVT_SCROLLWIN_THUMBTRACK, 120, 0},
        {wxEVT_SCROLLWIN_THUMBRELEASE, 120, 120}, // released: the position is taken
    };
    for (const Step& step : steps) {
        Scroll(step.type, wxVERTICAL, step.position);
        EXPECT_EQ(m_frame->GetVScroll(), step.expected) << step.type << " " << step.position;
        EXPECT_EQ(Projection().GetViewYOffset(), step.expected) << step.type << " " << step.position;
        EXPECT_EQ(m_frame->GetVerticalRuler()->m_firstPixel, -step.expected);
    }
    // Horizontally the same rules with its own page.
    Scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
    EXPECT_EQ(m_frame->GetHScroll(), 101);
    EXPECT_EQ(Projection().GetViewXOffset(), 101.0);
    EXPECT_EQ(m_frame->GetHorizontalRuler()->m_firstPixel, -101);
}

TEST_F(ChildFrame, FitToWindowFitsTheWholePictureKeepingItsProportions)
{
    ShowPicture(600, 300, 1.0);
    m_view->SetZoom(1, 0.0);
    Resize(420, 420); // 400 x 400 beside the rulers
    EXPECT_DOUBLE_EQ(m_view->GetZoomX(), 400.0 / 600.0);
    EXPECT_DOUBLE_EQ(m_view->GetZoomY(), 200.0 / 300.0);
    EXPECT_EQ(m_frame->GetViewRect(), wxRect(20, 120, 400, 200));

    // A tall area: the height decides.
    Resize(720, 170); // 700 x 150
    EXPECT_DOUBLE_EQ(m_view->GetZoomX(), 300.0 / 600.0);
    EXPECT_DOUBLE_EQ(m_view->GetZoomY(), 150.0 / 300.0);
}

TEST_F(ChildFrame, ACropDragOnTheRulerSetsTheCropMarksAndLeavesNoGuideLine)
{
    Resize(520, 420);
    ShowPicture(300, 300, 1.0); // the horizontal ruler's picture runs from 100 to 400
    CCropRulerWnd* ruler = m_frame->GetHorizontalRuler();
    ruler->Update();
    Settle();
    m_doc->Modify(false);
    const std::size_t marks = m_view->GetOverlayCount();
    const wxPoint grab = ruler->GetFirstMarker().GetCenter();
    ASSERT_EQ(ruler->GetFirstMarker().m_tipPosition, 100);

    const auto mouse = [&](wxEventType type, wxPoint point) {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(ruler);
        ruler->GetEventHandler()->ProcessEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, grab);
    EXPECT_TRUE(ruler->IsDragging());
    EXPECT_EQ(m_view->GetOverlayCount(), marks + 1); // the guide line at the marker
    mouse(wxEVT_MOTION, grab + wxPoint(30, 0));
    mouse(wxEVT_MOTION, grab + wxPoint(50, 0));
    EXPECT_EQ(m_view->GetOverlayCount(), marks + 1); // moved, not doubled
    EXPECT_EQ(m_view->m_cropGuideX, 50);
    mouse(wxEVT_LEFT_UP, grab + wxPoint(50, 0));
    EXPECT_FALSE(ruler->IsDragging());
    EXPECT_EQ(m_view->GetOverlayCount(), marks);
    EXPECT_EQ(m_view->m_cropGuideX, 0);

    // Tip at 150: the tick of 50 pixels.
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetCropLeft(), 50.0f);
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetCropRight(), 300.0f);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_NE(m_doc->Flags() & CKorvaneDoc::kPreviewStale, 0u);

    // A drag begun from the picture (the bottom crop edge) goes through the vertical ruler.
    m_frame->BeginDragCropBottom();
    CCropRulerWnd* vertical = m_frame->GetVerticalRuler();
    EXPECT_TRUE(vertical->IsDragging());
    const wxPoint bottom = vertical->GetSecondMarker().GetCenter();
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(bottom - wxPoint(0, 100));
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(bottom - wxPoint(0, 100));
    move.m_leftDown = true;
    vertical->GetEventHandler()->ProcessEvent(move);
    vertical->GetEventHandler()->ProcessEvent(up);
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetCropBottom(), 200.0f);
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetCropTop(), 0.0f);
    EXPECT_EQ(m_view->GetOverlayCount(), marks);
}

TEST_F(ChildFrame, TheMouseOverTheViewShowsItsPositionOnBothRulers)
{
    Resize(520, 420);
    ShowPicture(300, 300, 1.0);
    // Forwarded by the view in frame coordinates: 20 pixels more than on the rulers.
    m_frame->ShowMousePosition(wxPoint(220, 200));
    EXPECT_NE(m_frame->GetHorizontalRuler()->GetStyleFlags() & CCropRulerWnd::kLineShown, 0u);
    EXPECT_EQ(m_frame->GetHorizontalRuler()->GetLinePosition(), 200);
    EXPECT_EQ(m_frame->GetVerticalRuler()->GetLinePosition(), 180);
    // Left of the picture: no line on the horizontal ruler.
    m_frame->ShowMousePosition(wxPoint(60, 200));
    EXPECT_EQ(m_frame->GetHorizontalRuler()->GetStyleFlags() & CCropRulerWnd::kLineShown, 0u);
    EXPECT_NE(m_frame->GetVerticalRuler()->GetStyleFlags() & CCropRulerWnd::kLineShown, 0u);
}

} // namespace
} // namespace framestest

namespace framestest {
namespace {

TEST_F(ChildFrame, ThePictureEditorsFrameRendersTheStalePictureWhenItShowsAndCentresIt)
{
    m_doc->GetScene()->SetBackgroundColor(CColor(0.2f, 0.4f, 0.6f, 0.0f, 0.0f));
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_colorDepth = 24;
    settings.m_antiAliasing = 0;
    settings.m_customResolution = 72;
    ShowPicture(60, 40, 1.0);
    ASSERT_NE(m_doc->Flags() & CKorvaneDoc::kPreviewStale, 0u);
    auto* view = dynamic_cast<CKVPreviewView*>(m_doc->GetPreviewView());
    ASSERT_NE(view, nullptr);
    // Hidden behind the scene editor, the picture waits.
    Settle();
    EXPECT_FALSE(view->GetPicture().IsOk());

    ASSERT_EQ(m_main->SetEditorMode(2), 1);
    CChildFrame* frame = Frame(m_doc, 2);
    ASSERT_TRUE(test::PumpUntil([&] { return view->GetPicture().IsOk(); }));
    EXPECT_EQ(m_doc->Flags() & CKorvaneDoc::kPreviewStale, 0u);
    const wxImage picture = view->GetPicture();
    ASSERT_EQ(picture.GetSize(), wxSize(60, 40));
    EXPECT_EQ(picture.GetRed(0, 0), 51);
    EXPECT_EQ(picture.GetGreen(0, 0), 102);
    EXPECT_EQ(picture.GetBlue(0, 0), 153);
    // The picture view shows its picture pixel for pixel, centred in the 500 x 400
    // beside the rulers.
    frame->SetClientSize(520, 420);
    Settle();
    frame->RecalcLayout();
    ASSERT_EQ(frame->GetBorderWidth(), 0);
    EXPECT_EQ(frame->GetViewRect(), wxRect(240, 200, 60, 40));
    EXPECT_EQ(view->GetViewWindow()->GetRect(), wxRect(240, 200, 60, 40));
    EXPECT_EQ(frame->GetWindowTitle(), "Korvane1 - Export, Print, Preview and Effects Editor");
}

} // namespace
} // namespace framestest
