// The canvas of the path editor view: conversions, drawing, scroll bars, zoom and the
// status panes. The editing tools are in CBezierPathEditorViewTools.cpp.
#include "paths/CBezierPathEditorView.h"

#include "paths/CPointPropertiesDialog.h"
#include "paths/PathEditorIds.h"
#include "paths/PathPoints.h"

#include <wx/dcbuffer.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The thickness of the view's own scroll bars.
int BarThickness()
{
    // wx gives -1 for a metric the platform does not know; that and any value under 10 become 16.
    const int metric = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    return metric >= 10 ? metric : 16;
}

// Both the outline and the border of the view take one pixel on each side.
constexpr int kBorder = 1;

// A zoom command with its scale factor and the same value in percent.
struct ZoomLevel {
    int command;
    double factor;
    double percent;
};

// ZoomIn and ZoomOut compare m_zoom exactly with 4.0 and 0.33, so the largest and smallest factors
// here have to stay equal to the literals used there.
constexpr ZoomLevel kZoomLevels[] = {
    {ID_PATH_ZOOM_400, 4.0, 400.0}, {ID_PATH_ZOOM_200, 2.0, 200.0}, {ID_PATH_ZOOM_150, 1.5, 150.0},
    {ID_PATH_ZOOM_100, 1.0, 100.0}, {ID_PATH_ZOOM_75, 0.75, 75.0},  {ID_PATH_ZOOM_50, 0.5, 50.0},
    {ID_PATH_ZOOM_33, 0.33, 33.0},
};

// Gives null for a command that is not a zoom level, which ZoomToLevel takes as nothing to do.
const ZoomLevel* FindZoomLevel(int command)
{
    for (const ZoomLevel& level : kZoomLevels)
        if (level.command == command)
            return &level;
    return nullptr;
}

wxColour DrawingColour()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
}

} // namespace

CBezierPathEditorView::CBezierPathEditorView(CBezierPath* path) : m_path(path)
{
}

// The timer is stopped and Point Properties is detached first, so that neither goes on using a
// view that is being destroyed.
CBezierPathEditorView::~CBezierPathEditorView()
{
    m_scrollTimer.Stop();
    if (m_pointProperties)
        m_pointProperties->DetachView();
}

// The reverse of the size calculation in Create. With bars of 16 pixels a unit of 300 needs a side
// of 300 + 16 + 2 = 318; the border and the bar take the 18 off again.
wxSize CBezierPathEditorView::SizeForUnit(int unit)
{
    const int side = unit + BarThickness() + 2 * kBorder;
    return {side, side};
}

