#pragma once
// The program's own still pictures, drawn in code: the splash picture, the light bulb of
// the tip dialog and the two logos of the About box. Each is looked up by its resource id.
#include <wx/font.h>
#include <wx/image.h>

enum : unsigned {
    IDB_LIGHTBULB = 116,      // the tip dialog's light bulb
    IDB_MAKER_LOGO = 191,     // the maker's logo (grey shades)
    IDB_PRODUCT_LOGO = 201,   // the product's logo (grey shades)
    IDB_SPLASH = 269,         // the splash picture for true-colour displays
    IDB_SPLASH_PALETTE = 270, // the splash picture in few flat colours, for palette displays
};

// The bold font of the family for the pictures' lettering: the largest whole point size
// whose characters are at most `pixelHeight` pixels high on the screen, the font the
// toolkit makes for that pixel height.
wxFont LogoFont(int pixelHeight, wxFontFamily family = wxFONTFAMILY_SWISS);

// The picture with this id; an invalid image for an id the program has no picture of.
// Needs the GUI to be initialised (the pictures are drawn with the GUI's drawing code).
wxImage LoadProgramPicture(unsigned id);
