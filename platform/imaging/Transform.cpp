/*
 * Resizes, crops and changes the depth of a bitmap. Resize, Trim and ConvertToTrueColor each build
 * a separate result and move it over the caller's bitmap as their last step, so a failure part way
 * leaves that bitmap untouched. Resize scales palette pictures itself, while pictures of 24 and 32
 * bits go through ImageMagick and come back by way of ConvertToTrueColor.
 */
#include "imaging/Transform.h"

#include "imaging/ImagingSetup.h"
#include "imaging/MagickBridge.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Carries over the properties that Create is not given. Size, depth and palette are left to the
// Create call that follows.
Bitmap EmptyLike(const Bitmap& bitmap)
{
    Bitmap b;
    b.xResolution = bitmap.xResolution;
    b.yResolution = bitmap.yResolution;
    b.transparent = bitmap.transparent;
    b.transparentColor = bitmap.transparentColor;
    b.delay = bitmap.delay;
    b.disposal = bitmap.disposal;
    return b;
}

// The resize's progress handed to the caller; the answer false stops ImageMagick's work.
struct ResizeProgress {
    const std::function<bool(int)>* progress;
    bool stopped = false;
};

MagickCore::MagickBooleanType ReportResize(const char*, const MagickCore::MagickOffsetType offset,
                                           const MagickCore::MagickSizeType extent, void* data)
{
    auto* state = static_cast<ResizeProgress*>(data);
    // Multiplying before dividing keeps the fraction: offset 50 of extent 200 gives 25. An extent
    // of 0 reports 0 instead of dividing by it.
    const int percent = extent > 0 ? int(std::min<MagickCore::MagickSizeType>(100, MagickCore::MagickSizeType(offset) * 100 / extent)) : 0;
    // Once stopped, the callback is not asked again, so a later true cannot revive the work.
    if (!state->stopped && !(*state->progress)(percent))
        state->stopped = true;
    return state->stopped ? MagickCore::MagickFalse : MagickCore::MagickTrue;
}

} // namespace

bool Resize(Bitmap& bitmap, int width, int height)
{
    return Resize(bitmap, width, height, {});
}

bool Resize(Bitmap& bitmap, int width, int height, const std::function<bool(int percent)>& progress)
{
    if (!bitmap.IsAllocated() || width < 1 || height < 1)
        return false;
    if (width == bitmap.Width() && height == bitmap.Height())
        return true;
    Bitmap result = EmptyLike(bitmap);
    const int bits = bitmap.BitsPerPixel();
    if (bits <= 8) {
        if (!result.Create(width, height, bits, bitmap.Palette()))
            return false;
        for (int y = 0; y < height; ++y) {
            // Scales in 64 bits, since row times height can exceed an int. Rounding down keeps the
            // index inside the source: 4 rows to 2 takes rows 0 and 2, 2 rows to 4 takes 0, 0, 1,
            // 1.
            const std::uint8_t* in = bitmap.RowFromTop(int(std::int64_t(y) * bitmap.Height() / height));
            std::uint8_t* out = result.RowFromTop(y);
            for (int x = 0; x < width; ++x)
                SetPackedIndex(out, x, bits, PackedIndex(in, int(std::int64_t(x) * bitmap.Width() / width), bits));
        }
    } else {
        InitImaging();
        try {
            // Bringing a large picture over takes long too: it asks the same question.
            Magick::Image image;
            // An empty progress function would throw if called, so its absence counts as consent.
            if (!ImageFromBitmap(bitmap, image, [&] { return !progress || progress(0); }))
                return false;
            Magick::Geometry size{std::size_t(width), std::size_t(height)};
            // Makes ImageMagick ignore the proportions. Otherwise 100x50 asked to become 40x40
            // would end as 40x20, and the copy below relies on the exact size.
            size.aspect(true);
            ResizeProgress state{&progress};
            if (progress)
                MagickCore::SetImageProgressMonitor(image.image(), &ReportResize, &state);
            image.resize(size);
            if (state.stopped)
                return false;
            // The monitor points at the local state, and the conversion back must not report
            // through it.
            if (progress)
                MagickCore::SetImageProgressMonitor(image.image(), nullptr, nullptr);
            Bitmap resized;
            if (!BitmapFromImage(image, resized))
                return false;
            // The image may come back in another depth; the copy below needs both buffers laid out
            // alike.
            if (!ConvertToTrueColor(resized, resized, bits))
                return false;
            if (!result.Create(width, height, bits))
                return false;
            // The pixels move into result because it holds the resolution, transparency and frame
            // settings that resized lacks.
            std::memcpy(result.Bits(), resized.Bits(), result.ImageSize());
        } catch (const std::exception&) {
            return false;
        }
    }
    bitmap = std::move(result);
    return true;
}

