#include "imaging/MagickBridge.h"

#include "imaging/Dib.h"

#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace platform {

namespace {

std::uint8_t ToByte(Magick::Quantum q)
{
    return MagickCore::ScaleQuantumToChar(q);
}

} // namespace

namespace {

constexpr int kRowsBetweenQuestions = 64;

void SetDensity(const Bitmap& bitmap, Magick::Image& image)
{
    if (bitmap.xResolution > 0 && bitmap.yResolution > 0) {
        image.resolutionUnits(MagickCore::PixelsPerInchResolution);
        image.density(Magick::Geometry(std::size_t(bitmap.xResolution), std::size_t(bitmap.yResolution)));
    }
}

// Whether any fourth byte of a 32-bit bitmap is not 0 (a DIB whose fourth bytes are all 0
// carries no alpha); nullopt when `going()` answered false.
std::optional<bool> HasAlpha(const Bitmap& bitmap, const std::function<bool()>& going)
{
    const std::size_t row = 4 * std::size_t(bitmap.Width());
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (y % kRowsBetweenQuestions == 0 && going && !going())
            return std::nullopt;
        const std::uint8_t* pixels = bitmap.RowFromTop(y);
        for (std::size_t x = 3; x < row; x += 4)
            if (pixels[x] != 0)
                return true;
    }
    return false;
}

} // namespace

Magick::Image ImageFromBitmap(const Bitmap& bitmap)
{
    Magick::Image image;
    if (bitmap.BitsPerPixel() <= 8) {
        // The BMP reader keeps the colour table and the indices exactly.
        const std::vector<std::uint8_t> bmp = BitmapToBmpFile(bitmap);
        image.magick("BMP");
        image.read(Magick::Blob(bmp.data(), bmp.size()));
        SetDensity(bitmap, image);
    } else {
        ImageFromBitmap(bitmap, image, {});
    }
    return image;
}

bool ImageFromBitmap(const Bitmap& bitmap, Magick::Image& image, const std::function<bool()>& going)
{
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    const bool rgba = bitmap.BitsPerPixel() == 32;
    bool alpha = false;
    if (rgba) {
        const std::optional<bool> any = HasAlpha(bitmap, going);
        if (!any)
            return false;
        alpha = *any;
    }
    // Row by row into the image's pixels, as a read of the whole block brings them (alpha
    // as ImageMagick's opacity). A bitmap without alpha comes in opaque: each row is
    // brought over with an opaque fourth byte, since the image's opacity is not set by an
    // import of the colours alone and would hold whatever its memory held.
    MagickCore::Image* core = MagickCore::AcquireImage(nullptr);
    if (!core)
        throw std::bad_alloc();
    Magick::Image made(core);
    if (MagickCore::SetImageExtent(core, std::size_t(w), std::size_t(h)) == MagickCore::MagickFalse)
        throw std::bad_alloc();
    const int step = rgba ? 4 : 3;
    std::vector<std::uint8_t> opaqueRow(alpha ? 0 : 4 * std::size_t(w));
    for (int y = 0; y < h; ++y) {
        if (y % kRowsBetweenQuestions == 0 && going && !going())
            return false;
        const std::uint8_t* row = bitmap.RowFromTop(y);
        if (!alpha) {
            for (std::size_t x = 0; x < std::size_t(w); ++x) {
                std::memcpy(&opaqueRow[4 * x], row + step * x, 3);
                opaqueRow[4 * x + 3] = 0xFF;
            }
            row = opaqueRow.data();
        }
        if (MagickCore::ImportImagePixels(core, 0, y, std::size_t(w), 1, "BGRA", MagickCore::CharPixel, row) ==
            MagickCore::MagickFalse)
            throw std::bad_alloc();
    }
    // Opaque pictures carry no opacity channel, as the whole block's read makes them.
    core->matte = alpha ? MagickCore::MagickTrue : MagickCore::MagickFalse;
    SetDensity(bitmap, made);
    image = made;
    return true;
}

bool BitmapFromImage(Magick::Image& image, Bitmap& bitmap)
{
    const std::size_t columns = image.columns();
    const std::size_t rows = image.rows();
    if (columns == 0 || rows == 0 || columns > INT_MAX || rows > INT_MAX)
        return false;
    const int w = int(columns);
    const int h = int(rows);
    if (image.colorSpace() == MagickCore::CMYKColorspace)
        image.colorSpace(MagickCore::sRGBColorspace);

    Bitmap result;
    const bool alpha = image.matte();
    const std::size_t colours = image.classType() == MagickCore::PseudoClass ? image.colorMapSize() : 0;

    // A palette image keeps its palette when at most one entry is transparent.
    int transparentEntry = -1;
    bool palette = colours > 0 && colours <= 256;
    if (palette && alpha) {
        for (std::size_t i = 0; i < colours && palette; ++i) {
            const Magick::Color c = image.colorMap(i);
            // ImageMagick 6 keeps opacity: 1.0 is fully transparent, 0.0 opaque.
            if (c.alpha() >= 1.0) {
                if (transparentEntry >= 0)
                    palette = false;
                transparentEntry = int(i);
            } else if (c.alpha() > 0.0) {
                palette = false;
            }
        }
    }

    if (palette) {
        const int bits = colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
        std::vector<RgbQuad> entries(colours);
        for (std::size_t i = 0; i < colours; ++i) {
            const Magick::Color c = image.colorMap(i);
            entries[i] = RgbQuad{ToByte(c.blueQuantum()), ToByte(c.greenQuantum()), ToByte(c.redQuantum()), 0};
        }
        if (!result.Create(w, h, bits, entries))
            return false;
        for (int y = 0; y < h; ++y) {
            image.getConstPixels(0, y, columns, 1);
            const MagickCore::IndexPacket* indexes = image.getConstIndexes();
            if (indexes == nullptr)
                return false;
            std::uint8_t* row = result.RowFromTop(y);
            for (int x = 0; x < w; ++x) {
                unsigned index = unsigned(indexes[x]);
                if (index >= colours)
                    index = 0;
                SetPackedIndex(row, x, bits, index);
            }
        }
        if (transparentEntry >= 0) {
            result.transparent = true;
            result.transparentColor = kPaletteIndexColor + ColorRef(transparentEntry);
        }
    } else if (!alpha && image.colorSpace() == MagickCore::GRAYColorspace) {
        if (!result.Create(w, h, 8))
            return false;
        for (int y = 0; y < h; ++y)
            image.write(0, y, columns, 1, "R", Magick::CharPixel, result.RowFromTop(y));
    } else {
        if (!result.Create(w, h, alpha ? 32 : 24))
            return false;
        for (int y = 0; y < h; ++y)
            image.write(0, y, columns, 1, alpha ? "BGRA" : "BGR", Magick::CharPixel, result.RowFromTop(y));
    }

    double xres = image.xResolution();
    double yres = image.yResolution();
    if (image.resolutionUnits() == MagickCore::PixelsPerCentimeterResolution) {
        xres *= 2.54;
        yres *= 2.54;
    }
    if (image.resolutionUnits() != MagickCore::UndefinedResolution && xres > 0 && yres > 0 && xres < 1e6 && yres < 1e6) {
        result.xResolution = int(xres + 0.5);
        result.yResolution = int(yres + 0.5);
    }
    result.delay = int(image.animationDelay() * 10);
    result.disposal = int(image.gifDisposeMethod());
    bitmap = std::move(result);
    return true;
}

} // namespace platform
