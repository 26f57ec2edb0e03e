#pragma once
// Pictures of the imaging layer shown in windows: a Bitmap as a wx image.
#include <wx/image.h>

namespace platform {
class Bitmap;
}

// The picture as a 24-bit wx image, rows top first; palette pictures take their entries'
// colours. An invalid image when nothing is allocated.
wxImage PictureToImage(const platform::Bitmap& picture);
