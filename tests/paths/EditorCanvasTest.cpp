// The path editor's canvas: conversions, scaling in and out of path units, scroll bars,
// zoom, the status panes and what the view draws.
#include "paths/CBezierPathEditorView.h"
#include "paths/PathEditorIds.h"
#include "paths/PathsFixture.h"
#include "support/ScreenCapture.h"

#include <wx/dcmemory.h>
#include <wx/scrolbar.h>

#include <vector>

namespace {

using paths_test::Dark;
using paths_test::DarkCount;
using paths_test::PathOf;
using paths_test::RenderView;

class EditorCanvasTest : public paths_test::WindowTest {};

void MoveMouse(CBezierPathEditorView& view, int x, int y)
{
    wxMouseEvent motion(wxEVT_MOTION);
    motion.m_x = x;
    motion.m_y = y;
    motion.SetEventObject(&view);
    view.GetEventHandler()->ProcessEvent(motion);
}

bool Checked(CBezierPathEditorView& view, int command)
{
    wxUpdateUIEvent update(command);
    EXPECT_TRUE(view.UpdateCommand(update));
    return update.GetSetChecked() && update.GetChecked();
}

TEST_F(EditorCanvasTest, PointsAreHeldInCanvasUnitsAndShownInPathUnits)
{
    auto path = PathOf({{0.5, -0.5}});
    CBezierPathEditorView* view = MakeView(path.get());
    ASSERT_EQ(view->GetUnit(), 300.0);
    ASSERT_EQ(view->GetViewHeight(), 300.0);
    const CVector& p = path->GetBCPList()->GetHead()->GetPoint();
    EXPECT_NEAR(p.x, 150.0, 1e-9);
    EXPECT_NEAR(p.y, 150.0, 1e-9);
    EXPECT_EQ(view->CanvasToWindowX(p.x), 150);
    EXPECT_EQ(view->CanvasToWindowY(p.y), 150);
    MoveMouse(*view, 150, 150);
    EXPECT_EQ(view->GetPositionPaneText(), " 0.50 x 0.50");
    EXPECT_EQ(view->GetInsertPaneText(), "");
}

TEST_F(EditorCanvasTest, APathOutsideTheUnitSquareOpensScrolledToItsPoints)
{
    // Path units: y up, the unit square from 0 to -1; the view opens on that square.
    struct Case {
        const char* what;
        std::unique_ptr<CBezierPath> path;
        bool scrolled;
    };
    Case cases[] = {
        {"inside the square", PathOf({{0.1, -0.2}, {0.9, -0.8}}), false},
        {"an arc above the square", PathOf({{0.0, 0.0}, {0.5, 0.5}, {1.0, 0.0}}), true},
        {"left of and below the square", PathOf({{-0.8, -1.2}, {-0.2, -1.6}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBezierPathEditorView* view = MakeView(c.path.get());
        EXPECT_EQ(view->GetScrollOffset() != wxPoint(0, 0), c.scrolled);
        POSITION pos = c.path->GetBCPList()->GetHeadPosition();
        while (CBezierControlPoint* point = c.path->GetNextBCP(pos)) {
            const int x = view->CanvasToWindowX(point->GetPoint().x);
            const int y = view->CanvasToWindowY(point->GetPoint().y);
            EXPECT_TRUE(x >= 0 && x <= 300 && y >= 0 && y <= 300) << x << ", " << y;
        }
        view->Destroy();
    }
}

TEST_F(EditorCanvasTest, ScalingBackReturnsThePathCoordinates)
{
    auto path = PathOf({{0.1, -0.2}, {0.75, -0.9}, {1.3, 0.4}});
    CBezierPath before(*path);
    CBezierPathEditorView* view = MakeView(path.get());
    view->ScalePathToUnits();
    POSITION a = before.GetBCPList()->GetHeadPosition();
    POSITION b = path->GetBCPList()->GetHeadPosition();
    int count = 0;
    while (a && b) {
        const CBezierControlPoint* p = before.GetBCPList()->GetNext(a);
        const CBezierControlPoint* q = path->GetBCPList()->GetNext(b);
        for (auto [u, v] : {std::pair{p->GetPoint(), q->GetPoint()},
                            std::pair{p->CalcNextTangentPoint(), q->CalcNextTangentPoint()},
                            std::pair{p->CalcPreviousTangentPoint(), q->CalcPreviousTangentPoint()}}) {
            EXPECT_NEAR(u.x, v.x, 1e-9);
            EXPECT_NEAR(u.y, v.y, 1e-9);
        }
        ++count;
    }
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(a || b);
}

TEST_F(EditorCanvasTest, ScrollBarsFollowTheZoom)
{
    auto path = PathOf({{0.5, -0.5}});
    CBezierPathEditorView* view = MakeView(path.get());
    view->ZoomToLevel(ID_PATH_ZOOM_100);
    wxBitmap bitmap(300, 300, 24);
    wxMemoryDC dc(bitmap);
    view->OnDraw(dc);
    EXPECT_TRUE(view->IsScrollBarEnabled(wxHORIZONTAL));
    EXPECT_TRUE(view->IsScrollBarEnabled(wxVERTICAL));
    // The native bar counts from the canvas's left edge: offset plus a third of 900.
    EXPECT_EQ(view->GetScrollBarWindow(wxHORIZONTAL)->GetThumbPosition(), view->GetScrollOffset().x + 300);
    EXPECT_EQ(view->GetScrollBarWindow(wxHORIZONTAL)->GetRange(), 901);

    view->ZoomToLevel(ID_PATH_ZOOM_33);
    view->OnDraw(dc);
    EXPECT_FALSE(view->IsScrollBarEnabled(wxHORIZONTAL));
    EXPECT_FALSE(view->IsScrollBarEnabled(wxVERTICAL));

    // Zooming in around the centre keeps the centre in the middle of the window.
    view->ZoomToLevel(ID_PATH_ZOOM_200);
    view->OnDraw(dc);
    EXPECT_TRUE(view->IsScrollBarEnabled(wxHORIZONTAL));
    EXPECT_NEAR(view->CanvasToWindowX(150), 150, 2);
    EXPECT_NEAR(view->CanvasToWindowY(150), 150, 2);
}

TEST_F(EditorCanvasTest, ZoomToolStepsThroughTheFactors)
{
    struct Case {
        int startLevel;
        bool zoomIn;
        std::vector<double> factors;
    };
    const Case cases[] = {
        {ID_PATH_ZOOM_100, true, {2.0, 4.0, 4.0}},
        {ID_PATH_ZOOM_100, false, {0.5, 0.33, 0.33}},
        {ID_PATH_ZOOM_75, true, {1.5, 3.0, 4.0}},
        {ID_PATH_ZOOM_33, true, {0.5, 1.0, 2.0}},
    };
    auto path = PathOf({{0.5, -0.5}});
    CBezierPathEditorView* view = MakeView(path.get());
    for (const Case& c : cases) {
        view->ZoomToLevel(c.startLevel);
        for (double expected : c.factors) {
            if (c.zoomIn)
                view->ZoomIn(wxPoint(150, 150));
            else
                view->ZoomOut(wxPoint(150, 150));
            EXPECT_DOUBLE_EQ(view->GetZoom(), expected) << "from level " << c.startLevel;
            EXPECT_DOUBLE_EQ(view->GetZoomPercent(), expected * 100.0);
        }
    }
}

TEST_F(EditorCanvasTest, MenuItemsCheckOnlyTheirExactPercentage)
{
    const int levels[] = {ID_PATH_ZOOM_400, ID_PATH_ZOOM_200, ID_PATH_ZOOM_150, ID_PATH_ZOOM_100,
                          ID_PATH_ZOOM_75,  ID_PATH_ZOOM_50,  ID_PATH_ZOOM_33};
    auto path = PathOf({{0.5, -0.5}});
    CBezierPathEditorView* view = MakeView(path.get());
    for (int level : levels) {
        view->ZoomToLevel(level);
        for (int other : levels)
            EXPECT_EQ(Checked(*view, other), other == level) << level << " / " << other;
    }
    // 300 percent, reached only with the zoom tool, checks no item.
    view->ZoomToLevel(ID_PATH_ZOOM_150);
    view->ZoomIn(wxPoint(150, 150));
    EXPECT_DOUBLE_EQ(view->GetZoomPercent(), 300.0);
    for (int other : levels)
        EXPECT_FALSE(Checked(*view, other));
}

TEST_F(EditorCanvasTest, MarkersShowThePointTypes)
{
    // One point of each type in a row, the middle one selected (alone).
    auto path = PathOf({{0.2, -0.5}, {0.5, -0.5}, {0.8, -0.5}});
    CBezierPathEditorView* view = MakeView(path.get());
    std::vector<CBezierControlPoint*> points;
    POSITION pos = path->GetBCPList()->GetHeadPosition();
    while (pos)
        points.push_back(path->GetBCPList()->GetNext(pos));
    points[0]->SetPointType(CBezierControlPoint::curve);
    points[1]->SetPointType(CBezierControlPoint::corner);
    points[2]->SetPointType(CBezierControlPoint::tangent);
    const wxImage picture = RenderView(*view);
    // Centres: 60, 150 and 240 across, 150 down. The segments run through the centres,
    // so look at the markers' corners and apexes away from the row.
    // Curve: a circle leaves the corners of its box clear.
    EXPECT_TRUE(Dark(picture, 60, 146));
    EXPECT_FALSE(Dark(picture, 56, 146));
    EXPECT_FALSE(Dark(picture, 64, 146));
    EXPECT_FALSE(Dark(picture, 56, 154));
    EXPECT_FALSE(Dark(picture, 60, 150 - 2)) << "an unselected marker is white inside";
    // Corner: the square reaches its corners.
    EXPECT_TRUE(Dark(picture, 146, 146));
    EXPECT_TRUE(Dark(picture, 154, 154));
    // Tangent: apex at the top middle, base along the bottom, clear top corners.
    EXPECT_TRUE(Dark(picture, 240, 146));
    EXPECT_TRUE(Dark(picture, 236, 154));
    EXPECT_TRUE(Dark(picture, 244, 154));
    EXPECT_FALSE(Dark(picture, 236, 146));

    // Selecting the corner fills its marker.
    points[1]->SetSelected();
    const wxImage selected = RenderView(*view);
    EXPECT_EQ(DarkCount(selected, 147, 147, 7, 7), 49);
}

TEST_F(EditorCanvasTest, HandlesShowOnlyForTheSingleSelectedPoint)
{
    auto path = PathOf({{0.2, -0.2}, {0.5, -0.5}, {0.8, -0.2}});
    CBezierPathEditorView* view = MakeView(path.get());
    CBezierControlPoint* middle = path->GetBCPList()->GetAt(path->GetBCPList()->FindIndex(1));
    const CVector next = middle->CalcNextTangentPoint();
    const CVector previous = middle->CalcPreviousTangentPoint();
    const wxPoint nextAt(view->CanvasToWindowX(next.x), view->CanvasToWindowY(next.y));
    const wxPoint previousAt(view->CanvasToWindowX(previous.x), view->CanvasToWindowY(previous.y));
    // The X marks: their arms reach 2 to 3 pixels from the handle on the diagonals.
    auto xMark = [](const wxImage& image, const wxPoint& h) {
        return Dark(image, h.x - 2, h.y - 2) && Dark(image, h.x + 2, h.y + 2) && Dark(image, h.x + 2, h.y - 2) &&
               Dark(image, h.x - 2, h.y + 2);
    };
    EXPECT_FALSE(xMark(RenderView(*view), nextAt));
    middle->SetSelected();
    const wxImage one = RenderView(*view);
    EXPECT_TRUE(xMark(one, nextAt));
    EXPECT_TRUE(xMark(one, previousAt));
    path->GetBCPList()->GetHead()->SetSelected();
    const wxImage two = RenderView(*view);
    EXPECT_FALSE(xMark(two, nextAt));
    EXPECT_FALSE(xMark(two, previousAt));
}

TEST_F(EditorCanvasTest, LonePointClosingSegmentAndUnitSquare)
{
    auto lone = PathOf({{0.5, -0.5}});
    CBezierPathEditorView* view = MakeView(lone.get());
    const wxImage alone = RenderView(*view);
    // Only the marker inside the unit square's border (rows and columns 2 to 297).
    EXPECT_EQ(DarkCount(alone, 2, 2, 296, 296), DarkCount(alone, 145, 145, 11, 11));
    EXPECT_GT(DarkCount(alone, 145, 145, 11, 11), 10);
    // The dotted unit square along the window's top and left edges: dots with gaps.
    const int top = DarkCount(alone, 0, 0, 300, 1);
    EXPECT_GT(top, 60);
    EXPECT_LT(top, 240);

    // A closed triangle of corner points draws its closing segment from the last point
    // back to the first; an open one does not.
    auto triangle = PathOf({{0.2, -0.2}, {0.8, -0.2}, {0.5, -0.8}}, CBezierControlPoint::corner);
    CBezierPathEditorView* second = MakeView(triangle.get());
    // Midway between (150, 240) and (60, 60), off the other segments.
    const wxPoint closing(105, 150);
    EXPECT_EQ(DarkCount(RenderView(*second), closing.x - 1, closing.y - 1, 3, 3), 0);
    triangle->SetClosedPath();
    EXPECT_GT(DarkCount(RenderView(*second), closing.x - 1, closing.y - 1, 3, 3), 0);
}

TEST_F(EditorCanvasTest, ScreenshotOfTheView)
{
    auto path = PathOf({{0.1, -0.8}, {0.4, -0.2}, {0.7, -0.7}, {0.9, -0.3}});
    CBezierPathEditorView* view = MakeView(path.get());
    POSITION pos = path->GetBCPList()->GetHeadPosition();
    path->GetBCPList()->GetNext(pos);
    path->GetBCPList()->GetNext(pos)->SetSelected();
    path->GetBCPList()->GetNext(pos)->SetPointType(CBezierControlPoint::tangent);
    ShowFrame();
    const wxImage shot = test::CaptureWindow(*m_frame, "path-editor-view.png");
    ASSERT_TRUE(shot.IsOk());
    // The window's own painting: the selected point's filled marker on the white canvas.
    const wxPoint origin = view->ClientToScreen(wxPoint(0, 0)) - m_frame->GetScreenPosition();
    EXPECT_TRUE(Dark(shot, origin.x + 120, origin.y + 60));
    EXPECT_FALSE(Dark(shot, origin.x + 200, origin.y + 250));
}

} // namespace
