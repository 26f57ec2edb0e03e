#pragma once
// Moving pictures between Bitmap and ImageMagick's image (inside the imaging layer only).
#include "imaging/Bitmap.h"

#include <Magick++.h>

#include <functional>

namespace platform {

// The bitmap as an ImageMagick image: palette pictures keep their palette and indices,
// 32-bit pictures their alpha (none when every alpha byte is 0). Throws Magick::Exception.
Magick::Image ImageFromBitmap(const Bitmap& bitmap);
// The same for a true-colour bitmap, asking `going()` between strips of rows (a picture of
// many million pixels takes seconds to bring over): false, and no image, when it answered
// false. Throws Magick::Exception.
bool ImageFromBitmap(const Bitmap& bitmap, Magick::Image& image, const std::function<bool()>& going);

// The image as a bitmap: palette images of up to 256 colours become 1, 4 or 8 bits (a
// single fully transparent palette entry becomes the bitmap's transparent colour), grey
// images 8 bits with a grey palette, images with alpha 32 bits, others 24 bits.
// False when the image is empty or too large. Throws Magick::Exception.
bool BitmapFromImage(Magick::Image& image, Bitmap& bitmap);

} // namespace platform
