// Editing on the time line with the mouse: bars moved and stretched, the cursor jumped
// and dragged, scrolling while a drag leaves the axis.
#include "TimeLineFixture.h"

#include "timeline/CValueTip.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/SyntheticMouse.h"

#include "animation/CAnimationSet.h"

#include <wx/uiaction.h>

namespace timeline_test {
namespace {

class TimeLineMouse : public TimeLineFixture {
protected:
    // A 10-second run at 5 frames a second (500 pixels) in an 800-pixel window: the axis
    // runs from 200 to 701, the rows start at 67.
    CAnimationTimeLine& Make(double start, double end, int width = 800)
    {
        m_animation = AddAnimation(start, end);
        CAnimationTimeLine& line = MakeShowing(width, 300);
        TakeHeard();
        return line;
    }
    void Press(int x, int y) { test::SendMouse(m_timeLine, wxEVT_LEFT_DOWN, x, y); }
    void Move(int x, int y) { test::SendMouse(m_timeLine, wxEVT_MOTION, x, y); }
    void Release(int x, int y) { test::SendMouse(m_timeLine, wxEVT_LEFT_UP, x, y); }

    CAnimation* m_animation = nullptr;
};

TEST_F(TimeLineMouse, BarsStopAtTheRunAndKeepAPixel)
{
    CAnimationTimeLine& line = Make(0.2, 0.6); // pixels 100 to 300
    line.SelectRow(0);
    enum Op { move, end, start };
    struct Case {
        Op op;
        int dx;
        int changed;
        int left, right;
    } cases[] = {
        {move, 50, 1, 150, 350},    {move, 1000, 1, 300, 500}, // stops at the total width
        {move, 10, 0, 300, 500},    {move, -1000, 1, 0, 200},  // and at 0
        {end, -1000, 1, 0, 1},                                  // onto the start: one pixel left
        {end, 1000, 1, 0, 500},     {start, 1000, 1, 499, 500}, // the start stops a pixel short
        {start, -1000, 1, 0, 500},  {start, -5, 0, 0, 500},    {move, 0, 0, 0, 500},
    };
    for (const Case& c : cases) {
        const int changed = c.op == move ? line.MoveBar(c.dx) : c.op == end ? line.MoveBarEnd(c.dx) : line.MoveBarStart(c.dx);
        EXPECT_EQ(changed, c.changed) << c.op << " " << c.dx;
        EXPECT_EQ(line.GetRowRect(0).left, c.left) << c.op << " " << c.dx;
        EXPECT_EQ(line.GetRowRect(0).right, c.right) << c.op << " " << c.dx;
    }
    EXPECT_TRUE(line.GetDragFlags() & CAnimationTimeLine::kBarChanged);
    // Nothing reaches the animation before the release.
    EXPECT_EQ(m_animation->GetStartTime(), 0.2);
}

TEST_F(TimeLineMouse, EdgesAreFourPixelsWide)
{
    CAnimationTimeLine& line = Make(0.2, 0.6); // on screen 300 to 501, y 69 to 84
    AddAnimation(0.0, 0.014); // a bar of 7 pixels: on screen 200 to 208, y 89 to 104
    line.Rebuild(false);
    struct Case {
        int x, y;
        bool inRows;
        int row;
        bool onStart, onEnd;
    } cases[] = {
        {300, 75, true, 0, true, false},  {304, 75, true, 0, true, false},  {305, 75, true, 0, false, false},
        {496, 75, true, 0, false, false}, {497, 75, true, 0, false, true},  {501, 84, true, 0, false, true},
        {502, 75, true, -1, false, false}, {400, 85, true, -1, false, false}, {400, 200, true, -1, false, false},
        {400, 60, false, -1, false, false}, {204, 95, true, 1, true, true},  {206, 95, true, 1, false, true},
    };
    for (const Case& c : cases) {
        int row = -2;
        bool onStart = true, onEnd = true;
        EXPECT_EQ(line.HitTestRows(wxPoint(c.x, c.y), &row, &onStart, &onEnd), c.inRows) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(onStart, c.onStart) << c.x << "," << c.y;
        EXPECT_EQ(onEnd, c.onEnd) << c.x << "," << c.y;
    }
    // A press in the middle of the short bar drags its start.
    Press(204, 95);
    EXPECT_EQ(line.GetSelectedRow(), 1);
    EXPECT_EQ(line.GetDragFlags() & 0xF, CAnimationTimeLine::kDragBar | CAnimationTimeLine::kDragStart);
    Release(204, 95);
}

TEST_F(TimeLineMouse, ReleaseWritesUnitTimesOnlyAfterAChange)
{
    CAnimationTimeLine& line = Make(0.0, 0.4); // pixels 0 to 200
    // A press on the bar and a release without a move change nothing and tell nothing.
    Press(300, 75);
    EXPECT_EQ(line.GetSelectedRow(), 0);
    EXPECT_EQ(line.GetDragFlags(), CAnimationTimeLine::kDragBar);
    EXPECT_EQ(line.GetValueTip()->GetText(), "Start Time = 0.00 - End Time = 4.00 sec");
    Release(300, 75);
    EXPECT_EQ(line.GetDragFlags(), 0u);
    EXPECT_TRUE(TakeHeard().empty());
    // Neither does a release without any press.
    Release(300, 75);
    EXPECT_TRUE(TakeHeard().empty());

    Press(300, 75);
    Move(350, 75);
    Move(400, 75);
    EXPECT_EQ(line.GetRowRect(0), Ltrb(100, 2, 300, 17));
    EXPECT_EQ(line.GetValueTip()->GetText(), "Start Time = 2.00 - End Time = 6.00 sec");
    EXPECT_EQ(m_animation->GetStartTime(), 0.0);
    Release(400, 75);
    EXPECT_DOUBLE_EQ(m_animation->GetStartTime(), 0.2);
    EXPECT_DOUBLE_EQ(m_animation->GetEndTime(), 0.6);
    EXPECT_EQ(TakeHeard(), std::vector<int>{0x417});
    EXPECT_EQ(line.GetDragFlags(), 0u);
}

TEST_F(TimeLineMouse, EdgeDragsFollowTheMouse)
{
    CAnimationTimeLine& line = Make(0.2, 0.6); // on screen 300 to 501
    Press(499, 75);
    EXPECT_EQ(line.GetDragFlags(), CAnimationTimeLine::kDragBar | CAnimationTimeLine::kDragEnd);
    EXPECT_EQ(line.GetValueTip()->GetText(), "End Time = 6.00 sec");
    Move(449, 75); // the end follows by 50 pixels
    EXPECT_EQ(line.GetRowRect(0).right, 250);
    Move(200, 75); // onto the start: one pixel
    EXPECT_EQ(line.GetRowRect(0).right, 101);
    Release(200, 75);
    EXPECT_DOUBLE_EQ(m_animation->GetEndTime(), 101.0 / 500.0);

    Press(302, 75);
    EXPECT_EQ(line.GetDragFlags(), CAnimationTimeLine::kDragBar | CAnimationTimeLine::kDragStart);
    Move(252, 75);
    EXPECT_EQ(line.GetRowRect(0).left, 50);
    EXPECT_EQ(line.GetValueTip()->GetText(), "Start Time = 1.00 sec");
    Release(252, 75);
    EXPECT_EQ(TakeHeard(), (std::vector<int>{0x417, 0x417}));
}

TEST_F(TimeLineMouse, ReversedStartDragShowsTheMirroredEnd)
{
    SetRun(5, 10.0, true);
    CAnimationTimeLine& line = Make(0.2, 0.6);
    Press(301, 75);
    EXPECT_EQ(line.GetValueTip()->GetText(), "End Time = 8.00 sec");
    Move(351, 75);
    EXPECT_EQ(line.GetValueTip()->GetText(), "End Time = 7.00 sec");
    Release(351, 75);
}

TEST_F(TimeLineMouse, HoldingLeftOfTheRowsScrollsThirtyPixelsATick)
{
    CAnimationTimeLine& line = Make(0.6, 0.8, 500); // axis 110 to 490 over 500 pixels
    line.SetCurrentTime(1.0);
    ASSERT_EQ(line.GetHorzScrollPosition(), 121);
    // The bar (300 to 400) is on screen at 289 to 390.
    Press(340, 75);
    Move(80, 75); // 30 pixels left of the rows
    EXPECT_TRUE(line.GetDragFlags() & CAnimationTimeLine::kAutoScrolling);
    EXPECT_EQ(line.GetAutoScrollDistance(), -30);
    EXPECT_EQ(line.GetRowRect(0).left, 300); // the move only starts the scrolling
    struct Tick {
        int scroll;
        int left;
    } ticks[] = {{91, 270}, {61, 240}, {31, 210}, {1, 180}, {0, 150}, {0, 120}};
    for (const Tick& tick : ticks) {
        line.AutoScrollTick();
        EXPECT_EQ(line.GetHorzScrollPosition(), tick.scroll);
        EXPECT_EQ(line.GetRowRect(0).left, tick.left);
        EXPECT_EQ(line.GetRowRect(0).right, tick.left + 100);
    }
    for (int i = 0; i < 10; ++i)
        line.AutoScrollTick();
    EXPECT_EQ(line.GetRowRect(0), Ltrb(0, 2, 100, 17)); // stopped at 0
    // Back over the rows the scrolling stops and the bar stays for that move.
    Move(200, 75);
    EXPECT_FALSE(line.GetDragFlags() & CAnimationTimeLine::kAutoScrolling);
    EXPECT_EQ(line.GetRowRect(0).left, 0);
    Release(200, 75);
    EXPECT_EQ(m_animation->GetStartTime(), 0.0);
    EXPECT_DOUBLE_EQ(m_animation->GetEndTime(), 0.2);
}

TEST_F(TimeLineMouse, RulerPressJumpsThenDragsTheCursor)
{
    CAnimationTimeLine& line = Make(0.0, 0.5);
    Press(300, 50); // 100 pixels into a 50-pixel-a-second axis
    EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 2.0);
    EXPECT_EQ(line.GetDragFlags(), CAnimationTimeLine::kDragCursor);
    Move(350, 50);
    EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 3.0);
    EXPECT_EQ(line.GetValueTip()->GetText(), "Current Time = 3.00 sec");
    Move(900, 50); // beyond the axis: scrolling would start, but there is nothing to scroll
    Move(720, 50);
    Move(650, 50); // back on the axis: this move only stops the scrolling
    EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 3.0);
    Move(650, 50);
    EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 9.0);
    Release(650, 50);
    EXPECT_EQ(TakeHeard(), (std::vector<int>{0x416, 0x415, 0x415, 0x416}));
    // A press on the marker and a release without a move tell nothing more.
    line.Update();
    Press(line.CursorScreenX(), 53);
    Release(line.CursorScreenX(), 53);
    EXPECT_TRUE(TakeHeard().empty());
}

