/*
 * Turns a parsed glyph contour into a closed polygon, stored as a run of vertices in an array
 * shared with the glyph's other contours, and then measures and adjusts that polygon. Methods take
 * indices relative to the contour, and neighbours wrap round its ends. The glyph drives the steps
 * in a fixed order: flatten, settle the winding, compute normals, pull coincident vertices apart.
 * That order matters, because the side a normal points to follows from the vertex order, and a
 * coincident vertex is moved along its normal.
 */
#include "glyph/TTPolyContour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// With 4 vertices the successor of 3 is 0, which closes the polygon. The -1 for a bad index can be
// passed on to the element getters, which treat it as out of range.
int TTPolyContour::GetNextVertexIndex(int a) const
{
    if (a < 0 || a >= m_vertexCount)
        return -1;
    return a == m_vertexCount - 1 ? 0 : a + 1;
}

int TTPolyContour::GetPreviousVertexIndex(int a) const
{
    if (a < 0 || a >= m_vertexCount)
        return -1;
    return a == 0 ? m_vertexCount - 1 : a - 1;
}

// The pointer leads into the shared array, so a change made through it changes the glyph. Null
// means no array is set or the index lies outside the contour.
Vertex* TTPolyContour::GetVertexElement(int a)
{
    return InRange(a) ? m_vertices->GetElement(m_firstVertexIndex + a) : nullptr;
}

const Vertex* TTPolyContour::GetVertexElement(int a) const
{
    return InRange(a) ? m_vertices->GetElement(m_firstVertexIndex + a) : nullptr;
}

Vertex TTPolyContour::GetVertex(int a) const
{
    const Vertex* v = GetVertexElement(a);
    return v ? *v : Vertex();
}

// An index outside the contour gives the origin, which cannot be told from a real vertex at (0, 0,
// 0); check the index first where that matters.
CSVector TTPolyContour::GetVertexOutlinePoint(int a) const
{
    const Vertex* v = GetVertexElement(a);
    return v ? CSVector(v->GetPoint()) : CSVector(0.0f, 0.0f, 0.0f);
}

CSVector TTPolyContour::GetVertexNormal(int a) const
{
    const Vertex* v = GetVertexElement(a);
    return v ? CSVector(v->GetNormal(Vertex::VertexNormal)) : CSVector(0.0f, 0.0f, 0.0f);
}

// The edge of the last vertex runs back to vertex 0, so a contour has as many edges as vertices.
Line TTPolyContour::GetEdge(int a) const
{
    if (!InRange(a))
        return Line();
    return Line(GetVertexOutlinePoint(a), GetNextVertexOutlinePoint(a));
}

void TTPolyContour::SetVertex(int a, const Vertex& v)
{
    if (!m_vertices || a < 0)
        return;
    // A contour without a start begins at the current end of the shared array, behind the vertices
    // already stored there.
    if (m_firstVertexIndex < 0)
        m_firstVertexIndex = m_vertices->GetSize();
    m_vertices->SetAtGrow(m_firstVertexIndex + a, v);
    // The contour only ever extends here: with first index 12 and last index 14, storing at 3 uses
    // slot 15 and raises the count from 3 to 4, while storing at 1 leaves the range alone.
    if (m_firstVertexIndex + a > m_lastVertexIndex)
        m_lastVertexIndex = m_firstVertexIndex + a;
    UpdateCount();
}

int TTPolyContour::SetVertexPoint(int a, const CVector& p)
{
    Vertex* v = GetVertexElement(a);
    if (!v)
        return 0;
    v->SetPoint(p);
    return 1;
}

// Evaluates the quadratic Bezier with weights u², 2tu and t². For s (0, 0), c (10, 20), e (20, 0)
// and t = 0.5 the weights are 0.25, 0.5 and 0.25, giving (10, 10). The curve is planar, so z is
// taken from the start.
CVector TTPolyContour::ApproximateQuadraticSpline(const CVector& s, const CVector& c, const CVector& e, double t)
{
    const double u = 1.0 - t;
    return CVector(u * u * s.x + 2.0 * t * u * c.x + t * t * e.x, u * u * s.y + 2.0 * t * u * c.y + t * t * e.y, s.z);
}

