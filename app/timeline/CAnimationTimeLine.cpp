/*
 * Draws an animation set as a time axis with one bar and one name for each animation, and handles
 * its scrolling, selection and current time. The parameters give frame rate, run time and
 * reversal; these give the scale in pixels, from which the axis, the rows and the scroll ranges
 * are computed. SetAnimationParameters, SetObject and SetAnimationSet attach the data; later,
 * RefreshFromParameters takes up changed parameters and Rebuild a changed set. Row numbers are
 * positions in the set's list, so a change to the list must be followed by RebuildRows before rows
 * are drawn or selected again.
 */
#include "timeline/CAnimationTimeLine.h"

#include "properties/CAnimationPropertyBar.h"
#include "timeline/CValueTip.h"
#include "controls/ControlNotify.h"
#include "controls/Draw3DFrame.h"
#include "resources/AppStrings.h"
#include "drawnpictures/LoadSysColorBitmap.h"
#include "program/MenuCommandIds.h"
#include "program/ProgramGlobals.h"
#include "drawnpictures/TimeLineTile.h"

#include "animation/CAnimation.h"
#include "animation/CAnimationList.h"
#include "animation/CAnimationParameters.h"
#include "animation/CAnimationSet.h"
#include "scene/C3DObject.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Pixels from seconds or unit times: truncated, and kept within what an int holds so
// that a huge run time typed on the Animation page cannot overflow the geometry.
int ToPixels(double value)
{
    // Only NaN differs from itself. The clamp below would let it through, and its conversion to
    // int is undefined.
    if (!(value == value))
        return 0;
    return static_cast<int>(std::clamp(value, -1.0e9, 1.0e9));
}

wxColour Sys(wxSystemColour colour)
{
    return wxSystemSettings::GetColour(colour);
}

// The etched line under a bar or a name: button shadow, then highlight one pixel lower.
void EtchedLine(wxDC& dc, int x1, int x2, int y)
{
    dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(x1, y, x2, y);
    dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(x1, y + 1, x2, y + 1);
}

// The smallest size a header text is made: below it the text would not read, and what
// still does not fit is cut at its box.
constexpr double kSmallestHeaderPoints = 5.0;

// Selects into the DC the font, made smaller half a point at a time, in which every line
// of the text fits the room: a header keeps to its box whatever the desktop's font.
void SelectFittingFont(wxDC& dc, wxFont font, const wxString& text, const wxSize& room)
{
    for (;;) {
        dc.SetFont(font);
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetMultiLineTextExtent(text, &width, &height);
        const double points = font.GetFractionalPointSize();
        // The font is already selected when the size is tested, so each way out leaves a usable
        // one in the DC. From 6 points the sizes tried are 6, 5.5 and 5; a font that starts below
        // 5 is used as it is.
        if ((width <= room.x && height <= room.y) || points - 0.5 < kSmallestHeaderPoints)
            return;
        font.SetFractionalPointSize(points - 0.5);
    }
}

} // namespace

CAnimationTimeLine::CAnimationTimeLine() : m_timer(this, kAutoScrollTimerId)
{
    m_tile = LoadSysColorBitmap(IDB_TIME_LINE_TILE);
    m_marker.m_owner = this;
}

CAnimationTimeLine::~CAnimationTimeLine()
{
    m_timer.Stop();
    if (m_tip)
        m_tip->Destroy();
}

