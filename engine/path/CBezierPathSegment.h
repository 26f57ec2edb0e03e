#pragma once
// The cubic Bezier curve between two control points, in the plane z = 0. Its control
// polygon is the start point, the end of the start's outgoing handle, the end of the
// end point's incoming handle and the end point. The curve is kept in power form:
// row r of the coefficient matrix (elements 4r to 4r + 3) holds the coefficient of t^r
// for x, y, z and w, so B(t) = C0 + C1 t + C2 t^2 + C3 t^3.
#include "math/CMatrix.h"
#include "math/CVector.h"
#include "path/CBezierControlPoint.h"

class CBezierPathSegment : public CObject {
public:
    // The cubic Bezier basis in power form, rows (1 0 0 0), (-3 3 0 0), (3 -6 3 0), (-1 3 -3 1).
    static const CMatrix CubicBezierBasis;
    // Samples per segment for lengths, percent walks and extents.
    static constexpr int samples = 30;

    CBezierPathSegment() = default;
    CBezierPathSegment(const CBezierPathSegment& other) = default;
    CBezierPathSegment& operator=(const CBezierPathSegment& other) = default;
    void Copy(const CBezierPathSegment& other) { *this = other; }

    // Takes the two points (not owned) and computes the coefficients; returns 0.
    int Create(CBezierControlPoint* start, CBezierControlPoint* end);
    CMatrix GetBezierCurveCoefficents() const { return m_coefficients; }
    CBezierControlPoint* GetStart() const { return m_start; }
    CBezierControlPoint* GetEnd() const { return m_end; }

    // Sets both z to 0 and widens min and max in x and y to the sampled curve.
    void CalculateMinMax(CVector* min, CVector* max) const;

    virtual CVector GetCoordsAtTime(double t) const;
    virtual CVector GetCoordsAtPercentLength(double u) const;
    // The derivative with x and y exchanged; not normalised.
    virtual CVector GetNormalAtTime(double t) const;
    virtual CVector GetNormalAtPercentLength(double u) const;
    // The length of the polyline through 31 samples, in x and y.
    virtual double GetPathLength() const;
    // The derivative; not normalised.
    virtual CVector GetTangentAtTime(double t) const;
    virtual CVector GetTangentAtPercentLength(double u) const;

    // Position and derivative of a curve given by its coefficients.
    static CVector Evaluate(const CMatrix& c, double t);
    static CVector Derivative(const CMatrix& c, double t);

private:
    // The sample k at which the length fraction u is reached and the fraction s of the
    // chord from sample k - 1 (or 0) to k; false when u lies beyond the curve.
    bool FindPercentLength(double u, int* sample, double* s) const;

    CBezierControlPoint* m_start = nullptr;
    CBezierControlPoint* m_end = nullptr;
    CMatrix m_coefficients;
};
