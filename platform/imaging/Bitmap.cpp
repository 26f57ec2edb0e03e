/*
 * Allocates, frees and looks up the bottom-up pixel block behind a picture. DibStride() gives the
 * row length that sizes the block in Create() and later locates each row, so block, width, height
 * and depth must change together. Create() also sets the palette through which PixelColor()
 * resolves indexes.
 */
#include "imaging/Bitmap.h"

#include <algorithm>

namespace platform {

namespace {

bool IsSupportedDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

} // namespace

std::size_t DibStride(long width, int bitsPerPixel)
{
    if (width <= 0 || bitsPerPixel <= 0 || bitsPerPixel > 32)
        return 0;
    const unsigned long long bits = static_cast<unsigned long long>(width) * unsigned(bitsPerPixel);
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    const unsigned long long stride = (bits + 31) / 32 * 4;
    if (stride > Bitmap::kMaxImageBytes)
        return 0;
    return std::size_t(stride);
}

void Bitmap::Init(int width, int height, int bitsPerPixel)
{
    Free();
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
}

bool Bitmap::Create(int width, int height, int bitsPerPixel, std::span<const RgbQuad> palette,
                    PixelBlock::Storage storage)
{
    if (width <= 0 || height <= 0 || !IsSupportedDepth(bitsPerPixel))
        return false;
    const std::size_t stride = DibStride(width, bitsPerPixel);
    // Dividing the limit instead of multiplying stride by height keeps the test itself from
    // overflowing.
    if (stride == 0 || stride > kMaxImageBytes / std::size_t(height))
        return false;
    // The new block is obtained before Free(), so a failed allocation leaves the old picture
    // whole.
    PixelBlock bits;
    if (!bits.Assign(stride * std::size_t(height), storage))
        return false;
    Free();
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_bits = std::move(bits);
    m_allocated = true;
    if (bitsPerPixel <= 8) {
        if (!palette.empty()) {
            SetPalette(palette);
        } else {
            const int entries = 1 << bitsPerPixel;
            m_palette.resize(std::size_t(entries));
            for (int i = 0; i < entries; ++i) {
                // Steps evenly from 0 to 255: at 4 bits the divisor is 15, so entry 5 becomes 85.
                const auto v = std::uint8_t(i * 255 / (entries - 1));
                m_palette[std::size_t(i)] = RgbQuad{v, v, v, 0};
            }
        }
    }
    return true;
}

void Bitmap::Free()
{
    m_bits.Clear();
    m_palette.clear();
    m_width = 0;
    m_height = 0;
    m_allocated = false;
}

bool Bitmap::SetPalette(std::span<const RgbQuad> palette)
{
    if (m_bitsPerPixel > 8)
        return false;
    const std::size_t count = std::min(palette.size(), std::size_t(1) << m_bitsPerPixel);
    m_palette.assign(palette.begin(), palette.begin() + std::ptrdiff_t(count));
    return true;
}

ColorRef Bitmap::PixelColor(int row, int column) const
{
    if (!m_allocated || row < 0 || column < 0 || row >= m_height || column >= m_width)
        return 0;
    const std::uint8_t* p = RowFromTop(row);
    if (m_bitsPerPixel <= 8) {
        const unsigned index = PackedIndex(p, column, m_bitsPerPixel);
        // SetPalette() may have kept fewer than 2^bits entries, so a pixel can point past the end.
        if (index >= m_palette.size())
            return 0;
        const RgbQuad& q = m_palette[index];
        return MakeColorRef(q.red, q.green, q.blue);
    }
    const std::uint8_t* px = p + std::size_t(column) * std::size_t(m_bitsPerPixel / 8);
    return MakeColorRef(px[2], px[1], px[0]);
}

} // namespace platform
