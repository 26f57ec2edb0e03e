#pragma once
// Size and depth changes of a Bitmap.
#include "imaging/Bitmap.h"

#include <functional>

namespace platform {

// Resizes to width x height. Pictures of 24 and 32 bits are resampled with a smoothing
// filter; palette pictures keep their depth and palette and take the nearest pixel.
// False for an empty bitmap or a size below 1.
bool Resize(Bitmap& bitmap, int width, int height);
// The same, telling `progress` the percentage done as it goes; when progress answers
// false the resize stops and returns false with the bitmap unchanged.
bool Resize(Bitmap& bitmap, int width, int height, const std::function<bool(int percent)>& progress);

// Keeps only the rectangle (left, top, width, height), top counted from the top row; the
// rectangle is clipped to the picture. False when nothing of it lies on the picture.
bool Trim(Bitmap& bitmap, int left, int top, int width, int height);

// Writes the source as a 24-bit or 32-bit picture into `target` (may be the source).
// Alpha becomes opaque (255) when the source has none.
bool ConvertToTrueColor(const Bitmap& source, Bitmap& target, int bitsPerPixel);

} // namespace platform