void TTPolyContour::FromTTContour(const TTContour& contour, float scale)
{
    if (!m_vertices)
        return;
    m_firstVertexIndex = m_vertices->GetSize();
    const int n = contour.GetPointCount();
    const TTPoint* p = contour.GetPoints();
    // The threshold grows with the EM square: a scale of 1000 drops points up to and including 2
    // units from the last one kept.
    const double dropDistance = 0.002 * scale;
    auto point = [&](int i) { return CVector(p[i].GetX(), p[i].GetY(), 0.0); };
    auto onCurve = [&](int i) { return p[i].GetType() != TTPoint::OffCurve; };

    // Seeding with the contour's last point makes the first point subject to the same test, so an
    // outline that repeats its start at the end does not get both copies.
    CVector lastKept = n > 0 ? point(n - 1) : CVector(0.0, 0.0, 0.0);
    auto keep = [&](const CVector& candidate, bool approximate) {
        if (candidate.DistanceTo(lastKept) <= dropDistance)
            return;
        Vertex v;
        v.SetPoint(candidate);
        if (approximate)
            v.SetApproximate();
        m_vertices->Add(v);
        lastKept = candidate;
    };

    for (int i = 0; i < n; ++i) {
        if (onCurve(i)) {
            keep(point(i), false);
            continue;
        }
        // The index is saved because i may advance past an on-curve end below, while the step
        // count belongs to the control point.
        const int controlIndex = i;
        const CVector control = point(i);
        const int previous = (i + n - 1) % n;
        // Two control points in a row imply an on-curve point halfway between them, as in TrueType
        // outlines. The previous index wraps, so a contour may begin with a control point.
        const CVector start = onCurve(previous) ? point(previous) : point(previous).HalfwayBetween(control);
        CVector end;
        bool endOnCurve = false;
        const bool closes = i == n - 1;
        if (closes) {
            end = point(0);
            endOnCurve = true;
        } else if (onCurve(i + 1)) {
            end = point(i + 1);
            endOnCurve = true;
            ++i;  // the end point is consumed by this segment
        } else {
            end = control.HalfwayBetween(point(i + 1));
        }
        // A resolution of 0 still takes one straight step to the end, so
        // that a consumed on-curve end point is never lost.
        const int resolution = p[controlIndex].GetQuadraticResolution();
        const int steps = resolution > 0 ? resolution : 1;
        for (int j = 1; j <= steps; ++j) {
            if (j == steps && closes)
                break;  // that point is p[0], already kept
            const CVector candidate = ApproximateQuadraticSpline(start, control, end, double(j) / steps);
            // Only a real on-curve end counts as exact. Interior steps and implied midpoints are
            // marked approximate, which later makes the normals there smooth.
            keep(candidate, !(j == steps && endOnCurve));
        }
    }
    // If nothing was added, the last index falls one below the first and the count becomes 0.
    m_lastVertexIndex = m_vertices->GetSize() - 1;
    UpdateCount();
}

void TTPolyContour::DetermineWindingDirection()
{
    double sum = 0.0;
    if (m_vertexCount > 0 && m_vertices) {
        // The contour's vertices lie one after another in the glyph's array.
        const Vertex* vertices = m_vertices->GetElement(m_firstVertexIndex);
        CVector previous = vertices[m_vertexCount - 1].GetPoint();
        for (int a = 0; a < m_vertexCount; ++a) {
            const CVector current = vertices[a].GetPoint();
            // Sums the cross products of successive points, which is twice the signed area,
            // positive for counter-clockwise with y upwards. The triangle (0, 0), (1, 0), (1, 1)
            // gives 1. A zero sum, as for an empty contour, counts as clockwise.
            sum += current.y * previous.x - current.x * previous.y;
            previous = current;
        }
    }
    if (sum > 0.0)
        ClearClockwiseWinding();
    else
        SetClockwiseWinding();
}

// Swaps whole vertices, so points keep their approximate flags but also carry edge normals that
// belong to the old order. Normals must be computed after this, not before.
void TTPolyContour::ReverseWindingDirection()
{
    for (int lo = 0, hi = m_vertexCount - 1; lo < hi; ++lo, --hi)
        std::swap(*GetVertexElement(lo), *GetVertexElement(hi));
    m_flags ^= ClockwiseWinding;
}

