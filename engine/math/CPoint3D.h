#pragma once
// A point of three 16-bit integer coordinates. Arithmetic is done in 32-bit integers and
// keeps the low 16 bits of each result; division truncates towards zero.
#include <cstdint>

class CPoint3D {
public:
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;

    CPoint3D() = default;
    CPoint3D(short px, short py, short pz) : x(px), y(py), z(pz) {}

    void SetPoint(short px, short py, short pz)
    {
        x = px;
        y = py;
        z = pz;
    }

    CPoint3D& operator+=(const CPoint3D& p)
    {
        x = Low(x + p.x);
        y = Low(y + p.y);
        z = Low(z + p.z);
        return *this;
    }
    CPoint3D& operator-=(const CPoint3D& p)
    {
        x = Low(x - p.x);
        y = Low(y - p.y);
        z = Low(z - p.z);
        return *this;
    }
    CPoint3D& operator*=(short s)
    {
        x = Low(x * s);
        y = Low(y * s);
        z = Low(z * s);
        return *this;
    }
    // The divisor must not be 0.
    CPoint3D& operator/=(short s)
    {
        x = Low(x / s);
        y = Low(y / s);
        z = Low(z / s);
        return *this;
    }

    CPoint3D operator+(const CPoint3D& p) const { return CPoint3D(*this) += p; }
    CPoint3D operator-(const CPoint3D& p) const { return CPoint3D(*this) -= p; }
    CPoint3D operator-() const { return CPoint3D(Low(-x), Low(-y), Low(-z)); }
    CPoint3D operator*(short s) const { return CPoint3D(*this) *= s; }

private:
    static std::int16_t Low(std::int32_t v) { return static_cast<std::int16_t>(v); }
};
