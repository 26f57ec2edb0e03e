// The time line's mouse: selecting rows, moving and stretching bars, jumping and
// dragging the cursor, scrolling while a drag leaves the axis, and the context menu.
#include "timeline/CAnimationTimeLine.h"

#include "timeline/CValueTip.h"
#include "program/MenuCommandIds.h"

#include "animation/CAnimation.h"
#include "scene/C3DObject.h"

#include <wx/menu.h>

#include <algorithm>

// Returns true for a point anywhere in the rows area, even between bars, where row stays -1, so a
// caller has to test row as well. The first bar that holds the point wins. On a bar only a few
// pixels wide both edge flags can be true, and callers then test the start first.
bool CAnimationTimeLine::HitTestRows(const wxPoint& point, int* row, bool* onStart, bool* onEnd) const
{
    *row = -1;
    *onStart = false;
    *onEnd = false;
    if (!m_rowsArea.Contains(point))
        return false;
    for (int i = 0; i < GetRowCount(); ++i) {
        // The bar as drawn, one pixel wider to the right and down.
        TimeLineRect bar = GetBarScreenRect(i);
        // The extra pixel widens the catch area only; m_rows keeps the exact edges. With a drawn
        // bar from 150 to 251, right becomes 252, so x 150 to 154 is the start edge and x 247 to
        // 251 the end edge.
        ++bar.right;
        ++bar.bottom;
        if (!bar.Contains(point))
            continue;
        *row = i;
        *onStart = point.x <= bar.left + kEdgeWidth;
        *onEnd = point.x >= bar.right - 1 - kEdgeWidth;
        break;
    }
    return true;
}

// Hands the chosen pointer shape to the window; wxNullCursor puts the default shape back. The
// mouse handlers only set m_hasMouseCursor and m_mouseCursor and call this last.
void CAnimationTimeLine::ApplyMouseCursor()
{
    if (m_hasMouseCursor)
        SetCursor(m_mouseCursor);
    else
        SetCursor(wxNullCursor);
}

// The tip is centred on the axis rather than on the bar, so it keeps its place sideways while the
// bar moves. It needs a valid m_selectedRow for its height.
void CAnimationTimeLine::ShowTipBelowBar()
{
    if (m_tip)
        m_tip->MoveToPoint((m_axis.left + m_axis.right) / 2, GetBarScreenRect(m_selectedRow).bottom + 2);
}

void CAnimationTimeLine::ShowTipBelowAxis()
{
    if (m_tip)
        m_tip->MoveToPoint((m_axis.left + m_axis.right) / 2, m_axis.bottom + 3);
}

