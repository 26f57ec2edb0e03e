#pragma once
// A drawing surface in memory: the bitmap selected into it and, for OpenGL, the pixel
// format set on it (once, as on any device).
#include "gl/PixelFormat.h"
#include "imaging/Bitmap.h"

namespace platform {

class MemoryDC {
public:
    // Selects a bitmap (not owned) and returns the one selected before.
    Bitmap* SelectBitmap(Bitmap* bitmap);
    Bitmap* SelectedBitmap() const { return m_bitmap; }

    // Sets the pixel format; a device keeps its first format. False for an unknown index.
    bool SetPixelFormat(int index);
    int GetPixelFormat() const { return m_pixelFormat; }

    // Fills the selected bitmap with a solid colour (the nearest palette entry for
    // palette bitmaps). False without a bitmap.
    bool FillSolid(ColorRef color);
    // Copies a bitmap unscaled into the selected one with its top-left corner at (x, y),
    // counted from the top; what falls outside is clipped. Converts between depths.
    // Returns the source's scan lines, 0 when nothing could be copied.
    int DrawBitmap(const Bitmap& source, int x, int y);

private:
    Bitmap* m_bitmap = nullptr;
    int m_pixelFormat = 0;
};

// The index of the palette entry nearest to a colour (squared distance; the first of
// equally near entries).
int NearestPaletteIndex(std::span<const RgbQuad> palette, ColorRef color);
// Writes a colour to a pixel of any depth, row 0 at the top.
void PutPixelColor(Bitmap& bitmap, int row, int column, ColorRef color, std::uint8_t alpha = 0);

} // namespace platform
