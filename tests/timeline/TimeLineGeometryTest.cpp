// The time line's scale, layout, rows, cursor and selection.
#include "TimeLineFixture.h"

#include "animation/CAnimationSet.h"
#include "timeline/CValueTip.h"

#include <cmath>
#include <limits>

namespace timeline_test {
namespace {

using TimeLineGeometry = TimeLineFixture;

TEST_F(TimeLineGeometry, TenPixelsAFrame)
{
    // The scale is ten pixels times the frame rate, and the width is scale times seconds, cut to a
    // whole number. 2.55 has no exact double, so 2.55 * 100 falls just below 255 and gives 254.
    struct Case {
        unsigned fps;
        double seconds;
        double pixelsPerSecond;
        int totalWidth;
    } cases[] = {{5, 10.0, 50.0, 500}, {10, 2.55, 100.0, 254}, {25, 4.0, 250.0, 1000}, {3, 0.5, 30.0, 15}};
    CAnimationTimeLine& line = MakeTimeLine(800, 300);
    for (const Case& c : cases) {
        CAnimationParameters parameters;
        parameters.SetFrameRate(c.fps);
        parameters.SetTotalTime(c.seconds);
        line.SetAnimationParameters(&parameters, 0.0);
        EXPECT_EQ(line.GetPixelsPerSecond(), c.pixelsPerSecond) << c.fps;
        EXPECT_EQ(line.GetTotalWidth(), c.totalWidth) << c.fps;
        // The parameters live for one pass of the loop, so the line has to let go of them before
        // they are destroyed.
        line.SetAnimationParameters(nullptr, 0.0);
        // Without parameters the scale is gone.
        EXPECT_EQ(line.GetPixelsPerSecond(), 0.0);
        EXPECT_EQ(line.GetTotalTime(), 0.0);
    }
}

TEST_F(TimeLineGeometry, AxisCentredWhileTheRunFitsElseScrolled)
{
    // A centred axis ends one pixel past the run: 200 + 500 + 1 = 701. Otherwise it goes from 110
    // to 10 pixels short of the width, so 500 gives 490. That axis shows 380 of the run's 500
    // pixels, and the scroll bar is enabled.
    struct Case {
        int width;
        int left, right;
        bool scrolls;
    } cases[] = {
        {800, 200, 701, false}, // (800 - 500 - 100) / 2 = 100 left of the names column
        {621, 110, 611, false}, // 500 < 621 - 120 just fits
        {620, 110, 610, false}, // no longer centred, but the axis is as wide as the run
        {500, 110, 490, true},
    };
    for (const Case& c : cases) {
        CAnimationTimeLine& line = MakeTimeLine(c.width, 300);
        line.SetAnimationParameters(&m_parameters, 0.0);
        EXPECT_EQ(line.GetAxisRect(), Ltrb(c.left, 12, c.right, 66)) << c.width;
        EXPECT_EQ(line.GetRulerClickRect(), Ltrb(c.left, 44, c.right, 57)) << c.width;
        EXPECT_EQ(line.GetRowsArea().left, c.left);
        EXPECT_EQ(line.GetRowsArea().right, c.right);
        EXPECT_EQ(line.IsHorzScrollEnabled(), c.scrolls) << c.width;
        TearDown();
    }
}

TEST_F(TimeLineGeometry, RowsAreaHoldsWholeRows)
{
    // Rows are 20 pixels apart and the last one needs 18, so n rows end at 67 + 20n - 2. At least
    // 4 pixels stay free below: two rows end at 105 and need a height of 109, so 108 still holds
    // one.
    for (auto [height, bottom] : {std::pair{300, 285}, {89, 85}, {108, 85}, {109, 105}}) {
        CAnimationTimeLine& line = MakeTimeLine(800, height);
        EXPECT_EQ(line.GetRowsArea().top, 67);
        EXPECT_EQ(line.GetRowsArea().bottom, bottom) << height;
        TearDown();
    }
}

TEST_F(TimeLineGeometry, RowsFollowTheAnimationsUnitTimes)
{
    AddAnimation(0.2, 0.6, "first");
    AddAnimation(0.0, 1.0, "second");
    AddAnimation(0.333, 0.999, "third");
    CAnimationTimeLine& line = MakeShowing(800, 300);
    ASSERT_EQ(line.GetRowCount(), 3);
    // Across, a row's rectangle is the unit times multiplied by the 500 pixel run: 0.2 gives 100
    // and 0.6 gives 300. Down, row n starts at 20n + 2. The screen rectangle below adds the rows
    // area's corner, 200 and 67, so 100 becomes 300 and 2 becomes 69.
    EXPECT_EQ(line.GetRowRect(0), Ltrb(100, 2, 300, 17));
    EXPECT_EQ(line.GetRowRect(1), Ltrb(0, 22, 500, 37));
    EXPECT_EQ(line.GetRowRect(2), Ltrb(166, 42, 499, 57)); // truncated
    EXPECT_EQ(line.GetContentHeight(), 60);
    EXPECT_EQ(line.GetSelectedRow(), -1);
    // On screen the bar is one pixel wider to the right.
    EXPECT_EQ(line.GetBarScreenRect(0), Ltrb(300, 69, 501, 84));
    line.SetObject(nullptr);
    EXPECT_EQ(line.GetRowCount(), 0);
}

TEST_F(TimeLineGeometry, CurrentTimeIsLimitedToTheRun)
{
    CAnimationTimeLine& line = MakeTimeLine(800, 300);
    line.SetAnimationParameters(&m_parameters, 0.5);
    EXPECT_EQ(line.GetCurrentTime(), 5.0);
    // Drops the codes sent during the setup, so that the list checked after the loop holds those
    // of the moves alone.
    TakeHeard();
    // The cases share one cursor and depend on their order, as the result is 1 only when the
    // limited time differs from the one before. Three of the five calls move it, which gives the
    // three codes expected below.
    struct Case {
        double fraction;
        double time;
        int result;
    } cases[] = {
        {2.0, 10.0, 1},
        {-1.0, 0.0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, 0}, // already at 0
        {0.25, 2.5, 1},
        {0.25, 2.5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.SetCurrentTime(c.fraction), c.result) << c.fraction;
        EXPECT_EQ(line.GetCurrentTime(), c.time) << c.fraction;
        EXPECT_EQ(line.GetValueTip()->GetText(), c.time == 10.0 ? "Current Time = 10.00 sec"
                                                   : c.time == 2.5 ? "Current Time = 2.50 sec"
                                                                   : "Current Time = 0.00 sec");
    }
    // Every move told the parent; a time that stands still tells nothing.
    EXPECT_EQ(TakeHeard(), (std::vector<int>{0x416, 0x416, 0x416}));
    // Without parameters the time line tells nobody.
    line.SetAnimationParameters(nullptr, 0.0);
    // Drops whatever detaching the parameters may have sent, so the check covers SetCurrentTime
    // alone.
    TakeHeard();
    line.SetCurrentTime(0.5);
    EXPECT_TRUE(TakeHeard().empty());
}

TEST_F(TimeLineGeometry, TimeOffTheShownAxisCentresTheCursor)
{
    SetRun(5, 20.0); // 1000 pixels on an axis of 380
    CAnimationTimeLine& line = MakeTimeLine(500, 300);
    line.SetAnimationParameters(&m_parameters, 0.0);
    ASSERT_EQ(line.GetAxisRect(), Ltrb(110, 12, 490, 66));
    line.SetCurrentTime(0.3); // x 300, still shown
    EXPECT_EQ(line.GetHorzScrollPosition(), 0);
    line.SetCurrentTime(0.5); // x 500
    // Half of the 380 pixel axis is 190, so the scroll position becomes 310 and the cursor appears
    // at 110 + 500 - 310 = 300.
    EXPECT_EQ(line.GetHorzScrollPosition(), 500 - 190);
    EXPECT_EQ(line.CursorScreenX(), 300);
    line.SetCurrentTime(1.0); // x 1000: centring would pass the end
    // Centring would need 1000 - 190 = 810, but the position stops at 621. The added 1 keeps the
    // cursor's own pixel, x 1000, in view as the last of the 380.
    EXPECT_EQ(line.GetHorzScrollPosition(), 1000 - 380 + 1);
    line.SetCurrentTime(0.0);
    // Time 0 is off the axis while it is scrolled to 621. Centring would give -190, so the
    // position is held at 0.
    EXPECT_EQ(line.GetHorzScrollPosition(), 0);
}

TEST_F(TimeLineGeometry, ReversalMirrorsTheCursor)
{
    CAnimationTimeLine& line = MakeTimeLine(800, 300);
    line.SetAnimationParameters(&m_parameters, 0.3);
    EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 3.0);
    EXPECT_FALSE(line.IsReversed());
    // The change is made on the parameters, and SyncWithParameters brings it into the line,
    // returning true if something differed. Reversal mirrors the time within the run: 10.0 - 3.0 =
    // 7.0.
    m_parameters.SetReverseAnimation(1);
    EXPECT_TRUE(line.SyncWithParameters());
    EXPECT_TRUE(line.IsReversed());
    EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 7.0);
    EXPECT_FALSE(line.SyncWithParameters()); // nothing changed since
    // A new frame rate changes the scale and keeps the cursor's place in the run.
    m_parameters.SetFrameRate(10);
    EXPECT_TRUE(line.SyncWithParameters());
    EXPECT_EQ(line.GetTotalWidth(), 1000);
    EXPECT_DOUBLE_EQ(line.GetCurrentTime(), 7.0);
}

