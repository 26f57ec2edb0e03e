#pragma once
// A picture of four solid quarters for the image and texture suites, made in memory.
#include "image/CImage.h"
#include "imaging/Bitmap.h"

#include <cstdint>

namespace imagetest {

// A 24-bit picture of four solid quarters: top left red, top right green, bottom left
// blue, bottom right white.
inline platform::Bitmap Quarters(int width, int height)
{
    platform::Bitmap b;
    b.Create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            const platform::ColorRef c = !bottom ? (right ? platform::MakeColorRef(0, 255, 0)
                                                          : platform::MakeColorRef(255, 0, 0))
                                                 : (right ? platform::MakeColorRef(255, 255, 255)
                                                          : platform::MakeColorRef(0, 0, 255));
            std::uint8_t* px = b.RowFromTop(y) + 3 * x;
            px[0] = platform::BlueOf(c), px[1] = platform::GreenOf(c), px[2] = platform::RedOf(c);
        }
    return b;
}

// The picture as a CImage.
inline CImage ImageOf(const platform::Bitmap& bitmap)
{
    CImage image;
    image.LoadFromDIB(&bitmap, bitmap.Bits());
    return image;
}

// True when every channel of two colours differs by at most `tolerance`.
inline bool Near(platform::ColorRef a, platform::ColorRef b, int tolerance)
{
    const auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(platform::RedOf(a), platform::RedOf(b)) && close(platform::GreenOf(a), platform::GreenOf(b)) &&
           close(platform::BlueOf(a), platform::BlueOf(b));
}

} // namespace imagetest
