#pragma once
// A reader of native outline buffers for the font tests.
#include "fonts/FontRecords.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fonttest {

struct OutlinePoint {
    double x;
    double y;
    bool onCurve;
};

struct OutlineRecord {
    unsigned type;
    std::vector<OutlinePoint> points;
};

struct OutlineContour {
    std::uint32_t polygonType;
    OutlinePoint start;
    std::vector<OutlineRecord> records;
    // The start, then every record point: off-curve for all but the last point of a spline.
    std::vector<OutlinePoint> Points() const;
};

// Reads a native outline buffer record by record; fails the running test on
// a record that runs past its contour or the buffer.
std::vector<OutlineContour> ParseOutline(const std::vector<unsigned char>& buffer);

double FixedToDouble(const platform::FIXED& f);

} // namespace fonttest
