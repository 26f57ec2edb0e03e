#pragma once
// Small pictures shared by the imaging suites.
#include "imaging/Bitmap.h"

#include <Magick++.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace imagingtest {

// 64 distinct colours.
inline std::vector<platform::RgbQuad> TestPalette()
{
    std::vector<platform::RgbQuad> p;
    for (int i = 0; i < 64; ++i)
        p.push_back({std::uint8_t(i * 4), std::uint8_t(255 - i * 3), std::uint8_t((i * 53) & 0xFF), 0});
    return p;
}

inline int TestIndex(int x, int y) { return (x / 3 + y * 5) % 64; }

// An 8-bit picture of 37 x 23 pixels (odd width: rows need padding) using 64 colours.
inline platform::Bitmap PalettePicture()
{
    platform::Bitmap b;
    b.Create(37, 23, 8, TestPalette());
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            b.RowFromTop(y)[x] = std::uint8_t(TestIndex(x, y));
    return b;
}

// The same picture at 24 bits.
inline platform::Bitmap TrueColorPicture()
{
    const auto palette = TestPalette();
    platform::Bitmap b;
    b.Create(37, 23, 24);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const platform::RgbQuad q = palette[std::size_t(TestIndex(x, y))];
            std::uint8_t* px = b.RowFromTop(y) + 3 * x;
            px[0] = q.blue, px[1] = q.green, px[2] = q.red;
        }
    return b;
}

// A smooth 24-bit gradient for lossy formats.
inline platform::Bitmap GradientPicture(int w = 64, int h = 48)
{
    platform::Bitmap b;
    b.Create(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = b.RowFromTop(y) + 3 * x;
            px[0] = std::uint8_t(128 + 64 * (x + y) / (w + h));
            px[1] = std::uint8_t(y * 255 / (h - 1));
            px[2] = std::uint8_t(x * 255 / (w - 1));
        }
    return b;
}

// Largest difference of any colour channel between two pictures of the same size, and
// the mean absolute difference; -1 when the sizes differ.
struct Difference {
    int max = -1;
    double mean = 0;
};

inline Difference Compare(const platform::Bitmap& a, const platform::Bitmap& b)
{
    Difference d;
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return d;
    d.max = 0;
    long long total = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const platform::ColorRef ca = a.PixelColor(y, x), cb = b.PixelColor(y, x);
            for (int shift = 0; shift < 24; shift += 8) {
                const int diff = std::abs(int((ca >> shift) & 0xFF) - int((cb >> shift) & 0xFF));
                d.max = std::max(d.max, diff);
                total += diff;
            }
        }
    d.mean = double(total) / (3.0 * a.Width() * a.Height());
    return d;
}

// What ImageMagick itself reads from picture bytes: size and RGB pixels, top row first.
struct MagickPixels {
    std::size_t width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

inline MagickPixels ReadWithMagick(const std::vector<std::uint8_t>& bytes, const char* format)
{
    Magick::Image image;
    image.magick(format);
    image.read(Magick::Blob(bytes.data(), bytes.size()));
    MagickPixels m;
    m.width = image.columns();
    m.height = image.rows();
    m.rgb.resize(3 * m.width * m.height);
    image.write(0, 0, m.width, m.height, "RGB", Magick::CharPixel, m.rgb.data());
    return m;
}

// The bitmap's pixels as RGB bytes, top row first.
inline std::vector<std::uint8_t> RgbOf(const platform::Bitmap& b)
{
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const platform::ColorRef c = b.PixelColor(y, x);
            rgb.insert(rgb.end(), {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)});
        }
    return rgb;
}

} // namespace imagingtest