// The order matters here: the bars fix the size of the unit square, that size fixes the scale of
// the path, and only a scaled path can be scrolled to. Returning false before the scaling leaves
// the path unchanged.
bool CBezierPathEditorView::Create(wxWindow* parent, int id, const wxRect& rect)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                          wxBORDER_SIMPLE | wxWANTS_CHARS | wxCLIP_CHILDREN))
        return false;
    const wxSize client = GetClientSize();
    const int thickness = BarThickness();
    // At least one pixel is kept, since the unit width is a divisor in the scaling below.
    const int areaWidth = std::max(1, client.x - thickness);
    const int areaHeight = std::max(1, client.y - thickness);
    m_hBar = new wxScrollBar(this, wxID_ANY, wxPoint(0, areaHeight), wxSize(areaWidth, thickness), wxSB_HORIZONTAL);
    m_vBar = new wxScrollBar(this, wxID_ANY, wxPoint(areaWidth, 0), wxSize(thickness, areaHeight), wxSB_VERTICAL);

    m_unitWidth = areaWidth;
    m_viewHeight = areaHeight;
    // The canvas is three units wide and high: the unit square with one more unit on each side of
    // it.
    m_canvasWidth = 3.0 * m_unitWidth * m_zoom;
    m_canvasHeight = 3.0 * m_viewHeight * m_zoom;
    if (m_path) {
        // Changes the caller's path in place. These factors are the reciprocals of the ones in
        // ScaleToPathUnits, so the two calls undo each other. Both axes use the unit width, which
        // keeps the path's proportions, and y changes sign because window coordinates grow
        // downward.
        m_path->ScaleControlPoints(CVector(1.0 / m_unitWidth, -1.0 / m_unitWidth, 1.0 / m_unitWidth));
        m_scaled = true;
        ScrollToPathPoints();
    }

    m_scrollTimer.SetOwner(this, kScrollTimerId);
    Bind(wxEVT_PAINT, &CBezierPathEditorView::OnPaint, this);
    for (wxScrollBar* bar : {m_hBar, m_vBar}) {
        for (auto type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                          wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM})
            bar->Bind(type, &CBezierPathEditorView::OnScroll, this);
    }
    Bind(wxEVT_LEFT_DOWN, &CBezierPathEditorView::OnLeftDown, this);
    // A quick second click presses the button again like any other.
    Bind(wxEVT_LEFT_DCLICK, &CBezierPathEditorView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CBezierPathEditorView::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CBezierPathEditorView::OnMotion, this);
    Bind(wxEVT_RIGHT_DOWN, &CBezierPathEditorView::OnRightDown, this);
    Bind(wxEVT_CONTEXT_MENU, &CBezierPathEditorView::OnContextMenu, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CBezierPathEditorView::OnCaptureLost, this);
    Bind(wxEVT_TIMER, &CBezierPathEditorView::OnTimer, this, kScrollTimerId);
    Bind(wxEVT_KEY_DOWN, &CBezierPathEditorView::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CBezierPathEditorView::OnKeyUp, this);
    Bind(wxEVT_MENU, &CBezierPathEditorView::OnCommand, this, kPathCommandFirst, kPathCommandLast);
    Bind(wxEVT_UPDATE_UI, &CBezierPathEditorView::OnUpdateCommand, this, kPathCommandFirst, kPathCommandLast);
    UpdateScrollBars();
    return true;
}

// Turns the view's own path back. Clearing m_scaled makes a second call do nothing, as scaling
// twice would ruin the coordinates.
void CBezierPathEditorView::ScalePathToUnits()
{
    if (!m_path || !m_scaled)
        return;
    ScaleToPathUnits(*m_path);
    m_scaled = false;
}

// Expects a path in the view's units, such as a copy of the edited one. It leaves m_scaled alone
// because the view's own path is not touched.
void CBezierPathEditorView::ScaleToPathUnits(CBezierPath& path) const
{
    if (m_scaled)
        path.ScaleControlPoints(CVector(m_unitWidth, -m_unitWidth, m_unitWidth));
}

// The conversions in both directions use this whole percentage, so that drawing and mouse
// positions agree. Factors from 0.33 to 4 keep it above zero, which the divisions below need.
int CBezierPathEditorView::ZoomPercentInt() const
{
    return static_cast<int>(m_zoom * 100.0);
}

// Zooms first and then takes off the scroll offset, which is in zoomed pixels. At 150% and an
// offset of 50, canvas 200 lands at 300 - 50 = 250.
int CBezierPathEditorView::CanvasToWindowX(double c) const
{
    return static_cast<int>(ZoomPercentInt() * c / 100.0 - m_scrollX);
}

int CBezierPathEditorView::CanvasToWindowY(double c) const
{
    return static_cast<int>(ZoomPercentInt() * c / 100.0 - m_scrollY);
}

// The reverse of CanvasToWindowX: window 250 with an offset of 50 at 150% is 300 * 100 / 150 =
// 200. The integer division drops fractions, so at 400% several neighbouring pixels give the same
// canvas position.
int CBezierPathEditorView::WindowToCanvasX(int x) const
{
    return ((x + m_scrollX) * 100) / ZoomPercentInt();
}

int CBezierPathEditorView::WindowToCanvasY(int y) const
{
    return ((y + m_scrollY) * 100) / ZoomPercentInt();
}

wxPoint CBezierPathEditorView::ToWindow(const CVector& c) const
{
    return {CanvasToWindowX(c.x), CanvasToWindowY(c.y)};
}

// Tests canvas coordinates, which do not depend on the zoom. For a unit of 300 the range is -300
// to 600, both ends included.
bool CBezierPathEditorView::IsInsideCanvas(const CVector& p) const
{
    return p.x >= -m_unitWidth && p.x <= 2.0 * m_unitWidth && p.y >= -m_viewHeight && p.y <= 2.0 * m_viewHeight;
}

