/*
 * Derives a segment's unit direction and x-y normal from its ends, and uses them to intersect
 * segments and to place points on them. Setting an end goes through SetDirection, which goes on to
 * SetNormal, so the queries read values that match the ends. DoLinesIntersect runs Intersection
 * both ways round to get a fraction along each segment.
 */
#include "math/Line.h"

#include <cmath>

namespace {
// Fractions of a segment and cosines closer than this count as equal.
constexpr float tolerance = 0.00001f;
const CSVector zero(0.0f, 0.0f, 0.0f);
} // namespace

Line::Line() : m_direction(zero), m_end1(zero), m_end2(zero), m_normal(zero) {}

Line::Line(const CSVector& end1, const CSVector& end2) : Line()
{
    SetEnds(end1, end2);
}

void Line::SetEnds(const CSVector& end1, const CSVector& end2)
{
    m_end1 = end1;
    m_end2 = end2;
    SetDirection();
}

void Line::SetEnd1(const CSVector& p)
{
    m_end1 = p;
    SetDirection();
}

void Line::SetEnd2(const CSVector& p)
{
    m_end2 = p;
    SetDirection();
}

void Line::SetDirection()
{
    m_direction = m_end2 - m_end1;
    m_direction.Normalize();
    SetNormal();
}

void Line::SetNormal()
{
    m_normal = CSVector(-m_direction.y, m_direction.x, 0.0f);
    m_normal.Normalize();
}

float Line::Length() const
{
    return (m_end2 - m_end1).Length();
}

int Line::Intersection(const Line& other, CSVector* point, float* t) const
{
    const CSVector d = m_end1 - other.m_end1;
    const CSVector& n = other.m_normal;
    const float den = n.Dot(m_direction);
    if (den == 0.0f) {
        *t = -1.0f;
        *point = zero;
        return Parallel;
    }
    // s is the signed distance along the unit direction; dividing it by the length gives the
    // fraction. For (0,0)-(4,0) against (1,-1)-(1,1), n is (-1,0) and den is -1, so s is 1 and *t
    // is 0.25.
    const float s = float(-double(n.Dot(d)) / den);
    *point = m_end1 + m_direction * s;
    *t = float(double(s) / Length());
    return 1;
}

int Line::DoLinesIntersect(const Line& other, CSVector* point, float* t) const
{
    if (Intersection(other, point, t) == Parallel)
        return Parallel;
    int code = NoIntersection;
    // Snapping comes before the range check, so a fraction of -0.000001 counts as end1 and not as
    // a miss.
    if (std::fabs(*t) < tolerance) {
        *t = 0.0f;
        code = AtThisEnd1;
    }
    if (std::fabs(1.0f - *t) < tolerance) {
        *t = 1.0f;
        code = AtThisEnd2;
    }
    if (*t < 0.0f || *t > 1.0f)
        return NoIntersection;
    if (code == NoIntersection)
        code = InsideThis;

    CSVector otherPoint;
    float u = -1.0f;
    // A Parallel result here leaves u at -1, which matches no case below and ends as
    // NoIntersection.
    other.Intersection(*this, &otherPoint, &u);
    if (std::fabs(u) < tolerance)
        return code | AtOtherEnd1;
    if (std::fabs(1.0f - u) < tolerance)
        return code | AtOtherEnd2;
    if (u >= 0.0f && u <= 1.0f)
        return code | InsideOther;
    return NoIntersection;
}

int Line::IsPointOnLine(const CSVector& p, float* t) const
{
    // A point at end1 has no direction from end1; it lies on the segment at its start.
    if (p.x == m_end1.x && p.y == m_end1.y && p.z == m_end1.z) {
        *t = 0.0f;
        return OnLine | AtThisEnd1;
    }
    const Line toPoint(m_end1, p);
    // A point behind end1 gives a cosine near -1 and fails here, so f can be a plain distance
    // ratio. The tolerance is on the cosine, so the sideways offset let through grows with the
    // distance from end1.
    if (std::fabs(1.0f - m_direction.Dot(toPoint.m_direction)) < tolerance) {
        const float f = float(double((p - m_end1).Length()) / Length());
        *t = f;
        if (std::fabs(f) < tolerance) {
            *t = 0.0f;
            return OnLine | AtThisEnd1;
        }
        if (std::fabs(1.0f - f) < tolerance) {
            *t = 1.0f;
            return OnLine | AtThisEnd2;
        }
        if (f >= 0.0f && f <= 1.0f)
            return OnLine | InsideThis;
    }
    *t = -1.0f;
    return NoIntersection;
}