bool CAnimationTimeLine::Create(wxWindow* parent, const wxRect& rect, int controlId, long style)
{
    m_controlId = controlId;
    // The wxAutoBufferedPaintDC in OnPaint requires this style, which also stops the system from
    // erasing the background before a paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, WindowIdFor(controlId), rect.GetPosition(), rect.GetSize(),
                          style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    m_hBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    m_vBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_labelFont = wxFont(wxFontInfo(wxSize(0, 14)).FaceName("Liberation Sans"));
    m_tip = new CValueTip;
    m_tip->Create(wxRect(0, 0, 10, 10), this);
    m_undefined = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(LoadAppString(kUndefinedText)),
                                   wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_undefined->Show(m_totalTime == 0.0);
    const std::string tip = LoadAppString(kControlId);
    // Where the loaded text has a line end, the tool tip is what follows the first one:
    // "status\ntip" gives "tip". A text without one is used whole.
    SetToolTip(wxString::FromUTF8(tip.substr(tip.find('\n') == std::string::npos ? 0 : tip.find('\n') + 1)));

    Bind(wxEVT_SIZE, &CAnimationTimeLine::OnSize, this);
    Bind(wxEVT_PAINT, &CAnimationTimeLine::OnPaint, this);
    for (wxScrollBar* bar : {m_hBar, m_vBar}) {
        bar->Bind(wxEVT_SCROLL_LINEUP, &CAnimationTimeLine::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_LINEDOWN, &CAnimationTimeLine::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_PAGEUP, &CAnimationTimeLine::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_PAGEDOWN, &CAnimationTimeLine::OnScroll, this);
        bar->Bind(wxEVT_SCROLL_THUMBTRACK, &CAnimationTimeLine::OnScroll, this);
    }
    Bind(wxEVT_MOTION, &CAnimationTimeLine::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &CAnimationTimeLine::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CAnimationTimeLine::OnLButtonUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CAnimationTimeLine::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &CAnimationTimeLine::OnKeyDown, this);
    Bind(wxEVT_TIMER, &CAnimationTimeLine::OnTimer, this, kAutoScrollTimerId);
    Bind(wxEVT_CONTEXT_MENU, &CAnimationTimeLine::OnContextMenu, this);

    // Runs the layout once by hand, so that the axis, the bars and the text have their places
    // before a size event reaches the handler. It comes last because OnSize places the child
    // windows made above.
    wxSizeEvent size(GetSize());
    OnSize(size);
    return true;
}

void CAnimationTimeLine::Notify(int code)
{
    SendCommandNotify(this, nullptr, m_controlId, code);
}

// ---- Attachments ----

void CAnimationTimeLine::SetAnimationParameters(CAnimationParameters* parameters, double fraction)
{
    // The same object again is ignored, even if its values have changed; those are taken up by
    // RefreshFromParameters.
    if (parameters == m_parameters)
        return;
    m_parameters = parameters;
    if (parameters) {
        // Reversal and run time are taken over here, so that SyncWithParameters, called through
        // RefreshFromParameters below, finds no change of direction and does not mirror the new
        // fraction. The width may still use the old scale; if the frame rate differs,
        // SyncWithParameters lays everything out again.
        m_reversed = parameters->ShouldReverseAnimation();
        m_totalTime = parameters->GetTotalTime();
        m_totalWidth = ToPixels(m_totalTime * m_pixelsPerSecond);
        double current = fraction * m_totalTime;
        // Written as a negation so that NaN becomes 0 as well as negative times.
        if (!(current >= 0.0))
            current = 0.0;
        m_currentTime = std::min(current, std::max(m_totalTime, 0.0));
        LayoutAxis();
        RebuildRows(false);
        wxWindow::Refresh();
    } else {
        SetObject(nullptr);
    }
    RefreshFromParameters();
}

// The set is taken from the object, so the object must outlive its attachment here; null detaches
// both.
void CAnimationTimeLine::SetObject(C3DObject* object)
{
    m_object = object;
    SetAnimationSet(object ? &object->GetAnimationSet() : nullptr);
}

void CAnimationTimeLine::SetAnimationSet(CAnimationSet* set)
{
    m_set = set;
    Rebuild(true);
}

void CAnimationTimeLine::RefreshFromParameters()
{
    if (SyncWithParameters())
        RepaintNow(RowsAndNames());
}

void CAnimationTimeLine::Rebuild(bool repaint)
{
    // The axis carries the set's name, so it is marked too. The marking comes first because
    // RebuildRows ends in an Update, which paints both areas at once.
    if (repaint)
        RefreshRect(m_axis.ToWx(), false);
    RebuildRows(repaint);
}

// ---- Time and scale ----