void CAnimationTimeLine::OnLButtonDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    // The time line takes the keys while the button is held, so that Esc reaches it.
    SetFocus();
    // Has to be taken before a press on the ruler moves the cursor, as CancelDrag returns to this
    // time.
    m_timeBeforeDrag = m_currentTime;
    int row = -1;
    bool onStart = false, onEnd = false;
    if (HitTestRows(point, &row, &onStart, &onEnd)) {
        // A press in the rows area beside the bars arrives with row -1, which clears the
        // selection.
        if (row != m_selectedRow) {
            SelectRow(row);
            RepaintRowsAndNames();
        }
        // A drag starts only if SelectRow really took the row, because the moves that follow work
        // on m_selectedRow.
        if (row >= 0 && m_selectedRow == row) {
            m_hasMouseCursor = onStart || onEnd;
            if (m_hasMouseCursor)
                m_mouseCursor = wxCursor(wxCURSOR_SIZEWE);
            m_anchor = point;
            const TimeLineRect& bar = m_rows[row];
            m_barBeforeDrag = bar;
            if (onStart) {
                m_dragFlags |= kDragStart;
                ShowTimes(kTipStart, bar.left / m_pixelsPerSecond, 0.0);
                ShowTipBelowBar();
            } else if (onEnd) {
                m_dragFlags |= kDragEnd;
                ShowTimes(kTipEnd, bar.right / m_pixelsPerSecond, 0.0);
                ShowTipBelowBar();
            }
            // Set for edge drags too: kDragBar says that a bar drag runs, while kDragStart or
            // kDragEnd narrows it to one edge. With neither of them the whole bar moves.
            m_dragFlags |= kDragBar;
            if (!(m_dragFlags & (kDragStart | kDragEnd))) {
                ShowTimes(kTipStartEnd, bar.left / m_pixelsPerSecond, bar.right / m_pixelsPerSecond);
                ShowTipBelowBar();
            }
            if (!HasCapture())
                CaptureMouse();
        }
    } else if (m_rulerClick.Contains(point)) {
        // A press on the marker itself only grabs it; elsewhere on the ruler the cursor jumps
        // there first. With the axis at 100, scrolled by 50, 100 pixels a second and 10 seconds in
        // total, x 350 gives 300 / 100 / 10 = 0.3 of the run time. The tests for zero guard both
        // divisions.
        if (!m_marker.HitTest(point.x, point.y) && m_pixelsPerSecond > 0.0 && m_totalTime != 0.0) {
            SetCurrentTime((point.x - (m_axis.left - m_hScroll)) / m_pixelsPerSecond / m_totalTime);
            Update();
        }
        m_hasMouseCursor = true;
        m_mouseCursor = wxCursor(wxCURSOR_SIZEWE);
        m_anchor = point;
        m_dragFlags |= kDragCursor;
        ShowTimes(kTipCurrent, m_currentTime, 0.0);
        ShowTipBelowAxis();
        if (!HasCapture())
            CaptureMouse();
    }
    ApplyMouseCursor();
    event.Skip();
}

void CAnimationTimeLine::OnMouseMove(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    if (m_dragFlags & kDragBar) {
        // A nonzero result means that this move must not drag: either the pointer is outside and
        // the timer does the moving, or it has just come back and this move only stopped the
        // timer.
        if (!CheckAutoScroll(point.x, m_rowsArea.left, m_rowsArea.right)) {
            const int dx = point.x - m_anchor.x;
            const int screenLeft = m_axis.left - m_hScroll;
            int changed = 0;
            if (m_dragFlags & kDragStart) {
                changed = MoveBarStart(dx);
                // The anchor becomes the edge's real place, not the pointer's. When the edge is
                // held at a limit, the pointer has to come back to it before the edge moves again.
                m_anchor.x = screenLeft + m_rows[m_selectedRow].left;
            } else if (m_dragFlags & kDragEnd) {
                changed = MoveBarEnd(dx);
                m_anchor.x = screenLeft + m_rows[m_selectedRow].right;
            } else {
                changed = MoveBar(dx);
                m_anchor = point;
            }
            if (changed)
                Update();
        }
    } else if (m_dragFlags & kDragCursor) {
        if (!CheckAutoScroll(point.x, m_axis.left, m_axis.right)) {
            if (DragCursor(point.x - m_anchor.x))
                Update();
            m_anchor.x = CursorScreenX();
        }
    } else {
        int row = -1;
        bool onStart = false, onEnd = false;
        if (HitTestRows(point, &row, &onStart, &onEnd)) {
            if (row >= 0) {
                m_hasMouseCursor = onStart || onEnd;
                if (m_hasMouseCursor)
                    m_mouseCursor = wxCursor(wxCURSOR_SIZEWE);
            }
        } else {
            m_hasMouseCursor = m_marker.HitTest(point.x, point.y) != 0;
            if (m_hasMouseCursor)
                m_mouseCursor = wxCursor(wxCURSOR_SIZEWE);
        }
    }
    ApplyMouseCursor();
    event.Skip();
}