int TTPolyContour::IsPointInside(const CSVector& p) const
{
    return IsPointInside(p, GetEdges());
}

std::vector<Line> TTPolyContour::GetEdges() const
{
    std::vector<Line> edges;
    edges.reserve(std::size_t(std::max(m_vertexCount, 0)));
    for (int a = 0; a < m_vertexCount; ++a)
        edges.push_back(GetEdge(a));
    return edges;
}

int TTPolyContour::IsPointInside(const CSVector& p, const std::vector<Line>& edges)
{
    for (int attempt = 0; attempt <= 10; ++attempt) {
        // Each retry tilts the ray further, from horizontal up to 45 degrees at attempt 10, to get
        // away from vertices and parallel edges. Edges beyond its reach of 10000 units in x are
        // not counted.
        const Line ray(p, CSVector(p.x + 10000.0f, p.y + 1000.0f * attempt, p.z));
        int crossings = 0;
        bool abandoned = false;
        for (std::size_t a = 0; a < edges.size() && !abandoned; ++a) {
            CSVector point;
            float t;
            const int code = ray.DoLinesIntersect(edges[a], &point, &t);
            if (code == Line::NoIntersection)
                continue;
            if (code != Line::Parallel && (code & Line::AtThisEnd1))
                return -1;  // p lies on this edge
            // Only a crossing strictly inside both segments is counted. A hit on a vertex would
            // touch two edges and could spoil the parity, so the whole attempt is given up
            // instead.
            if (code == (Line::InsideThis | Line::InsideOther))
                ++crossings;
            else
                abandoned = true;  // an edge end, the ray's far end or a parallel edge
        }
        if (!abandoned)
            return crossings % 2;
    }
    // All eleven rays met an ambiguous edge, so the point stays undecided.
    return -1;
}

namespace {

// The unit normal of the edge from p to q, as a Line between them has it: the direction
// normalised, turned a quarter left and normalised again.
CSVector EdgeNormal(const CSVector& p, const CSVector& q)
{
    CSVector direction = q - p;
    direction.Normalize();
    // A direction of (1, 0) gives the normal (0, 1), so on a clockwise contour the normals point
    // outwards and on a counter-clockwise hole into the hole.
    CSVector normal(-direction.y, direction.x, 0.0f);
    normal.Normalize();
    return normal;
}

} // namespace

int TTPolyContour::CalculateVertexNormals()
{
    if (m_vertexCount < 2)
        return 0;
    // Each vertex's outline point is read once: an edge's end is the next edge's start.
    const CSVector first = GetVertexOutlinePoint(0);
    CSVector start = first;
    // The loop hands each leaving normal on as the next vertex's arriving one, so vertex 0 needs
    // the normal of the closing edge worked out first.
    CVector arriving = CVector(EdgeNormal(GetVertexOutlinePoint(m_vertexCount - 1), first));
    bool previousApproximate = GetVertexElement(m_vertexCount - 1)->IsApproximate();
    for (int a = 0; a < m_vertexCount; ++a) {
        Vertex* v = GetVertexElement(a);
        v->SetNormal(Vertex::ArrivingEdge, arriving);
        const CSVector end = a + 1 < m_vertexCount ? GetVertexOutlinePoint(a + 1) : first;
        const CVector leaving = CVector(EdgeNormal(start, end));
        start = end;
        v->SetNormal(Vertex::LeavingEdge, leaving);
        // Runs once both edge normals of this vertex are stored.
        v->CalculateVertex();
        const bool nextApproximate = GetNextVertexElement(a)->IsApproximate();
        const bool thisApproximate = v->IsApproximate();
        // One approximate vertex also marks both its neighbours, so the points where a curve joins
        // a straight part are included. A vertex with exact neighbours on both sides has the flag
        // cleared.
        if (previousApproximate || thisApproximate || nextApproximate)
            v->SetUseThisNormal();
        else
            v->ClearUseThisNormal();
        previousApproximate = thisApproximate;
        arriving = leaving;
    }
    return 1;
}

