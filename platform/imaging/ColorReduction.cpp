/*
 * Turns pictures into palette indexes or grey, working from a 24-bit copy made by
 * ConvertToTrueColor(). ReduceColors() settles the palette first, then walks the rows from the
 * top, shifts each colour if dithering is on, and stores the index NearestColor finds.
 * NearestColor is a cache in front of the linear search in NearestPaletteIndex(). Both conversions
 * build a separate result and move it over the destination last, so the destination stays readable
 * as a source until then.
 */
#include "imaging/ColorReduction.h"

#include "imaging/ImagingSetup.h"
#include "imaging/MagickBridge.h"
#include "imaging/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Nearest palette entry with a cache of recent exact answers.
class NearestColor {
public:
    // The palette is only viewed: it must outlive this object and stay unchanged, or cached
    // answers go stale.
    explicit NearestColor(std::span<const RgbQuad> palette) : m_palette(palette) { m_cache.fill(0); }

    unsigned operator()(int r, int g, int b)
    {
        r = std::clamp(r, 0, 255);
        g = std::clamp(g, 0, 255);
        b = std::clamp(b, 0, 255);
        const std::uint32_t key = std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
        // The top 16 bits of the product pick one of 65536 slots, which spreads similar colours
        // over the table. A colliding colour simply replaces the earlier one.
        std::uint64_t& slot = m_cache[(key * 2654435761u) >> 16 & 0xFFFF];
        // The upper half holds the colour with bit 24 set as a mark of use. Without the mark, a
        // zeroed slot would pass for black with index 0.
        if ((slot >> 32) == (key | 0x1000000u))
            return unsigned(slot & 0xFF);
        // Needs a non-empty palette, since -1 is no index; 256 entries at most fit the slot's low
        // byte.
        const unsigned index = unsigned(NearestPaletteIndex(m_palette, std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)));
        slot = std::uint64_t(key | 0x1000000u) << 32 | index;
        return index;
    }

private:
    std::span<const RgbQuad> m_palette;
    std::array<std::uint64_t, 65536> m_cache;
};

constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// Up to `colours` colours chosen for the picture by ImageMagick's colour quantizer.
std::vector<RgbQuad> OptimizedPalette(const Bitmap& truecolor, std::size_t colours)
{
    InitImaging();
    Magick::Image image = ImageFromBitmap(truecolor);
    image.matte(false);
    image.quantizeColors(colours);
    // Only the colour map is wanted here; ReduceColors() does any dithering itself.
    image.quantizeDither(false);
    image.quantize();
    std::vector<RgbQuad> palette;
    const std::size_t n = std::min(image.colorMapSize(), colours);
    for (std::size_t i = 0; i < n; ++i) {
        const Magick::Color c = image.colorMap(i);
        palette.push_back(RgbQuad{MagickCore::ScaleQuantumToChar(c.blueQuantum()),
                                  MagickCore::ScaleQuantumToChar(c.greenQuantum()),
                                  MagickCore::ScaleQuantumToChar(c.redQuantum()), 0});
    }
    return palette;
}

} // namespace

std::vector<RgbQuad> FixedPalette()
{
    static constexpr std::uint8_t levels8[8] = {0, 36, 73, 109, 146, 182, 219, 255};
    static constexpr std::uint8_t levels4[4] = {0, 85, 170, 255};
    // Bits 0-1 of the index pick blue, bits 2-4 green and bits 5-7 red: entry 37 is 001 001 01,
    // which gives red 36, green 36, blue 85.
    std::vector<RgbQuad> p(256);
    for (int i = 0; i < 256; ++i)
        p[std::size_t(i)] = RgbQuad{levels4[i & 3], levels8[(i >> 2) & 7], levels8[(i >> 5) & 7], 0};
    return p;
}

std::vector<RgbQuad> BrowserPalette()
{
    // Entry 43 is 1 + 6 x 1 + 36 x 1, so each component is 51. Entries from 216 on keep RgbQuad's
    // zeros.
    std::vector<RgbQuad> p(256);
    for (int i = 0; i < 216; ++i)
        p[std::size_t(i)] = RgbQuad{std::uint8_t(51 * (i % 6)), std::uint8_t(51 * (i / 6 % 6)), std::uint8_t(51 * (i / 36)), 0};
    return p;
}

int NearestPaletteIndex(std::span<const RgbQuad> palette, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = int(palette[i].red) - red;
        const int dg = int(palette[i].green) - green;
        const int db = int(palette[i].blue) - blue;
        const int d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return best;
}

