#pragma once
// The pictures of the bars' image buttons, drawn in code in the four button greys (black,
// dark grey 128, light grey 192, white) so that LoadSysColorBitmap can give them the
// desktop's colours. Each button has four, named after its caption with the suffix "U"
// (up), "D" (down), "F" (focus) and "X" (disabled); all are 24 x 22 pixels.
#include <wx/image.h>

#include <string>

constexpr int kButtonPictureWidth = 24;
constexpr int kButtonPictureHeight = 22;

// The picture of this name; an invalid image for a name no button has.
wxImage PaintButtonPicture(const std::string& name);
