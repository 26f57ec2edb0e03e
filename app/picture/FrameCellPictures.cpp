/*
 * Paints the reel's normal and selected cells in layers, each shape covering what lies under it,
 * and hands them out by id.
 */
#include "picture/FrameCellPictures.h"

#include <wx/dcmemory.h>

namespace {

const wxColour kFilm(52, 52, 56);
const wxColour kHole(236, 236, 232);
const wxColour kWindow(0, 0, 0);
const wxColour kBand(214, 210, 202);
const wxColour kSelectedBand(150, 186, 232);
const wxColour kSelectedEdge(24, 96, 200);

wxBitmap PaintCell(bool selected)
{
    wxBitmap bitmap(kFrameCellWidth, kFrameCellHeight, 24);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The selected cell is first filled with the edge colour; the film drawn over it, inset by 3
    // on each side, leaves a 3-pixel frame.
    dc.SetBrush(wxBrush(selected ? kSelectedEdge : kFilm));
    dc.DrawRectangle(0, 0, kFrameCellWidth, kFrameCellHeight);
    if (selected) {
        dc.SetBrush(wxBrush(kFilm));
        dc.DrawRectangle(3, 3, kFrameCellWidth - 6, kFrameCellHeight - 6);
    }
    // The caption band, where the frame number is written.
    dc.SetBrush(wxBrush(selected ? kSelectedBand : kBand));
    dc.DrawRectangle(12, 2, kFrameCellWidth - 24, 16);
    // Sprocket holes down both edges of the film.
    dc.SetBrush(wxBrush(kHole));
    // Holes start at y = 22, 34 and so on to 106, eight on each side; 118 would run past the lower
    // margin.
    for (int y = 22; y + 6 <= kFrameCellHeight - 4; y += 12) {
        dc.DrawRoundedRectangle(4, y, 6, 7, 1.5);
        dc.DrawRoundedRectangle(kFrameCellWidth - 10, y, 6, 7, 1.5);
    }
    // The window the thumbnail is drawn into: 116 x 98 at (14, 19).
    dc.SetBrush(wxBrush(kWindow));
    dc.DrawRectangle(14, 19, 116, 98);
    // The bitmap is released from the DC before it is handed on.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

wxColour EmptyCellWindowColour()
{
    return kHole;
}

wxBitmap LoadFrameCellPicture(unsigned id)
{
    if (id == IDB_FRAME_CELL)
        return PaintCell(false);
    if (id == IDB_FRAME_CELL_SELECTED)
        return PaintCell(true);
    return {};
}
