#pragma once
// The colour tables of the engine's off-screen and memory-mapped DIBs.
#include "imaging/Bitmap.h"

#include <vector>

// 8 bits: the 3-3-2 colour cube of 8-bit OpenGL pixel formats (red in the low three
// bits); 4 bits: the eight primaries, twice; no table for other depths.
std::vector<platform::RgbQuad> DIBColourTable(int bitsPerPixel);
