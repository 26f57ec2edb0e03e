#include "glyph/TTPolyGlyph.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    m_flags = (m_flags & ~(Composite | Defined)) | (glyph.IsComposite() ? Composite : 0u) |
              (glyph.IsDefined() ? Defined : 0u);
    CompleteContours();
    return 1;
}

void TTPolyGlyph::ReplaceContours(const std::vector<std::vector<Vertex>>& contours)
{
    SetContourCount(int(contours.size()));
    for (int c = 0; c < m_contourCount; ++c) {
        TTPolyContour& contour = m_contours[c];
        contour.SetFirstVertexIndex(m_vertices.GetSize());
        for (const Vertex& v : contours[std::size_t(c)]) {
            Vertex copy;
            copy.SetPoint(v.GetPoint());
            if (v.IsApproximate())
                copy.SetApproximate();
            m_vertices.Add(copy);
        }
        contour.SetLastVertexIndex(m_vertices.GetSize() - 1);
    }
    CompleteContours();
}

void TTPolyGlyph::CompleteContours()
{
    CorrectContourWinding();
    for (int c = 0; c < m_contourCount; ++c)
        m_contours[c].CalculateVertexNormals();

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
}

namespace {

// A contour's edges as coordinate pairs with its bounding box, for quick inside tests.
struct ContourEdges {
    struct Edge {
        double x0, y0, x1, y1;
        double low, high;  // the edge's lower and upper end
    };
    std::vector<Edge> edges;
    bool byLowEnd = false;  // the edges are in the order of their lower ends
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;

    explicit ContourEdges(const TTPolyContour& contour)
    {
        const int n = contour.GetVertexCount();
        edges.reserve(std::size_t(std::max(n, 0)));
        bool numbers = true;
        for (int a = 0; a < n; ++a) {
            const CSVector p = contour.GetVertexOutlinePoint(a);
            const CSVector q = contour.GetNextVertexOutlinePoint(a);
            const double y0 = p.y, y1 = q.y;
            edges.push_back({p.x, y0, q.x, y1, std::min(y0, y1), std::max(y0, y1)});
            if (a == 0) {
                left = right = p.x;
                bottom = top = p.y;
            }
            left = std::min(left, double(p.x)), right = std::max(right, double(p.x));
            bottom = std::min(bottom, double(p.y)), top = std::max(top, double(p.y));
            numbers = numbers && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y);
        }
        // The edges in the order of their lower ends, so that a test stops at the first
        // edge that lies wholly above the point: only edges reaching down to the point's
        // height can be crossed or touched. Which edges are looked at, and not their
        // order, makes the answer. Coordinates that are not numbers keep every edge.
        if (!numbers)
            return;
        std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.low < b.low; });
        byLowEnd = true;
    }

    // 1 inside, 0 outside, -1 on an edge (within the reach a point-on-edge test has
    // always allowed): the parity of the edges crossed by a ray towards +x, each edge
    // taken as closed at its lower end and open at its upper one, so that a ray through
    // a vertex counts it once.
    int Inside(double x, double y) const
    {
        if (x < left - kOnEdge || x > right + kOnEdge || y < bottom - kOnEdge || y > top + kOnEdge)
            return 0;
        int crossings = 0;
        for (const Edge& e : edges) {
            if (byLowEnd && e.low > y)
                break;  // this edge and all after it lie above the point
            if (e.high < y)
                continue;  // wholly below the point: neither crossed nor touched
            const double ya = e.y0, yb = e.y1;
            if (ya == y && yb == y) {
                if (x >= std::min(e.x0, e.x1) - kOnEdge && x <= std::max(e.x0, e.x1) + kOnEdge)
                    return -1;
                continue;
            }
            if ((ya > y) == (yb > y)) {
                if ((ya == y && std::fabs(e.x0 - x) <= kOnEdge) || (yb == y && std::fabs(e.x1 - x) <= kOnEdge))
                    return -1;
                continue;
            }
            const double crossing = e.x0 + (y - ya) * (e.x1 - e.x0) / (yb - ya);
            if (std::fabs(crossing - x) <= kOnEdge)
                return -1;
            if (crossing > x)
                ++crossings;
        }
        return crossings % 2;
    }

    // A tenth of a unit: the distance within which a point counts as on an edge.
    static constexpr double kOnEdge = 0.1;
};

bool Overlap(const ContourEdges& a, const ContourEdges& b)
{
    const double reach = ContourEdges::kOnEdge;
    return a.left - reach <= b.right && b.left - reach <= a.right && a.bottom - reach <= b.top &&
           b.bottom - reach <= a.top;
}

} // namespace

void TTPolyGlyph::CorrectContourWinding()
{
    std::vector<ContourEdges> edges;
    edges.reserve(std::size_t(std::max(m_contourCount, 0)));
    for (int c = 0; c < m_contourCount; ++c) {
        // The direction from the contour's signed area.
        m_contours[c].DetermineWindingDirection();
        m_contours[c].ClearInnerContourCount();
        // A lone contour lies inside no other: its edges are never asked.
        if (m_contourCount > 1)
            edges.emplace_back(m_contours[c]);
    }
    // A contour lies inside another when all its vertices do; its nesting depth (the
    // count of contours around it) makes it an outline (even) or a hole (odd).
    for (int a = 0; a < m_contourCount; ++a) {
        for (int b = 0; b < m_contourCount; ++b) {
            if (a == b)
                continue;
            TTPolyContour& inner = m_contours[b];
            const int count = inner.GetVertexCount();
            if (count == 0)
                return;  // no vertex can be placed: leave every winding as it is
            if (!Overlap(edges[std::size_t(a)], edges[std::size_t(b)]))
                continue;  // apart: every vertex lies outside
            int verdict = -1;
            for (int k = 0; k < count; ++k) {
                const CSVector p = inner.GetVertexOutlinePoint(k);
                const int inside = edges[std::size_t(a)].Inside(p.x, p.y);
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
    // A glyph without two vertices alike anywhere has none within a contour either: one
    // sort of all its vertices settles most glyphs.
    std::vector<const TTPolyContour*> all;
    for (int c = 0; c < m_contourCount; ++c)
        all.push_back(&m_contours[c]);
    if (!TTPolyContour::HasCoincidentVerticies(all))
        return;
    for (int c = 0; c < m_contourCount; ++c)
        m_contours[c].CorrectDuplicateVerticies();
    // Contours that share no point are left as they are without comparing every pair.
    if (!TTPolyContour::HasCoincidentVerticies(all))
        return;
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