// ---------------------------------------------------------------------------------
// Scroll bars.

int CBezierPathEditorView::ScrollMinimum(int canvasSize) const
{
    // Offset 0 puts the unit square's corner at the window's corner, so the third of the canvas
    // before it has negative offsets: a size of 900 starts at -300.
    return -(canvasSize / 3);
}

// For a canvas of 900 with 300 visible this is 900 - 300 - 300 + 1 = 301. The extra 1 matches the
// range of canvasSize + 1 given to the native bar.
int CBezierPathEditorView::ScrollMaximum(int canvasSize, int visible) const
{
    return canvasSize - canvasSize / 3 - visible + 1;
}

// Cuts the offset at its maximum and brings the native bar into line. A canvas no larger than the
// visible part keeps its offset and gets a disabled bar with a full-length thumb.
void CBezierPathEditorView::UpdateScrollBar(wxScrollBar* bar, int canvasSize, int visible, int* offset)
{
    const bool scrollable = visible < canvasSize;
    if (scrollable)
        *offset = std::min(*offset, ScrollMaximum(canvasSize, visible));
    if (!bar)
        return;
    // The native range counts from 0: it starts at the canvas's left third. The bar is
    // touched only when it changes, since every change makes the toolkit lay it out again.
    const int position = scrollable ? *offset - ScrollMinimum(canvasSize) : 0;
    const int range = scrollable ? canvasSize + 1 : 1;
    const int page = scrollable ? visible : 1;
    if (bar->GetThumbPosition() != position || bar->GetRange() != range || bar->GetThumbSize() != page)
        bar->SetScrollbar(position, page, range, page);
    if (bar->IsThisEnabled() != scrollable)
        bar->Enable(scrollable);
}

void CBezierPathEditorView::UpdateScrollBars()
{
    m_visibleWidth = static_cast<int>(m_unitWidth);
    m_visibleHeight = static_cast<int>(m_viewHeight);
    // A line step is a tenth of the visible size, and at least one pixel so that the arrows still
    // move a tiny view.
    m_lineStepX = std::max(1, m_visibleWidth / 10);
    m_lineStepY = std::max(1, m_visibleHeight / 10);
    UpdateScrollBar(m_hBar, static_cast<int>(m_canvasWidth), m_visibleWidth, &m_scrollX);
    UpdateScrollBar(m_vBar, static_cast<int>(m_canvasHeight), m_visibleHeight, &m_scrollY);
}

bool CBezierPathEditorView::IsScrollBarEnabled(int orient) const
{
    const wxScrollBar* bar = GetScrollBarWindow(orient);
    return bar && bar->IsThisEnabled();
}

wxScrollBar* CBezierPathEditorView::GetScrollBarWindow(int orient) const
{
    return orient == wxHORIZONTAL ? m_hBar : m_vBar;
}

// UpdateScrollBars cuts an offset that lies past the end and moves the bars to match.
void CBezierPathEditorView::SetScrollOffset(const wxPoint& offset)
{
    m_scrollX = offset.x;
    m_scrollY = offset.y;
    UpdateScrollBars();
    Refresh(false);
}

void CBezierPathEditorView::OnScroll(wxScrollEvent& event)
{
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    // A reference to the member, so that one body serves both axes and the assignment below
    // changes the view's real offset.
    int& offset = horizontal ? m_scrollX : m_scrollY;
    const int canvasSize = static_cast<int>(horizontal ? m_canvasWidth : m_canvasHeight);
    const int visible = horizontal ? m_visibleWidth : m_visibleHeight;
    const int line = horizontal ? m_lineStepX : m_lineStepY;
    const int minimum = ScrollMinimum(canvasSize);
    const int maximum = ScrollMaximum(canvasSize, visible);
    const wxEventType type = event.GetEventType();
    int next = offset;
    if (type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLL_PAGEUP) {
        // A page is the whole visible size. With 300 visible of 900, a line down goes from 0 to
        // 30, and a page down from there stops at the maximum of 301 instead of 330.
        const int step = type == wxEVT_SCROLL_LINEUP ? line : visible;
        if (offset > minimum)
            next = std::max(minimum, offset - step);
    } else if (type == wxEVT_SCROLL_LINEDOWN || type == wxEVT_SCROLL_PAGEDOWN) {
        const int step = type == wxEVT_SCROLL_LINEDOWN ? line : visible;
        if (offset < maximum)
            next = std::min(maximum, offset + step);
    } else if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_THUMBRELEASE) {
        // The native position counts from 0, so adding the negative minimum gives the offset:
        // position 450 with a minimum of -300 is offset 150.
        next = event.GetPosition() + minimum;
    }
    if (next != offset) {
        offset = next;
        if (wxScrollBar* bar = GetScrollBarWindow(horizontal ? wxHORIZONTAL : wxVERTICAL))
            bar->SetThumbPosition(offset - minimum);
        Refresh(true);
    }
    event.Skip();
}

