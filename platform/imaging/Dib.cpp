/*
 * Converts between Bitmap and the Windows DIB and BMP layouts in memory. For reading,
 * BitmapFromBmpFile(), BitmapFromPackedDib() and the pointer form of BitmapFromDib() locate the
 * header, colour table and pixels and hand them to the span form, which decodes them into a bitmap
 * made by CreateLikeDib(). ReadDibHeader() comes first on each of these paths, because InfoSize()
 * and PixelBytes() are computed from the fields it accepts. For writing, DibHeaderFor() feeds
 * BitmapToPackedDib(), and BitmapToBmpFile() puts a file header in front.
 */
#include "imaging/Dib.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
void Put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// One colour channel described by a bit mask, scaled to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    explicit Channel(std::uint32_t m) : mask(m)
    {
        // An absent channel keeps max at 0 and reads as 0; shifting by the 32 trailing zeros of an
        // empty mask would be undefined.
        if (m != 0) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    std::uint8_t operator()(std::uint32_t pixel) const
    {
        if (max == 0)
            return 0;
        // Scales the channel's top value to 255: in a 5-bit channel 16 becomes 16 * 255 / 31 =
        // 131, and 31 becomes 255.
        return std::uint8_t(((pixel & mask) >> shift) * 255u / max);
    }
};

// Moved down to bit 0, a solid run plus one is a single bit: 0x7C00 gives 0x1F + 1 = 0x20, while
// 0x0500 gives 5 + 1 = 6 and fails. An empty mask passes as an absent channel.
bool ValidMask(std::uint32_t m)
{
    // Contiguous set bits only.
    return m == 0 || std::has_single_bit((m >> std::countr_zero(m)) + 1);
}

} // namespace

std::uint32_t DibHeader::ColorCount() const
{
    if (IsCore())
        return bitCount <= 8 ? 1u << bitCount : 0u;
    // Above 8 bits a table is optional, yet it still takes up space before the pixels and has to
    // be counted.
    if (colorsUsed != 0)
        return colorsUsed;
    return bitCount <= 8 ? 1u << bitCount : 0u;
}

std::size_t DibHeader::InfoSize() const
{
    const std::size_t entry = IsCore() ? 3 : 4;
    // At 8 bits with a full table, a 40-byte header gives 40 + 4 x 256 = 1064 bytes and a core
    // header 12 + 3 x 256 = 780.
    std::size_t total = size + entry * ColorCount();
    // The 40-byte header is followed by three separate 4-byte masks; V4 and V5 headers hold them
    // as fields within their own size.
    if (compression == kDibBitFields && size == kDibHeaderSize)
        total += 12;
    return total;
}

// Uses the uncompressed layout rather than imageSize, and counts a negative (top-down) height by
// its magnitude. 0 stands for an empty or too large picture, which ReadDibHeader() refuses.
std::size_t DibHeader::PixelBytes() const
{
    const std::size_t stride = DibStride(width, bitCount);
    const std::size_t rows = std::size_t(std::abs(static_cast<long long>(height)));
    if (stride == 0 || rows == 0 || stride > Bitmap::kMaxImageBytes / rows)
        return 0;
    return stride * rows;
}

