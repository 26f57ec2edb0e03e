/*
 * Renders the embedded SVG drawing anew for each icon size, so that small and large icons come
 * from the vector shapes and not from one scaled bitmap.
 */
#include "drawnpictures/ProgramIcon.h"

#include <wx/bmpbndl.h>
#include <wx/toplevel.h>

#include <cstddef>
#include <string>

// The icon's SVG text, embedded by the build from resources/icons/korvane.svg.
extern const unsigned char korvane_program_icon[];
extern const std::size_t korvane_program_icon_size;

wxIconBundle ProgramIcons()
{
    // The string adds the terminating zero that FromSVG relies on, since the embedded bytes carry
    // a separate length.
    const std::string text(reinterpret_cast<const char*>(korvane_program_icon), korvane_program_icon_size);
    const wxBitmapBundle drawing = wxBitmapBundle::FromSVG(text.c_str(), wxSize(64, 64));
    wxIconBundle icons;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        wxIcon icon;
        icon.CopyFromBitmap(drawing.GetBitmap(wxSize(side, side)));
        icons.AddIcon(icon);
    }
    return icons;
}

void SetProgramIcon(wxTopLevelWindow* window)
{
    if (window)
        window->SetIcons(ProgramIcons());
}
