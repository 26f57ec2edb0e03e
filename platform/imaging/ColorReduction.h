#pragma once
// Reducing a picture to a palette of 256 colours or fewer, and to grey.
#include "imaging/Bitmap.h"

#include <span>
#include <vector>

namespace platform {

enum class PaletteChoice {
    Optimized, // the colours are chosen for the picture
    Fixed,     // FixedPalette()
    Browser,   // BrowserPalette()
    Given,     // the palette passed by the caller, in its order
};

enum class DitherMethod {
    None,           // each pixel takes the nearest palette colour
    ErrorDiffusion, // Floyd-Steinberg
    Ordered,        // an 8 x 8 Bayer matrix
};

// 256 entries, index = blue + 4 x green + 32 x red; blue from {0, 85, 170, 255}, green and
// red from {0, 36, 73, 109, 146, 182, 219, 255}.
std::vector<RgbQuad> FixedPalette();
// The 216 colours with each component in {0, 51, ..., 255}, index = blue + 6 x green +
// 36 x red, then 40 black entries.
std::vector<RgbQuad> BrowserPalette();

// Writes into `target` the source reduced to bitsPerPixel (1, 4 or 8) bits. The target's
// palette is the chosen palette exactly as given (for Given, Fixed and Browser; at most
// 2^bits entries of it are used), so pixel indices refer to the caller's entries. Source
// and target may be the same bitmap. False for an empty source, a bad depth or an empty
// given palette; the target is then unchanged.
bool ReduceColors(const Bitmap& source, Bitmap& target, int bitsPerPixel, PaletteChoice choice,
                  DitherMethod dither, std::span<const RgbQuad> palette = {});

// The palette entry nearest to a colour (squared distance over red, green and blue; the
// first of equal entries wins); -1 for an empty palette.
int NearestPaletteIndex(std::span<const RgbQuad> palette, std::uint8_t red, std::uint8_t green,
                        std::uint8_t blue);

// Turns the bitmap into 8-bit grey (256-entry grey palette, luminance 0.299 red + 0.587
// green + 0.114 blue). False when nothing is allocated.
bool ConvertToGrey(Bitmap& bitmap);

} // namespace platform
