#pragma once
// The time chart of the animation editor: the selected object's animations as one row
// each, a horizontal bar from the animation's start to its end, the animation names in
// a column left of the rows, a ruler with a tick per frame and a labelled tick per
// second, and the current-time cursor on the ruler.
//
// Animations keep their start and end as unit times (fractions of the run time); the
// time line works in seconds and pixels, ten pixels a frame. The user selects rows,
// moves and stretches bars and drags the cursor with the mouse; bar changes reach the
// animation when the button is released. The time line reports to its parent with
// KV_EVT_COMMAND under its control id (ControlNotify.h):
//   kNotifyCursorDragged  the cursor moved during a drag
//   kNotifyCursorSet      the current time was set (while parameters are attached), or a
//                         cursor drag that moved the cursor ended
//   kNotifyTimesChanged   a drag changed a bar and its times were written
#include "controls/CSliderMarker.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class C3DObject;
class CAnimation;
class CAnimationList;
class CAnimationParameters;
class CAnimationPropertyBar;
class CAnimationSet;
class CValueTip;
class wxDC;
class wxMenu;
class wxScrollBar;
class wxStaticText;
class wxUpdateUIEvent;

// A rectangle as the time line keeps it: right and bottom are the first column and row
// outside it.
struct TimeLineRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    wxRect ToWx() const { return wxRect(left, top, right - left, bottom - top); }
    bool Contains(const wxPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // The smallest rectangle holding both.
    TimeLineRect United(const TimeLineRect& o) const
    {
        return {left < o.left ? left : o.left, top < o.top ? top : o.top, right > o.right ? right : o.right,
                bottom > o.bottom ? bottom : o.bottom};
    }
    bool operator==(const TimeLineRect&) const = default;
};

class CAnimationTimeLine : public wxWindow {
public:
    enum NotifyCode : int {
        kNotifyCursorDragged = 0x415,
        kNotifyCursorSet = 0x416,
        kNotifyTimesChanged = 0x417,
    };
    // Drag flags.
    enum : std::uint32_t {
        kDragBar = 0x1,
        kDragEnd = 0x2,
        kDragStart = 0x4,
        kDragCursor = 0x8,
        kBarChanged = 0x10,
        kAutoScrolling = 0x20,
        kCursorMoved = 0x40,
    };
    enum : int {
        kControlId = 33005,
        kAutoScrollTimerId = 100,
        kAutoScrollPeriod = 100, // milliseconds
        kRowHeight = 20,
        kNamesWidth = 100,
        kEdgeWidth = 4,
        // Value tip texts.
        kTipStart = 1700,
        kTipEnd = 1701,
        kTipCurrent = 1702,
        kTipStartEnd = 1703,
        kUndefinedText = 2330,
        kNameHeader = 2047,
        kTimeHeader = 2041,
        kReversedHeader = 2046,
        kContextMenu = 1001,
    };
    static constexpr double kPixelsPerFrame = 10.0;

    CAnimationTimeLine();
    ~CAnimationTimeLine() override;

    // Makes the window with both scroll bars, the value tip and the undefined text. The
    // scroll bars are child controls along the right and bottom edges; the time line's
    // area is the client area without them.
    bool Create(wxWindow* parent, const wxRect& rect, int controlId = kControlId, long style = 0);
    int GetControlId() const { return m_controlId; }

    // Attaches the document's parameters with the cursor at a fraction of the run time;
    // the same parameters again change nothing. None also shows no object.
    void SetAnimationParameters(CAnimationParameters* parameters, double fraction);
    // Shows the object's animation set (none: nothing).
    void SetObject(C3DObject* object);
    void SetAnimationSet(CAnimationSet* set);
    void SetPropertyBar(CAnimationPropertyBar* bar) { m_propertyBar = bar; }
    // Follows the parameters again and repaints what changed.
    void Refresh() { RefreshFromParameters(); }
    void RefreshFromParameters();
    // Rebuilds the rows (and, repainting, the ruler).
    void Rebuild(bool repaint);
    // Moves the cursor to a fraction of the run time: 1 when it moved, 0 when it stood
    // there already.
    int SetCurrentTime(double fraction);
    // Takes a new run time in seconds; 0 when it is unchanged and not forced.
    int SetTotalTime(double seconds, bool force);
    // Appends an animation (the set takes it), selects it and scrolls to it; 0 without
    // a set.
    int AddAnimation(CAnimation* animation);
    // Frees the selected animation, or all of them, after letting the property bar go
    // of it; 0 when there is nothing to delete.
    int DeleteSelectedAnimation();
    int DeleteAllAnimations();
    CAnimation* GetSelectedAnimation() const;
    // Selects a row (negative: none); a row past the last keeps the selection.
    void SelectRow(int row);
    // Key-time steps in unit time.
    void GoToNextKeyFrame();
    void GoToPreviousKeyFrame();
    void UpdateNextKeyFrame(wxUpdateUIEvent& event);
    void UpdatePreviousKeyFrame(wxUpdateUIEvent& event);
    bool HasNextKeyFrame() const;
    bool HasPreviousKeyFrame() const;

    // Follows the parameters' frame rate, reversal and run time; whether anything changed.
    bool SyncWithParameters();
    void LayoutAxis();
    void RebuildRows(bool repaint);

    // The client area less the scroll bars: what the layout is made for.
    wxSize GetAreaSize() const;
    // The scroll bars' thickness.
    static int ScrollBarThickness();

