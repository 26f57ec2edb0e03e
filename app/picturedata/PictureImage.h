#pragma once
// Pictures of the imaging layer shown in windows: a Bitmap as a wx image.
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace platform {
class Bitmap;
}

// The picture as a 24-bit wx image, rows top first; palette pictures take their entries'
// colours. An invalid image when nothing is allocated.
wxImage PictureToImage(const platform::Bitmap& picture);

// The part `area` of the picture (picture pixels, clipped to the picture) as the screen
// shows it: a picture marked transparent shows `background` (a picture of the same
// size, or nothing) where its pixels have the transparent colour or palette index, and
// `fill` where there is no background. An invalid image when nothing of the area lies on
// the picture. Plain memory work: any thread may compose.
wxImage ComposeDisplayImage(const platform::Bitmap& picture, const wxRect& area, const wxImage* background,
                            const wxColour& fill);
