#pragma once
// All contours of one character's outline, parsed from a native outline buffer
// (TTPOLYGONHEADER / TTPOLYCURVE records) in integer font design units.
#include "glyph/TTContour.h"

#include <cstdint>
#include <vector>

class TTGlyph {
public:
    enum Flags : std::uint32_t { Composite = 0x1, Defined = 0x2 };

    // Replaces the contours with n empty ones.
    void SetContourCount(std::int16_t n);
    std::int16_t GetContourCount() const { return m_contourCount; }
    TTContour* GetContours() { return m_contours.empty() ? nullptr : m_contours.data(); }
    const TTContour* GetContours() const { return m_contours.empty() ? nullptr : m_contours.data(); }
    int GetOffCurvePointCount() const;

    // Parses a native outline: each contour's start point on the curve, then
    // its records' points; line points and the last point of every record on
    // the curve, the other spline points off the curve with the given
    // resolution. Coordinates keep the integer part of their 16.16 value.
    // Returns 1, the glyph defined (a zero-length buffer gives no contours).
    // A buffer whose records do not fit their sizes gives 0 and an undefined,
    // empty glyph.
    int FromGlyphOutline(const void* buffer, unsigned long length, unsigned char quadraticResolution);

    bool IsDefined() const { return (m_flags & Defined) != 0; }
    void SetDefined() { m_flags |= Defined; }
    void ClearDefined() { m_flags &= ~Defined; }
    bool IsComposite() const { return (m_flags & Composite) != 0; }
    void SetComposite() { m_flags |= Composite; }
    void ClearComposite() { m_flags &= ~Composite; }

    std::uint32_t GetLength() const { return m_length; }
    void SetLength(std::uint32_t length) { m_length = length; }
    std::uint32_t GetOffset() const { return m_offset; }
    void SetOffset(std::uint32_t offset) { m_offset = offset; }
    std::int16_t GetXMax() const { return m_xMax; }
    void SetXMax(std::int16_t v) { m_xMax = v; }
    std::int16_t GetXMin() const { return m_xMin; }
    void SetXMin(std::int16_t v) { m_xMin = v; }
    std::int16_t GetYMax() const { return m_yMax; }
    void SetYMax(std::int16_t v) { m_yMax = v; }
    std::int16_t GetYMin() const { return m_yMin; }
    void SetYMin(std::int16_t v) { m_yMin = v; }

    std::size_t SizeOf() const;

private:
    std::int16_t m_contourCount = 0;
    std::vector<TTContour> m_contours;
    std::uint32_t m_flags = 0;
    std::uint32_t m_length = 0;
    std::uint32_t m_offset = 0;
    std::int16_t m_xMax = 0;
    std::int16_t m_xMin = 0;
    std::int16_t m_yMax = 0;
    std::int16_t m_yMin = 0;
};