// Needs the vertex normals to be computed already. The vertex moves by twice its normal, to the
// side on which the next vertex lies: at (5, 5) with normal (0, 1) and a next vertex above, it
// goes to (5, 7).
void TTPolyContour::AdjustDuplicateVertex(int a)
{
    Vertex* v = GetVertexElement(a);
    if (!v)
        return;
    const CVector point = v->GetPoint();
    const CVector normal = v->GetNormal(Vertex::VertexNormal);
    CVector direction = GetNextVertexElement(a)->GetPoint() - point;
    direction.Normalize();
    v->SetPoint(normal.Dot(direction) > 0.0 ? point + normal * 2.0 : point - normal * 2.0);
}

namespace {

bool SamePoint(const CVector& a, const CVector& b)
{
    // The comparison is exact, without tolerance; vertices that are merely close are left alone.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

bool TTPolyContour::HasCoincidentVerticies(const std::vector<const TTPolyContour*>& contours)
{
    // Equal points have equal x: the points sorted by x alone, only runs of one x are
    // compared whole. Coordinates that are not numbers take the sort of whole points.
    static thread_local std::vector<std::pair<double, const Vertex*>> byX;
    std::vector<std::pair<double, const Vertex*>>& sorted = byX;
    sorted.clear();
    bool numbers = true;
    for (const TTPolyContour* contour : contours)
        for (int a = 0; a < contour->m_vertexCount; ++a) {
            const Vertex* v = contour->GetVertexElement(a);
            const CVector p = v->GetPoint();
            // A NaN differs from itself, which this test detects. It must not reach the sort by x,
            // whose ordering it would break.
            numbers = numbers && p.x == p.x && p.y == p.y && p.z == p.z;
            sorted.emplace_back(p.x, v);
        }
    if (numbers) {
        std::sort(sorted.begin(), sorted.end(),
                  [](const std::pair<double, const Vertex*>& a, const std::pair<double, const Vertex*>& b) {
                      return a.first < b.first;
                  });
        for (std::size_t run = 0; run < sorted.size();) {
            std::size_t end = run + 1;
            while (end < sorted.size() && sorted[end].first == sorted[run].first)
                ++end;
            // For x values 1, 1, 1, 4 the first run has three entries and three pairs to compare;
            // the 4 stands alone and has none.
            for (std::size_t i = run; i + 1 < end; ++i)
                for (std::size_t j = i + 1; j < end; ++j)
                    if (SamePoint(sorted[i].second->GetPoint(), sorted[j].second->GetPoint()))
                        return true;
            run = end;
        }
        return false;
    }
    std::vector<std::array<double, 3>> points;
    std::size_t total = 0;
    for (const TTPolyContour* contour : contours)
        total += std::size_t(std::max(contour->m_vertexCount, 0));
    points.reserve(total);
    for (const TTPolyContour* contour : contours)
        for (int a = 0; a < contour->m_vertexCount; ++a) {
            const CVector p = contour->GetVertexElement(a)->GetPoint();
            points.push_back({p.x, p.y, p.z});
        }
    std::sort(points.begin(), points.end(), [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] < b[0] || (a[0] == b[0] && (a[1] < b[1] || (a[1] == b[1] && a[2] < b[2])));
    });
    return std::adjacent_find(points.begin(), points.end()) != points.end();
}

void TTPolyContour::CorrectDuplicateVerticies()
{
    // Most contours have no two vertices alike: a sort finds that at once.
    if (!HasCoincidentVerticies({this}))
        return;
    // The earlier vertex stays and the later one moves. Points are read afresh for each pair, so
    // if three coincide and the second and third land on one spot, the pass for the second moves
    // the third again.
    for (int i = 0; i < m_vertexCount; ++i)
        for (int j = i + 1; j < m_vertexCount; ++j)
            if (SamePoint(GetVertexElement(i)->GetPoint(), GetVertexElement(j)->GetPoint()))
                AdjustDuplicateVertex(j);
}

// The glyph calls this on later contours with the points of earlier ones, so the earlier contour
// keeps its shape.
void TTPolyContour::CorrectDuplicateVerticies(const CVector& p)
{
    for (int a = 0; a < m_vertexCount; ++a)
        if (SamePoint(GetVertexElement(a)->GetPoint(), p))
            AdjustDuplicateVertex(a);
}
