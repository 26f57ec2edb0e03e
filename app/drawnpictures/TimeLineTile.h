#pragma once
// The tile behind the animation time line's ruler and rows, 100 x 1024 pixels in the
// four button greys, drawn in code. From its top: a band for the animation set's name,
// a band for the second labels, the tick band with a frame tick every 10 pixels, a
// separating band, and below it a grid of vertical lines every 10 pixels behind the
// rows. Drawn from the time line's y 12, so the bands meet the ruler's fixed rows.
#include <wx/image.h>

enum : unsigned {
    IDB_TIME_LINE_TILE = 235,
};

wxImage PaintTimeLineTile();
