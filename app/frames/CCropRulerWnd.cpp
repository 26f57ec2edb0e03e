/*
 * Draws a scale with two draggable markers and turns positions along it into values. The owner
 * sets the pixel range, largest value and ticks, then calls Refresh; painting derives the tick
 * spacing in ComputeScale, on which the conversions between pixels and values depend. A press on a
 * marker starts a drag, each move updates the marker's value before the parent is told, and the
 * release ends with a request to redraw. The ruler's own Refresh also makes the next paint send
 * that request, while small changes use the base class's version and do not.
 */
#include "frames/CCropRulerWnd.h"

#include "controls/Draw3DFrame.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

wxDEFINE_EVENT(KV_EVT_RULER_MARKER, wxCommandEvent);
wxDEFINE_EVENT(KV_EVT_RULER_REDRAW, wxCommandEvent);

namespace {

// The thickness of a ruler and the row (or column) of the markers' bases.
constexpr int kMarkerBase = 15;
// How close the two markers may come: tip to tip.
constexpr int kMarkerGap = 15;

// Packs two signed numbers as 16-bit halves: -10 and 7 give 0x0007FFF6. The frame's LowWord and
// HighWord take them apart again with their signs.
long MakeLong(int low, int high)
{
    return long((std::uint32_t(std::uint16_t(low)) | (std::uint32_t(std::uint16_t(high)) << 16)));
}

// Labels are rounded to whole numbers.
std::string Number(float value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", double(value));
    return text;
}

} // namespace

CCropRulerWnd::CCropRulerWnd(std::uint32_t style) : m_styleFlags(style)
{
    m_firstMarker.m_owner = this;
    m_secondMarker.m_owner = this;
}

int CCropRulerWnd::Create(const wxString& title, long windowStyle, const wxRect& rect, wxWindow* parent, int controlId)
{
    // The id is only remembered. The window itself gets an id from the toolkit, and that one goes
    // out with the ruler's events.
    m_controlId = controlId;
    wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), windowStyle | wxFULL_REPAINT_ON_RESIZE,
                     title);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CCropRulerWnd::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CCropRulerWnd::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click instead of a button press;
    // without this line it could not start a drag.
    Bind(wxEVT_LEFT_DCLICK, &CCropRulerWnd::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CCropRulerWnd::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CCropRulerWnd::OnMouseMove, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CCropRulerWnd::OnCaptureLost, this);
    return 1;
}

void CCropRulerWnd::SetMarkerValues(float first, float second)
{
    // Sets the values only. Nothing is repainted or moved until the caller refreshes the ruler or
    // PlaceMarkers runs.
    m_firstMarker.m_value = first;
    m_secondMarker.m_value = second;
}

int CCropRulerWnd::Extent() const
{
    const wxSize size = GetClientSize();
    return IsHorizontal() ? size.x : size.y;
}

// ---- Scale ----

void CCropRulerWnd::ComputeScale()
{
    m_multiplier = 1.0f;
    m_valueRange = m_maxValue - m_firstValue;
    m_ticksPerLabel = m_majorTick / m_minorTick;
    // The pixels from one minor tick to the next. A scale of 600 pixels for 4 inches with a tick
    // of 0.1 has 40 steps of 15 pixels.
    const float first = std::fabs(float(m_lastPixel - m_firstPixel) / (m_valueRange / m_minorTick));
    m_tickSpacing = first;
    // A scale of no length (or no tick step) has no spacing to widen.
    if (!(first > 0.0f) || !std::isfinite(first))
        return;
    // Ticks closer than 3 pixels are thinned out by tens. For 4000 units on 600 pixels with a tick
    // of 10 the spacing is 1.5, so it becomes 15 and the multiplier 10: a tick now stands for 100.
    // The check above keeps this loop from running without end.
    while (m_tickSpacing < 3.0f) {
        m_multiplier *= 10.0f;
        m_tickSpacing = first * m_multiplier;
    }
}

int CCropRulerWnd::ValueToPixel(float value) const
{
    // Uses the range from ComputeScale, which must have run since the scale last changed. With a
    // scale from pixel 100 to 700 for 4 units, the value 1 lies at 100 + 600 / 4 = 250.
    return int(float(m_firstPixel) + value / m_valueRange * float(m_lastPixel - m_firstPixel));
}

