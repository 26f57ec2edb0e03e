// The path editor's tools: selecting with and without Ctrl, adding and inserting points,
// dragging against the canvas edge, automatic scrolling, the view's commands and undo.
#include "paths/CBezierPathEditorView.h"
#include "paths/PathEditorIds.h"
#include "paths/PathPoints.h"
#include "paths/PathsFixture.h"
#include "support/SerialTest.h"

#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using paths_test::PathOf;
using paths_test::Settle;

class EditorToolsTest : public paths_test::WindowTest {
protected:
    // A shown view of 300 pixels on a path of three points at canvas (60, 60),
    // (150, 150) and (240, 60).
    CBezierPathEditorView* ShownView(int type = CBezierControlPoint::curve)
    {
        m_path = PathOf({{0.2, -0.2}, {0.5, -0.5}, {0.8, -0.2}}, type);
        CBezierPathEditorView* view = MakeView(m_path.get());
        ShowFrame();
        return view;
    }
    std::vector<CBezierControlPoint*> Points() const { return LivePoints(m_path.get()); }
    // Which of the live points are selected, as a string of 0 and 1.
    std::string Selection() const
    {
        std::string marks;
        for (const CBezierControlPoint* point : Points())
            marks += point->IsSelected() ? '1' : '0';
        return marks;
    }

    std::unique_ptr<CBezierPath> m_path;
};

// Real input through the X server.
class RealInput : public wxEventFilter {
public:
    // Every mouse event of the view is seen here just before the view's handlers run it,
    // in the same dispatch: once one has arrived, the view has handled it.
    explicit RealInput(CBezierPathEditorView& view) : m_view(view) { wxEvtHandler::AddFilter(this); }
    ~RealInput() override { wxEvtHandler::RemoveFilter(this); }
    // The X server delivers the pointer's events in its own time: each step waits until
    // the view has handled it, so that a busy machine cannot run a release ahead of the
    // last moves of a drag.
    void MoveTo(int x, int y)
    {
        const wxPoint target(x, y);
        if (m_view.ScreenToClient(wxGetMousePosition()) == target) {
            if (m_last == target)
                return;
            // The pointer already stands there: a move to it would make no event.
            Move(target + wxPoint(1, 0));
        }
        Move(target);
    }
    void Press(bool ctrl = false)
    {
        if (ctrl)
            m_sim.KeyDown(WXK_CONTROL);
        Settle();
        const int downs = m_downs;
        m_sim.MouseDown();
        EXPECT_TRUE(WaitFor([&] { return m_downs > downs; }, 5000)) << "the view never saw the press";
    }
    void Release(bool ctrl = false)
    {
        const int ups = m_ups;
        m_sim.MouseUp();
        EXPECT_TRUE(WaitFor([&] { return m_ups > ups; }, 5000)) << "the view never saw the release";
        if (ctrl)
            m_sim.KeyUp(WXK_CONTROL);
        Settle();
    }
    void Click(int x, int y, bool ctrl = false)
    {
        MoveTo(x, y);
        Press(ctrl);
        Release(ctrl);
    }

private:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (event.GetEventObject() != &m_view ||
            (type != wxEVT_MOTION && type != wxEVT_LEFT_DOWN && type != wxEVT_LEFT_DCLICK && type != wxEVT_LEFT_UP))
            return Event_Skip;
        // A press soon after a click at the same place comes as a double click.
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK)
            ++m_downs;
        else if (type == wxEVT_LEFT_UP)
            ++m_ups;
        m_last = static_cast<wxMouseEvent&>(event).GetPosition();
        m_reached = m_reached || (type == wxEVT_MOTION && m_last == m_target);
        return Event_Skip;
    }
    // A view may answer a move by putting the pointer back, so the wait is for the event
    // at the point, not for the pointer to stay there. The server may merge a move with
    // the view's own put-back into one motion: after a while the step goes on without it.
    void Move(wxPoint target)
    {
        m_target = target;
        m_reached = false;
        m_sim.MouseMove(m_view.ClientToScreen(target));
        WaitFor([&] { return m_reached; }, 2000);
    }
    // Pumps events until the view has seen what it waits for, or the time is up.
    template <class Done>
    bool WaitFor(Done done, int milliseconds)
    {
        const wxLongLong deadline = wxGetLocalTimeMillis() + milliseconds;
        while (!done() && wxGetLocalTimeMillis() < deadline) {
            Settle();
            if (!done())
                wxMilliSleep(5);
        }
        Settle();
        return done();
    }

    CBezierPathEditorView& m_view;
    wxUIActionSimulator m_sim;
    wxPoint m_last{-1, -1};
    wxPoint m_target{-1, -1};
    bool m_reached = false;
    int m_downs = 0;
    int m_ups = 0;
};

