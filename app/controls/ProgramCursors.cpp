/*
 * Paints the requested cursor into a small bitmap on a mask colour, then turns that bitmap into an
 * image whose masked pixels are transparent and whose hotspot is the centre. The two arrow helpers
 * draw with whatever pen and brush are selected, so LoadProgramCursor has to set these before
 * calling them.
 */
#include "controls/ProgramCursors.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSide = 32;
constexpr int kCentre = kSide / 2;

// A double-headed arrow from (x0, y0) to (x1, y1), its heads 5 pixels long.
void DoubleArrow(wxDC& dc, int x0, int y0, int x1, int y1)
{
    dc.DrawLine(x0, y0, x1, y1);
    // The two ends must differ, or the divisions below would be by zero.
    const double length = std::hypot(x1 - x0, y1 - y0);
    const double ux = (x1 - x0) / length;
    const double uy = (y1 - y0) / length;
    for (int end = 0; end < 2; ++end) {
        const int tx = end ? x1 : x0;
        const int ty = end ? y1 : y0;
        // The direction is flipped at the second end so that it points inwards from either tip,
        // and the head's base lies 5 pixels along it and 4 to each side. For an arrow from (16, 3)
        // to (16, 28) the first head is (16, 3), (12, 8), (20, 8).
        const double sx = end ? -ux : ux;
        const double sy = end ? -uy : uy;
        const wxPoint head[3] = {{tx, ty},
                                 {int(std::lround(tx + 5 * sx - 4 * sy)), int(std::lround(ty + 5 * sy + 4 * sx))},
                                 {int(std::lround(tx + 5 * sx + 4 * sy)), int(std::lround(ty + 5 * sy - 4 * sx))}};
        dc.DrawPolygon(3, head);
    }
}

// A circular arc with an arrow head at its end, for the spin cursor.
void CircularArrow(wxDC& dc, double from, double to)
{
    const double radius = 10;
    std::vector<wxPoint> points;
    for (int i = 0; i <= 12; ++i) {
        const double a = from + (to - from) * i / 12.0;
        // Screen y grows downwards, so the sine is subtracted and growing angles run
        // counter-clockwise.
        points.emplace_back(int(std::lround(kCentre + radius * std::cos(a))),
                            int(std::lround(kCentre - radius * std::sin(a))));
    }
    dc.DrawLines(int(points.size()), points.data());
    const wxPoint tip = points.back();
    // This is the unit tangent at the arc's end, reversed when the angle decreases. The head's tip
    // goes 4 pixels beyond the end along it, and its base 4 pixels to each side.
    const double tx = -std::sin(to) * (to > from ? 1 : -1);
    const double ty = -std::cos(to) * (to > from ? 1 : -1);
    const wxPoint head[3] = {{tip.x + int(std::lround(4 * tx)), tip.y + int(std::lround(4 * ty))},
                             {tip.x - int(std::lround(4 * ty)), tip.y + int(std::lround(4 * tx))},
                             {tip.x + int(std::lround(4 * ty)), tip.y - int(std::lround(4 * tx))}};
    dc.DrawPolygon(3, head);
}

} // namespace

wxCursor LoadProgramCursor(int id)
{
    // Unknown ids leave here, which is why the default case below can stand for the two remaining
    // ids alone.
    if (id != IDC_ROTATE_SPIN && id != IDC_ROTATE_HORIZONTAL && id != IDC_ROTATE_VERTICAL && id != IDC_ROTATE_FREE &&
        id != IDC_DRAG_CAMERA && id != IDC_DRAG_OBJECT && id != IDC_MOVE_PICTURE)
        return wxCursor(wxCURSOR_ARROW);
    wxBitmap bitmap(kSide, kSide, 24);
    {
        // The block destroys the memory DC and so releases the bitmap before it is converted to an
        // image.
        wxMemoryDC dc(bitmap);
        // Pixels left in this colour become transparent; it must match the mask colour set on the
        // image, and no cursor may draw with it.
        const wxColour mask(255, 0, 255);
        dc.SetBackground(wxBrush(mask));
        dc.Clear();
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.SetBrush(*wxBLACK_BRUSH);
        switch (id) {
        case IDC_ROTATE_FREE:
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawCircle(kCentre, kCentre, 11);
            // The white disc is already painted; a transparent brush lets both ellipses show as
            // outlines without covering it or each other.
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(wxPen(*wxBLACK, 1));
            dc.DrawEllipse(kCentre - 11, kCentre - 4, 22, 8);
            dc.DrawEllipse(kCentre - 4, kCentre - 11, 8, 22);
            break;
        case IDC_ROTATE_VERTICAL:
            DoubleArrow(dc, kCentre, 3, kCentre, kSide - 4);
            break;
        case IDC_ROTATE_HORIZONTAL:
            DoubleArrow(dc, 3, kCentre, kSide - 4, kCentre);
            break;
        case IDC_ROTATE_SPIN:
            dc.SetBrush(*wxBLACK_BRUSH);
            // The angles are in radians: the first arc sweeps the upper half and the second the
            // lower, with gaps between them for the heads.
            CircularArrow(dc, 0.3, 2.8);
            CircularArrow(dc, 3.4, 5.9);
            break;
        case IDC_DRAG_OBJECT:
            dc.SetBrush(*wxWHITE_BRUSH);
            // The box is drawn first so that the arrows cross over it, and the black brush is
            // restored for their heads.
            dc.DrawRectangle(kCentre - 5, kCentre - 5, 11, 11);
            dc.SetBrush(*wxBLACK_BRUSH);
            [[fallthrough]];
        default: // IDC_DRAG_CAMERA, IDC_MOVE_PICTURE
            DoubleArrow(dc, kCentre, 2, kCentre, kSide - 3);
            DoubleArrow(dc, 2, kCentre, kSide - 3, kCentre);
            break;
        }
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(255, 0, 255);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, kCentre);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, kCentre);
    return wxCursor(image);
}