    // Geometry and state, for the bar, the views and tests.
    double GetCurrentTime() const { return m_currentTime; }
    double GetTotalTime() const { return m_totalTime; }
    int GetTotalWidth() const { return m_totalWidth; }
    double GetPixelsPerSecond() const { return m_pixelsPerSecond; }
    double GetFramesPerSecond() const { return m_framesPerSecond; }
    bool IsReversed() const { return m_reversed != 0; }
    int GetSelectedRow() const { return m_selectedRow; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const TimeLineRect& GetAxisRect() const { return m_axis; }
    const TimeLineRect& GetRulerClickRect() const { return m_rulerClick; }
    const TimeLineRect& GetRowsArea() const { return m_rowsArea; }
    // A row's bar: left and right in pixels from time 0, top and bottom from the top of
    // the rows' content; an empty rectangle for no row.
    TimeLineRect GetRowRect(int row) const;
    // The bar as drawn on screen: its right edge one pixel further.
    TimeLineRect GetBarScreenRect(int row) const;
    int GetHorzScrollPosition() const { return m_hScroll; }
    int GetVertScrollPosition() const { return m_vScroll; }
    bool IsHorzScrollEnabled() const { return m_hScrollEnabled; }
    bool IsVertScrollEnabled() const { return m_vScrollEnabled; }
    int GetContentHeight() const { return m_contentHeight; }
    std::uint32_t GetDragFlags() const { return m_dragFlags; }
    int GetAutoScrollDistance() const { return m_autoScrollDistance; }
    CAnimationParameters* GetAnimationParameters() const { return m_parameters; }
    CAnimationSet* GetAnimationSet() const { return m_set; }
    C3DObject* GetObject() const { return m_object; }
    CValueTip* GetValueTip() const { return m_tip; }
    wxStaticText* GetUndefinedText() const { return m_undefined; }
    CSliderMarker& GetCursorMarker() { return m_marker; }
    // The cursor's x on screen.
    int CursorScreenX() const;

    // Mouse steps (public so that tests drive exactly one step).
    // Whether the point is in the rows area; the row under it (-1 for none) and whether
    // it lies on the bar's start or end edge.
    bool HitTestRows(const wxPoint& point, int* row, bool* onStart, bool* onEnd) const;
    int CheckAutoScroll(int x, int left, int right);
    int StopAutoScroll();
    int MoveBar(int dx);
    int MoveBarEnd(int dx);
    int MoveBarStart(int dx);
    int DragCursor(int dx);
    // Esc during a drag: the bar goes back to where the press found it, the cursor to
    // the time it had before the press, and nothing is written or reported as changed;
    // 0 when no drag runs.
    int CancelDrag();
    // One tick of the autoscroll timer.
    void AutoScrollTick();
    // Sets the tip's text from a string id and two times in seconds.
    void ShowTimes(unsigned stringId, double time1, double time2);
    // The context menu's commands.
    static std::unique_ptr<wxMenu> CreateContextMenu();

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    void Notify(int code);
    void SetScrollBar(wxScrollBar* bar, bool enabled, int position, int page, int range);
    void UpdateHorzScrollBar();
    void UpdateVertScrollBar();
    int MaxHorzScroll() const;
    void ScrollRowsToEnd();
    // After rows were added or deleted: rebuilt (the last selected when asked), scrolled
    // to the end and repainted.
    void RowsChangedAtTheEnd(bool selectLast);
    // Invalidates and paints at once.
    void RepaintNow(const TimeLineRect& rect);
    void RepaintRowsAndNames();
    TimeLineRect RowsAndNames() const;
    void EndDrag();
    void ShowTipBelowBar();
    void ShowTipBelowAxis();
    void ApplyMouseCursor();
    // Repaints the cursor marker's old and new places after the current time moved.
    void InvalidateMarkerMove(int oldX);
    // After a bar change: repaints the old and new places, marks the drag, shows the times.
    void BarChanged(const TimeLineRect& before, unsigned tipId);

    // The undefined text is shown exactly while there is no run time.
    void ShowUndefinedText();
    void DrawBorder(wxDC& dc);
    void DrawRuler(wxDC& dc);
    void DrawBars(wxDC& dc);
    void DrawNames(wxDC& dc);
    wxFont BarFont() const;

    CAnimationSet* m_set = nullptr;
    CAnimationList* m_list = nullptr;
    CAnimationParameters* m_parameters = nullptr;
    CAnimationPropertyBar* m_propertyBar = nullptr;
    int m_autoScrollDistance = 0;
    wxBitmap m_tile;
    double m_currentTime = 0.0;
    CSliderMarker m_marker;
    wxCursor m_mouseCursor;
    bool m_hasMouseCursor = false;
    TimeLineRect m_rowsArea;
    std::vector<TimeLineRect> m_rows;
    int m_vScroll = 0;
    int m_contentHeight = 0;
    std::uint32_t m_dragFlags = 0;
    CValueTip* m_tip = nullptr;
    double m_pixelsPerSecond = 100.0;
    double m_framesPerSecond = 10.0;
    std::uint32_t m_reversed = 0;
    int m_selectedRow = -1;
    C3DObject* m_object = nullptr;
    TimeLineRect m_axis;
    TimeLineRect m_rulerClick;
    int m_hScroll = 0;
    int m_totalWidth = 0;
    double m_totalTime = 0.0;
    wxPoint m_anchor;
    // What a drag started from, for Esc: the dragged bar and the current time.
    TimeLineRect m_barBeforeDrag;
    double m_timeBeforeDrag = 0.0;
    wxStaticText* m_undefined = nullptr;
    int m_controlId = kControlId;
    bool m_hScrollEnabled = false;
    bool m_vScrollEnabled = false;
    wxTimer m_timer;
    wxFont m_labelFont;
    wxScrollBar* m_hBar = nullptr;
    wxScrollBar* m_vBar = nullptr;
};