bool CAnimationTimeLine::SyncWithParameters()
{
    // The cursor is remembered as a share of the old run time before anything changes, so it keeps
    // its relative place: 2 s of 8 s becomes 3 s of 12 s.
    double fraction = m_totalTime != 0.0 ? m_currentTime / m_totalTime : 0.0;
    bool changed = false;
    double total = 0.0;
    if (m_parameters) {
        if (double(m_parameters->GetFrameRate()) != m_framesPerSecond) {
            m_framesPerSecond = m_parameters->GetFrameRate();
            m_pixelsPerSecond = kPixelsPerFrame * m_framesPerSecond;
            changed = true;
        }
        if (m_parameters->ShouldReverseAnimation() != m_reversed) {
            m_reversed = m_parameters->ShouldReverseAnimation();
            // Mirroring the fraction keeps the cursor on the same displayed time. At 2 s of 8 s it
            // moves to 6 s, which ShowTimes gives as 8 - 6 = 2 s when reversed.
            fraction = 1.0 - fraction;
            changed = true;
        }
        total = m_parameters->GetTotalTime();
    } else {
        if (m_framesPerSecond != 0.0 || m_pixelsPerSecond != 0.0) {
            m_framesPerSecond = 0.0;
            m_pixelsPerSecond = 0.0;
            changed = true;
        }
        if (m_reversed) {
            m_reversed = 0;
            changed = true;
        }
    }
    // A new frame rate or direction needs a new layout even when the run time is the same, hence
    // the force flag. The cursor is set afterwards, because SetCurrentTime multiplies by the new
    // run time.
    const bool rebuilt = SetTotalTime(total, changed) != 0;
    SetCurrentTime(m_totalTime != 0.0 ? fraction : 0.0);
    return changed || rebuilt;
}

// Returns 1 when the layout was redone. The rows hold pixels and must be rebuilt with the scale,
// which also clears the selection and scrolls the rows to the top. The current time is not fitted
// to the new run time here; SyncWithParameters does that next.
int CAnimationTimeLine::SetTotalTime(double seconds, bool force)
{
    if (seconds == m_totalTime && !force)
        return 0;
    m_totalTime = seconds;
    m_totalWidth = ToPixels(seconds * m_pixelsPerSecond);
    LayoutAxis();
    RebuildRows(false);
    ShowUndefinedText();
    wxWindow::Refresh();
    return 1;
}

// Takes a share of the run time, not seconds, and keeps the result from 0 to the run time. Returns
// 1 and notifies the owner only when the time really changed; without parameters there is no
// notification.
int CAnimationTimeLine::SetCurrentTime(double fraction)
{
    double c = fraction * m_totalTime;
    if (!(c >= 0.0))
        c = 0.0;
    if (c > m_totalTime)
        c = m_totalTime;
    // The tip is renewed even for an unchanged time, since the run time or direction behind its
    // text may have changed.
    if (c == m_currentTime) {
        ShowTimes(kTipCurrent, m_currentTime, 0.0);
        return 0;
    }
    const int x = ToPixels(c * m_pixelsPerSecond);
    const int axisWidth = m_axis.right - m_axis.left;
    int scroll = m_hScroll;
    // A cursor outside the visible part is brought to the middle of the axis: with an axis 300
    // pixels wide and x at 500 the offset becomes 350, which the next line limits to the scroll
    // range.
    if (x < m_hScroll || x > m_hScroll + axisWidth)
        scroll = x - axisWidth / 2;
    scroll = std::max(0, std::min(scroll, MaxHorzScroll()));

    // The old place has to be read before m_currentTime changes, because CursorScreenX computes
    // from it.
    const int oldX = CursorScreenX();
    m_currentTime = c;
    if (scroll == m_hScroll) {
        InvalidateMarkerMove(oldX);
    } else {
        m_hScroll = scroll;
        UpdateHorzScrollBar();
        wxWindow::Refresh();
    }
    ShowTimes(kTipCurrent, m_currentTime, 0.0);
    if (m_parameters)
        Notify(kNotifyCursorSet);
    return 1;
}

void CAnimationTimeLine::InvalidateMarkerMove(int oldX)
{
    // The marker's last place widened by the distance moved, towards the move.
    const wxRect before = m_marker.GetBoundingRect();
    wxRect after = before;
    after.x += CursorScreenX() - oldX;
    RefreshRect(before.Union(after), false);
}

int CAnimationTimeLine::CursorScreenX() const
{
    // With the axis at 110, an offset of 50 and 2 s at 60 pixels per second, this is 110 - 50 +
    // 120 = 180.
    return m_axis.left - m_hScroll + ToPixels(m_currentTime * m_pixelsPerSecond);
}

// Times come in as measured from the left end of the axis; a negative one means there is none and
// is not mirrored. When reversed, 3 s of 10 s is shown as 7 s, and the texts for start and end
// change places because the left end of a bar is then its end.
void CAnimationTimeLine::ShowTimes(unsigned stringId, double time1, double time2)
{
    if (m_parameters) {
        if (m_reversed) {
            if (time1 >= 0.0)
                time1 = m_totalTime - time1;
            if (time2 >= 0.0)
                time2 = m_totalTime - time2;
            if (stringId == kTipStart)
                stringId = kTipEnd;
            else if (stringId == kTipEnd)
                stringId = kTipStart;
        }
    } else {
        time1 = -1.0;
        time2 = -1.0;
    }
    char text[256];
    // The loaded text is the format, so it may hold at most two conversions, both for doubles. A
    // text with one shows time1, and a longer result is cut to the buffer.
    std::snprintf(text, sizeof text, LoadAppString(stringId).c_str(), time1, time2);
    if (m_tip)
        m_tip->SetText(text);
}

