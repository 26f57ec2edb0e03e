#pragma once
// The pictures of the six edge styles, 22 x 22 pixels, drawn in code in the four button
// greys: a letter's edge in cross-section, its front face on the left, with the corner
// shaped as the style shapes it. Ids 258 (square) to 263 (step up), in the order of the
// text's corner styles.
#include <wx/image.h>

enum : unsigned {
    IDB_STYLE_FIRST = 258,
    IDB_STYLE_LAST = 263,
};
constexpr int kStylePictureSize = 22;

// The picture of the style with this id; an invalid image for any other id.
wxImage PaintStylePicture(unsigned id);