int CCropRulerWnd::TickIndexAt(int pixel) const
{
    if (!(m_tickSpacing > 0.0f))
        return -1;
    const int extent = Extent();
    int index = 0;
    // Steps through the ticks and cuts each position to a whole pixel as PaintScale does, so a
    // match means the pixel where that tick is drawn. The result is -1 for a pixel between ticks.
    for (float position = float(m_firstPixel); int(position) <= m_lastPixel && int(position) <= extent;
         position += m_tickSpacing, ++index)
        if (int(position) == pixel)
            return index;
    return -1;
}

float CCropRulerWnd::PixelToValue(int pixel) const
{
    // A pixel on a tick gives that tick's round value, so markers can be set to exact steps. With
    // ticks 15 pixels apart from pixel 100, pixel 250 is tick 10 and gives 1.0; pixel 251 is on no
    // tick and gives 151 / 600 x 4, about 1.007.
    const int tick = TickIndexAt(pixel);
    if (tick >= 0)
        return float(tick) * m_minorTick * m_multiplier;
    return float(pixel - m_firstPixel) / float(m_lastPixel - m_firstPixel) * m_valueRange;
}

// ---- Position line ----

void CCropRulerWnd::DrawCursorLine()
{
    // Nothing is drawn here: the flag is flipped and the strip under the line marked for painting,
    // and OnPaint draws the line only if the flag is set. To move the line it is called twice,
    // with the old position and then the new one.
    m_styleFlags ^= kLineShown;
    const wxSize size = GetClientSize();
    const wxRect line = IsHorizontal() ? wxRect(m_linePosition, 0, 1, size.y) : wxRect(0, m_linePosition, size.x, 1);
    // Only the line changes: the view need not be drawn again for it.
    wxWindow::Refresh(false, &line);
}

int CCropRulerWnd::ShowCursorPosition(const wxPoint& point)
{
    if (m_styleFlags & kCornerBox)
        return 1;
    // The old line goes before the new position is tested, so a mouse that leaves the scale leaves
    // no line behind.
    if (m_styleFlags & kLineShown)
        DrawCursorLine();
    const int position = Along(point);
    if (position < m_firstPixel || position > m_lastPixel)
        return 0;
    m_linePosition = position;
    DrawCursorLine();
    return 1;
}

// ---- Painting ----

void CCropRulerWnd::Refresh(bool eraseBackground, const wxRect* rect)
{
    // Marks the coming paint as one after which the frame is asked to redraw the view.
    m_notifyOnPaint = true;
    wxWindow::Refresh(eraseBackground, rect);
}

void CCropRulerWnd::PlaceMarkers()
{
    // During a drag the markers stand where the mouse holds them, and their values must not move
    // them.
    if (m_dragMarker)
        return;
    // ValueToPixel needs the scale of the present settings, which may have changed since the last
    // paint.
    ComputeScale();
    for (CSliderMarker* marker : {&m_firstMarker, &m_secondMarker}) {
        const int pixel = ValueToPixel(marker->m_value);
        if (IsHorizontal())
            marker->PlaceHorizontal(pixel, kMarkerBase);
        else
            marker->PlaceVertical(kMarkerBase, pixel);
    }
}

void CCropRulerWnd::PaintBorder(wxDC& dc)
{
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    // The whole window is filled here, since the system draws no background for it.
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxPen highlight(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT), 1);
    const wxPen shadow(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW), 1);
    const int right = size.x - 1;
    const int bottom = size.y - 1;
    if (m_styleFlags & kCornerBox) {
        dc.SetPen(highlight);
        // A line's end point is not drawn, so each end is given one pixel further to include the
        // last one.
        dc.DrawLine(0, 0, right + 1, 0);
        dc.DrawLine(0, 0, 0, bottom + 1);
        dc.SetPen(shadow);
        // The box's shadow is only the two last pixels of its bottom and right edges.
        dc.DrawLine(right - 1, bottom, right + 1, bottom);
        dc.DrawLine(right, bottom - 1, right, bottom + 1);
        return;
    }
    dc.SetPen(highlight);
    dc.DrawLine(0, 0, right + 1, 0);
    if ((IsHorizontal() && !(m_styleFlags & kNoLeftEdge)) || (!IsHorizontal() && !(m_styleFlags & kNoTopEdge)))
        dc.DrawLine(0, 0, 0, bottom + 1);
    if (!IsHorizontal() && (m_styleFlags & kNoTopEdge)) {
        // The top edge belongs to the corner box above.
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), 1));
        dc.DrawLine(0, 0, right + 1, 0);
        dc.SetPen(highlight);
        dc.DrawLine(0, 0, 0, bottom + 1);
    }
    dc.SetPen(shadow);
    dc.DrawLine(0, bottom, right + 1, bottom);
    dc.DrawLine(right, 0, right, bottom + 1);
}