// Mouse events sent to the view directly, for tests that need no real input.
void Send(CBezierPathEditorView& view, wxEventType type, int x, int y, bool ctrl = false)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.SetControlDown(ctrl);
    event.SetEventObject(&view);
    view.GetEventHandler()->ProcessEvent(event);
}

void ClickAt(CBezierPathEditorView& view, int x, int y)
{
    Send(view, wxEVT_LEFT_DOWN, x, y);
    Send(view, wxEVT_LEFT_UP, x, y);
}

bool Enabled(CBezierPathEditorView& view, int command)
{
    wxUpdateUIEvent update(command);
    EXPECT_TRUE(view.UpdateCommand(update));
    return update.GetEnabled();
}

SERIAL_TEST_F(EditorToolsTest, SelectingWithAndWithoutCtrlWithRealInput)
{
    struct Step {
        int x, y;
        bool ctrl;
        const char* selection;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a click selects one point", {{60, 60, false, "100"}, {240, 60, false, "001"}}},
        {"empty canvas deselects", {{60, 60, false, "100"}, {200, 250, false, "000"}}},
        {"with Ctrl empty canvas changes nothing", {{60, 60, false, "100"}, {200, 250, true, "100"}}},
        {"Ctrl-click adds", {{60, 60, false, "100"}, {240, 60, true, "101"}}},
        {"Ctrl-click and release removes", {{60, 60, false, "100"}, {240, 60, true, "101"}, {240, 60, true, "100"}}},
    };
    CBezierPathEditorView* view = ShownView();
    RealInput input(*view);
    for (const Case& c : cases) {
        m_path->ClearAllSelectedPoints();
        for (const Step& step : c.steps) {
            input.Click(step.x, step.y, step.ctrl);
            EXPECT_EQ(Selection(), step.selection) << c.name;
        }
        EXPECT_EQ(view->GetDragKind(), CBezierPathEditorView::noDrag);
    }
}

SERIAL_TEST_F(EditorToolsTest, CtrlDragMovesTheSelectionAndKeepsItWithRealInput)
{
    CBezierPathEditorView* view = ShownView();
    RealInput input(*view);
    input.Click(60, 60);
    input.Click(240, 60, true);
    ASSERT_EQ(Selection(), "101");
    input.MoveTo(240, 60);
    input.Press(true);
    for (int step = 1; step <= 4; ++step)
        input.MoveTo(240 + 5 * step, 60 + 5 * step);
    input.Release(true);
    EXPECT_EQ(Selection(), "101");
    const std::vector<CBezierControlPoint*> points = Points();
    EXPECT_DOUBLE_EQ(points[0]->GetPoint().x, 80.0);
    EXPECT_DOUBLE_EQ(points[0]->GetPoint().y, 80.0);
    EXPECT_DOUBLE_EQ(points[2]->GetPoint().x, 260.0);
    EXPECT_DOUBLE_EQ(points[1]->GetPoint().x, 150.0);
}

SERIAL_TEST_F(EditorToolsTest, AddToolInsertsOnASegmentWithRealInput)
{
    CBezierPathEditorView* view = ShownView();
    RealInput input(*view);
    view->RunCommand(ID_PATH_ADD_CURVE);
    // Away from the path: no segment under the pointer.
    input.MoveTo(40, 250);
    EXPECT_EQ(view->GetInsertPaneText(), "");
    // On the straight first segment from (60, 60) to (150, 150).
    input.MoveTo(105, 105);
    EXPECT_EQ(view->GetInsertPaneText(), "Insert point on segment.");
    input.Press();
    input.Release();
    const std::vector<CBezierControlPoint*> points = Points();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_DOUBLE_EQ(points[1]->GetPoint().x, 105.0);
    EXPECT_DOUBLE_EQ(points[1]->GetPoint().y, 105.0);
    EXPECT_EQ(Selection(), "0100");
    // Away from the path the point is appended.
    input.Click(40, 250);
    ASSERT_EQ(Points().size(), 5u);
    EXPECT_DOUBLE_EQ(Points().back()->GetPoint().x, 40.0);
}

