#pragma once
// A vector of three floats: the stored form of vertices, normals, bounds and glyph
// geometry. Every result is computed in double precision and rounded to the nearest
// float when it is stored.
#include "math/CPoint2D.h"
#include "math/CPoint3D.h"
#include "math/CSVector2D.h"
#include "math/CoordinateSelection.h"

#include <cmath>

class CArchive;

class CSVector {
public:
    float x;
    float y;
    float z;

    // Leaves the coordinates unset.
    CSVector() = default;
    CSVector(float px, float py, float pz) : x(px), y(py), z(pz) {}
    CSVector(const CPoint3D& p) : x(p.x), y(p.y), z(p.z) {}
    CSVector(const CSVector2D& v) : x(v.x), y(v.y), z(0.0f) {}
    CSVector(const CPoint2D& p) : x(p.x), y(p.y), z(0.0f) {}
    CSVector& operator=(const CPoint3D& p) { return *this = CSVector(p); }
    CSVector& operator=(const CSVector2D& v) { return *this = CSVector(v); }
    CSVector& operator=(const CPoint2D& p) { return *this = CSVector(p); }

    void SetVector(float px, float py, float pz)
    {
        x = px;
        y = py;
        z = pz;
    }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    CSVector& operator+=(const CSVector& v) { return Set(double(x) + v.x, double(y) + v.y, double(z) + v.z); }
    CSVector& operator+=(const CSVector2D& v) { return Set(double(x) + v.x, double(y) + v.y, z); }
    CSVector& operator+=(const CPoint3D& p) { return *this += CSVector(p); }
    CSVector& operator+=(const CPoint2D& p) { return *this += CSVector2D(p); }
    CSVector& operator+=(float s) { return Set(double(x) + s, double(y) + s, double(z) + s); }
    CSVector& operator-=(const CSVector& v) { return Set(double(x) - v.x, double(y) - v.y, double(z) - v.z); }
    CSVector& operator-=(const CSVector2D& v) { return Set(double(x) - v.x, double(y) - v.y, z); }
    CSVector& operator-=(const CPoint3D& p) { return *this -= CSVector(p); }
    CSVector& operator-=(const CPoint2D& p) { return *this -= CSVector2D(p); }
    CSVector& operator-=(float s) { return Set(double(x) - s, double(y) - s, double(z) - s); }
    CSVector& operator*=(const CSVector& v) { return Set(double(x) * v.x, double(y) * v.y, double(z) * v.z); }
    CSVector& operator*=(float s) { return Set(double(x) * s, double(y) * s, double(z) * s); }
    CSVector& operator/=(const CSVector& v) { return Set(double(x) / v.x, double(y) / v.y, double(z) / v.z); }
    CSVector& operator/=(float s) { return Set(double(x) / s, double(y) / s, double(z) / s); }

    CSVector operator+(const CSVector& v) const { return CSVector(*this) += v; }
    CSVector operator+(const CSVector2D& v) const { return CSVector(*this) += v; }
    CSVector operator+(const CPoint3D& p) const { return CSVector(*this) += p; }
    CSVector operator+(const CPoint2D& p) const { return CSVector(*this) += p; }
    CSVector operator-(const CSVector& v) const { return CSVector(*this) -= v; }
    CSVector operator-(const CSVector2D& v) const { return CSVector(*this) -= v; }
    CSVector operator-(const CPoint3D& p) const { return CSVector(*this) -= p; }
    CSVector operator-(const CPoint2D& p) const { return CSVector(*this) -= p; }
    CSVector operator-() const { return CSVector(-x, -y, -z); }
    CSVector operator*(const CSVector& v) const { return CSVector(*this) *= v; }
    CSVector operator*(float s) const { return CSVector(*this) *= s; }
    CSVector operator/(const CSVector& v) const { return CSVector(*this) /= v; }
    CSVector operator/(float s) const { return CSVector(*this) /= s; }

    float Dot(const CSVector& v) const { return float(double(x) * v.x + double(y) * v.y + double(z) * v.z); }
    // The right-handed cross product this x v.
    CSVector Cross(const CSVector& v) const
    {
        CSVector r;
        return r.Set(double(y) * v.z - double(z) * v.y, double(z) * v.x - double(x) * v.z,
                     double(x) * v.y - double(y) * v.x);
    }
    float SumSquare() const { return float(DoubleSumSquare()); }
    CSVector SquareTerms() const
    {
        CSVector r;
        return r.Set(double(x) * x, double(y) * y, double(z) * z);
    }
    float Length() const { return float(DoubleLength()); }
    double DoubleLength() const { return std::sqrt(DoubleSumSquare()); }
    float DistanceTo(const CSVector& v) const { return (v - *this).Length(); }
    CSVector HalfwayBetween(const CSVector& v) const
    {
        CSVector r;
        return r.Set((double(x) + v.x) / 2, (double(y) + v.y) / 2, (double(z) + v.z) / 2);
    }

    // Makes the vector unit length and returns 1; a vector of length exactly 0 is left
    // as it is and 0 is returned. There is no other tolerance.
    int Normalize()
    {
        const double length = DoubleLength();
        if (length == 0.0)
            return 0;
        Set(x / length, y / length, z / length);
        return 1;
    }
    // The vector divided by its length; the vector must not be zero.
    CSVector CopyNormalize() const
    {
        const double length = DoubleLength();
        CSVector r;
        return r.Set(x / length, y / length, z / length);
    }
    // Normalises this vector and then v (both in place) and returns the cosine between
    // them; 0 when either cannot be normalised (v is untouched when this one fails).
    float NormalizeAndDot(CSVector& v)
    {
        if (!Normalize() || !v.Normalize())
            return 0.0f;
        return Dot(v);
    }

    // Clamps every coordinate into [minimum, maximum].
    void ClipTo(float minimum, float maximum)
    {
        x = Clip(x, minimum, maximum);
        y = Clip(y, minimum, maximum);
        z = Clip(z, minimum, maximum);
    }

    // Coordinate selection; ties go to the later coordinate (z before y before x).
    int DominantCoordinateIndex() const { return coordinate_selection::Dominant(x, y, z); }
    float DominantCoordinate() const { return std::fabs(At(DominantCoordinateIndex())); }
    int MaximumCoordinateIndex() const { return coordinate_selection::Maximum(x, y, z); }
    float MaximumCoordinate() const { return At(MaximumCoordinateIndex()); }
    int MinimumCoordinateIndex() const { return coordinate_selection::Minimum(x, y, z); }
    float MinimumCoordinate() const { return At(MinimumCoordinateIndex()); }

    // Stored form: the version word 1, then the coordinates, x first. Loading any other
    // word throws the bad-schema archive exception and keeps the coordinates.
    void Serialize(CArchive& ar);
    // Reads the bare coordinates, with no version word before them.
    void DeserializeVersion1(CArchive& ar);
    void DeserializeAsVector(CArchive& ar) { DeserializeVersion1(ar); }

private:
    static float Clip(float c, float minimum, float maximum)
    {
        return c > maximum ? maximum : c < minimum ? minimum : c;
    }
    float At(int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double DoubleSumSquare() const { return double(x) * x + double(y) * y + double(z) * z; }
    CSVector& Set(double px, double py, double pz)
    {
        x = float(px);
        y = float(py);
        z = float(pz);
        return *this;
    }
};
