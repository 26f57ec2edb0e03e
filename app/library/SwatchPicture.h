#pragma once
// The picture a material swatch shows: the material's decoded preview scaled to fit the
// swatch with its aspect kept, and centred. Plain memory work: any thread may make one.
#include "imaging/Bitmap.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

class CImage;

struct SwatchPicture {
    // Invalid when there is no preview or it cannot be scaled to the room.
    wxImage picture;
    // Where the picture sits in the swatch.
    wxPoint offset;
};

// Fits `preview` into a swatch whose client area is `client`.
SwatchPicture FitSwatchPicture(const CImage& preview, wxSize client);

// Whether two pictures are the same: size, depth, palette and every pixel.
bool SamePicture(const platform::Bitmap& a, const platform::Bitmap& b);