// Both bounds count as inside. Returns 1 while the pointer is outside and also for the one move
// that ends the scrolling, otherwise 0.
int CAnimationTimeLine::CheckAutoScroll(int x, int left, int right)
{
    if (left <= x && x <= right)
        return StopAutoScroll();
    if (!(m_dragFlags & kAutoScrolling)) {
        m_timer.Start(kAutoScrollPeriod);
        m_dragFlags |= kAutoScrolling;
    }
    // Signed pixels per tick, negative to the left, so scrolling gets faster the further out the
    // pointer is: 30 pixels past the right bound asks for 30 pixels every tick.
    m_autoScrollDistance = x < left ? x - left : x - right;
    return 1;
}

int CAnimationTimeLine::StopAutoScroll()
{
    if (!(m_dragFlags & kAutoScrolling))
        return 0;
    m_timer.Stop();
    m_dragFlags &= ~std::uint32_t(kAutoScrolling);
    return 1;
}

void CAnimationTimeLine::OnTimer(wxTimerEvent&)
{
    AutoScrollTick();
}

void CAnimationTimeLine::AutoScrollTick()
{
    // Held between 0 and the furthest scroll position: at 480 with a distance of 30 and a maximum
    // of 500 the view stops at 500. The bar or cursor below is still asked to move by the full 30
    // and applies its own limits.
    const int position = std::max(0, std::min(m_hScroll + m_autoScrollDistance, MaxHorzScroll()));
    if (position != m_hScroll) {
        m_hScroll = position;
        UpdateHorzScrollBar();
        // Qualified because this class has its own Refresh(), which follows the parameters instead
        // of invalidating the window.
        wxWindow::Refresh();
    }
    if (m_dragFlags & kDragBar) {
        if (m_dragFlags & kDragStart)
            MoveBarStart(m_autoScrollDistance);
        else if (m_dragFlags & kDragEnd)
            MoveBarEnd(m_autoScrollDistance);
        else
            MoveBar(m_autoScrollDistance);
    } else if (m_dragFlags & kDragCursor) {
        // Relies on the scroll position having been changed above: DragCursor keeps the cursor
        // within the visible axis, so a cursor at the right end could not advance before the view
        // has moved.
        DragCursor(m_autoScrollDistance);
    }
    Update();
}

// Expects m_selectedRow to be valid, which its callers check, and the row to hold its new
// rectangle already. The kBarChanged flag set here is what makes the release write the times.
void CAnimationTimeLine::BarChanged(const TimeLineRect& before, unsigned tipId)
{
    const int y = m_rowsArea.top - m_vScroll;
    const TimeLineRect& after = m_rows[m_selectedRow];
    // The union covers the old and new places in one repaint. Rows count from the top of the
    // content, so y turns them into window coordinates: a top of 40 with the area at 60 and a
    // scroll of 20 is drawn at 80.
    TimeLineRect area = before.United(after);
    area = {m_rowsArea.left, y + area.top, m_rowsArea.right, y + area.bottom + 2};
    RefreshRect(area.ToWx(), false);
    m_dragFlags |= kBarChanged;
    if (tipId == kTipStart)
        ShowTimes(kTipStart, after.left / m_pixelsPerSecond, 0.0);
    else if (tipId == kTipEnd)
        ShowTimes(kTipEnd, after.right / m_pixelsPerSecond, 0.0);
    else
        ShowTimes(kTipStartEnd, after.left / m_pixelsPerSecond, after.right / m_pixelsPerSecond);
}

int CAnimationTimeLine::MoveBar(int dx)
{
    if (m_selectedRow < 0 || m_selectedRow >= GetRowCount())
        return 0;
    TimeLineRect& bar = m_rows[m_selectedRow];
    const TimeLineRect before = bar;
    bar.left += dx;
    bar.right += dx;
    // Both edges shift back together, so the length is kept: with a total width of 1000, a bar of
    // 850 to 950 moved by 80 becomes 930 to 1030 and then 900 to 1000. The left limit is applied
    // last and therefore wins for a bar wider than the chart.
    if (bar.right > m_totalWidth) {
        const int back = bar.right - m_totalWidth;
        bar.left -= back;
        bar.right -= back;
    }
    if (bar.left < 0) {
        const int on = -bar.left;
        bar.left += on;
        bar.right += on;
    }
    if (bar == before)
        return 0;
    BarChanged(before, kTipStartEnd);
    return 1;
}