void CCropRulerWnd::PaintScale(wxDC& dc)
{
    // The spacing must be positive and finite, as OnPaint has made sure: the loop over the ticks
    // advances by it.
    const bool horizontal = IsHorizontal();
    // Points and rectangles in ruler terms: "along" the ruler and "across" it.
    const auto at = [horizontal](int along, int across) {
        return horizontal ? wxPoint(along, across) : wxPoint(across, along);
    };
    const int extent = Extent();
    // The strip reaches 5 pixels past both ends of the scale. Where the scale runs off the window,
    // the strip's end is moved outside as well, so that its frame does not look like the picture's
    // edge.
    int stripStart = m_firstPixel - 5;
    int stripEnd = m_lastPixel + 5;
    if (stripStart < -2)
        stripStart = -20;
    if (stripEnd > extent + 2)
        stripEnd = extent + 2;
    wxRect strip(at(stripStart, 2), at(stripEnd, 17));
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(highlight));
    dc.DrawRectangle(strip);
    Draw3DFrame(strip, dc, true);
    strip.Deflate(2);
    // Ticks and label patches are kept off the strip's frame.
    dc.SetClippingRegion(strip);

    // Ticks from the picture's start, or from the first one inside the window.
    dc.SetPen(*wxBLACK_PEN);
    float position = float(m_firstPixel);
    // Skips the ticks left of the window in one step. From -100 with a spacing of 15, seven steps
    // of 15 lead to 5, the first tick inside.
    if (m_firstPixel < 0)
        position += std::ceil(float(-m_firstPixel) / m_tickSpacing) * m_tickSpacing;
    for (; int(position) <= m_lastPixel && int(position) <= extent; position += m_tickSpacing)
        if (position >= 0.0f)
            dc.DrawLine(at(int(position), 6), at(int(position), 13));

    // Numbers, each on a patch of the strip's colour wide enough to hide the ticks
    // under it; the vertical ruler's run upwards, and start one label step before the
    // window's top edge when the picture begins above it.
    dc.SetFont(wxFont(wxFontInfo(wxSize(0, horizontal ? 14 : 12)).FaceName("Arial")));
    dc.SetTextForeground(*wxBLACK);
    const float labelSpacing = m_tickSpacing * m_ticksPerLabel;
    const float labelStep = m_majorTick * m_multiplier;
    float number = 0.0f;
    position = float(m_firstPixel);
    if (!horizontal && labelSpacing > 0.0f && m_firstPixel < 0) {
        // Rounding down keeps position and number in step: from -400 with labels every 150 pixels
        // and a step of 1, two steps lead to -100 and the number 2. That label is passed over, and
        // the next is 3 at pixel 50.
        const float steps = std::floor(float(-m_firstPixel) / labelSpacing);
        position += steps * labelSpacing;
        number += steps * labelStep;
    }
    for (; labelSpacing > 0.0f && int(position) <= m_lastPixel && int(position) <= extent;
         position += labelSpacing, number += labelStep) {
        // A label whose tick lies before the window is left out, but the number still counts on
        // with the position.
        if (position < 0.0f)
            continue;
        const wxString text = Number(number);
        const wxSize size = dc.GetTextExtent(text);
        const int start = int(position) - size.x / 2;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(highlight));
        if (horizontal) {
            dc.DrawRectangle(start - 2, 3, size.x + 4, size.y);
            dc.DrawText(text, start, 3);
        } else {
            dc.DrawRectangle(3, start - 2, size.y, size.x + 4);
            // Turned text starts at its bottom end.
            dc.DrawRotatedText(text, 3, start + size.x, 90.0);
        }
    }
    // The markers and the position line drawn next are not confined to the strip.
    dc.DestroyClippingRegion();
}

void CCropRulerWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Taken and cleared before painting, so a refresh asked for while the frame handles the notice
    // counts for the next paint.
    const bool notify = m_notifyOnPaint;
    m_notifyOnPaint = false;
    PaintBorder(dc);
    if (m_styleFlags & kCornerBox)
        return;
    // A scale of no length or no range would divide by zero further on; only the border is shown.
    if (m_firstPixel == m_lastPixel || m_maxValue == 0.0f)
        return;
    ComputeScale();
    // A scale without ticks (no tick step) has nothing to show.
    if (!(m_tickSpacing > 0.0f) || !std::isfinite(m_tickSpacing))
        return;
    PaintScale(dc);
    // The markers: where their values lie, or where a drag holds them.
    for (CSliderMarker* marker : {&m_firstMarker, &m_secondMarker}) {
        // A dragged marker is drawn from its tip, because going through its value and back could
        // round it to a neighbouring pixel. The other marker also keeps its place.
        const int pixel = m_dragMarker ? marker->m_tipPosition : ValueToPixel(marker->m_value);
        if (IsHorizontal())
            marker->DrawHorizontal(dc, pixel, kMarkerBase);
        else
            marker->DrawVertical(dc, kMarkerBase, pixel);
    }
    if (m_styleFlags & kLineShown) {
        wxPen dotted(*wxBLACK, 1, wxPENSTYLE_DOT);
        dc.SetPen(dotted);
        const wxSize size = GetClientSize();
        if (IsHorizontal())
            dc.DrawLine(m_linePosition, 4, m_linePosition, size.y - 4);
        else
            dc.DrawLine(4, m_linePosition, size.x - 4, m_linePosition);
    }
    // Repaints for the position line or a moving marker leave the view alone, and a drag holds the
    // notice back.
    if (!m_dragMarker && notify)
        NotifyFrame(kRedrawMessage, 0, 0);
}

// ---- Dragging ----

void CCropRulerWnd::NotifyFrame(int message, int dragWord, long position)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxCommandEvent event(message == kMarkerMessage ? KV_EVT_RULER_MARKER : KV_EVT_RULER_REDRAW, GetId());
    event.SetEventObject(this);
    event.SetInt(dragWord);
    event.SetExtraLong(position);
    // The handler runs before this call returns, so the frame reads the marker values as they are
    // at this moment.
    parent->GetEventHandler()->ProcessEvent(event);
}

long CCropRulerWnd::DragPosition(const wxPoint& mouse) const
{
    // Needs a marker being dragged. The distance is counted from the start of the scale: a tip at
    // 250 on a scale from 100 gives 150. The other half carries the mouse position across the
    // ruler.
    const int along = m_dragMarker->m_tipPosition - m_firstPixel;
    return IsHorizontal() ? MakeLong(along, mouse.y) : MakeLong(mouse.x, along);
}

void CCropRulerWnd::PressAt(const wxPoint& point)
{
    if (!HasCapture())
        CaptureMouse();
    // The test uses the places the markers were last given. If both are hit, the first one is
    // taken; if neither is, the capture is given back.
    if (m_firstMarker.HitTest(point.x, point.y))
        m_dragMarker = &m_firstMarker;
    else if (m_secondMarker.HitTest(point.x, point.y))
        m_dragMarker = &m_secondMarker;
    if (!m_dragMarker) {
        if (HasCapture())
            ReleaseMouse();
        return;
    }
    m_dragMarker->m_dragging = 1;
    // Keeps the marker from jumping to the mouse: pressed at 247 with the tip at 250, the offset
    // of 3 is added to later positions.
    m_grabOffset = m_dragMarker->m_tipPosition - Along(point);
    NotifyFrame(kMarkerMessage, IsHorizontal() ? 1 : 0, DragPosition(point));
}

void CCropRulerWnd::BeginDragFirstMarker()
{
    // The markers are placed anew first, so that the press at the marker's centre meets it even if
    // the ruler has not been painted since its values changed.
    PlaceMarkers();
    PressAt(m_firstMarker.GetCenter());
}

