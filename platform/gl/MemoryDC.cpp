/*
 * Fills and copies bitmaps of differing depths, mostly pixel by pixel through PutPixelColor, which
 * turns a colour into the target's own form: separate bytes, a packed 5-5-5 word or a palette
 * index. Drawing goes to the bitmap selected at the time and does nothing unless that bitmap is
 * allocated. Copies between equal depths of 24 bits or more skip the conversion and move whole row
 * spans.
 */
#include "gl/MemoryDC.h"

#include <algorithm>

namespace platform {

Bitmap* MemoryDC::SelectBitmap(Bitmap* bitmap)
{
    Bitmap* previous = m_bitmap;
    m_bitmap = bitmap;
    return previous;
}

bool MemoryDC::SetPixelFormat(int index)
{
    // 0 stands for no format yet, so once one is set a later call fails, even with the same index.
    if (m_pixelFormat || !DescribeOffscreenPixelFormat(index, nullptr))
        return false;
    m_pixelFormat = index;
    return true;
}

int NearestPaletteIndex(std::span<const RgbQuad> palette, ColorRef color)
{
    int best = 0;
    // -1 marks that no entry has been measured yet; an empty palette leaves the result at 0.
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = long(palette[i].red) - RedOf(color);
        const long dg = long(palette[i].green) - GreenOf(color);
        const long db = long(palette[i].blue) - BlueOf(color);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void PutPixelColor(Bitmap& bitmap, int row, int column, ColorRef color, std::uint8_t alpha)
{
    std::uint8_t* line = bitmap.RowFromTop(row);
    switch (bitmap.BitsPerPixel()) {
    case 32:
        line[column * 4 + 3] = alpha;
        [[fallthrough]];
    case 24: {
        std::uint8_t* p = line + column * (bitmap.BitsPerPixel() / 8);
        p[0] = BlueOf(color);
        p[1] = GreenOf(color);
        p[2] = RedOf(color);
        break;
    }
    case 16: {
        // Each channel keeps its top five bits: red 255, green 128, blue 0 gives 31, 16 and 0,
        // packed as 0x7E00 and stored low byte first.
        const unsigned value = ((RedOf(color) >> 3) << 10) | ((GreenOf(color) >> 3) << 5) | (BlueOf(color) >> 3);
        line[column * 2] = std::uint8_t(value & 0xFF);
        line[column * 2 + 1] = std::uint8_t(value >> 8);
        break;
    }
    default:
        SetPackedIndex(line, column, bitmap.BitsPerPixel(),
                       static_cast<unsigned>(NearestPaletteIndex(bitmap.Palette(), color)));
        break;
    }
}

bool MemoryDC::FillSolid(ColorRef color)
{
    if (!m_bitmap || !m_bitmap->IsAllocated())
        return false;
    for (int row = 0; row < m_bitmap->Height(); ++row)
        for (int column = 0; column < m_bitmap->Width(); ++column)
            PutPixelColor(*m_bitmap, row, column, color, 0);
    return true;
}

int MemoryDC::DrawBitmap(const Bitmap& source, int x, int y)
{
    if (!m_bitmap || !m_bitmap->IsAllocated() || !source.IsAllocated())
        return 0;
    Bitmap& target = *m_bitmap;
    // The limits are in source coordinates. A source 10 wide drawn at x = -3 on a target 5 wide
    // gets columns 3 up to 8, which land on target columns 0 to 4.
    const int firstRow = std::max(0, -y);
    const int lastRow = std::min(source.Height(), target.Height() - y);
    const int firstColumn = std::max(0, -x);
    const int lastColumn = std::min(source.Width(), target.Width() - x);
    const bool sameDepth = source.BitsPerPixel() == target.BitsPerPixel() && source.BitsPerPixel() >= 24;
    const int bytes = source.BitsPerPixel() / 8;
    for (int row = firstRow; row < lastRow; ++row) {
        // A source wholly to one side of the target has no columns left, and the span length would
        // be zero or negative.
        if (sameDepth && lastColumn > firstColumn) {
            std::copy_n(source.RowFromTop(row) + firstColumn * bytes, (lastColumn - firstColumn) * bytes,
                        target.RowFromTop(row + y) + (firstColumn + x) * bytes);
            continue;
        }
        for (int column = firstColumn; column < lastColumn; ++column) {
            // Sources without an alpha byte give alpha 0 in a 32-bit target.
            const std::uint8_t alpha = source.BitsPerPixel() == 32 ? source.RowFromTop(row)[column * 4 + 3] : 0;
            PutPixelColor(target, row + y, column + x, source.PixelColor(row, column), alpha);
        }
    }
    // The full height is returned even when clipping left out some or all of the rows.
    return source.Height();
}

} // namespace platform
