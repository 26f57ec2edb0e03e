#pragma once
// A point of two 16-bit integer coordinates. Arithmetic is done in 32-bit integers and
// keeps the low 16 bits of each result; division truncates towards zero.
#include <cstdint>

class CPoint2D {
public:
    std::int16_t x = 0;
    std::int16_t y = 0;

    CPoint2D() = default;
    CPoint2D(short px, short py) : x(px), y(py) {}

    void SetPoint(short px, short py)
    {
        x = px;
        y = py;
    }

    CPoint2D& operator+=(const CPoint2D& p)
    {
        x = Low(x + p.x);
        y = Low(y + p.y);
        return *this;
    }
    CPoint2D& operator-=(const CPoint2D& p)
    {
        x = Low(x - p.x);
        y = Low(y - p.y);
        return *this;
    }
    CPoint2D& operator*=(short s)
    {
        x = Low(x * s);
        y = Low(y * s);
        return *this;
    }
    // The divisor must not be 0.
    CPoint2D& operator/=(short s)
    {
        x = Low(x / s);
        y = Low(y / s);
        return *this;
    }

    CPoint2D operator+(const CPoint2D& p) const { return CPoint2D(*this) += p; }
    CPoint2D operator-(const CPoint2D& p) const { return CPoint2D(*this) -= p; }
    CPoint2D operator-() const { return CPoint2D(Low(-x), Low(-y)); }
    CPoint2D operator*(short s) const { return CPoint2D(*this) *= s; }

private:
    static std::int16_t Low(std::int32_t v) { return static_cast<std::int16_t>(v); }
};