// ---- Geometry ----

int CAnimationTimeLine::ScrollBarThickness()
{
    // GetMetric gives -1 where the platform has no such value; the floor of 12 covers that too.
    return std::max(12, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
}

// The scroll bars are ordinary child windows, so the client size includes their strips, which are
// taken off here. A window smaller than the bars gives 0, not a negative size.
wxSize CAnimationTimeLine::GetAreaSize() const
{
    const wxSize client = GetClientSize();
    const int bar = ScrollBarThickness();
    return wxSize(std::max(0, client.x - bar), std::max(0, client.y - bar));
}

void CAnimationTimeLine::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize client = GetAreaSize();
    if (m_hBar && m_vBar) {
        const int bar = ScrollBarThickness();
        m_hBar->SetSize(0, client.y, client.x, bar);
        m_vBar->SetSize(client.x, 0, bar, client.y);
    }
    m_axis.top = 12;
    m_axis.bottom = 66;
    m_rulerClick.top = 44;
    m_rulerClick.bottom = 57;
    m_rowsArea.top = 67;
    // Integer division cuts the area to whole rows. If a row were 20 pixels high, a height of 279
    // would give 210 / 20 = 10 rows and a bottom at 66 + 200 - 1 = 265.
    m_rowsArea.bottom = 66 + ((client.y - 69) / kRowHeight) * kRowHeight - 1;
    LayoutAxis();
    UpdateVertScrollBar();
    if (m_undefined)
        m_undefined->SetSize(0, (client.y - 65) / 2, client.x, 65);
}

void CAnimationTimeLine::LayoutAxis()
{
    const int width = GetAreaSize().x;
    const int total = m_totalWidth;
    // 120 is the sum of the left edge at 110 and the margin of 10 in the other branch. A shorter
    // run time is centred together with the names column; a longer one fills the fixed axis and
    // scrolls. At a width of 500 the limit is 380 pixels.
    if (total < width - 120) {
        const int margin = (width - total - kNamesWidth) / 2;
        m_axis.left = margin + kNamesWidth;
        // The extra pixel gives the end of the run time its own column.
        m_axis.right = m_axis.left + total + 1;
    } else {
        m_axis.left = 110;
        m_axis.right = width - 10;
    }
    m_rulerClick.left = m_rowsArea.left = m_axis.left;
    m_rulerClick.right = m_rowsArea.right = m_axis.right;
    // A new axis width changes the scroll range, so the offset is limited again before the
    // repaint.
    UpdateHorzScrollBar();
    wxWindow::Refresh();
}

int CAnimationTimeLine::MaxHorzScroll() const
{
    // Positions 0 to m_totalWidth take one pixel more than the width: 1000 pixels on an axis of
    // 380 give 621. This equals range minus page as UpdateHorzScrollBar sets them, so the bar and
    // the offset share one limit.
    return std::max(0, m_totalWidth - (m_axis.right - m_axis.left) + 1);
}

void CAnimationTimeLine::SetScrollBar(wxScrollBar* bar, bool enabled, int position, int page, int range)
{
    // A disabled bar has nothing to scroll: its thumb fills it.
    if (!bar)
        return;
    bar->Enable(enabled && IsEnabled());
    if (enabled)
        bar->SetScrollbar(position, page, range, page);
    else
        bar->SetScrollbar(0, 1, 1, 1);
}

void CAnimationTimeLine::UpdateHorzScrollBar()
{
    const int axisWidth = m_axis.right - m_axis.left;
    m_hScrollEnabled = axisWidth < m_totalWidth;
    // The offset returns to 0 once everything fits; otherwise a wider axis could leave it past the
    // end.
    m_hScroll = m_hScrollEnabled ? std::min(m_hScroll, MaxHorzScroll()) : 0;
    SetScrollBar(m_hBar, m_hScrollEnabled, m_hScroll, axisWidth, m_totalWidth + 1);
}