bool Trim(Bitmap& bitmap, int left, int top, int width, int height)
{
    if (!bitmap.IsAllocated())
        return false;
    // Clips the rectangle to the picture: left -5 with width 8 keeps columns 0 to 2. A negative
    // width or height ends up refused by the check below.
    const long x0 = std::max<long>(left, 0);
    const long y0 = std::max<long>(top, 0);
    const long x1 = std::min<long>(long(left) + width, bitmap.Width());
    const long y1 = std::min<long>(long(top) + height, bitmap.Height());
    if (x1 <= x0 || y1 <= y0)
        return false;
    Bitmap result = EmptyLike(bitmap);
    const int bits = bitmap.BitsPerPixel();
    if (!result.Create(int(x1 - x0), int(y1 - y0), bits, bitmap.Palette()))
        return false;
    for (long y = y0; y < y1; ++y) {
        const std::uint8_t* in = bitmap.RowFromTop(int(y));
        std::uint8_t* out = result.RowFromTop(int(y - y0));
        if (bits >= 8) {
            const std::size_t bytes = std::size_t(bits / 8);
            std::memcpy(out, in + std::size_t(x0) * bytes, std::size_t(x1 - x0) * bytes);
        } else {
            // Pixels below 8 bits share bytes, and x0 may fall inside one, so they are moved
            // singly.
            for (long x = x0; x < x1; ++x)
                SetPackedIndex(out, int(x - x0), bits, PackedIndex(in, int(x), bits));
        }
    }
    bitmap = std::move(result);
    return true;
}

bool ConvertToTrueColor(const Bitmap& source, Bitmap& target, int bitsPerPixel)
{
    if (!source.IsAllocated() || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return false;
    const int bits = source.BitsPerPixel();
    if (bits == bitsPerPixel) {
        if (&source != &target)
            target = source;
        return true;
    }
    // Since target may be the source, rows are written to a separate bitmap while the source is
    // still being read.
    Bitmap result = EmptyLike(source);
    if (!result.Create(source.Width(), source.Height(), bitsPerPixel))
        return false;
    const std::size_t outBytes = std::size_t(bitsPerPixel / 8);
    const auto palette = source.Palette();
    for (int y = 0; y < source.Height(); ++y) {
        const std::uint8_t* in = source.RowFromTop(y);
        std::uint8_t* out = result.RowFromTop(y);
        for (int x = 0; x < source.Width(); ++x) {
            std::uint8_t* px = out + outBytes * std::size_t(x);
            if (bits <= 8) {
                const unsigned index = PackedIndex(in, x, bits);
                // An index past the palette's end takes a default RgbQuad instead of reading
                // beyond it.
                const RgbQuad q = index < palette.size() ? palette[index] : RgbQuad{};
                px[0] = q.blue;
                px[1] = q.green;
                px[2] = q.red;
            } else {
                const std::uint8_t* s = in + std::size_t(bits / 8) * std::size_t(x);
                px[0] = s[0];
                px[1] = s[1];
                px[2] = s[2];
            }
            // Equal depths returned earlier, so a 32-bit source never loses its alpha here.
            if (outBytes == 4)
                px[3] = 255;
        }
    }
    target = std::move(result);
    return true;
}

} // namespace platform
