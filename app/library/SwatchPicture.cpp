/*
 * Scales a copy of a preview to the largest size that fits the swatch and centres it, and compares
 * bitmaps by content.
 */
#include "library/SwatchPicture.h"

#include "image/CImage.h"
#include "picturedata/PictureImage.h"

#include <algorithm>
#include <cstring>

SwatchPicture FitSwatchPicture(const CImage& preview, wxSize client)
{
    SwatchPicture fitted;
    if (!preview.IsValid())
        return fitted;
    CImage copy;
    copy.Copy(preview);
    if (!copy.IsValid())
        return fitted;
    const platform::Bitmap& bitmap = copy.GetBitmap().GetBitmap();
    if (client.x <= 0 || client.y <= 0 || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return fitted;
    const double pictureAspect = double(bitmap.Width()) / bitmap.Height();
    const double clientAspect = double(client.x) / client.y;
    int width = client.x, height = client.y;
    // A 200 by 100 picture has aspect 2. In a 300 by 100 swatch it becomes 200 by 100 at offset
    // (50, 0); in a 100 by 100 swatch, 100 by 50 at (0, 25).
    if (clientAspect > pictureAspect) {
        width = int(height * pictureAspect);
        fitted.offset = wxPoint((client.x - width) / 2, 0);
    } else {
        height = int(width / pictureAspect);
        fitted.offset = wxPoint(0, (client.y - height) / 2);
    }
    // Truncation can bring a very thin picture's short side to 0; the result then stays without a
    // picture.
    if (width <= 0 || height <= 0 || !copy.Resize(width, height))
        return fitted;
    fitted.picture = PictureToImage(copy.GetBitmap().GetBitmap());
    return fitted;
}

bool SamePicture(const platform::Bitmap& a, const platform::Bitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.BitsPerPixel() != b.BitsPerPixel() ||
        a.ImageSize() != b.ImageSize() || !std::ranges::equal(a.Palette(), b.Palette()))
        return false;
    return a.ImageSize() == 0 || std::memcmp(a.Bits(), b.Bits(), a.ImageSize()) == 0;
}