void CAnimationTimeLine::UpdateVertScrollBar()
{
    const int height = m_rowsArea.bottom - m_rowsArea.top;
    m_vScrollEnabled = height < m_contentHeight;
    SetScrollBar(m_vBar, m_vScrollEnabled, m_vScroll, height, m_contentHeight + 1);
}

void CAnimationTimeLine::ScrollRowsToEnd()
{
    // Content height less visible height: rows of 400 pixels in an area from 67 to 265 give 202,
    // and fewer rows give 0. The bar is not moved here, so callers follow with
    // UpdateVertScrollBar.
    m_vScroll = std::max(0, m_rowsArea.top + m_contentHeight - m_rowsArea.bottom);
}

void CAnimationTimeLine::OnScroll(wxScrollEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool line = type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLL_LINEDOWN;
    const bool page = type == wxEVT_SCROLL_PAGEUP || type == wxEVT_SCROLL_PAGEDOWN;
    const bool back = type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLL_PAGEUP;
    const bool track = type == wxEVT_SCROLL_THUMBTRACK;
    if (!line && !page && !track)
        return;
    // Both bars share this handler, and the orientation tells them apart. Sideways a line is one
    // second and a page the visible axis; downwards a line is one row and a page the visible rows.
    if (event.GetOrientation() == wxHORIZONTAL) {
        int position = m_hScroll;
        if (line)
            position += (back ? -1 : 1) * ToPixels(m_pixelsPerSecond);
        else if (page)
            position += (back ? -1 : 1) * (m_axis.right - m_axis.left);
        else
            position = event.GetPosition();
        position = std::max(0, std::min(position, MaxHorzScroll()));
        // At either end of the range nothing moves, and the repaint is spared.
        if (position == m_hScroll)
            return;
        m_hScroll = position;
        m_hBar->SetThumbPosition(m_hScroll);
        RepaintNow({m_axis.left, 25, m_axis.right, m_rowsArea.bottom});
    } else {
        int position = m_vScroll;
        if (line)
            position += (back ? -1 : 1) * kRowHeight;
        else if (page)
            position += (back ? -1 : 1) * (m_rowsArea.bottom - m_rowsArea.top);
        else
            position = event.GetPosition();
        // Same limit as the bar's own, range minus page. It is negative when the rows fit, and the
        // outer max then gives 0.
        const int maximum = m_rowsArea.top + m_contentHeight - m_rowsArea.bottom + 1;
        position = std::max(0, std::min(position, maximum));
        if (position == m_vScroll)
            return;
        m_vScroll = position;
        m_vBar->SetThumbPosition(m_vScroll);
        RepaintRowsAndNames();
    }
}

// ---- Rows ----

void CAnimationTimeLine::RebuildRows(bool repaint)
{
    // The list is fetched anew each time. Each row keeps its bar in pixels from time 0, without
    // scrolling: a start of 0.25 and an end of 0.5 on a width of 600 give 150 and 300.
    m_list = m_set ? m_set->GetAnimationList() : nullptr;
    const int count = m_list ? static_cast<int>(m_list->GetCount()) : 0;
    m_rows.assign(count, TimeLineRect{});
    const double width = m_totalTime * m_pixelsPerSecond;
    if (m_list) {
        int i = 0;
        for (POSITION pos = m_list->GetHeadPosition(); pos && i < count; ++i) {
            const CAnimation* animation = m_list->GetNext(pos);
            TimeLineRect& row = m_rows[i];
            row.left = ToPixels(width * animation->GetStartTime());
            row.right = ToPixels(width * animation->GetEndTime());
            row.top = 2 + kRowHeight * i;
            row.bottom = row.top + 15;
        }
    }
    m_contentHeight = count * kRowHeight;
    m_vScroll = 0;
    UpdateVertScrollBar();
    // Old row numbers may no longer fit the new list, so the selection is dropped, and the
    // property bar is told through SelectRow. Callers that want a selection or another scroll
    // position set it afterwards.
    SelectRow(-1);
    if (repaint)
        RepaintRowsAndNames();
}

TimeLineRect CAnimationTimeLine::GetRowRect(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_rows[row] : TimeLineRect{};
}

TimeLineRect CAnimationTimeLine::GetBarScreenRect(int row) const
{
    const TimeLineRect r = GetRowRect(row);
    const int x = m_axis.left - m_hScroll;
    const int y = m_rowsArea.top - m_vScroll;
    // One pixel is added at the right, so an animation whose start and end fall on the same pixel
    // still has a bar one pixel wide.
    return {x + r.left, y + r.top, x + r.right + 1, y + r.bottom};
}

