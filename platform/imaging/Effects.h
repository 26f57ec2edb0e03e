#pragma once
// Picture effects worked in place on a Bitmap: neighbourhood filters, colour changes and
// mirror images.
//
// Filters that look at neighbouring pixels (blur, mosaic, median, sharpen, emboss, noise)
// first turn palette pictures into 24-bit pictures; colour changes of a palette picture
// change its palette and keep its depth and indices; mirror images keep every depth.
// 32-bit pictures keep their alpha. Neighbourhoods reaching past the picture's edge see
// the edge pixels repeated. Every function returns false, changing nothing, when nothing
// is allocated or a parameter cannot describe the effect.
//
// Each reports its start (0) and end (100) to the process's status callback (see
// PictureFile.h), and the neighbourhood filters (blur, median, sharpen, emboss) their
// progress on large pictures too: an answer other than 1 stops the effect, which
// returns false with the picture as it was.
#include "imaging/Bitmap.h"

#include <cstdint>

namespace platform {

// Every channel becomes the mean of the size x size pixels around it (rounded), the
// window covering size / 2 pixels before the pixel and the rest after it. Size >= 1.
bool AverageFilter(Bitmap& bitmap, int size);

// The picture is cut into size x size tiles from its top-left corner (the tiles at the
// right and bottom edges may be smaller) and each tile takes its mean colour. Size >= 1.
bool Mosaic(Bitmap& bitmap, int size);

// Every channel becomes the median of the size x size pixels around it (the upper of the
// two middle values for an even count); the window as in AverageFilter. Size >= 1.
bool MedianFilter(Bitmap& bitmap, int size);

// Each channel is limited to `levels` evenly spaced values from 0 to 255, every value
// going to the nearest. Levels >= 2.
bool Posterize(Bitmap& bitmap, int levels);

// Sharpness change -1000 to 1000: each channel moves away from (positive) or towards
// (negative) the mean of its 3 x 3 neighbourhood by change / 1000 of their difference;
// -1000 gives the 3 x 3 mean.
bool Sharpen(Bitmap& bitmap, int change);

// Channels that AddNoise changes.
enum class NoiseChannel { All = 0, Red = 1, Green = 2, Blue = 3 };

// Range 0 to 1000 is the share of pixels, in tenths of a percent, that get a random value
// in the chosen channel (every channel for All). The random sequence starts from `seed`,
// so the same picture and seed give the same result.
bool AddNoise(Bitmap& bitmap, int range, NoiseChannel channel, std::uint32_t seed = 1);

// A grey relief lit from `direction` (0 north, then clockwise in 45-degree steps to 7
// north-west): each pixel becomes 128 + (L(away) - L(towards)) x depth / 250, clamped,
// where L is the luminance and towards and away are the neighbours in the direction of
// the light and opposite it. Depth 0 to 1000 gives a flat grey to a deep relief.
bool Emboss(Bitmap& bitmap, int direction, int depth);

// Brightness change -1000 to 1000: change x 255 / 1000 is added to every channel.
bool ChangeBrightness(Bitmap& bitmap, int change);

// Contrast change -1000 to 1000 about the middle value 128: negative changes scale the
// distance from 128 by (1000 + change) / 1000 (-1000 gives flat grey), positive ones by
// 1000 / (1000 - change) (1000 leaves only black, 128 and white).
bool ChangeContrast(Bitmap& bitmap, int change);

// Saturation change -1000 to 1000: each channel's distance from the pixel's luminance is
// scaled by (1000 + change) / 1000 (-1000 gives grey).
bool ChangeSaturation(Bitmap& bitmap, int change);

// Turns every colour's hue by `angle` degrees (positive from red towards green), keeping
// its saturation and value.
bool ChangeHue(Bitmap& bitmap, int angle);

// Gamma correction with gamma in hundredths (235 is 2.35): each channel v becomes
// 255 x (v / 255)^(100 / gamma). Gamma >= 1.
bool GammaCorrect(Bitmap& bitmap, int gammaHundredths);

// Every channel v becomes 255 - v.
bool Invert(Bitmap& bitmap);
// Mirrors the picture left to right.
bool Reverse(Bitmap& bitmap);
// Turns the picture upside down.
bool Flip(Bitmap& bitmap);

} // namespace platform