int CAnimationTimeLine::MoveBarEnd(int dx)
{
    if (m_selectedRow < 0 || m_selectedRow >= GetRowCount())
        return 0;
    TimeLineRect& bar = m_rows[m_selectedRow];
    const TimeLineRect before = bar;
    bar.right += dx;
    // The end cannot cross the start: a bar of 200 to 300 dragged by -150 ends at 201, one pixel
    // long.
    if (bar.right <= bar.left)
        bar.right = bar.left + 1;
    if (bar.right > m_totalWidth)
        bar.right = m_totalWidth;
    if (bar == before)
        return 0;
    BarChanged(before, kTipEnd);
    return 1;
}

int CAnimationTimeLine::MoveBarStart(int dx)
{
    if (m_selectedRow < 0 || m_selectedRow >= GetRowCount())
        return 0;
    TimeLineRect& bar = m_rows[m_selectedRow];
    const TimeLineRect before = bar;
    // The start stops at time 0 and, on the other side, one pixel before the end.
    bar.left = std::max(0, bar.left + dx);
    if (bar.left >= bar.right)
        bar.left = bar.right - 1;
    if (bar == before)
        return 0;
    BarChanged(before, kTipStart);
    return 1;
}

// Works in whole screen pixels, so at 100 pixels a second the time moves in steps of 0.01 seconds.
// The cursor stays within the visible axis and the run time; a step that leaves the time unchanged
// reports nothing.
int CAnimationTimeLine::DragCursor(int dx)
{
    if (m_pixelsPerSecond <= 0.0)
        return 0;
    const int x = std::max(m_axis.left, std::min(CursorScreenX() + dx, m_axis.right));
    double t = (x - (m_axis.left - m_hScroll)) / m_pixelsPerSecond;
    t = std::max(0.0, std::min(t, m_totalTime));
    if (t == m_currentTime)
        return 0;
    // Read before m_currentTime changes, since the marker's old place must be repainted as well.
    const int oldX = CursorScreenX();
    m_currentTime = t;
    InvalidateMarkerMove(oldX);
    m_dragFlags |= kCursorMoved;
    ShowTimes(kTipCurrent, m_currentTime, 0.0);
    Notify(kNotifyCursorDragged);
    return 1;
}

// Stops the timer, the capture and the tip, but leaves kBarChanged and kCursorMoved set, so that
// OnLButtonUp and CancelDrag can still see what the drag did.
void CAnimationTimeLine::EndDrag()
{
    if (m_dragFlags & (kDragBar | kDragCursor)) {
        StopAutoScroll();
        if (HasCapture())
            ReleaseMouse();
    }
    m_dragFlags &= ~std::uint32_t(kDragBar | kDragStart | kDragEnd | kDragCursor);
    if (m_tip)
        m_tip->Hide();
}

void CAnimationTimeLine::OnLButtonUp(wxMouseEvent& event)
{
    EndDrag();
    // A press and release without movement sets neither flag, so nothing is written and no undo
    // snapshot is taken.
    if (m_dragFlags & kBarChanged) {
        m_dragFlags &= ~std::uint32_t(kBarChanged);
        CAnimation* animation = GetSelectedAnimation();
        const double width = m_totalTime * m_pixelsPerSecond;
        if (animation && width > 0.0) {
            // The object's snapshot lets Undo take the new times back.
            if (m_object)
                m_object->SaveToUndo();
            const TimeLineRect& bar = m_rows[m_selectedRow];
            // Pixels become unit times: 10 seconds at 100 pixels a second make a width of 1000, so
            // a bar of 200 to 450 is stored as 0.2 to 0.45.
            animation->SetStartTime(bar.left / width);
            animation->SetEndTime(bar.right / width);
            Notify(kNotifyTimesChanged);
        }
    } else if (m_dragFlags & kCursorMoved) {
        m_dragFlags &= ~std::uint32_t(kCursorMoved);
        Notify(kNotifyCursorSet);
    }
    event.Skip();
}

