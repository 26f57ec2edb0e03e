/*
 * Keeps one polygon as the marker's only geometry: drawing, hit-testing, measuring and repainting
 * all work from the same stored points. Placing and drawing both go through SetPolygon, which
 * renews the points, the region and the tip position together, so none of them can lag behind the
 * others. Invalidation uses the polygon stored at the time of the call, so an old position must be
 * invalidated before a new one is set.
 */
#include "controls/CSliderMarker.h"

#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>

namespace {

// The marker's outline, relative to its base point for an upward marker: (across, along)
// with "along" negative towards the tip. A left-pointing marker swaps the two.
constexpr int kOutline[6][2] = {{-4, 0}, {4, 0}, {4, -3}, {0, -7}, {-4, -3}, {-4, 0}};
// Bevel segments: across, from along, to along (the end is not drawn).
constexpr int kHighlight[4][3] = {{-3, -1, -4}, {-2, -4, -5}, {-1, -5, -6}, {0, -6, -7}};
// Each row fills one line of the face, again without its end: {-2, -1, -4} paints along -1, -2 and
// -3, and the highlight takes -4 in that line, so the two tables never paint the same pixel.
constexpr int kFace[6][3] = {{-2, -1, -4}, {-1, -1, -5}, {0, -1, -6}, {1, -1, -6}, {2, -1, -5}, {3, -1, -4}};

// A point at (across, along) from the base of a marker of either direction.
wxPoint At(bool horizontal, int x, int y, int across, int along)
{
    // With the base at (100, 50), the tip offset (0, -7) gives (100, 43) for an upward marker and
    // (93, 50) for a left-pointing one.
    return horizontal ? wxPoint(x + across, y + along) : wxPoint(x + along, y + across);
}

} // namespace

void CSliderMarker::SetPolygon(bool horizontal, int x, int y)
{
    // The array has as many points as kOutline has rows, so the index stays valid in both; the two
    // sizes must change together.
    for (std::size_t i = 0; i < m_points.size(); ++i)
        m_points[i] = At(horizontal, x, y, kOutline[i][0], kOutline[i][1]);
    m_region = wxRegion(m_points.size(), m_points.data(), wxWINDING_RULE);
    // This flag is what Draw, HitTest and InvalidateArea check, so a marker that was never placed,
    // or whose region failed, does nothing.
    m_hasRegion = m_region.IsOk() && !m_region.IsEmpty();
    m_tipPosition = horizontal ? x : y;
}

void CSliderMarker::PlaceHorizontal(int x, int y)
{
    SetPolygon(true, x, y);
}

void CSliderMarker::PlaceVertical(int x, int y)
{
    SetPolygon(false, x, y);
}

void CSliderMarker::Draw(wxDC& dc, bool horizontal, int x, int y)
{
    SetPolygon(horizontal, x, y);
    if (!m_hasRegion)
        return;
    const wxPen oldPen = dc.GetPen();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1));
    // Six points give five lines. Each line omits its last pixel, which the next one starts on,
    // and the repeated first point closes the outline.
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
        dc.DrawLine(m_points[i], m_points[i + 1]);
    const auto segments = [&](const auto& table, wxSystemColour colour) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(colour), 1));
        for (const auto& s : table)
            dc.DrawLine(At(horizontal, x, y, s[0], s[1]), At(horizontal, x, y, s[0], s[2]));
    };
    segments(kHighlight, wxSYS_COLOUR_BTNHIGHLIGHT);
    segments(kFace, wxSYS_COLOUR_BTNFACE);
    dc.SetPen(oldPen);
}

void CSliderMarker::DrawHorizontal(wxDC& dc, int x, int y)
{
    Draw(dc, true, x, y);
}

void CSliderMarker::DrawVertical(wxDC& dc, int x, int y)
{
    Draw(dc, false, x, y);
}

int CSliderMarker::HitTest(int x, int y) const
{
    return m_hasRegion && m_region.Contains(x, y) != wxOutRegion ? 1 : 0;
}

int CSliderMarker::GetPointX(int index) const
{
    return index >= 0 && index < int(m_points.size()) ? m_points[std::size_t(index)].x : 0;
}

int CSliderMarker::GetPointY(int index) const
{
    return index >= 0 && index < int(m_points.size()) ? m_points[std::size_t(index)].y : 0;
}

wxRect CSliderMarker::GetBoundingRect() const
{
    // Starting from a real point instead of zero keeps the window's origin out of the box.
    int left = m_points[0].x, right = m_points[0].x, top = m_points[0].y, bottom = m_points[0].y;
    for (const wxPoint& p : m_points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Both corners count as inside: a horizontal marker at (100, 50) spans 96 to 104 by 43 to 50,
    // so 9 by 8 pixels, and 11 by 10 after inflating.
    return wxRect(wxPoint(left, top), wxPoint(right, bottom)).Inflate(1, 1);
}

wxPoint CSliderMarker::GetCenter() const
{
    int x = 0, y = 0;
    // The sixth point repeats the first and would weigh it twice. For a horizontal marker at (100,
    // 50) the sums are 500 and 237, giving (100, 47).
    for (int i = 0; i < 5; ++i) {
        x += m_points[std::size_t(i)].x;
        y += m_points[std::size_t(i)].y;
    }
    return wxPoint(x / 5, y / 5);
}

void CSliderMarker::InvalidateArea()
{
    if (!m_owner || !m_hasRegion)
        return;
    m_owner->RefreshRect(GetBoundingRect(), false);
    m_owner->Update();
}

void CSliderMarker::InvalidateHorizontal()
{
    InvalidateArea();
}

void CSliderMarker::InvalidateVertical()
{
    InvalidateArea();
}
