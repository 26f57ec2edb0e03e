/*
 * Converts bitmaps of differing depths into 24-bit wx images. Both functions walk the rows from
 * the top and let PixelReader turn each pixel into red, green and blue. PictureToImage ignores
 * transparency, whereas ComposeDisplayImage honours it and fills the pixels that the reader
 * reports as transparent from the background or the fill colour.
 */
#include "picturedata/PictureImage.h"

#include "imaging/Bitmap.h"

#include <wx/colour.h>

namespace {

// The colour of a pixel of any depth as red, green, blue; whether it is transparent.
struct PixelReader {
    const platform::Bitmap& picture;
    bool transparent;
    bool byIndex;
    unsigned index;
    platform::ColorRef color;

    // One value holds either form of transparency: with the kPaletteIndexColor bit set its low
    // byte is a palette index, otherwise its low 24 bits are a colour.
    PixelReader(const platform::Bitmap& p, bool honourTransparency)
        : picture(p), transparent(honourTransparency && p.transparent), byIndex((p.transparentColor & platform::kPaletteIndexColor) != 0),
          index(p.transparentColor & 0xFF), color(p.transparentColor & 0xFFFFFF)
    {
    }

    // Writes the pixel's colour; false when it is transparent.
    bool Read(int y, const std::uint8_t* row, int x, unsigned char* out) const
    {
        const int bits = picture.BitsPerPixel();
        if (bits >= 24) {
            // The bytes lie in the order blue, green, red, so they are swapped for wx; at 32 bits
            // the fourth byte is skipped.
            const std::uint8_t* pixel = row + std::size_t(x) * std::size_t(bits / 8);
            out[0] = pixel[2];
            out[1] = pixel[1];
            out[2] = pixel[0];
        } else if (bits <= 8) {
            const unsigned i = platform::PackedIndex(row, x, bits);
            // Returns before writing to out, so the caller must supply the colour.
            if (transparent && byIndex && i == index)
                return false;
            const auto palette = picture.Palette();
            // An index beyond the palette takes a default RgbQuad instead of reading past its end.
            const platform::RgbQuad entry = i < palette.size() ? palette[i] : platform::RgbQuad{};
            out[0] = entry.red;
            out[1] = entry.green;
            out[2] = entry.blue;
        } else {
            const platform::ColorRef c = picture.PixelColor(y, x);
            out[0] = platform::RedOf(c);
            out[1] = platform::GreenOf(c);
            out[2] = platform::BlueOf(c);
        }
        // An index-type transparent value matches nothing above 8 bits, so such pixels come out
        // opaque.
        return !(transparent && !byIndex && platform::MakeColorRef(out[0], out[1], out[2]) == color);
    }
};

} // namespace

wxImage PictureToImage(const platform::Bitmap& picture)
{
    if (!picture.IsAllocated() || picture.Width() < 1 || picture.Height() < 1)
        return {};
    // The false skips clearing the new image, which is fine because the loop writes each pixel.
    wxImage image(picture.Width(), picture.Height(), false);
    // With transparency off Read returns true for any pixel, so its result can be ignored below.
    const PixelReader reader(picture, false);
    unsigned char* out = image.GetData();
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* row = picture.RowFromTop(y);
        for (int x = 0; x < picture.Width(); ++x, out += 3)
            reader.Read(y, row, x, out);
    }
    return image;
}

wxImage ComposeDisplayImage(const platform::Bitmap& picture, const wxRect& area, const wxImage* background,
                            const wxColour& fill)
{
    if (!picture.IsAllocated())
        return {};
    const wxRect clipped = area.Intersect(wxRect(0, 0, picture.Width(), picture.Height()));
    if (clipped.IsEmpty())
        return {};
    wxImage image(clipped.width, clipped.height, false);
    // GetRight and GetBottom name the last column and row inside the area, hence the + 1. A
    // background too small to cover the area is not used at all, which keeps the reads below
    // within its data.
    const bool backed = background && background->IsOk() && background->GetWidth() >= clipped.GetRight() + 1 &&
                        background->GetHeight() >= clipped.GetBottom() + 1;
    const PixelReader reader(picture, true);
    unsigned char* out = image.GetData();
    for (int y = 0; y < clipped.height; ++y) {
        const std::uint8_t* row = picture.RowFromTop(clipped.y + y);
        for (int x = 0; x < clipped.width; ++x, out += 3) {
            if (reader.Read(clipped.y + y, row, clipped.x + x, out))
                continue;
            if (backed) {
                // The background is addressed in picture coordinates, not those of the area: in
                // one 100 pixels wide, the pixel at x 5, y 2 starts at byte (2 * 100 + 5) * 3 =
                // 615.
                const unsigned char* under =
                    background->GetData() + (std::size_t(clipped.y + y) * std::size_t(background->GetWidth()) +
                                             std::size_t(clipped.x + x)) * 3;
                out[0] = under[0];
                out[1] = under[1];
                out[2] = under[2];
            } else {
                out[0] = fill.Red();
                out[1] = fill.Green();
                out[2] = fill.Blue();
            }
        }
    }
    return image;
}
