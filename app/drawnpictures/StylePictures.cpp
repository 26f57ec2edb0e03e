#include "drawnpictures/StylePictures.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <vector>

namespace {

const wxColour kBlack(0, 0, 0);
const wxColour kDarkGrey(128, 128, 128);
const wxColour kLightGrey(192, 192, 192);
const wxColour kWhite(255, 255, 255);

// The outline of the edge's cross-section: the solid fills the lower left, its corner
// at the top right is shaped by the style.
std::vector<wxPoint> Outline(unsigned style)
{
    // The solid spans x 3..18 and y 3..18; the corner takes the last 8 pixels.
    const int l = 3, t = 3, r = 18, b = 18, c = 8;
    std::vector<wxPoint> points{{l, b}, {l, t}};
    switch (style) {
    case 0: // square
        points.insert(points.end(), {{r, t}, {r, b}});
        break;
    case 1: // bevelled
        points.insert(points.end(), {{r - c, t}, {r, t + c}, {r, b}});
        break;
    case 2: // rounded outwards: a quarter circle bulging out
    case 3: // rounded inwards: a quarter circle cut in
        for (int i = 0; i <= 8; ++i) {
            const double a = 3.14159265358979 / 2 * i / 8;
            const double dx = c * std::sin(a), dy = c * std::cos(a);
            points.push_back(style == 2 ? wxPoint(r - c + int(dx + 0.5), t + c - int(dy + 0.5))
                                        : wxPoint(r - c + int(c - dy + 0.5), t + int(dx + 0.5)));
        }
        points.push_back({r, b});
        break;
    case 4: // step down
        points.insert(points.end(), {{r - c, t}, {r - c, t + c}, {r, t + c}, {r, b}});
        break;
    case 5: // step up: the step rises towards the back
        points.insert(points.end(), {{r - c, t}, {r - c, t + c / 2}, {r - c / 2, t + c / 2}, {r - c / 2, t + c},
                                     {r, t + c}, {r, b}});
        break;
    default: break;
    }
    return points;
}

} // namespace

wxImage PaintStylePicture(unsigned id)
{
    if (id < IDB_STYLE_FIRST || id > IDB_STYLE_LAST)
        return wxImage();
    const unsigned style = id - IDB_STYLE_FIRST;
    wxBitmap bitmap(kStylePictureSize, kStylePictureSize, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kLightGrey));
        dc.Clear();
        const std::vector<wxPoint> points = Outline(style);
        dc.SetPen(wxPen(kBlack));
        dc.SetBrush(wxBrush(kDarkGrey));
        dc.DrawPolygon(static_cast<int>(points.size()), points.data());
        // The front face, lit.
        dc.SetPen(wxPen(kWhite));
        dc.DrawLine(points[0].x + 1, points[0].y - 1, points[1].x + 1, points[1].y + 1);
    }
    return bitmap.ConvertToImage();
}