CAnimation* CAnimationTimeLine::GetSelectedAnimation() const
{
    if (!m_list || m_selectedRow < 0)
        return nullptr;
    // The list has no access by number here, so it is walked with a counter up to the selected
    // row.
    int i = 0;
    for (POSITION pos = m_list->GetHeadPosition(); pos; ++i) {
        CAnimation* animation = m_list->GetNext(pos);
        if (i == m_selectedRow)
            return animation;
    }
    return nullptr;
}

void CAnimationTimeLine::SelectRow(int row)
{
    if (row < 0)
        row = -1;
    // A negative row clears the selection, while one past the last row leaves the old selection as
    // it is. Without a list nothing can be selected.
    if (m_list) {
        if (row < GetRowCount())
            m_selectedRow = row;
    } else {
        m_selectedRow = -1;
    }
    if (m_selectedRow >= 0) {
        const TimeLineRect& r = m_rows[m_selectedRow];
        // The times are worked back from the bar's whole pixels and so are slightly rounded: at 60
        // pixels per second a start at 2.51 s lies on pixel 150 and shows as 2.5 s.
        ShowTimes(kTipStartEnd, r.left / m_pixelsPerSecond, r.right / m_pixelsPerSecond);
    } else {
        ShowTimes(kTipStartEnd, -1.0, -1.0);
    }
    if (m_propertyBar)
        m_propertyBar->SetAnimation(GetSelectedAnimation(), m_object);
}

int CAnimationTimeLine::AddAnimation(CAnimation* animation)
{
    if (!m_set)
        return 0;
    m_set->AddAnimation(animation);
    // The last row is selected as the new animation, which relies on the set adding at the end of
    // its list.
    RowsChangedAtTheEnd(true);
    return 1;
}

void CAnimationTimeLine::RowsChangedAtTheEnd(bool selectLast)
{
    // Has to come first, because it clears the selection and the row offset that the next steps
    // set. The bar is then updated a second time to take over the new offset.
    RebuildRows(false);
    if (selectLast)
        SelectRow(GetRowCount() - 1);
    ScrollRowsToEnd();
    UpdateVertScrollBar();
    wxWindow::Refresh();
    Update();
}

int CAnimationTimeLine::DeleteSelectedAnimation()
{
    // The pointer is fetched before the selection is cleared, since GetSelectedAnimation gives
    // null afterwards.
    CAnimation* animation = m_set ? GetSelectedAnimation() : nullptr;
    if (!animation)
        return 0;
    // The property bar lets go of the animation while it still exists.
    SelectRow(-1);
    m_set->DeleteAnimation(animation);
    RowsChangedAtTheEnd(false);
    return 1;
}

int CAnimationTimeLine::DeleteAllAnimations()
{
    if (!m_set)
        return 0;
    // Clears the selection first for the same reason as DeleteSelectedAnimation.
    SelectRow(-1);
    m_set->Clear();
    RowsChangedAtTheEnd(false);
    return 1;
}

// ---- Key times ----

bool CAnimationTimeLine::HasNextKeyFrame() const
{
    if (!m_set || !m_set->DoesContainAnimations())
        return false;
    // Key times are shares of the run time, so the cursor is converted before it is compared. A
    // result that is not beyond the cursor counts as no further key time.
    const double t = m_totalTime != 0.0 ? m_currentTime / m_totalTime : 0.0;
    return m_set->FindNextKeyTime(t) > t;
}

bool CAnimationTimeLine::HasPreviousKeyFrame() const
{
    if (!m_set || !m_set->DoesContainAnimations())
        return false;
    const double t = m_totalTime != 0.0 ? m_currentTime / m_totalTime : 0.0;
    return m_set->FindPreviousKeyTime(t) < t;
}

void CAnimationTimeLine::GoToNextKeyFrame()
{
    if (!HasNextKeyFrame())
        return;
    // The key time found is already the fraction SetCurrentTime expects: with the cursor at 2 s of
    // 8 s, a key time of 0.5 moves it to 4 s.
    SetCurrentTime(m_set->FindNextKeyTime(m_totalTime != 0.0 ? m_currentTime / m_totalTime : 0.0));
}