SERIAL_TEST_F(EditorToolsTest, DragTowardsTwiceTheUnitStopsAtTheEdgeWithRealInput)
{
    CBezierPathEditorView* view = ShownView(CBezierControlPoint::corner);
    // At 33 percent the whole canvas is in view: canvas x = (window x + 100) * 100 / 33.
    view->ZoomToLevel(ID_PATH_ZOOM_33);
    Settle();
    CBezierControlPoint* middle = Points()[1];
    RealInput input(*view);
    const int startX = view->CanvasToWindowX(150);
    const int startY = view->CanvasToWindowY(150);
    input.MoveTo(startX, startY);
    input.Press();
    ASSERT_EQ(view->GetDragKind(), CBezierPathEditorView::dragSelection);
    for (int x = startX + 6; x <= 320; x += 6)
        input.MoveTo(x, startY);
    // The refused moves put the pointer back on the last accepted position.
    const wxPoint pointer = view->ScreenToClient(wxGetMousePosition());
    EXPECT_NEAR(pointer.x, view->CanvasToWindowX(view->GetLastMouse().x), 1);
    EXPECT_LT(pointer.x, 320);
    // The rightmost of the point and its tangent points, which must all stay on the canvas.
    const auto rightmost = [middle] {
        return std::max({middle->GetPoint().x, middle->CalcNextTangentPoint().x,
                         middle->CalcPreviousTangentPoint().x});
    };
    EXPECT_LE(rightmost(), 600.0);
    // From there, pixel by pixel, the point comes up to the canvas's right edge, 2 W, and
    // stops there: the pointer put back after each refused move must not pull the point
    // back. (The coarse steps above may stop up to two steps short when the server merges
    // two motions into one.)
    for (int x = pointer.x + 1; x <= pointer.x + 20; ++x)
        input.MoveTo(x, startY);
    EXPECT_LE(rightmost(), 600.0);
    EXPECT_GT(rightmost(), 600.0 - 2 * 100 / 33.0);
    input.Release();
}

SERIAL_TEST_F(EditorToolsTest, AutomaticScrollingMovesByTheExcessEachTickWithRealInput)
{
    CBezierPathEditorView* view = ShownView(CBezierControlPoint::corner);
    view->ZoomToLevel(ID_PATH_ZOOM_200);
    Settle();
    // Canvas (150, 150) sits in the window's centre; the window shows canvas 75 to 225.
    ASSERT_EQ(view->GetScrollOffset(), wxPoint(150, 150));
    CBezierControlPoint* middle = Points()[1];
    RealInput input(*view);
    input.MoveTo(150, 150);
    input.Press();
    input.MoveTo(290, 150);
    // Beyond the window's right edge (the mouse is captured): canvas x past 225.
    input.MoveTo(310, 150);
    ASSERT_TRUE(view->GetViewFlags() & CBezierPathEditorView::autoScrollRunning);
    ASSERT_TRUE(view->GetViewFlags() & CBezierPathEditorView::autoScrollHorizontal);
    for (int tick = 0; tick < 3; ++tick) {
        const wxPoint excess = view->GetScrollExcess();
        ASSERT_GT(excess.x, 0);
        const int offset = view->GetScrollOffset().x;
        const double x = middle->GetPoint().x;
        const wxPoint last = view->GetLastMouse();
        view->OnAutoScrollTick();
        EXPECT_EQ(view->GetScrollOffset().x, offset + static_cast<int>(excess.x * view->GetZoom()));
        EXPECT_DOUBLE_EQ(middle->GetPoint().x, x + excess.x);
        EXPECT_EQ(view->GetLastMouse(), last + excess);
    }
    input.Release();
    EXPECT_FALSE(view->GetViewFlags() & CBezierPathEditorView::autoScrollRunning);
}

