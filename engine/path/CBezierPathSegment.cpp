/*
 * Turns two control points into a cubic in power form and answers queries about the curve. Create
 * has to run first, since the queries read only the coefficients it computes; a control point
 * moved afterwards changes nothing here until Create runs again. Queries by time evaluate the
 * polynomial directly, while queries by length walk a polyline of samples. GetPathLength and
 * FindPercentLength must sample alike, or the fractions found on the walk would not end at 1.
 */
#include "path/CBezierPathSegment.h"

#include <cmath>

namespace {
constexpr double kStep = 0.03333333333333333; // 1 / samples, as the sampling has always used

const double kBasis[16] = {1, 0, 0, 0, -3, 3, 0, 0, 3, -6, 3, 0, -1, 3, -3, 1};

CVector Row(const CMatrix& c, int r)
{
    return CVector(c.m[4 * r], c.m[4 * r + 1], c.m[4 * r + 2]);
}

double PlanarLength(const CVector& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

CVector SwapXY(const CVector& v)
{
    return CVector(v.y, v.x, v.z);
}
} // namespace

const CMatrix CBezierPathSegment::CubicBezierBasis(kBasis);

CVector CBezierPathSegment::Evaluate(const CMatrix& c, double t)
{
    return Row(c, 0) + Row(c, 1) * t + Row(c, 2) * (t * t) + Row(c, 3) * (t * t * t);
}

CVector CBezierPathSegment::Derivative(const CMatrix& c, double t)
{
    return Row(c, 1) + Row(c, 2) * (2 * t) + Row(c, 3) * (3 * t * t);
}

int CBezierPathSegment::Create(CBezierControlPoint* start, CBezierControlPoint* end)
{
    m_start = start;
    m_end = end;
    const CVector p = start->GetPoint();
    const CVector h1 = start->CalcNextTangentPoint();
    const CVector h2 = end->CalcPreviousTangentPoint();
    const CVector q = end->GetPoint();
    // One control point per row, so that the product's row r becomes the coefficient of t^r. With
    // x values 0, 1, 2, 3 the rows give 0, 3, 0, 0, which is x = 3t. The points' z is dropped,
    // which keeps the curve in the plane.
    const double geometry[16] = {p.x, p.y, 0, 0, h1.x, h1.y, 0, 0, h2.x, h2.y, 0, 0, q.x, q.y, 0, 0};
    m_coefficients = CubicBezierBasis * CMatrix(geometry);
    return 0;
}

void CBezierPathSegment::CalculateMinMax(CVector* min, CVector* max) const
{
    // Only z is overwritten; x and y are compared with what the caller passed in, so one pair of
    // corners can gather several segments.
    min->z = 0.0;
    max->z = 0.0;
    for (int k = 0; k <= samples; ++k) {
        const CVector v = Evaluate(m_coefficients, k * kStep);
        if (v.x < min->x)
            min->x = v.x;
        if (v.y < min->y)
            min->y = v.y;
        if (v.x > max->x)
            max->x = v.x;
        if (v.y > max->y)
            max->y = v.y;
    }
}

CVector CBezierPathSegment::GetCoordsAtTime(double t) const
{
    return Evaluate(m_coefficients, t);
}

CVector CBezierPathSegment::GetTangentAtTime(double t) const
{
    return Derivative(m_coefficients, t);
}

CVector CBezierPathSegment::GetNormalAtTime(double t) const
{
    return SwapXY(Derivative(m_coefficients, t));
}

double CBezierPathSegment::GetPathLength() const
{
    double length = 0.0;
    CVector previous = Evaluate(m_coefficients, 0.0);
    for (int k = 1; k <= samples; ++k) {
        const CVector current = Evaluate(m_coefficients, k * kStep);
        length += PlanarLength(current - previous);
        previous = current;
    }
    return length;
}

// Adds up chords until their share of the total reaches u, then places u within the last chord.
// With a total of 10, a chord from 4 to 5 and u = 0.43, s is (0.43 - 0.4) / (0.5 - 0.4) = 0.3.
bool CBezierPathSegment::FindPercentLength(double u, int* sample, double* s) const
{
    const double total = GetPathLength();
    CVector previous = Evaluate(m_coefficients, 0.0);
    double cumulative = 0.0;
    for (int k = 0; k <= samples; ++k) {
        const CVector current = Evaluate(m_coefficients, k * kStep);
        const double chordLength = (current - previous).Length();
        cumulative += chordLength;
        // The tolerance lets u = 1 match at the last sample despite rounding. A curve of zero
        // length divides 0 by 0 here; the comparison with NaN fails each time, so the walk returns
        // false.
        if (cumulative / total >= u - 1e-10) {
            const double before = cumulative - chordLength;
            *sample = k;
            *s = cumulative != before ? (u - before / total) / (cumulative / total - before / total) : 0.0;
            return true;
        }
        previous = current;
    }
    return false;
}

CVector CBezierPathSegment::GetCoordsAtPercentLength(double u) const
{
    int k;
    double s;
    if (!FindPercentLength(u, &k, &s))
        return CVector(0.0, 0.0, 0.0);
    // A u of 0 is met at sample 0, which has no predecessor, so both ends of the chord are then
    // sample 0.
    const CVector previous = Evaluate(m_coefficients, (k > 0 ? k - 1 : 0) * kStep);
    return previous + (Evaluate(m_coefficients, k * kStep) - previous) * s;
}

CVector CBezierPathSegment::GetTangentAtPercentLength(double u) const
{
    // The derivative where the position walk lands: the derivative samples of the same
    // chord, interpolated with the same fraction.
    int k;
    double s;
    if (!FindPercentLength(u, &k, &s))
        return CVector(0.0, 0.0, 0.0);
    const CVector previous = Derivative(m_coefficients, (k > 0 ? k - 1 : 0) * kStep);
    return previous + (Derivative(m_coefficients, k * kStep) - previous) * s;
}

CVector CBezierPathSegment::GetNormalAtPercentLength(double u) const
{
    return SwapXY(GetTangentAtPercentLength(u));
}
