#pragma once
// What a picture of the progress dialog shows: how far its bar is filled and whether its
// texts are drawn. A dialog the toolkit has not drawn yet shows neither.
#include <wx/image.h>

namespace progresspixels {

// Pixels of the bar's blue fill.
inline int BarFill(const wxImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const int r = picture.GetRed(x, y), b = picture.GetBlue(x, y);
            count += b > 150 && b > r + 60;
        }
    return count;
}

// Dark pixels of text in the rows above the middle (the step text) or below it (the
// "Percent Complete" label), over the dialog's light face.
inline int TextPixels(const wxImage& picture, bool upper)
{
    const int middle = picture.GetHeight() / 2;
    int light = 0, dark = 0;
    for (int y = upper ? 0 : middle; y < (upper ? middle : picture.GetHeight()); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const int r = picture.GetRed(x, y), g = picture.GetGreen(x, y), b = picture.GetBlue(x, y);
            light += r > 200 && g > 200 && b > 200;
            dark += r < 110 && g < 110 && b < 110;
        }
    // Mostly the face, with some dark strokes: not an undrawn black or empty window.
    const int area = picture.GetWidth() * (upper ? middle : picture.GetHeight() - middle);
    return light > area / 2 ? dark : 0;
}

} // namespace progresspixels
