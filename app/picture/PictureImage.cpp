/*
 * Copies a Bitmap into a new wxImage pixel by pixel, turning palette indices, whole-byte colours
 * and the depths between 8 and 24 bits into red, green, blue bytes.
 */
#include "picture/PictureImage.h"

#include "imaging/Bitmap.h"

wxImage PictureToImage(const platform::Bitmap& picture)
{
    if (!picture.IsAllocated() || picture.Width() < 1 || picture.Height() < 1)
        return {};
    const int width = picture.Width();
    const int height = picture.Height();
    // False leaves the pixels uncleared, which works only because the loops below write all three
    // bytes of each one.
    wxImage image(width, height, false);
    unsigned char* out = image.GetData();
    const int bits = picture.BitsPerPixel();
    const auto palette = picture.Palette();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = picture.RowFromTop(y);
        for (int x = 0; x < width; ++x, out += 3) {
            if (bits >= 24) {
                // The step is the pixel's size in bytes: x = 5 at 32 bits starts at byte 20, and
                // the fourth byte is not read.
                const std::uint8_t* pixel = row + std::size_t(x) * std::size_t(bits / 8);
                out[0] = pixel[2];
                out[1] = pixel[1];
                out[2] = pixel[0];
            } else if (bits <= 8) {
                const unsigned index = platform::PackedIndex(row, x, bits);
                // An index past the palette's end takes a default entry instead of reading outside
                // the palette.
                const platform::RgbQuad entry = index < palette.size() ? palette[index] : platform::RgbQuad{};
                out[0] = entry.red;
                out[1] = entry.green;
                out[2] = entry.blue;
            } else {
                const platform::ColorRef color = picture.PixelColor(y, x);
                out[0] = platform::RedOf(color);
                out[1] = platform::GreenOf(color);
                out[2] = platform::BlueOf(color);
            }
        }
    }
    return image;
}