TEST_F(TimeLineMouse, PressBelowTheBarsClearsTheSelection)
{
    CAnimationTimeLine& line = Make(0.0, 0.5);
    line.SelectRow(0);
    Press(400, 200);
    EXPECT_EQ(line.GetSelectedRow(), -1);
    EXPECT_EQ(line.GetDragFlags(), 0u);
    Release(400, 200);
    EXPECT_TRUE(TakeHeard().empty());
}

SERIAL_TEST_F(TimeLineMouse, BarDraggedWithRealInput)
{
    CAnimationTimeLine& line = Make(0.0, 0.4); // on screen 200 to 401
    test::PumpUntil([&] { return line.IsShownOnScreen(); });
    wxUIActionSimulator input;
    input.MouseMove(line.ClientToScreen(wxPoint(300, 75)));
    test::Settle(std::chrono::milliseconds(100));
    input.MouseDown();
    for (int x = 310; x <= 400; x += 10) {
        input.MouseMove(line.ClientToScreen(wxPoint(x, 75)));
        test::PumpUntil([&] { return line.GetRowRect(0).left == x - 300; });
    }
    input.MouseUp();
    ASSERT_TRUE(test::PumpUntil([&] { return !TakeHeard().empty() || m_animation->GetStartTime() != 0.0; }));
    EXPECT_DOUBLE_EQ(m_animation->GetStartTime(), 0.2);
    EXPECT_DOUBLE_EQ(m_animation->GetEndTime(), 0.6);

    // The ruler: a press jumps the cursor, moves drag it, the release ends the drag.
    input.MouseMove(line.ClientToScreen(wxPoint(450, 50)));
    test::Settle(std::chrono::milliseconds(100));
    TakeHeard();
    input.MouseDown();
    test::PumpUntil([&] { return line.GetCurrentTime() == 5.0; });
    input.MouseMove(line.ClientToScreen(wxPoint(475, 50)));
    test::PumpUntil([&] { return line.GetCurrentTime() == 5.5; });
    input.MouseUp();
    test::PumpUntil([&] { return line.GetDragFlags() == 0; });
    EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 5.5);
    EXPECT_EQ(TakeHeard(), (std::vector<int>{0x416, 0x415, 0x416}));
}

