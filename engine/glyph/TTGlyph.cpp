/*
 * Turns a native outline buffer into contours of points in two passes. The first only checks sizes
 * and notes where each contour lies and how many points it has; the second allocates and fills the
 * contours from those notes. Since nothing is stored until the whole buffer has passed, a damaged
 * one leaves no half-built glyph.
 */
#include "glyph/TTGlyph.h"

#include "fonts/FontRecords.h"

#include <cstring>

using platform::kPolyCurveHeaderSize;
using platform::POINTFX;
using platform::TT_PRIM_LINE;
using platform::TTPOLYGONHEADER;

void TTGlyph::SetContourCount(std::int16_t n)
{
    // Emptying first makes resize build every contour anew; otherwise the old ones would keep
    // their points.
    m_contours.clear();
    m_contourCount = n > 0 ? n : 0;
    m_contours.resize(static_cast<std::size_t>(m_contourCount));
}

int TTGlyph::GetOffCurvePointCount() const
{
    int count = 0;
    for (const TTContour& contour : m_contours)
        count += contour.GetOffCurvePointCount();
    return count;
}

std::size_t TTGlyph::SizeOf() const
{
    std::size_t size = sizeof(*this);
    for (const TTContour& contour : m_contours)
        size += contour.SizeOf();
    return size;
}

namespace {

struct ContourSpan {
    std::size_t at;
    std::size_t size;
    std::size_t points;
};

// Copies the bytes out because a record may start at an address not aligned for T.
template <typename T>
T ReadAt(const unsigned char* bytes, std::size_t at)
{
    T value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

} // namespace

int TTGlyph::FromGlyphOutline(const void* buffer, unsigned long length, unsigned char quadraticResolution)
{
    // Reset before any check, so each early return leaves the glyph empty and undefined.
    SetContourCount(0);
    ClearDefined();
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    if (length > 0 && !bytes)
        return 0;

    // Walk the headers and records once to size every contour; a header or a
    // record that does not fit is a damaged buffer.
    std::vector<ContourSpan> spans;
    for (std::size_t at = 0; at < length;) {
        if (length - at < sizeof(TTPOLYGONHEADER))
            return 0;
        const auto cb = ReadAt<std::uint32_t>(bytes, at);
        // The lower bound also guarantees that the walk advances; a size of 0 would loop forever.
        // Comparing with what is left, not adding to the offset, cannot overflow.
        if (cb < sizeof(TTPOLYGONHEADER) || cb > length - at)
            return 0;
        // Starts at 1 for the header's start point: records of 2 and 3 points make a contour of 6.
        std::size_t points = 1;
        for (std::size_t inside = sizeof(TTPOLYGONHEADER); inside < cb;) {
            if (cb - inside < kPolyCurveHeaderSize)
                return 0;
            const auto cpfx = ReadAt<std::uint16_t>(bytes, at + inside + 2);
            const std::size_t size = kPolyCurveHeaderSize + cpfx * sizeof(POINTFX);
            if (size > cb - inside)
                return 0;
            points += cpfx;
            inside += size;
        }
        // Point counts are kept in 16 unsigned bits and the contour count in 16 signed bits, so
        // more than 65535 points or 32767 contours would be cut short by the casts below.
        if (points > 0xFFFF || spans.size() == 0x7FFF)
            return 0;
        spans.push_back({at, cb, points});
        at += cb;
    }

    SetContourCount(static_cast<std::int16_t>(spans.size()));
    // Reads without bounds checks, relying on the first pass; both must step through the records
    // alike.
    for (std::size_t c = 0; c < spans.size(); ++c) {
        const ContourSpan& span = spans[c];
        TTContour& contour = m_contours[c];
        contour.SetPointCount(static_cast<std::uint16_t>(span.points));
        TTPoint* points = contour.GetPoints();
        const auto header = ReadAt<TTPOLYGONHEADER>(bytes, span.at);
        points[0] = TTPoint(TTPoint::OnCurve, header.pfxStart.x.value, header.pfxStart.y.value);
        std::size_t n = 1;
        for (std::size_t inside = sizeof(TTPOLYGONHEADER); inside < span.size;) {
            const auto type = ReadAt<std::uint16_t>(bytes, span.at + inside);
            const auto cpfx = ReadAt<std::uint16_t>(bytes, span.at + inside + 2);
            for (std::uint16_t k = 0; k < cpfx; ++k) {
                const auto p = ReadAt<POINTFX>(bytes, span.at + inside + kPolyCurveHeaderSize + k * sizeof(POINTFX));
                TTPoint& point = points[n++];
                point = TTPoint(TTPoint::OnCurve, p.x.value, p.y.value);
                // A spline record of 3 points gives off, off, on; one of a single point gives just
                // an on-curve point.
                if (type != TT_PRIM_LINE && k + 1 != cpfx) {
                    point.SetType(TTPoint::OffCurve);
                    point.SetQuadraticResolution(quadraticResolution);
                }
            }
            inside += kPolyCurveHeaderSize + cpfx * sizeof(POINTFX);
        }
    }
    SetDefined();
    return 1;
}