TEST_F(TimeLineGeometry, SelectionKeepsWithinTheRows)
{
    AddAnimation(0.0, 0.5);
    AddAnimation(0.5, 1.0);
    CAnimationTimeLine& line = MakeShowing(800, 300);
    // The cases run in order on one selection. With two rows, a row past the end is ignored and
    // leaves the selection as it was, which is why 2 gives 1 at first and -1 at the end. A
    // negative row clears it.
    struct Case {
        int row;
        int selected;
    } cases[] = {{1, 1}, {2, 1}, {7, 1}, {0, 0}, {-5, -1}, {2, -1}};
    for (const Case& c : cases) {
        line.SelectRow(c.row);
        EXPECT_EQ(line.GetSelectedRow(), c.selected) << c.row;
    }
    line.SelectRow(1);
    // The tip shows seconds, not unit times: 0.5 and 1.0 of a 10 second run.
    EXPECT_EQ(line.GetValueTip()->GetText(), "Start Time = 5.00 - End Time = 10.00 sec");
    EXPECT_EQ(line.GetSelectedAnimation(), m_object.GetAnimationSet().GetAnimationList()->GetTail());
    line.SelectRow(-1);
    EXPECT_EQ(line.GetSelectedAnimation(), nullptr);
    EXPECT_EQ(line.GetValueTip()->GetText(), "Start Time = -1.00 - End Time = -1.00 sec");
}