// Esc while the button is held ends the drag where it began: a moved or stretched bar
// goes back and nothing is written, the cursor goes back to its time before the press
// (the view is told), and the release that follows changes nothing.
SERIAL_TEST_F(TimeLineMouse, EscHalfWayThroughADragPutsItBackWithRealInput)
{
    CAnimationTimeLine& line = Make(0.2, 0.6); // on screen 300 to 501
    line.SelectRow(0);
    ASSERT_TRUE(test::PumpUntil([&] { return line.IsShownOnScreen(); }));
    m_frame->Raise();
    test::Settle(std::chrono::milliseconds(200));
    wxUIActionSimulator input;
    struct Case {
        const char* what;
        int fromX, y, toX;
        std::vector<int> heard;
    } cases[] = {
        {"bar", 400, 75, 900, {}},
        {"start edge", 301, 75, 100, {}},
        {"end edge", 500, 75, 330, {}},
        // The press jumps the cursor to 5 seconds and the drag takes it on; Esc takes
        // it back to 0, the time it had.
        {"cursor", 450, 50, 475, {0x416, 0x415, 0x416}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TimeLineRect before = line.GetRowRect(0);
        input.MouseMove(line.ClientToScreen(wxPoint(c.fromX, c.y)));
        test::Settle(std::chrono::milliseconds(100));
        input.MouseDown();
        ASSERT_TRUE(test::PumpUntil([&] { return line.GetDragFlags() & (CAnimationTimeLine::kDragBar | CAnimationTimeLine::kDragCursor); }));
        const int step = c.toX > c.fromX ? 25 : -25;
        for (int x = c.fromX + step; step > 0 ? x <= c.toX : x >= c.toX; x += step) {
            input.MouseMove(line.ClientToScreen(wxPoint(x, c.y)));
            test::Settle(std::chrono::milliseconds(30));
        }
        ASSERT_TRUE(test::PumpUntil([&] { return line.GetRowRect(0) != before || line.GetCurrentTime() != 0.0; }));
        input.Char(WXK_ESCAPE);
        EXPECT_TRUE(test::PumpUntil([&] { return line.GetDragFlags() == 0; })) << line.GetDragFlags();
        input.MouseUp();
        test::Settle(std::chrono::milliseconds(100));
        EXPECT_EQ(line.GetRowRect(0), before);
        EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 0.0);
        EXPECT_DOUBLE_EQ(m_animation->GetStartTime(), 0.2);
        EXPECT_DOUBLE_EQ(m_animation->GetEndTime(), 0.6);
        EXPECT_EQ(TakeHeard(), c.heard);
        EXPECT_FALSE(m_object.CanUndo());
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    }

    // Without Esc the release writes the bar, with a snapshot of the object before it.
    line.MoveBar(50);
    Release(0, 0);
    EXPECT_DOUBLE_EQ(m_animation->GetStartTime(), 0.3);
    ASSERT_TRUE(m_object.CanUndo());
    m_object.RestoreFromUndo();
    EXPECT_DOUBLE_EQ(m_object.GetAnimationSet().GetAnimationList()->GetHead()->GetStartTime(), 0.2);
}

} // namespace
} // namespace timeline_test
