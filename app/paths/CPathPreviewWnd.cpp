#include "paths/CPathPreviewWnd.h"

#include "path/CBezierPath.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <limits>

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
    const wxSize client = GetClientSize();
    const double w = client.x;
    const double h = client.y;
    const double dx = m_max.x - m_min.x;
    const double dy = m_max.y - m_min.y;
    // A path with no extent across or down (or without points) has nothing to fit.
    if (!(dx > 0.0) || !(dy > 0.0) || !(w > 0.0) || !(h > 0.0))
        return;
    const double m = dx > dy ? dx : dy;
    double s;
    if (w / h > dx / dy) {
        s = h / (m * 100.0);
        if (w > s * dx * 100.0)
            m_offsetX = (w - s * dx * 100.0) * 0.5;
    } else {
        s = w / (m * 100.0);
        if (h > s * dy * 100.0)
            m_offsetY = (h - s * dy * 100.0) * 0.5;
    }
    m_viewVector = CVector(s, -s, s);
    m_drawable = true;
}

wxPoint CPathPreviewWnd::MapPoint(double x, double y) const
{
    // The bounds' y are stored flipped: the stored minimum is the path's topmost y,
    // negated, so a window row counts down from the top of the path.
    const double s = m_viewVector.x;
    return {static_cast<int>(m_offsetX + 100.0 * s * (x - m_min.x)),
            static_cast<int>(m_offsetY + 100.0 * s * (-y - m_min.y))};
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