// ---------------------------------------------------------------------------------
// Drawing.

void CBezierPathEditorView::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    OnDraw(dc);
    // The corner between the two scroll bars.
    const wxSize client = GetClientSize();
    const int areaWidth = static_cast<int>(m_unitWidth);
    const int areaHeight = static_cast<int>(m_viewHeight);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(areaWidth, areaHeight, client.x - areaWidth, client.y - areaHeight);
}

// Each segment is drawn before the markers at its ends, so that the line does not run over them.
// The bars are updated first because this can still cut the scroll offsets used for drawing.
void CBezierPathEditorView::OnDraw(wxDC& dc)
{
    UpdateScrollBars();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    if (m_path) {
        // Tangent handles show only while exactly one point is selected.
        const bool oneSelected = m_path->GetSelectedBCPCount() == 1;
        auto handlesOf = [&](const CBezierControlPoint* point) {
            if (oneSelected && point->IsSelected())
                DrawHandles(dc, point);
        };
        POSITION pos = m_path->GetBCPList() ? m_path->GetBCPList()->GetHeadPosition() : nullptr;
        CBezierControlPoint* first = m_path->GetNextBCP(pos);
        CBezierControlPoint* previous = first;
        if (first)
            handlesOf(first);
        while (CBezierControlPoint* point = m_path->GetNextBCP(pos)) {
            DrawSegment(dc, previous, point);
            // The previous point's marker is drawn again because the new segment has just been
            // drawn across it.
            DrawMarker(dc, previous);
            DrawMarker(dc, point);
            handlesOf(point);
            previous = point;
        }
        // A path of a single point gets its marker here, as the loop above does not run for it.
        if (previous)
            DrawMarker(dc, previous);
        // A closed path needs one more segment, from the last point back to the first, and then
        // the markers at both of its ends again.
        if (first && m_path->IsClosedPath()) {
            DrawSegment(dc, previous, first);
            DrawMarker(dc, previous);
            DrawMarker(dc, first);
            handlesOf(first);
        }
    }
    DrawUnitSquare(dc);
}

// Draws the curve as straight pieces between evenly spaced parameter values from 0 to 1, both ends
// included, hence samples + 1 points.
void CBezierPathEditorView::DrawSegment(wxDC& dc, CBezierControlPoint* from, CBezierControlPoint* to) const
{
    CBezierPathSegment segment;
    segment.Create(from, to);
    const CMatrix coefficients = segment.GetBezierCurveCoefficents();
    wxPoint points[CBezierPathSegment::samples + 1];
    for (int i = 0; i <= CBezierPathSegment::samples; ++i) {
        const CVector c = CBezierPathSegment::Evaluate(coefficients, static_cast<double>(i) / CBezierPathSegment::samples);
        // The fraction is dropped before the zoom is applied: 10.7 becomes 10, and at 400% with no
        // scrolling it is drawn at 40 rather than 42.
        points[i] = ToWindow(CVector(std::trunc(c.x), std::trunc(c.y), 0.0));
    }
    dc.SetPen(wxPen(DrawingColour(), 1, wxPENSTYLE_SOLID));
    dc.DrawLines(CBezierPathSegment::samples + 1, points);
}