void CAnimationTimeLine::GoToPreviousKeyFrame()
{
    if (!HasPreviousKeyFrame())
        return;
    SetCurrentTime(m_set->FindPreviousKeyTime(m_totalTime != 0.0 ? m_currentTime / m_totalTime : 0.0));
}

void CAnimationTimeLine::UpdateNextKeyFrame(wxUpdateUIEvent& event)
{
    event.Enable(HasNextKeyFrame());
}

void CAnimationTimeLine::UpdatePreviousKeyFrame(wxUpdateUIEvent& event)
{
    event.Enable(HasPreviousKeyFrame());
}

// ---- Repainting ----

void CAnimationTimeLine::RepaintNow(const TimeLineRect& rect)
{
    RefreshRect(rect.ToWx(), false);
    // RefreshRect only marks the area; Update paints it before returning, so the picture keeps up
    // with a dragged thumb.
    Update();
}

TimeLineRect CAnimationTimeLine::RowsAndNames() const
{
    TimeLineRect area = m_rowsArea;
    area.left -= kNamesWidth;
    return area;
}

void CAnimationTimeLine::RepaintRowsAndNames()
{
    RepaintNow(RowsAndNames());
}

wxFont CAnimationTimeLine::BarFont() const
{
    // Until the main frame has made the light font, the window's own font stands in.
    return g_lightBarFont.IsOk() ? g_lightBarFont : GetFont();
}

void CAnimationTimeLine::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    ShowUndefinedText();
    // Without a run time there is no scale to draw with, and only the background and the text
    // child remain.
    if (m_totalTime == 0.0)
        return;
    DrawBorder(dc);
    // The ruler comes before the bars because its tile and second lines run down through the rows
    // and would cover them.
    DrawRuler(dc);
    DrawBars(dc);
    DrawNames(dc);
}

void CAnimationTimeLine::ShowUndefinedText()
{
    // OnPaint calls this at each paint, so Show is called only when the state differs.
    if (m_undefined && m_undefined->IsShown() != (m_totalTime == 0.0))
        m_undefined->Show(m_totalTime == 0.0);
}

void CAnimationTimeLine::DrawBorder(wxDC& dc)
{
    Draw3DFrame(this, dc, true);
}