bool ReadDibHeader(std::span<const std::uint8_t> data, DibHeader& header)
{
    if (data.size() < 4)
        return false;
    DibHeader h;
    h.size = Get32(data.data());
    const std::uint8_t* p = data.data();
    if (h.size == kDibCoreHeaderSize) {
        if (data.size() < kDibCoreHeaderSize)
            return false;
        h.width = Get16(p + 4);
        h.height = Get16(p + 6);
        h.planes = Get16(p + 8);
        h.bitCount = Get16(p + 10);
    } else {
        // The 40-byte header and its longer successors, which begin with the same fields.
        if (h.size < kDibHeaderSize || h.size > 1024 || data.size() < kDibHeaderSize)
            return false;
        // Only the first 40 bytes are needed here, even when the size field announces more;
        // InfoSize() has to be checked before reading further.
        h.width = std::int32_t(Get32(p + 4));
        h.height = std::int32_t(Get32(p + 8));
        h.planes = Get16(p + 12);
        h.bitCount = Get16(p + 14);
        h.compression = Get32(p + 16);
        h.imageSize = Get32(p + 20);
        h.xPelsPerMeter = std::int32_t(Get32(p + 24));
        h.yPelsPerMeter = std::int32_t(Get32(p + 28));
        h.colorsUsed = Get32(p + 32);
        h.colorsImportant = Get32(p + 36);
    }
    const int bits = h.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // The lowest height is refused because its magnitude does not fit an int, which std::abs()
    // needs later.
    if (h.width <= 0 || h.height == 0 || h.height == std::numeric_limits<std::int32_t>::min())
        return false;
    // Bounds the colour table and so, with the 1024-byte header limit, InfoSize().
    if (h.colorsUsed > 65536)
        return false;
    if (h.PixelBytes() == 0)
        return false;
    // The caller's header is written only once all checks have passed.
    header = h;
    return true;
}

void WriteDibHeader(const DibHeader& h, std::uint8_t* out)
{
    Put32(out, kDibHeaderSize);
    Put32(out + 4, std::uint32_t(h.width));
    Put32(out + 8, std::uint32_t(h.height));
    Put16(out + 12, h.planes);
    Put16(out + 14, h.bitCount);
    Put32(out + 16, h.compression);
    Put32(out + 20, h.imageSize);
    Put32(out + 24, std::uint32_t(h.xPelsPerMeter));
    Put32(out + 28, std::uint32_t(h.yPelsPerMeter));
    Put32(out + 32, h.colorsUsed);
    Put32(out + 36, h.colorsImportant);
}

namespace {

// The zeroed bitmap a DIB with this header and information block becomes: its size,
// depth (16 bits become 24), resolution and colour table. False for compressed or
// unsupported pixels, or when the pixels cannot be held.
bool CreateLikeDib(const DibHeader& h, std::span<const std::uint8_t> info, Bitmap& result)
{
    // Bit masks are accepted at 16 and 32 bits only; otherwise just plain kDibRgb pixels get
    // through.
    const bool bitFields = h.compression == kDibBitFields && (h.bitCount == 16 || h.bitCount == 32);
    if (h.compression != kDibRgb && !bitFields)
        return false;
    const int depth = h.bitCount == 16 ? 24 : h.bitCount;
    if (!result.Create(h.width, std::abs(h.height), depth))
        return false;
    result.xResolution = DpiFromPelsPerMeter(h.xPelsPerMeter);
    result.yResolution = DpiFromPelsPerMeter(h.yPelsPerMeter);

    if (h.bitCount <= 8) {
        const std::size_t entry = h.IsCore() ? 3 : 4;
        // Reads without further tests, so callers must first make sure that info holds InfoSize()
        // bytes.
        const std::uint8_t* table = info.data() + h.size;
        // colorsUsed may exceed what the depth can index: 300 at 8 bits is cut to 256. A smaller
        // count replaces the grey ramp from Create() with a shorter palette.
        const std::size_t count = std::min<std::size_t>(h.ColorCount(), std::size_t(1) << h.bitCount);
        std::vector<RgbQuad> palette(count);
        for (std::size_t i = 0; i < count; ++i)
            palette[i] = RgbQuad{table[i * entry], table[i * entry + 1], table[i * entry + 2], 0};
        result.SetPalette(palette);
    }
    return true;
}

} // namespace

bool BitmapLikeDib(std::span<const std::uint8_t> info, Bitmap& bitmap)
{
    DibHeader h;
    if (!ReadDibHeader(info, h) || info.size() < h.InfoSize())
        return false;
    Bitmap result;
    if (!CreateLikeDib(h, info, result))
        return false;
    bitmap = std::move(result);
    return true;
}