TEST_F(TimeLineGeometry, AddingAndDeletingScrollToTheEnd)
{
    for (int i = 0; i < 14; ++i)
        AddAnimation(0.0, 0.5);
    CAnimationTimeLine& line = MakeShowing(800, 300); // rows area 67 to 285
    EXPECT_EQ(line.GetVertScrollPosition(), 0);
    EXPECT_TRUE(line.IsVertScrollEnabled()); // 280 pixels of rows in 218

    EXPECT_EQ(line.AddAnimation(new CRotationAnimation), 1);
    EXPECT_EQ(line.GetRowCount(), 15);
    EXPECT_EQ(line.GetSelectedRow(), 14);
    // The end of the rows meets the bottom of the area: 15 rows take 300 pixels, the area shows
    // 218, and the position is 82. After the deletion below, 280 pixels give 62.
    EXPECT_EQ(line.GetVertScrollPosition(), 67 + 300 - 285);

    line.SelectRow(3);
    CAnimation* third = line.GetSelectedAnimation();
    EXPECT_EQ(line.DeleteSelectedAnimation(), 1);
    EXPECT_EQ(line.GetRowCount(), 14);
    EXPECT_EQ(line.GetSelectedRow(), -1);
    EXPECT_EQ(line.GetVertScrollPosition(), 67 + 280 - 285);
    // GetNext returns the element and moves pos on, so the loop needs no step of its own. The
    // deleted animation's pointer is only compared, not followed.
    for (POSITION pos = m_object.GetAnimationSet().GetAnimationList()->GetHeadPosition(); pos;)
        EXPECT_NE(m_object.GetAnimationSet().GetAnimationList()->GetNext(pos), third);
    // Nothing selected: nothing to delete.
    EXPECT_EQ(line.DeleteSelectedAnimation(), 0);

    EXPECT_EQ(line.DeleteAllAnimations(), 1);
    EXPECT_EQ(line.GetRowCount(), 0);
    EXPECT_EQ(line.GetVertScrollPosition(), 0);
    EXPECT_FALSE(m_object.GetAnimationSet().DoesContainAnimations());

    // Without an object there is no set to change.
    line.SetObject(nullptr);
    // A result of 0 means the animation was not taken, so it still belongs to the test, which
    // deletes it.
    auto* spare = new CRotationAnimation;
    EXPECT_EQ(line.AddAnimation(spare), 0);
    delete spare;
    EXPECT_EQ(line.DeleteAllAnimations(), 0);
}

TEST_F(TimeLineGeometry, KeyTimesStepThroughStartsAndEnds)
{
    AddAnimation(0.2, 0.6);
    AddAnimation(0.5, 0.9);
    CAnimationTimeLine& line = MakeShowing(800, 300);
    // The cursor starts at 0.0, before the first start time. The beginning of the run is not
    // itself a key time.
    EXPECT_FALSE(line.HasPreviousKeyFrame());
    std::vector<double> forward;
    // Starts and ends are merged in order of time: 0.2, 0.5, 0.6 and 0.9 of 10 seconds. Each step
    // goes strictly past the current time, which ends the loop after 9.0 and makes the way back
    // begin at 6.0.
    while (line.HasNextKeyFrame()) {
        line.GoToNextKeyFrame();
        forward.push_back(line.GetCurrentTime());
    }
    EXPECT_EQ(forward, (std::vector<double>{2.0, 5.0, 6.0, 9.0}));
    std::vector<double> back;
    while (line.HasPreviousKeyFrame()) {
        line.GoToPreviousKeyFrame();
        back.push_back(line.GetCurrentTime());
    }
    EXPECT_EQ(back, (std::vector<double>{6.0, 5.0, 2.0}));
    // An object without animations has no key times.
    line.SetObject(nullptr);
    EXPECT_FALSE(line.HasNextKeyFrame());
}

} // namespace
} // namespace timeline_test
