#include "drawnpictures/TimeLineTile.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

wxImage PaintTimeLineTile()
{
    // Rows of the tile (the time line's y less 12).
    constexpr int kLabelsTop = 18;  // y 30: second labels
    constexpr int kTicksTop = 32;   // y 44: the ruler's click band
    constexpr int kTicksBottom = 45; // y 57
    constexpr int kGridTop = 55;    // y 67: the rows
    const wxColour black(0, 0, 0), dark(128, 128, 128), light(192, 192, 192), white(255, 255, 255);
    wxBitmap bitmap(100, 1024, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(light));
        dc.DrawRectangle(0, 0, 100, kLabelsTop);
        dc.SetBrush(wxBrush(white));
        dc.DrawRectangle(0, kLabelsTop, 100, kTicksTop - kLabelsTop);
        dc.SetBrush(wxBrush(light));
        dc.DrawRectangle(0, kTicksTop, 100, kTicksBottom - kTicksTop);
        dc.SetBrush(wxBrush(dark));
        dc.DrawRectangle(0, kTicksBottom, 100, kGridTop - kTicksBottom);
        dc.SetBrush(wxBrush(white));
        dc.DrawRectangle(0, kGridTop, 100, 1024 - kGridTop);
        dc.SetPen(wxPen(dark));
        dc.DrawLine(0, kLabelsTop - 1, 100, kLabelsTop - 1);
        for (int x = 0; x < 100; x += 10) {
            // A frame tick in the click band and a grid line behind the rows.
            dc.SetPen(wxPen(black));
            dc.DrawLine(x, kTicksTop + 6, x, kTicksBottom - 2);
            dc.SetPen(wxPen(light));
            dc.DrawLine(x, kGridTop, x, 1024);
        }
    }
    return bitmap.ConvertToImage();
}