TEST_F(EditorToolsTest, UndoTakesBackAddsDeletesAndDragsPointByPoint)
{
    auto path = std::make_unique<CBezierPath>();
    CBezierPathEditorView* view = MakeView(path.get());
    ShowFrame();
    view->RunCommand(ID_PATH_ADD_CORNER);
    const int xs[3] = {50, 120, 200};
    for (int x : xs)
        ClickAt(*view, x, 100);
    ASSERT_EQ(path->GetBCPCount(), 3);
    // Newest first.
    for (int remaining = 2; remaining >= 0; --remaining) {
        EXPECT_TRUE(Enabled(*view, ID_PATH_UNDO));
        view->RunCommand(ID_PATH_UNDO);
        const std::vector<CBezierControlPoint*> points = LivePoints(path.get());
        ASSERT_EQ(static_cast<int>(points.size()), remaining);
        for (int i = 0; i < remaining; ++i)
            EXPECT_DOUBLE_EQ(points[static_cast<std::size_t>(i)]->GetPoint().x, xs[i]);
    }
    EXPECT_FALSE(Enabled(*view, ID_PATH_UNDO));
    EXPECT_EQ(path->GetBCPList(), nullptr);

    // Two deleted points come back in two steps.
    for (int x : xs)
        ClickAt(*view, x, 100);
    view->RunCommand(ID_PATH_SELECT);
    view->RunCommand(ID_PATH_SELECT_ALL);
    LivePoints(path.get())[1]->ClearSelected();
    view->RunCommand(ID_PATH_DELETE);
    EXPECT_EQ(path->GetBCPCount(), 1);
    view->RunCommand(ID_PATH_UNDO);
    EXPECT_EQ(path->GetBCPCount(), 2);
    view->RunCommand(ID_PATH_UNDO);
    EXPECT_EQ(path->GetBCPCount(), 3);

    // A drag of three points takes three undos; type changes push nothing.
    view->RunCommand(ID_PATH_SELECT_ALL);
    Send(*view, wxEVT_LEFT_DOWN, 120, 100);
    Send(*view, wxEVT_MOTION, 130, 110);
    Send(*view, wxEVT_MOTION, 140, 120);
    Send(*view, wxEVT_LEFT_UP, 140, 120);
    EXPECT_DOUBLE_EQ(LivePoints(path.get())[0]->GetPoint().x, 70.0);
    path->ClearAllSelectedPoints();
    LivePoints(path.get())[0]->SetSelected();
    view->RunCommand(ID_PATH_TYPE_TANGENT);
    EXPECT_EQ(LivePoints(path.get())[0]->GetPointType(), CBezierControlPoint::tangent);
    int undos = 0;
    while (Enabled(*view, ID_PATH_UNDO) && LivePoints(path.get())[0]->GetPoint().x != 50.0) {
        view->RunCommand(ID_PATH_UNDO);
        ++undos;
    }
    EXPECT_EQ(undos, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(LivePoints(path.get())[i]->GetPoint().x, xs[i]);
        EXPECT_DOUBLE_EQ(LivePoints(path.get())[i]->GetPoint().y, 100.0);
    }
}

TEST_F(EditorToolsTest, ClosePathNeedsThreePoints)
{
    CBezierPathEditorView* view = ShownView();
    EXPECT_TRUE(Enabled(*view, ID_PATH_CLOSE));
    view->RunCommand(ID_PATH_CLOSE);
    EXPECT_TRUE(m_path->IsClosedPath());
    // Deleting down to two points opens the path at the next update.
    Points()[2]->SetSelected();
    view->RunCommand(ID_PATH_DELETE);
    EXPECT_TRUE(m_path->IsClosedPath());
    EXPECT_FALSE(Enabled(*view, ID_PATH_CLOSE));
    EXPECT_FALSE(m_path->IsClosedPath());
    // With two points Close Path is refused.
    view->RunCommand(ID_PATH_CLOSE);
    EXPECT_FALSE(m_path->IsClosedPath());
    // Type commands need exactly one selected point.
    m_path->ClearAllSelectedPoints();
    EXPECT_FALSE(Enabled(*view, ID_PATH_TYPE_CORNER));
    Points()[0]->SetSelected();
    EXPECT_TRUE(Enabled(*view, ID_PATH_TYPE_CORNER));
    EXPECT_TRUE(Enabled(*view, ID_PATH_DELETE));
}

} // namespace
