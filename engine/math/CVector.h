#pragma once
// A vector of three doubles: positions, translations, scales, axes and directions in
// computation. It converts to the stored float form by rounding each coordinate.
#include "math/CPoint2D.h"
#include "math/CPoint3D.h"
#include "math/CSVector.h"
#include "math/CVector2D.h"
#include "math/CoordinateSelection.h"

#include <cmath>

class CArchive;

class CVector {
public:
    double x;
    double y;
    double z;

    // Leaves the coordinates unset.
    CVector() = default;
    CVector(double px, double py, double pz) : x(px), y(py), z(pz) {}
    CVector(const CSVector& v) : x(v.x), y(v.y), z(v.z) {}
    CVector(const CPoint3D& p) : x(p.x), y(p.y), z(p.z) {}
    CVector(const CVector2D& v) : x(v.x), y(v.y), z(0.0) {}
    CVector(const CPoint2D& p) : x(p.x), y(p.y), z(0.0) {}
    CVector& operator=(const CSVector& v) { return *this = CVector(v); }
    CVector& operator=(const CPoint3D& p) { return *this = CVector(p); }
    CVector& operator=(const CVector2D& v) { return *this = CVector(v); }
    CVector& operator=(const CPoint2D& p) { return *this = CVector(p); }

    // Each coordinate rounded to the nearest float.
    operator CSVector() const { return CSVector(float(x), float(y), float(z)); }

    void SetVector(double px, double py, double pz)
    {
        x = px;
        y = py;
        z = pz;
    }
    operator double*() { return &x; }
    operator const double*() const { return &x; }

    CVector& operator+=(const CVector& v) { return Set(x + v.x, y + v.y, z + v.z); }
    CVector& operator+=(const CVector2D& v) { return Set(x + v.x, y + v.y, z); }
    CVector& operator+=(const CPoint3D& p) { return *this += CVector(p); }
    CVector& operator+=(const CPoint2D& p) { return *this += CVector2D(p); }
    CVector& operator+=(double s) { return Set(x + s, y + s, z + s); }
    CVector& operator-=(const CVector& v) { return Set(x - v.x, y - v.y, z - v.z); }
    CVector& operator-=(const CSVector& v) { return *this -= CVector(v); }
    CVector& operator-=(const CVector2D& v) { return Set(x - v.x, y - v.y, z); }
    CVector& operator-=(const CPoint3D& p) { return *this -= CVector(p); }
    CVector& operator-=(const CPoint2D& p) { return *this -= CVector2D(p); }
    CVector& operator-=(double s) { return Set(x - s, y - s, z - s); }
    CVector& operator*=(const CVector& v) { return Set(x * v.x, y * v.y, z * v.z); }
    CVector& operator*=(const CSVector& v) { return *this *= CVector(v); }
    CVector& operator*=(double s) { return Set(x * s, y * s, z * s); }
    CVector& operator/=(const CVector& v) { return Set(x / v.x, y / v.y, z / v.z); }
    CVector& operator/=(double s) { return Set(x / s, y / s, z / s); }

    CVector operator+(const CVector& v) const { return CVector(*this) += v; }
    CVector operator+(const CVector2D& v) const { return CVector(*this) += v; }
    CVector operator+(const CPoint3D& p) const { return CVector(*this) += p; }
    CVector operator+(const CPoint2D& p) const { return CVector(*this) += p; }
    CVector operator-(const CVector& v) const { return CVector(*this) -= v; }
    CVector operator-(const CSVector& v) const { return CVector(*this) -= v; }
    CVector operator-(const CVector2D& v) const { return CVector(*this) -= v; }
    CVector operator-(const CPoint3D& p) const { return CVector(*this) -= p; }
    CVector operator-(const CPoint2D& p) const { return CVector(*this) -= p; }
    CVector operator-() const { return CVector(-x, -y, -z); }
    CVector operator*(const CVector& v) const { return CVector(*this) *= v; }
    CVector operator*(const CSVector& v) const { return CVector(*this) *= v; }
    CVector operator*(double s) const { return CVector(*this) *= s; }
    CVector operator/(const CVector& v) const { return CVector(*this) /= v; }
    CVector operator/(const CSVector& v) const { return CVector(*this) /= CVector(v); }
    CVector operator/(double s) const { return CVector(*this) /= s; }

    double Dot(const CVector& v) const { return x * v.x + y * v.y + z * v.z; }
    // The right-handed cross product this x v.
    CVector Cross(const CVector& v) const
    {
        return CVector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    double SumSquare() const { return x * x + y * y + z * z; }
    CVector SquareTerms() const { return CVector(x * x, y * y, z * z); }
    double Length() const { return std::sqrt(SumSquare()); }
    double DoubleLength() const { return Length(); }
    double DistanceTo(const CVector& v) const { return (v - *this).Length(); }
    CVector HalfwayBetween(const CVector& v) const
    {
        return CVector((x + v.x) / 2, (y + v.y) / 2, (z + v.z) / 2);
    }

    // Makes the vector unit length and returns 1; a vector of length exactly 0 is left
    // as it is and 0 is returned. There is no other tolerance.
    int Normalize()
    {
        const double length = Length();
        if (length == 0.0)
            return 0;
        Set(x / length, y / length, z / length);
        return 1;
    }
    // The vector divided by its length; the vector must not be zero.
    CVector CopyNormalize() const { return *this / Length(); }
    // Normalises this vector and then v (both in place) and returns the cosine between
    // them; 0 when either cannot be normalised (v is untouched when this one fails).
    double NormalizeAndDot(CVector& v)
    {
        if (!Normalize() || !v.Normalize())
            return 0.0;
        return Dot(v);
    }

    // Clamps every coordinate into [minimum, maximum].
    void ClipTo(double minimum, double maximum)
    {
        x = Clip(x, minimum, maximum);
        y = Clip(y, minimum, maximum);
        z = Clip(z, minimum, maximum);
    }

    // Coordinate selection; ties go to the later coordinate (z before y before x).
    int DominantCoordinateIndex() const { return coordinate_selection::Dominant(x, y, z); }
    double DominantCoordinate() const { return std::fabs(At(DominantCoordinateIndex())); }
    int MaximumCoordinateIndex() const { return coordinate_selection::Maximum(x, y, z); }
    double MaximumCoordinate() const { return At(MaximumCoordinateIndex()); }
    int MinimumCoordinateIndex() const { return coordinate_selection::Minimum(x, y, z); }
    double MinimumCoordinate() const { return At(MinimumCoordinateIndex()); }

    // Stored form: the version word 1, then the coordinates, x first. Loading any other
    // word throws the bad-schema archive exception and keeps the coordinates.
    void Serialize(CArchive& ar);
    // Reads the bare coordinates, with no version word before them.
    void DeserializeVersion1(CArchive& ar);
    void DeserializeAsDVector(CArchive& ar) { DeserializeVersion1(ar); }

private:
    static double Clip(double c, double minimum, double maximum)
    {
        return c > maximum ? maximum : c < minimum ? minimum : c;
    }
    double At(int i) const { return i == 0 ? x : i == 1 ? y : z; }
    CVector& Set(double px, double py, double pz)
    {
        x = px;
        y = py;
        z = pz;
        return *this;
    }
};
