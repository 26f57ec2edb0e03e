#include "drawnpictures/LoadSysColorBitmap.h"

#include "drawnpictures/ButtonPictures.h"
#include "drawnpictures/ProgramPictures.h"

#include <wx/display.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace {

// The picture with its pure greys replaced by the system colours.
wxBitmap InSystemColours(wxImage image)
{
    if (!image.IsOk())
        return wxBitmap();
    struct Mapping {
        unsigned char grey;
        wxSystemColour colour;
    };
    const Mapping mappings[] = {
        {0, wxSYS_COLOUR_BTNTEXT},
        {128, wxSYS_COLOUR_BTNSHADOW},
        {192, wxSYS_COLOUR_BTNFACE},
        {255, wxSYS_COLOUR_BTNHIGHLIGHT},
    };
    // Each pixel is looked at once, so a grey replaced by a colour that is itself one of
    // the greys is not replaced again.
    unsigned char* pixel = image.GetData();
    const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
    wxColour colours[4];
    for (int i = 0; i < 4; ++i)
        colours[i] = wxSystemSettings::GetColour(mappings[i].colour);
    for (long i = 0; i < count; ++i, pixel += 3) {
        if (pixel[0] != pixel[1] || pixel[1] != pixel[2])
            continue;
        for (int m = 0; m < 4; ++m) {
            if (pixel[0] == mappings[m].grey) {
                pixel[0] = colours[m].Red();
                pixel[1] = colours[m].Green();
                pixel[2] = colours[m].Blue();
                break;
            }
        }
    }
    return wxBitmap(image, 24);
}

} // namespace

wxBitmap LoadSysColorBitmap(unsigned bitmapId)
{
    return InSystemColours(LoadProgramPicture(bitmapId));
}

wxBitmap LoadSysColorBitmap(const std::string& pictureName)
{
    // Drawn at the screen's own density: twice the pixels on a screen of scale 2, shown
    // at the same size.
    const int scale = std::max(1, static_cast<int>(std::ceil(wxDisplay().GetScaleFactor())));
    wxBitmap bitmap = InSystemColours(PaintButtonPicture(pictureName, scale));
    if (bitmap.IsOk() && scale > 1)
        bitmap.SetScaleFactor(scale);
    return bitmap;
}