// The marker's shape tells the point type, and its size in pixels is the same at each zoom level.
// A selected point takes a second pass that fills the shape.
void CBezierPathEditorView::DrawMarker(wxDC& dc, const CBezierControlPoint* point) const
{
    const wxPoint at = ToWindow(point->GetPoint());
    const wxColour colour = DrawingColour();
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    for (int pass = 0; pass < (point->IsSelected() ? 2 : 1); ++pass) {
        // The outline on white first; a selected marker is then filled solid.
        dc.SetBrush(pass == 0 ? *wxWHITE_BRUSH : wxBrush(colour));
        switch (point->GetPointType()) {
        case CBezierControlPoint::corner:
            dc.DrawRectangle(at.x - 4, at.y - 4, 9, 9);
            break;
        case CBezierControlPoint::tangent: {
            const wxPoint triangle[3] = {{at.x, at.y - 4}, {at.x - 4, at.y + 4}, {at.x + 4, at.y + 4}};
            dc.DrawPolygon(3, triangle);
            break;
        }
        default:
            // The filled circle's region is one pixel larger to the right and below.
            dc.DrawEllipse(at.x - 4, at.y - 4, pass == 0 ? 9 : 10, pass == 0 ? 9 : 10);
            break;
        }
    }
}

// Draws a line from the point to each of its two tangent points and a small cross at the far ends.
// Corner points show no handles.
void CBezierPathEditorView::DrawHandles(wxDC& dc, const CBezierControlPoint* point) const
{
    if (point->GetPointType() == CBezierControlPoint::corner)
        return;
    const wxColour colour = DrawingColour();
    const wxPoint at = ToWindow(point->GetPoint());
    const wxPoint handles[2] = {ToWindow(point->CalcNextTangentPoint()), ToWindow(point->CalcPreviousTangentPoint())};
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    for (const wxPoint& h : handles)
        dc.DrawLine(at, h);
    dc.SetPen(wxPen(colour, 2, wxPENSTYLE_SOLID));
    for (const wxPoint& h : handles) {
        // DrawLine leaves out its end point, so ending at 3 makes each stroke of the cross reach
        // from -2 to 2.
        dc.DrawLine(h.x - 2, h.y + 2, h.x + 3, h.y - 3);
        dc.DrawLine(h.x + 2, h.y + 2, h.x - 3, h.y - 3);
    }
}

// The square's sides lie at canvas 0 and at one third of the zoomed canvas. With a unit of 300 at
// 200% the canvas is 1800, so they are 600 apart. The lines run on beyond the corners across the
// canvas.
void CBezierPathEditorView::DrawUnitSquare(wxDC& dc) const
{
    const int cw = static_cast<int>(m_canvasWidth);
    const int ch = static_cast<int>(m_canvasHeight);
    dc.SetPen(wxPen(DrawingColour(), 1, wxPENSTYLE_DOT));
    for (int x : {-m_scrollX, cw / 3 - m_scrollX})
        dc.DrawLine(x, -m_scrollY - ch / 3, x, ch - m_scrollY);
    for (int y : {-m_scrollY, ch / 3 - m_scrollY})
        dc.DrawLine(-m_scrollX - cw / 3, y, cw - m_scrollX, y);
}

// ---------------------------------------------------------------------------------
// Zoom.

void CBezierPathEditorView::SetZoomFactor(double factor, double percent)
{
    // Only the zoom and the canvas size change here. The scroll offsets still belong to the old
    // zoom, so the callers go on to ScrollAround and Refresh.
    m_zoom = factor;
    m_zoomPercent = percent;
    m_canvasWidth = 3.0 * m_unitWidth * factor;
    m_canvasHeight = 3.0 * m_viewHeight * factor;
}

// Sets the offsets so that canvas point p comes to the middle of the view, as far as the scroll
// range allows, using the zoom already set.
void CBezierPathEditorView::ScrollAround(const wxPoint& p)
{
    auto offsetFor = [&](int c, double unit, double canvas, int visible) {
        const int canvasSize = static_cast<int>(canvas);
        // This comes to c * zoom - unit / 2. For c = 200, a unit of 300 and zoom 2 it is 50 * 2 +
        // (1800 - 900) / 6 = 250, and the point then lies at 400 - 250 = 150, the middle.
        int offset = static_cast<int>((c - static_cast<int>(unit / 2.0)) * m_zoom + (canvas - 3.0 * unit) / 6.0);
        // At 33% a unit of 300 has a canvas of 297, a minimum of -99 and a maximum of -101.
        // std::clamp must not be given such a reversed range.
        const int minimum = ScrollMinimum(canvasSize);
        const int maximum = ScrollMaximum(canvasSize, visible);
        // Only a scrollable axis has a range to keep the offset in.
        if (maximum >= minimum)
            offset = std::clamp(offset, minimum, maximum);
        return offset;
    };
    m_scrollX = offsetFor(p.x, m_unitWidth, m_canvasWidth, static_cast<int>(m_unitWidth));
    m_scrollY = offsetFor(p.y, m_viewHeight, m_canvasHeight, static_cast<int>(m_viewHeight));
}

