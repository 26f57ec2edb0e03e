#include "glyph/TTPolyGlyph.h"

#include <algorithm>

TTPolyGlyph& TTPolyGlyph::operator=(const TTPolyGlyph& other)
{
    if (this == &other)
        return *this;
    m_vertices = other.m_vertices;
    m_contourCount = other.m_contourCount;
    m_contours = other.m_contours;
    for (int c = 0; c < m_contours.GetSize(); ++c)
        m_contours[c].SetVerticies(&m_vertices);
    m_flags = other.m_flags;
    m_inverseScale = other.m_inverseScale;
    m_totalPointCount = other.m_totalPointCount;
    m_scale = other.m_scale;
    m_xMax = other.m_xMax;
    m_xMin = other.m_xMin;
    m_yMax = other.m_yMax;
    m_yMin = other.m_yMin;
    return *this;
}

void TTPolyGlyph::SetContourCount(int n)
{
    m_vertices.RemoveAll();
    m_contours.RemoveAll();
    m_contourCount = std::max(n, 0);
    m_contours.SetSize(m_contourCount);
    for (int c = 0; c < m_contourCount; ++c)
        m_contours[c].SetVerticies(&m_vertices);
}

int TTPolyGlyph::FromTTGlyph(const TTGlyph& glyph, float scale)
{
    m_scale = scale == 0.0f ? 1.0f : scale;
    m_inverseScale = 1.0f / m_scale;
    SetContourCount(glyph.GetContourCount());
    for (int c = 0; c < m_contourCount; ++c)
        m_contours[c].FromTTContour(glyph.GetContours()[c], m_scale);
    CorrectContourWinding();
    for (int c = 0; c < m_contourCount; ++c)
        m_contours[c].CalculateVertexNormals();

    m_flags = (m_flags & ~(Composite | Defined)) | (glyph.IsComposite() ? Composite : 0u) |
              (glyph.IsDefined() ? Defined : 0u);

    double xMax = -1e8, yMax = -1e8, xMin = 1e8, yMin = 1e8;
    m_totalPointCount = 0;
    for (int c = 0; c < m_contourCount; ++c) {
        const TTPolyContour& contour = m_contours[c];
        for (int a = 0; a < contour.GetVertexCount(); ++a) {
            const CVector p = contour.GetVertexElement(a)->GetPoint();
            xMax = std::max(xMax, p.x);
            xMin = std::min(xMin, p.x);
            yMax = std::max(yMax, p.y);
            yMin = std::min(yMin, p.y);
        }
        m_totalPointCount += contour.GetVertexCount();
    }
    if (m_totalPointCount == 0)
        xMax = yMax = xMin = yMin = 0.0;
    m_xMax = float(xMax * m_inverseScale);
    m_xMin = float(xMin * m_inverseScale);
    m_yMax = float(yMax * m_inverseScale);
    m_yMin = float(yMin * m_inverseScale);

    m_vertices.FreeExtra();
    CorrectDuplicateVerticies();
    return 1;
}

void TTPolyGlyph::CorrectContourWinding()
{
    for (int c = 0; c < m_contourCount; ++c) {
        m_contours[c].DetermineWindingDirection();
        m_contours[c].ClearInnerContourCount();
    }
    for (int a = 0; a < m_contourCount; ++a) {
        // The outer contour's edges, made once for all the points tested against it.
        const std::vector<Line> edges = m_contours[a].GetEdges();
        for (int b = 0; b < m_contourCount; ++b) {
            if (a == b)
                continue;
            TTPolyContour& inner = m_contours[b];
            int verdict = -1;
            for (int k = 0; k < inner.GetVertexCount(); ++k) {
                const int inside = TTPolyContour::IsPointInside(inner.GetVertexOutlinePoint(k), edges);
                if (inside < 0)
                    continue;
                if (verdict < 0)
                    verdict = inside;
                else if (inside != verdict)
                    return;  // the contours cross: leave every winding as it is
            }
            if (verdict < 0)
                return;  // no vertex could be placed: leave every winding as it is
            if (verdict == 1)
                inner.IncrementInnerContourCount();
        }
    }
    for (int c = 0; c < m_contourCount; ++c) {
        TTPolyContour& contour = m_contours[c];
        const bool hole = contour.GetInnerContourCount() % 2 == 1;
        if (contour.IsClockwiseWinding() == hole)
            contour.ReverseWindingDirection();
    }
}

void TTPolyGlyph::CorrectDuplicateVerticies()
{
    for (int c = 0; c < m_contourCount; ++c)
        m_contours[c].CorrectDuplicateVerticies();
    for (int c = 0; c < m_contourCount; ++c) {
        const TTPolyContour& contour = m_contours[c];
        for (int a = 0; a < contour.GetVertexCount(); ++a)
            for (int later = c + 1; later < m_contourCount; ++later)
                m_contours[later].CorrectDuplicateVerticies(contour.GetVertexElement(a)->GetPoint());
    }
}

std::size_t TTPolyGlyph::SizeOf() const
{
    return sizeof(*this) + m_vertices.SizeOf() - sizeof(m_vertices) + m_contours.SizeOf() - sizeof(m_contours);
}
