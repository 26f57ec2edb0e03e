#include "paths/CPathPreviewWnd.h"

#include "path/CBezierPath.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The pixels left blank inside each edge of the window.
constexpr int kMargin = 2;

} // namespace

CPathPreviewWnd::CPathPreviewWnd() = default;

bool CPathPreviewWnd::Create(wxWindow* parent, int id, const wxRect& rect)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    SetCursor(wxCursor(wxCURSOR_ARROW));
    Bind(wxEVT_PAINT, &CPathPreviewWnd::OnPaint, this);
    return true;
}

void CPathPreviewWnd::SetPath(CBezierPath* path)
{
    m_path = path;
    Refresh(true);
}

void CPathPreviewWnd::ComputeFit()
{
    m_offsetX = 0.0;
    m_offsetY = 0.0;
    m_drawable = false;
    if (!m_path)
        return;
    constexpr double largest = std::numeric_limits<double>::max();
    CVector min(largest, largest, largest);
    CVector max(-largest, -largest, -largest);
    m_path->CalculateMinMax(&min, &max);
    // Window rows grow downwards.
    const double minY = -max.y;
    const double maxY = -min.y;
    m_min = CVector(min.x, minY, min.z);
    m_max = CVector(max.x, maxY, max.z);
    // The path's outermost points lie on the last pixel inside a margin: a line drawn
    // from x to x + w covers w + 1 pixels, so the fit spans one pixel less than the box.
    const wxSize client = GetClientSize();
    const double w = client.x - 1 - 2 * kMargin;
    const double h = client.y - 1 - 2 * kMargin;
    const double dx = m_max.x - m_min.x;
    const double dy = m_max.y - m_min.y;
    // A path with no extent across or down (or without points) has nothing to fit.
    if (!(dx > 0.0) || !(dy > 0.0) || !(w > 0.0) || !(h > 0.0))
        return;
    // The larger scale at which the path fits both ways, centred along the other.
    const double s = std::min(w / dx, h / dy) / 100.0;
    m_offsetX = kMargin + (w - s * dx * 100.0) * 0.5;
    m_offsetY = kMargin + (h - s * dy * 100.0) * 0.5;
    m_viewVector = CVector(s, -s, s);
    m_drawable = true;
}

wxPoint CPathPreviewWnd::MapPoint(double x, double y) const
{
    // The bounds' y are stored flipped: the stored minimum is the path's topmost y,
    // negated, so a window row counts down from the top of the path.
    const double s = m_viewVector.x;
    return {static_cast<int>(std::lround(m_offsetX + 100.0 * s * (x - m_min.x))),
            static_cast<int>(std::lround(m_offsetY + 100.0 * s * (-y - m_min.y)))};
}

void CPathPreviewWnd::DrawSegment(wxDC& dc, int index)
{
    const CBezierPathSegment segment = m_path->GetSegment(index);
    const CMatrix coefficients = segment.GetBezierCurveCoefficents();
    wxPoint points[CBezierPathSegment::samples + 1];
    for (int k = 0; k <= CBezierPathSegment::samples; ++k) {
        const CVector p = CBezierPathSegment::Evaluate(coefficients, static_cast<double>(k) / CBezierPathSegment::samples);
        points[k] = MapPoint(p.x, p.y);
    }
    const wxPen previous = dc.GetPen();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT), 1, wxPENSTYLE_SOLID));
    dc.DrawLines(CBezierPathSegment::samples + 1, points);
    dc.SetPen(previous);
}

bool CPathPreviewWnd::DrawPath(wxDC& dc)
{
    if (!m_path || !m_drawable)
        return false;
    const int count = m_path->GetSegmentCount();
    for (int i = 1; i <= count; ++i)
        DrawSegment(dc, i);
    return count > 0;
}

void CPathPreviewWnd::PaintTo(wxDC& dc)
{
    ComputeFit();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_path && m_path->GetPathType() == 0)
        DrawPath(dc);
}

void CPathPreviewWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PaintTo(dc);
}
