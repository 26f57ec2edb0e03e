#pragma once
// Device-independent bitmaps: the 40-byte information header (and the older 12-byte
// core header), colour tables, bottom-up pixel rows padded to 4 bytes, and BMP files,
// which are a 14-byte file header followed by the same.
#include "imaging/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

constexpr std::size_t kBmpFileHeaderSize = 14;
constexpr std::size_t kDibHeaderSize = 40;
constexpr std::size_t kDibCoreHeaderSize = 12;

// Compression codes of the information header.
constexpr std::uint32_t kDibRgb = 0;
constexpr std::uint32_t kDibRle8 = 1;
constexpr std::uint32_t kDibRle4 = 2;
constexpr std::uint32_t kDibBitFields = 3;

// The information header as read from (or to be written to) memory, little-endian.
// A core header fills width, height, planes and bit count only.
struct DibHeader {
    std::uint32_t size = kDibHeaderSize;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: rows stored top-down
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = kDibRgb;
    std::uint32_t imageSize = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;

    bool IsCore() const { return size == kDibCoreHeaderSize; }
    // Entries of the colour table that follows the header (0 above 8 bits).
    std::uint32_t ColorCount() const;
    // Bytes between the header's start and the pixels: header, colour table and, for
    // bit fields behind a 40-byte header, the three masks.
    std::size_t InfoSize() const;
    // Bytes of the pixel rows as the header describes them (stride x |height|).
    std::size_t PixelBytes() const;
};

// Reads a header from the first bytes of `data`; false when there are too few bytes,
// the header size is unknown or the values cannot describe a picture.
bool ReadDibHeader(std::span<const std::uint8_t> data, DibHeader& header);
// The 40 bytes of a header.
void WriteDibHeader(const DibHeader& header, std::uint8_t* out);

// Builds a bitmap from an information block (header and colour table) and pixel rows.
// The spans must hold what the header describes; false otherwise, or for compressed or
// unsupported pixels. 16-bit pixels become 24 bits.
bool BitmapFromDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits, Bitmap& bitmap);
// The same where the caller vouches that the memory holds what the header says.
bool BitmapFromDib(const void* info, const void* bits, Bitmap& bitmap);
// Makes `bitmap` the zeroed picture that BitmapFromDib would build from this information
// block (size, depth, resolution, colour table), for pixels to be drawn into it directly.
// False as BitmapFromDib.
bool BitmapLikeDib(std::span<const std::uint8_t> info, Bitmap& bitmap);
// A packed DIB: header, colour table and pixels in one block.
bool BitmapFromPackedDib(std::span<const std::uint8_t> packed, Bitmap& bitmap);

// The header that describes a bitmap (40 bytes, no compression, colours used = palette
// size, resolution in pixels per metre).
DibHeader DibHeaderFor(const Bitmap& bitmap);
// The bitmap as a packed DIB; empty when nothing is allocated.
std::vector<std::uint8_t> BitmapToPackedDib(const Bitmap& bitmap);

// The 14 bytes of a BMP file header: "BM", file size, two zero words, pixel offset.
void WriteBmpFileHeader(std::uint32_t fileSize, std::uint32_t pixelOffset, std::uint8_t* out);
// A complete BMP file (file header and packed DIB); empty when nothing is allocated.
std::vector<std::uint8_t> BitmapToBmpFile(const Bitmap& bitmap);
// Reads an uncompressed BMP file; false for anything else (compressed files included).
bool BitmapFromBmpFile(std::span<const std::uint8_t> file, Bitmap& bitmap);

// Dots per inch from pixels per metre and back, rounded to the nearest.
int DpiFromPelsPerMeter(std::int32_t pelsPerMeter);
std::int32_t PelsPerMeterFromDpi(int dpi);

} // namespace platform
