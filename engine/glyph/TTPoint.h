#pragma once
// One point of a glyph outline in font design units: on the curve, or the
// control point of a quadratic segment with the number of steps that segment
// is flattened into.
#include <cstddef>
#include <cstdint>

class TTPoint {
public:
    enum Type : std::int16_t { OffCurve = 1, OnCurve = 2 };

    TTPoint() = default;
    TTPoint(std::int16_t type, std::int16_t x, std::int16_t y) : m_type(type), m_x(x), m_y(y) {}

    unsigned char GetQuadraticResolution() const { return m_quadraticResolution; }
    void SetQuadraticResolution(unsigned resolution) { m_quadraticResolution = static_cast<unsigned char>(resolution & 0xFF); }
    std::int16_t GetType() const { return m_type; }
    void SetType(std::int16_t type) { m_type = type; }
    std::int16_t GetX() const { return m_x; }
    void SetX(std::int16_t x) { m_x = x; }
    std::int16_t GetY() const { return m_y; }
    void SetY(std::int16_t y) { m_y = y; }
    std::size_t SizeOf() const { return sizeof(*this); }

private:
    unsigned char m_quadraticResolution = 0;
    std::int16_t m_type = OnCurve;
    std::int16_t m_x = 0;
    std::int16_t m_y = 0;
};
