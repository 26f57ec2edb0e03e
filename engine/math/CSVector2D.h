#pragma once
// A plane vector of two floats, for stored plane geometry. Every result is computed in
// double precision and rounded to the nearest float when it is stored.
#include "math/CPoint2D.h"

#include <cmath>

class CArchive;

class CSVector2D {
public:
    float x = 0.0f;
    float y = 0.0f;

    CSVector2D() = default;
    CSVector2D(float px, float py) : x(px), y(py) {}
    CSVector2D(const CPoint2D& p) : x(p.x), y(p.y) {}
    CSVector2D& operator=(const CPoint2D& p) { return *this = CSVector2D(p); }

    void SetVector(float px, float py)
    {
        x = px;
        y = py;
    }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    CSVector2D& operator+=(const CSVector2D& v) { return Set(double(x) + v.x, double(y) + v.y); }
    CSVector2D& operator+=(const CPoint2D& p) { return *this += CSVector2D(p); }
    CSVector2D& operator+=(float s) { return Set(double(x) + s, double(y) + s); }
    CSVector2D& operator-=(const CSVector2D& v) { return Set(double(x) - v.x, double(y) - v.y); }
    CSVector2D& operator-=(const CPoint2D& p) { return *this -= CSVector2D(p); }
    CSVector2D& operator-=(float s) { return Set(double(x) - s, double(y) - s); }
    CSVector2D& operator*=(const CSVector2D& v) { return Set(double(x) * v.x, double(y) * v.y); }
    CSVector2D& operator*=(float s) { return Set(double(x) * s, double(y) * s); }
    CSVector2D& operator/=(const CSVector2D& v) { return Set(double(x) / v.x, double(y) / v.y); }
    CSVector2D& operator/=(float s) { return Set(double(x) / s, double(y) / s); }

    CSVector2D operator+(const CSVector2D& v) const { return CSVector2D(*this) += v; }
    CSVector2D operator+(const CPoint2D& p) const { return CSVector2D(*this) += p; }
    CSVector2D operator-(const CSVector2D& v) const { return CSVector2D(*this) -= v; }
    CSVector2D operator-(const CPoint2D& p) const { return CSVector2D(*this) -= p; }
    CSVector2D operator-() const { return CSVector2D(-x, -y); }
    CSVector2D operator*(float s) const { return CSVector2D(*this) *= s; }
    CSVector2D operator/(float s) const { return CSVector2D(*this) /= s; }

    float Dot(const CSVector2D& v) const { return float(double(x) * v.x + double(y) * v.y); }
    float Length() const { return float(DoubleLength()); }
    double DoubleLength() const { return std::sqrt(double(x) * x + double(y) * y); }
    float DistanceTo(const CSVector2D& v) const { return (v - *this).Length(); }

    // Makes the vector unit length and returns 1; a vector of length exactly 0 is left
    // as it is and 0 is returned.
    int Normalize()
    {
        const double length = DoubleLength();
        if (length == 0.0)
            return 0;
        Set(x / length, y / length);
        return 1;
    }
    // The vector divided by its length; the vector must not be zero.
    CSVector2D CopyNormalize() const
    {
        const double length = DoubleLength();
        return CSVector2D(float(x / length), float(y / length));
    }
    // Normalises this vector and then v (both in place) and returns the cosine between
    // them; 0 when either cannot be normalised (v is untouched when this one fails).
    float NormalizeAndDot(CSVector2D& v)
    {
        if (!Normalize() || !v.Normalize())
            return 0.0f;
        return Dot(v);
    }

    // Stored form: the version word 1, then the coordinates, x first. Loading any other
    // word throws the bad-schema archive exception and keeps the coordinates.
    void Serialize(CArchive& ar);
    // Reads the bare coordinates, with no version word before them.
    void DeserializeVersion1(CArchive& ar);
private:
    CSVector2D& Set(double px, double py)
    {
        x = float(px);
        y = float(py);
        return *this;
    }
};