void CCropRulerWnd::BeginDragSecondMarker()
{
    PlaceMarkers();
    PressAt(m_secondMarker.GetCenter());
}

void CCropRulerWnd::OnLeftDown(wxMouseEvent& event)
{
    PressAt(event.GetPosition());
    if (!m_dragMarker)
        event.Skip();
}

void CCropRulerWnd::DragTo(const wxPoint& point)
{
    if (m_styleFlags & kLineShown)
        DrawCursorLine();
    int tip = Along(point) + m_grabOffset;
    if (m_dragMarker == &m_firstMarker) {
        const int secondStart = IsHorizontal() ? m_secondMarker.GetPointX(0) : m_secondMarker.GetPointY(0);
        // The first marker stays 15 pixels before the second, but the start of the scale has the
        // last word.
        tip = std::max(std::min(tip, secondStart - kMarkerGap), m_firstPixel);
    } else {
        const int firstEnd = IsHorizontal() ? m_firstMarker.GetPointX(1) : m_firstMarker.GetPointY(1);
        // The second marker stops at the end of the scale or of the window, whichever comes first;
        // the gap to the first marker outweighs both.
        tip = std::max(std::min({tip, m_lastPixel, Extent()}), firstEnd + kMarkerGap);
    }
    if (IsHorizontal()) {
        // The old place is marked for painting before the marker moves, and the new one after it;
        // otherwise a trace of the marker would remain.
        m_dragMarker->InvalidateHorizontal();
        m_dragMarker->PlaceHorizontal(tip, kMarkerBase);
    } else {
        m_dragMarker->InvalidateVertical();
        m_dragMarker->PlaceVertical(kMarkerBase, tip);
    }
    const wxRect area = m_dragMarker->GetBoundingRect();
    wxWindow::Refresh(false, &area);
    // Must come before the message, as the frame copies the crop marks from the markers' values.
    m_dragMarker->m_value = PixelToValue(tip);
    NotifyFrame(kMarkerMessage, IsHorizontal() ? 1 : 0, DragPosition(point));
}

void CCropRulerWnd::OnMouseMove(wxMouseEvent& event)
{
    if (m_dragMarker) {
        DragTo(event.GetPosition());
        return;
    }
    // Without a drag the frame shows the position on both rulers.
    wxWindow* parent = GetParent();
    if (!parent) {
        event.Skip();
        return;
    }
    // The event is copied and sent to the parent in the parent's coordinates, by way of the
    // screen. The frame then shows the position on both rulers, this one included.
    wxMouseEvent moved(event);
    const wxPoint point = parent->ScreenToClient(ClientToScreen(event.GetPosition()));
    moved.m_x = point.x;
    moved.m_y = point.y;
    moved.SetEventObject(parent);
    moved.SetId(parent->GetId());
    parent->GetEventHandler()->ProcessEvent(moved);
}

void CCropRulerWnd::EndDrag(const wxPoint& point)
{
    if (HasCapture())
        ReleaseMouse();
    m_grabOffset = 0;
    CSliderMarker* dragged = m_dragMarker;
    m_firstMarker.m_dragging = 0;
    m_secondMarker.m_dragging = 0;
    // Sent while the marker is still set, because DragPosition reads it. A release without a drag
    // sends only the redraw request.
    if (dragged)
        NotifyFrame(kMarkerMessage, (IsHorizontal() ? 1 : 0) | (1 << 16), DragPosition(point));
    // Cleared before the refresh, so the next paint places the markers by their values and may
    // notify the frame again.
    m_dragMarker = nullptr;
    NotifyFrame(kRedrawMessage, 0, 0);
    Refresh(false);
}

void CCropRulerWnd::OnLeftUp(wxMouseEvent& event)
{
    EndDrag(event.GetPosition());
}

void CCropRulerWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The drag ends where the marker stands.
    if (m_dragMarker) {
        // This event carries no mouse position, so the tip stands in for it, with 0 across the
        // ruler.
        const wxPoint tip = IsHorizontal() ? wxPoint(m_dragMarker->m_tipPosition, 0)
                                           : wxPoint(0, m_dragMarker->m_tipPosition);
        EndDrag(tip);
    }
}
