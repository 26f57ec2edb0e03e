#pragma once
// Pictures the printing tests print and place: a 24-bit frame whose left half is one
// colour and right half another, so that where each lands on a page can be measured.
#include "image/CLeadBitmap.h"

#include <cstdint>

namespace printtest {

struct Rgb {
    std::uint8_t r, g, b;
};
inline constexpr Rgb kLeftColor{200, 30, 40};
inline constexpr Rgb kRightColor{20, 60, 210};

// width x height pixels, the left half kLeftColor, the right half kRightColor.
inline void MakeTwoColorFrame(CLeadBitmap& frame, int width, int height)
{
    platform::Bitmap& bitmap = frame.GetBitmap();
    bitmap.Create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            const Rgb c = x < width / 2 ? kLeftColor : kRightColor;
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
}

} // namespace printtest
