#pragma once
// One closed contour of a glyph outline; the edge from the last point back to
// the first is implied.
#include "glyph/TTPoint.h"

#include <cstdint>
#include <vector>

class TTContour {
public:
    // Replaces the points with n default points.
    void SetPointCount(std::uint16_t n) { m_points.assign(n, TTPoint()); }
    std::uint16_t GetPointCount() const { return static_cast<std::uint16_t>(m_points.size()); }
    TTPoint* GetPoints() { return m_points.empty() ? nullptr : m_points.data(); }
    const TTPoint* GetPoints() const { return m_points.empty() ? nullptr : m_points.data(); }
    int GetOffCurvePointCount() const
    {
        int count = 0;
        for (const TTPoint& p : m_points)
            count += p.GetType() == TTPoint::OffCurve;
        return count;
    }
    std::size_t SizeOf() const { return sizeof(*this) + m_points.capacity() * sizeof(TTPoint); }

private:
    std::vector<TTPoint> m_points;
};
