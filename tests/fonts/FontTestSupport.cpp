/*
 * Decodes the bytes of a native glyph outline into contours, records and points with double
 * coordinates, so that tests can check shapes without handling the packed layout. ParseOutline
 * walks the buffer contour by contour and, inside each, record by record, converting coordinates
 * through FixedToDouble. Points then flattens one contour into a single list. A size that does not
 * fit ends the walk with a test failure, and the contours completed before it are still returned.
 */
#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fonttest {

double FixedToDouble(const platform::FIXED& f)
{
    // The fraction counts upward from the whole part, for negative numbers too: -3 with 0x4000 is
    // -2.75.
    return f.value + f.fract / 65536.0;
}

std::vector<OutlinePoint> OutlineContour::Points() const
{
    std::vector<OutlinePoint> points{start};
    for (const OutlineRecord& record : records)
        for (const OutlinePoint& p : record.points)
            points.push_back(p);
    return points;
}

std::vector<OutlineContour> ParseOutline(const std::vector<unsigned char>& buffer)
{
    using namespace platform;
    std::vector<OutlineContour> contours;
    std::size_t at = 0;
    while (at < buffer.size()) {
        TTPOLYGONHEADER header;
        if (at + sizeof header > buffer.size()) {
            ADD_FAILURE() << "contour header past the buffer at " << at;
            break;
        }
        std::memcpy(&header, buffer.data() + at, sizeof header);
        // A size below that of the header is refused as well, since a size of 0 would leave the
        // position where it is and repeat the loop forever.
        if (header.cb < sizeof header || at + header.cb > buffer.size()) {
            ADD_FAILURE() << "contour size " << header.cb << " at " << at;
            break;
        }
        OutlineContour contour;
        contour.polygonType = header.dwType;
        contour.start = {FixedToDouble(header.pfxStart.x), FixedToDouble(header.pfxStart.y), true};
        std::size_t inside = sizeof header;
        while (inside < header.cb) {
            WORD type, count;
            // Copied out because the position in a byte buffer need not be aligned for a WORD.
            std::memcpy(&type, buffer.data() + at + inside, 2);
            std::memcpy(&count, buffer.data() + at + inside + 2, 2);
            const std::size_t size = kPolyCurveHeaderSize + count * sizeof(POINTFX);
            if (inside + size > header.cb) {
                ADD_FAILURE() << "curve record runs past its contour";
                return contours;
            }
            OutlineRecord record{type, {}};
            for (WORD k = 0; k < count; ++k) {
                POINTFX p;
                std::memcpy(&p, buffer.data() + at + inside + kPolyCurveHeaderSize + k * sizeof p, sizeof p);
                const bool on = type == TT_PRIM_LINE || k + 1 == count;
                record.points.push_back({FixedToDouble(p.x), FixedToDouble(p.y), on});
            }
            contour.records.push_back(record);
            inside += size;
        }
        contours.push_back(contour);
        at += header.cb;
    }
    return contours;
}

} // namespace fonttest