bool BitmapFromDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits, Bitmap& bitmap)
{
    DibHeader h;
    if (!ReadDibHeader(info, h))
        return false;
    if (info.size() < h.InfoSize() || bits.size() < h.PixelBytes())
        return false;
    const bool bitFields = h.compression == kDibBitFields && (h.bitCount == 16 || h.bitCount == 32);
    Bitmap result;
    if (!CreateLikeDib(h, info, result))
        return false;

    const std::size_t srcStride = DibStride(h.width, h.bitCount);
    const int rows = result.Height();
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (h.bitCount == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (bitFields) {
        const std::uint8_t* m = info.data() + kDibHeaderSize;
        for (int i = 0; i < 3; ++i) {
            masks[i] = Get32(m + 4 * i);
            if (!ValidMask(masks[i]))
                return false;
        }
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    // This layout already matches the result's blue, green, red order, so rows are copied whole
    // and their fourth byte survives; other masks leave it 0.
    const bool plain32 = h.bitCount == 32 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;

    for (int y = 0; y < rows; ++y) {
        // Row y counted from the bottom in the result; top-down sources are flipped.
        const std::uint8_t* src = bits.data() + srcStride * std::size_t(h.height > 0 ? y : rows - 1 - y);
        // With a height of -4, y = 0 takes source row 3, the last one stored, since row 0 here is
        // the bottom row.
        std::uint8_t* dst = result.Bits() + result.Stride() * std::size_t(y);
        if (h.bitCount != 16 && (h.bitCount != 32 || plain32)) {
            std::memcpy(dst, src, srcStride);
            continue;
        }
        for (int x = 0; x < h.width; ++x) {
            // The two strides differ for 16-bit sources: 3 pixels take 8 bytes there and 12 in the
            // 24-bit result.
            if (h.bitCount == 16) {
                const std::uint32_t px = Get16(src + 2 * std::size_t(x));
                dst[3 * x] = blue(px);
                dst[3 * x + 1] = green(px);
                dst[3 * x + 2] = red(px);
            } else {
                const std::uint32_t px = Get32(src + 4 * std::size_t(x));
                dst[4 * x] = blue(px);
                dst[4 * x + 1] = green(px);
                dst[4 * x + 2] = red(px);
                dst[4 * x + 3] = 0;
            }
        }
    }
    bitmap = std::move(result);
    return true;
}

// No lengths are passed, so both come from the header: the caller must keep InfoSize() bytes
// readable at info and PixelBytes() at bits.
bool BitmapFromDib(const void* info, const void* bits, Bitmap& bitmap)
{
    if (info == nullptr || bits == nullptr)
        return false;
    const auto* p = static_cast<const std::uint8_t*>(info);
    // The header announces its own size; read only what it says is there.
    const std::uint32_t headerSize = Get32(p);
    // Tested before the span is formed, since the announced size becomes its length.
    if (headerSize != kDibCoreHeaderSize && (headerSize < kDibHeaderSize || headerSize > 1024))
        return false;
    DibHeader h;
    if (!ReadDibHeader({p, headerSize}, h))
        return false;
    return BitmapFromDib({p, h.InfoSize()}, {static_cast<const std::uint8_t*>(bits), h.PixelBytes()}, bitmap);
}

bool BitmapFromPackedDib(std::span<const std::uint8_t> packed, Bitmap& bitmap)
{
    DibHeader h;
    if (!ReadDibHeader(packed, h) || packed.size() < h.InfoSize())
        return false;
    return BitmapFromDib(packed.first(h.InfoSize()), packed.subspan(h.InfoSize()), bitmap);
}

DibHeader DibHeaderFor(const Bitmap& bitmap)
{
    DibHeader h;
    h.width = bitmap.Width();
    h.height = bitmap.Height();
    h.bitCount = std::uint16_t(bitmap.BitsPerPixel());
    h.imageSize = std::uint32_t(bitmap.ImageSize());
    h.xPelsPerMeter = PelsPerMeterFromDpi(bitmap.xResolution);
    h.yPelsPerMeter = PelsPerMeterFromDpi(bitmap.yResolution);
    h.colorsUsed = bitmap.BitsPerPixel() <= 8 ? std::uint32_t(bitmap.Palette().size()) : 0;
    return h;
}

std::vector<std::uint8_t> BitmapToPackedDib(const Bitmap& bitmap)
{
    if (!bitmap.IsAllocated())
        return {};
    const DibHeader h = DibHeaderFor(bitmap);
    const std::size_t info = h.InfoSize();
    // With an empty palette colorsUsed is 0 and InfoSize() counts 2^bits entries; the zero fill
    // makes those black.
    std::vector<std::uint8_t> out(info + bitmap.ImageSize());
    WriteDibHeader(h, out.data());
    std::uint8_t* table = out.data() + kDibHeaderSize;
    for (const RgbQuad& q : bitmap.Palette()) {
        table[0] = q.blue;
        table[1] = q.green;
        table[2] = q.red;
        table[3] = 0;
        table += 4;
    }
    std::memcpy(out.data() + info, bitmap.Bits(), bitmap.ImageSize());
    return out;
}

void WriteBmpFileHeader(std::uint32_t fileSize, std::uint32_t pixelOffset, std::uint8_t* out)
{
    out[0] = 'B';
    out[1] = 'M';
    Put32(out + 2, fileSize);
    Put16(out + 6, 0);
    Put16(out + 8, 0);
    Put32(out + 10, pixelOffset);
}

std::vector<std::uint8_t> BitmapToBmpFile(const Bitmap& bitmap)
{
    std::vector<std::uint8_t> dib = BitmapToPackedDib(bitmap);
    // The file size field has 32 bits, so file header and DIB together must fit in it.
    if (dib.empty() || dib.size() > 0xFFFFFFFFu - kBmpFileHeaderSize)
        return {};
    std::vector<std::uint8_t> file(kBmpFileHeaderSize + dib.size());
    const std::size_t info = DibHeaderFor(bitmap).InfoSize();
    // With 256 colours the pixels start at 14 + 40 + 1024 = 1078.
    WriteBmpFileHeader(std::uint32_t(file.size()), std::uint32_t(kBmpFileHeaderSize + info), file.data());
    std::memcpy(file.data() + kBmpFileHeaderSize, dib.data(), dib.size());
    return file;
}

bool BitmapFromBmpFile(std::span<const std::uint8_t> file, Bitmap& bitmap)
{
    if (file.size() < kBmpFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return false;
    const auto dib = file.subspan(kBmpFileHeaderSize);
    DibHeader h;
    if (!ReadDibHeader(dib, h) || dib.size() < h.InfoSize())
        return false;
    // The pixels start where the file header says; a zero offset means right after
    // the colour table.
    std::size_t offset = Get32(file.data() + 10);
    if (offset == 0)
        offset = kBmpFileHeaderSize + h.InfoSize();
    // The pixels may start before the colour table ends, but not inside either header.
    // BitmapFromDib() checks that enough bytes follow.
    if (offset < kBmpFileHeaderSize + h.size || offset > file.size())
        return false;
    return BitmapFromDib(dib.first(h.InfoSize()), file.subspan(offset), bitmap);
}

int DpiFromPelsPerMeter(std::int32_t pelsPerMeter)
{
    if (pelsPerMeter <= 0)
        return 0;
    // Rounding lets common values survive a round trip: 96 dpi is stored as 3780, and 3780 x
    // 0.0254 = 96.01 gives 96 again.
    return int(std::lround(pelsPerMeter * 0.0254));
}

std::int32_t PelsPerMeterFromDpi(int dpi)
{
    if (dpi <= 0)
        return 0;
    return std::int32_t(std::min(std::lround(dpi / 0.0254), long(INT32_MAX)));
}

} // namespace platform
