#pragma once
// Still pictures drawn in the four button greys, shown in the colours of the current
// desktop theme: the About box's logos and the other dialogs' side pictures.
#include <wx/bitmap.h>

#include <string>

// The program's picture with this id with its pure greys replaced by the system colours:
// black by the button text, dark grey (128) by the button shadow, light grey (192) by
// the button face and white by the button highlight. Other colours stay. An invalid
// bitmap when the program has no picture of that id.
wxBitmap LoadSysColorBitmap(unsigned bitmapId);
// The same for the picture of this name (the bars' button pictures, named after the
// button's caption with "U", "D", "F" or "X").
wxBitmap LoadSysColorBitmap(const std::string& pictureName);