bool ReduceColors(const Bitmap& source, Bitmap& target, int bitsPerPixel, PaletteChoice choice, DitherMethod dither,
                  std::span<const RgbQuad> given)
{
    if (!source.IsAllocated() || (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8))
        return false;
    const std::size_t maxColours = std::size_t(1) << bitsPerPixel;

    Bitmap rgb;
    if (!ConvertToTrueColor(source, rgb, 24))
        return false;

    std::vector<RgbQuad> palette;
    switch (choice) {
    case PaletteChoice::Optimized:
        try {
            palette = OptimizedPalette(rgb, maxColours);
        } catch (const std::exception&) {
            return false;
        }
        break;
    case PaletteChoice::Fixed:
        palette = FixedPalette();
        break;
    case PaletteChoice::Browser:
        palette = BrowserPalette();
        break;
    case PaletteChoice::Given:
        palette.assign(given.begin(), given.end());
        break;
    }
    if (palette.empty())
        return false;
    // The search must not return an index the target cannot store: at 4 bits only the first 16
    // entries remain.
    if (palette.size() > maxColours)
        palette.resize(maxColours);
    for (RgbQuad& q : palette)
        q.reserved = 0;

    Bitmap result;
    if (!result.Create(rgb.Width(), rgb.Height(), bitsPerPixel, palette))
        return false;
    result.xResolution = source.xResolution;
    result.yResolution = source.yResolution;

    NearestColor nearest(palette);
    const int w = rgb.Width();
    const int h = rgb.Height();
    // Error diffusion carries the error of this row and the next, three channels each,
    // with one spare pixel at both ends.
    std::vector<int> errors[2] = {std::vector<int>(3 * std::size_t(w + 2)), std::vector<int>(3 * std::size_t(w + 2))};
    // Estimates the gap between neighbouring levels as if the palette were an even colour cube:
    // 256 entries give a side of 6 and a gap of 51, 16 entries a side of 3 and a gap of 127.
    const int spread = int(255.0 / std::max(1.0, std::round(std::cbrt(double(palette.size()))) - 1.0));

    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = rgb.RowFromTop(y);
        std::uint8_t* out = result.RowFromTop(y);
        std::vector<int>& current = errors[y & 1];
        std::vector<int>& next = errors[(y + 1) & 1];
        // This buffer last served the row above; its leftovers must go before errors for the row
        // below are added.
        std::fill(next.begin(), next.end(), 0);
        for (int x = 0; x < w; ++x) {
            int c[3] = {in[3 * x + 2], in[3 * x + 1], in[3 * x]};
            // Stored errors are in sixteenths, and pixel x sits at slot x + 1 because of the spare
            // pixel.
            if (dither == DitherMethod::ErrorDiffusion) {
                for (int k = 0; k < 3; ++k)
                    c[k] += current[std::size_t(3 * (x + 1) + k)] / 16;
            } else if (dither == DitherMethod::Ordered) {
                // Centres the matrix values 0 to 63 on zero: with a spread of 51 the ends give -63
                // * 51 / 128 = -25 and +25.
                const int offset = (kBayer[y & 7][x & 7] * 2 - 63) * spread / 128;
                for (int& v : c)
                    v += offset;
            }
            const unsigned index = nearest(c[0], c[1], c[2]);
            SetPackedIndex(out, x, bitsPerPixel, index);
            if (dither == DitherMethod::ErrorDiffusion) {
                const RgbQuad& q = palette[index];
                const int chosen[3] = {q.red, q.green, q.blue};
                for (int k = 0; k < 3; ++k) {
                    // Measured from the clamped colour, as the lookup used it, so overshoot no
                    // palette colour could match is not passed on.
                    const int e = std::clamp(c[k], 0, 255) - chosen[k];
                    // 7, 3, 5 and 1 sixteenths go right, below left, below and below right. The
                    // spare pixels take what falls off either edge.
                    current[std::size_t(3 * (x + 2) + k)] += e * 7;
                    next[std::size_t(3 * x + k)] += e * 3;
                    next[std::size_t(3 * (x + 1) + k)] += e * 5;
                    next[std::size_t(3 * (x + 2) + k)] += e;
                }
            }
        }
    }
    target = std::move(result);
    return true;
}

bool ConvertToGrey(Bitmap& bitmap)
{
    if (!bitmap.IsAllocated())
        return false;
    Bitmap rgb;
    if (!ConvertToTrueColor(bitmap, rgb, 24))
        return false;
    Bitmap grey;
    // Created without a palette, the bitmap gets a ramp where entry i is grey i, so the luminance
    // below serves directly as the index.
    if (!grey.Create(rgb.Width(), rgb.Height(), 8))
        return false;
    for (int y = 0; y < rgb.Height(); ++y) {
        const std::uint8_t* in = rgb.RowFromTop(y);
        std::uint8_t* out = grey.RowFromTop(y);
        // Adding 500 rounds to nearest: pure red gives (299 x 255 + 500) / 1000 = 76, and white
        // stays 255.
        for (int x = 0; x < rgb.Width(); ++x)
            out[x] = std::uint8_t((299 * in[3 * x + 2] + 587 * in[3 * x + 1] + 114 * in[3 * x] + 500) / 1000);
    }
    grey.xResolution = bitmap.xResolution;
    grey.yResolution = bitmap.yResolution;
    bitmap = std::move(grey);
    return true;
}

} // namespace platform
