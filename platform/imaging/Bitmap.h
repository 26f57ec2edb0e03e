#pragma once
// A picture in memory as the imaging roles hand it around: width, height, 1, 4, 8, 24
// or 32 bits per pixel, a palette of up to 256 entries for 8 bits and less.
//
// Pixel rows are kept the way a device-independent bitmap keeps them: bottom-up (the
// first row in memory is the bottom row of the picture), each row padded to a multiple
// of 4 bytes, pixels of 24 bits as blue, green, red and of 32 bits as blue, green, red,
// alpha. Bits() is therefore exactly the pixel block of a packed DIB, and OpenGL's row 0
// (the bottom row) is row 0 in memory. Pixel lookups by (row, column) count rows from the
// top, as pictures are looked at; RowFromTop() converts.
#include "imaging/PixelBlock.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// One palette entry in the order a DIB colour table stores it.
struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
    bool operator==(const RgbQuad&) const = default;
};

// A colour as 0x00BBGGRR; 0x01000000 plus an index stands for a palette entry.
using ColorRef = std::uint32_t;
constexpr ColorRef kPaletteIndexColor = 0x01000000;

constexpr ColorRef MakeColorRef(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return ColorRef(red) | (ColorRef(green) << 8) | (ColorRef(blue) << 16);
}
constexpr std::uint8_t RedOf(ColorRef c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t GreenOf(ColorRef c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(ColorRef c) { return std::uint8_t((c >> 16) & 0xFF); }

// Bytes of one pixel row padded to 4 bytes; 0 when the size overflows.
std::size_t DibStride(long width, int bitsPerPixel);

// Palette indices in rows of 1, 4 or 8 bits a pixel, the leftmost pixel in the high bits.
inline unsigned PackedIndex(const std::uint8_t* row, int x, int bits)
{
    if (bits == 8)
        return row[x];
    const int perByte = 8 / bits;
    const int shift = 8 - bits * (x % perByte + 1);
    return (row[x / perByte] >> shift) & ((1u << bits) - 1);
}
inline void SetPackedIndex(std::uint8_t* row, int x, int bits, unsigned index)
{
    if (bits == 8) {
        row[x] = std::uint8_t(index);
        return;
    }
    const int perByte = 8 / bits;
    const int shift = 8 - bits * (x % perByte + 1);
    const unsigned mask = ((1u << bits) - 1) << shift;
    row[x / perByte] = std::uint8_t((row[x / perByte] & ~mask) | ((index << shift) & mask));
}

class Bitmap {
public:
    // Pixel blocks larger than this are refused: a DIB's image size is a 32-bit field.
    static constexpr std::size_t kMaxImageBytes = 0xFFFFFFFFu;

    // An empty handle: 1 x 1 x 1 bit, nothing allocated.
    Bitmap() = default;

    // Sets the size and depth without allocating (the handle stays unallocated).
    void Init(int width, int height, int bitsPerPixel);
    // Allocates zeroed pixels. Depths of 8 bits and less get the given palette, or a
    // grey ramp of 2^bits entries when none is given. Paged pixels lie on a mapping of an
    // unlinked temporary file (the heap when none can be made). False for a bad size or
    // depth, or when the pixels cannot be held.
    bool Create(int width, int height, int bitsPerPixel, std::span<const RgbQuad> palette = {},
                PixelBlock::Storage storage = PixelBlock::Storage::heap);
    // Releases the pixels and the palette; the handle becomes 0 x 0 and unallocated.
    void Free();

    bool IsAllocated() const { return m_allocated; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    std::size_t Stride() const { return DibStride(m_width, m_bitsPerPixel); }
    std::size_t ImageSize() const { return m_bits.Size(); }
    // True when the pixels lie on a temporary file's mapping rather than the heap.
    bool IsPaged() const { return m_bits.IsPaged(); }

    // The pixel block, bottom row first.
    std::uint8_t* Bits() { return m_bits.Data(); }
    const std::uint8_t* Bits() const { return m_bits.Data(); }
    // The row `row` counted from the top of the picture.
    std::uint8_t* RowFromTop(int row) { return m_bits.Data() + Stride() * std::size_t(m_height - 1 - row); }
    const std::uint8_t* RowFromTop(int row) const
    {
        return m_bits.Data() + Stride() * std::size_t(m_height - 1 - row);
    }

    std::span<const RgbQuad> Palette() const { return m_palette; }
    // Replaces the palette; at most 2^bits entries are kept. False above 8 bits.
    bool SetPalette(std::span<const RgbQuad> palette);

    // The colour of a pixel, row 0 being the top row; 0 outside the picture or when
    // nothing is allocated. Palette pixels give their entry's colour.
    ColorRef PixelColor(int row, int column) const;

    // Resolution in dots per inch; 0 when unknown.
    int xResolution = 0;
    int yResolution = 0;
    // Transparency of the saved picture: the colour (or kPaletteIndexColor + index).
    bool transparent = false;
    ColorRef transparentColor = 0;
    // Frame timing of multi-frame files: delay in milliseconds and the disposal code.
    int delay = 0;
    int disposal = 0;

private:
    int m_width = 1;
    int m_height = 1;
    int m_bitsPerPixel = 1;
    bool m_allocated = false;
    PixelBlock m_bits;
    std::vector<RgbQuad> m_palette;
};

} // namespace platform