int CAnimationTimeLine::CancelDrag()
{
    if (!(m_dragFlags & (kDragBar | kDragCursor)))
        return 0;
    // Remembered first, because EndDrag clears kDragBar.
    const bool barDrag = (m_dragFlags & kDragBar) != 0;
    EndDrag();
    if (barDrag && (m_dragFlags & kBarChanged) && m_selectedRow >= 0 && m_selectedRow < GetRowCount()) {
        const TimeLineRect dragged = m_rows[m_selectedRow];
        m_rows[m_selectedRow] = m_barBeforeDrag;
        const int y = m_rowsArea.top - m_vScroll;
        const TimeLineRect area = dragged.United(m_barBeforeDrag);
        RefreshRect(TimeLineRect{m_rowsArea.left, y + area.top, m_rowsArea.right, y + area.bottom + 2}.ToWx(), false);
    }
    // Without this, the button release that still follows Esc would write the times or report the
    // cursor.
    m_dragFlags &= ~std::uint32_t(kBarChanged | kCursorMoved);
    // The press may have jumped the cursor before the drag moved it: both go back.
    if (!barDrag && m_currentTime != m_timeBeforeDrag && m_totalTime != 0.0)
        SetCurrentTime(m_timeBeforeDrag / m_totalTime);
    m_hasMouseCursor = false;
    ApplyMouseCursor();
    Update();
    return 1;
}

void CAnimationTimeLine::OnKeyDown(wxKeyEvent& event)
{
    // Esc is swallowed only when it ended a drag; otherwise it passes on like any other key.
    if (event.GetKeyCode() == WXK_ESCAPE && CancelDrag())
        return;
    event.Skip();
}

void CAnimationTimeLine::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag ends as a release would end it.
    wxMouseEvent release(wxEVT_LEFT_UP);
    // EndDrag checks HasCapture before releasing, which matters here because the capture is
    // already gone.
    OnLButtonUp(release);
}

std::unique_ptr<wxMenu> CAnimationTimeLine::CreateContextMenu()
{
    using menuids::AppendCommand;
    auto menu = std::make_unique<wxMenu>();
    // The parent menu takes ownership of the submenu once it is appended, so it is not deleted
    // here.
    auto* add = new wxMenu;
    AppendCommand(add, 33021, "&Rotation Animation");
    AppendCommand(add, 33022, "&Path Animation");
    menu->AppendSubMenu(add, "&New Animation");
    menu->AppendSeparator();
    AppendCommand(menu.get(), 33023, "&Delete\tDel");
    AppendCommand(menu.get(), 33037, "Cu&t\tCtrl+X");
    AppendCommand(menu.get(), 33038, "&Copy\tCtrl+C");
    AppendCommand(menu.get(), 33039, "&Paste\tCtrl+V");
    menu->AppendSeparator();
    AppendCommand(menu.get(), 33020, "Save A&nimation Set...");
    return menu;
}

void CAnimationTimeLine::OnContextMenu(wxContextMenuEvent& event)
{
    std::unique_ptr<wxMenu> menu = CreateContextMenu();
    wxPoint point = event.GetPosition();
    // A menu opened from the keyboard has no position and appears at the top left of the rows; a
    // mouse position comes in screen coordinates and must be converted for PopupMenu.
    point = point == wxDefaultPosition ? wxPoint(m_axis.left, m_rowsArea.top) : ScreenToClient(point);
    // The commands climb from the time line to the main window, which hands them to the
    // active animation view and its document.
    PopupMenu(menu.get(), point);
}