void CBezierPathEditorView::ScrollToPathPoints()
{
    // The view opens on the unit square; a path that lies partly outside it (one that
    // rises above its top edge, say) would open on an empty or cut view.
    const std::vector<CBezierControlPoint*> points = LivePoints(m_path);
    if (points.empty())
        return;
    // The box is taken around the control points alone, not around the curves between them.
    double left = points.front()->GetPoint().x, right = left;
    double top = points.front()->GetPoint().y, bottom = top;
    for (const CBezierControlPoint* point : points) {
        left = std::min(left, point->GetPoint().x);
        right = std::max(right, point->GetPoint().x);
        top = std::min(top, point->GetPoint().y);
        bottom = std::max(bottom, point->GetPoint().y);
    }
    // A path whose points all lie in the unit square leaves the offsets alone.
    if (left >= 0.0 && top >= 0.0 && right <= m_unitWidth && bottom <= m_viewHeight)
        return;
    // Points from x = -100 to 200 have their middle at 50, which at 100% and a unit of 300 gives
    // an offset of -100.
    ScrollAround(wxPoint(static_cast<int>((left + right) / 2.0), static_cast<int>((top + bottom) / 2.0)));
}

void CBezierPathEditorView::ZoomToLevel(int command)
{
    const ZoomLevel* level = FindZoomLevel(command);
    if (!level)
        return;
    // The middle of the view is worked out with the old zoom and offsets, so this has to come
    // before SetZoomFactor. From 100% at offset 0 with a unit of 300 it is 150, and at 200% the
    // new offset becomes 150.
    const int percent = ZoomPercentInt();
    const wxPoint centre(((m_scrollX + static_cast<int>(m_unitWidth / 2.0)) * 100) / percent,
                         ((m_scrollY + static_cast<int>(m_viewHeight / 2.0)) * 100) / percent);
    SetZoomFactor(level->factor, level->percent);
    ScrollAround(centre);
    Refresh(true);
}

// Doubles the zoom up to 4. From 0.33 the steps are 0.5, 1, 2 and 4, since 0.66 is replaced by
// 0.5; from 1.5 they are 3 and 4. At 4 the view does not move to p.
void CBezierPathEditorView::ZoomIn(const wxPoint& p)
{
    if (m_zoom != 4.0) {
        double factor = m_zoom * 2.0;
        if (factor > 4.0)
            factor = 4.0;
        if (factor == 0.66)
            factor = 0.5;
        SetZoomFactor(factor, factor * 100.0);
        ScrollAround(p);
    }
    Refresh(true);
}

// Halves the zoom, and anything below 0.5 becomes 0.33, the smallest factor. From 1 the steps are
// 0.5 and 0.33, and from 0.75 the next is 0.33 at once.
void CBezierPathEditorView::ZoomOut(const wxPoint& p)
{
    if (m_zoom != 0.33) {
        double factor = m_zoom / 2.0;
        if (factor < 0.5)
            factor = 0.33;
        SetZoomFactor(factor, factor * 100.0);
        ScrollAround(p);
    }
    Refresh(true);
}

// ---------------------------------------------------------------------------------
// Status panes.

std::string CBezierPathEditorView::GetPositionPaneText() const
{
    char text[64];
    // snprintf is given the buffer's size, so a very long number is cut short instead of running
    // past the end.
    std::snprintf(text, sizeof text, " %.2f x %.2f", m_pointerX, m_pointerY);
    return text;
}

// The empty text clears the pane once the pointer is off the segment; the frame picks it up at its
// next idle event.
std::string CBezierPathEditorView::GetInsertPaneText() const
{
    return (m_viewFlags & overSegment) ? "Insert point on segment." : "";
}
