#pragma once
// A plane vector of two doubles, for computation in the x-y plane.
#include "math/CPoint2D.h"

#include <cmath>

class CArchive;

class CVector2D {
public:
    double x = 0.0;
    double y = 0.0;

    CVector2D() = default;
    CVector2D(double px, double py) : x(px), y(py) {}
    CVector2D(const CPoint2D& p) : x(p.x), y(p.y) {}
    CVector2D& operator=(const CPoint2D& p) { return *this = CVector2D(p); }

    void SetVector(double px, double py)
    {
        x = px;
        y = py;
    }
    operator double*() { return &x; }
    operator const double*() const { return &x; }

    CVector2D& operator+=(const CVector2D& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    CVector2D& operator+=(const CPoint2D& p) { return *this += CVector2D(p); }
    CVector2D& operator+=(double s)
    {
        x += s;
        y += s;
        return *this;
    }
    CVector2D& operator-=(const CVector2D& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    CVector2D& operator-=(const CPoint2D& p) { return *this -= CVector2D(p); }
    CVector2D& operator-=(double s)
    {
        x -= s;
        y -= s;
        return *this;
    }
    CVector2D& operator*=(const CVector2D& v)
    {
        x *= v.x;
        y *= v.y;
        return *this;
    }
    CVector2D& operator*=(double s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    CVector2D& operator/=(const CVector2D& v)
    {
        x /= v.x;
        y /= v.y;
        return *this;
    }
    CVector2D& operator/=(double s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    CVector2D operator+(const CVector2D& v) const { return CVector2D(*this) += v; }
    CVector2D operator+(const CPoint2D& p) const { return CVector2D(*this) += p; }
    CVector2D operator-(const CVector2D& v) const { return CVector2D(*this) -= v; }
    CVector2D operator-(const CPoint2D& p) const { return CVector2D(*this) -= p; }
    CVector2D operator-() const { return CVector2D(-x, -y); }
    CVector2D operator*(double s) const { return CVector2D(*this) *= s; }
    CVector2D operator/(double s) const { return CVector2D(*this) /= s; }

    double Dot(const CVector2D& v) const { return x * v.x + y * v.y; }
    double Length() const { return std::sqrt(x * x + y * y); }
    double DistanceTo(const CVector2D& v) const { return (v - *this).Length(); }

    // Makes the vector unit length and returns 1; a vector of length exactly 0 is left
    // as it is and 0 is returned.
    int Normalize()
    {
        const double length = Length();
        if (length == 0.0)
            return 0;
        x /= length;
        y /= length;
        return 1;
    }
    // The vector divided by its length; the vector must not be zero.
    CVector2D CopyNormalize() const { return *this / Length(); }
    // Normalises this vector and then v (both in place) and returns the cosine between
    // them; 0 when either cannot be normalised (v is untouched when this one fails).
    double NormalizeAndDot(CVector2D& v)
    {
        if (!Normalize() || !v.Normalize())
            return 0.0;
        return Dot(v);
    }

    // Stored form: the version word 1, then the coordinates, x first. Loading any other
    // word throws the bad-schema archive exception and keeps the coordinates.
    void Serialize(CArchive& ar);
    // Reads the bare coordinates, with no version word before them.
    void DeserializeVersion1(CArchive& ar);
};