void CAnimationTimeLine::DrawRuler(wxDC& dc)
{
    if (!m_parameters)
        return;
    const int left = m_axis.left;
    const int right = m_axis.right;
    const int bottom = m_rowsArea.bottom;
    Draw3DFrame(wxRect(left - 2, 10, right - left + 4, bottom - 10 + 2), dc, true);
    dc.SetClippingRegion(left, 12, right - left, bottom - 12);

    // The tile in 100-pixel steps from time 0, skipping those left of the axis.
    if (m_tile.IsOk()) {
        wxMemoryDC tile(m_tile);
        const int height = std::min(bottom - 12, m_tile.GetHeight());
        // Starts at the tile that holds the left edge: with the axis at 110 and an offset of 250,
        // x begins at 110 - 250 + 200 = 60, and the clipping cuts off what lies left of 110.
        for (int x = left - m_hScroll + (m_hScroll / 100) * 100; x < right; x += 100) {
            if (x + 100 <= left)
                continue;
            dc.Blit(x, 12, 100, height, &tile, 0, 0);
        }
    }

    // A labelled tick every second.
    dc.SetFont(m_labelFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetPen(*wxBLACK_PEN);
    const double second = kPixelsPerFrame * m_framesPerSecond;
    // With a scale of 0 the division below would fail and x would never pass the right edge to end
    // the loop.
    if (second > 0.0) {
        // Begins at or just before the left edge: 60 pixels per second and an offset of 250 give
        // 249 / 60, so second 4, which is skipped as too far left, and second 5 is the first
        // drawn.
        const long first = std::max(0L, static_cast<long>(std::floor((m_hScroll - 1) / second)));
        for (long k = first;; ++k) {
            const int x = left - m_hScroll + ToPixels(k * second);
            if (x > right)
                break;
            if (x < left)
                continue;
            // Reversed labels count down from the run time: 7.5 s gives 7.5, 6.5 and so on to 0.5.
            const double value = m_reversed ? m_totalTime - double(k) : double(k);
            dc.DrawLine(x, 46, x, 55);
            dc.DrawLine(x, m_rowsArea.top, x, m_rowsArea.bottom);
            char label[32];
            std::snprintf(label, sizeof label, "%.1f", value);
            const wxSize extent = dc.GetTextExtent(label);
            int textX = x - extent.x / 2;
            const bool atZero = value == 0.0;
            const bool atTotal = value == m_totalTime;
            // A label centred on an end of the axis would be half clipped. The one at the left
            // end, 0 or the whole time when reversed, goes right of its tick, and the one at the
            // right end goes left of it.
            if ((atZero && !m_reversed) || (atTotal && m_reversed))
                textX = x + 4;
            else if (atZero || atTotal)
                textX = x - extent.x;
            dc.DrawText(label, textX, 30 + (14 - extent.y) / 2);
        }
    }

    // The set's name over the axis.
    if (m_set) {
        dc.SetFont(BarFont());
        const wxString name = wxString::FromUTF8(m_set->GetDisplayName());
        const wxSize extent = dc.GetTextExtent(name);
        dc.DrawText(name, (left + right - extent.x) / 2, m_axis.top + 1);
    }

    m_marker.DrawHorizontal(dc, CursorScreenX(), 54);
    // The headers lie left of the axis, so its clipping has to end before they are drawn.
    dc.DestroyClippingRegion();

    // The two headers left of the axis, each text in a font that fits its box and cut
    // at the box.
    dc.SetTextForeground(Sys(wxSYS_COLOUR_BTNTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int headerLeft = left - kNamesWidth;
    const int headerRight = left - 5;
    const auto header = [&](int top, int bottomEdge, const wxString& text, int alignment) {
        const wxRect box(headerLeft, top, headerRight - headerLeft, bottomEdge - top);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(box);
        Draw3DFrame(wxRect(box).Inflate(2), dc, true);
        SelectFittingFont(dc, BarFont(), text, wxSize(box.width - 2, box.height));
        dc.SetClippingRegion(box);
        dc.DrawLabel(text, box, alignment);
        dc.DestroyClippingRegion();
    };
    header(12, 27, wxString::FromUTF8(LoadAppString(kNameHeader)), wxALIGN_CENTRE);
    wxString time = wxString::FromUTF8(LoadAppString(kTimeHeader));
    // The added line is measured along with the first by SelectFittingFont, so a reversed header
    // may get a smaller font.
    if (m_reversed)
        time += "\n" + wxString::FromUTF8(LoadAppString(kReversedHeader));
    header(31, 63, time, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_TOP);
}

void CAnimationTimeLine::DrawBars(wxDC& dc)
{
    // Bars scrolled partly out of the rows area are cut here, which keeps them off the names and
    // the ruler.
    dc.SetClippingRegion(m_rowsArea.ToWx());
    for (int i = 0; i < GetRowCount(); ++i) {
        const TimeLineRect r = GetBarScreenRect(i);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(Sys(i == m_selectedRow ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_BTNSHADOW)));
        dc.DrawRectangle(r.ToWx());
        Draw3DFrame(r.ToWx(), dc, false);
        EtchedLine(dc, m_axis.left, r.right, r.bottom + 1);
    }
    dc.DestroyClippingRegion();
}

void CAnimationTimeLine::DrawNames(wxDC& dc)
{
    const wxRect column(m_axis.left - kNamesWidth, m_rowsArea.top, kNamesWidth - 5,
                        m_rowsArea.bottom - m_rowsArea.top);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(column);
    Draw3DFrame(column, dc, true);
    dc.SetClippingRegion(wxRect(column).Deflate(2));
    dc.SetFont(m_labelFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int i = 0;
    // List and rows are walked side by side, so name and bar belong together only while m_rows
    // matches the list; without a list the loop does not start.
    for (POSITION pos = m_list ? m_list->GetHeadPosition() : nullptr; pos && i < GetRowCount(); ++i) {
        const CAnimation* animation = m_list->GetNext(pos);
        const TimeLineRect bar = GetBarScreenRect(i);
        const bool selected = i == m_selectedRow;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(Sys(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_BTNFACE)));
        // Only the bar's top and bottom are used, so names follow the vertical scrolling but not
        // the horizontal. The fill is wider than the column and is cut by the clipping.
        dc.DrawRectangle(column.x - 2, bar.top, column.width + 4, bar.bottom - bar.top);
        dc.SetTextForeground(Sys(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_BTNTEXT));
        dc.DrawText(wxString::FromUTF8(animation->GetName()), column.x + 4, bar.top);
        EtchedLine(dc, column.x, column.GetRight() + 1, bar.bottom + 1);
    }
    dc.DestroyClippingRegion();
}
