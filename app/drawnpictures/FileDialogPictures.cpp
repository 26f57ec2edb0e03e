#include "drawnpictures/FileDialogPictures.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

// The four grey shades that LoadSysColorBitmap maps to the system's button colours.
const wxColour kBlack(0, 0, 0);
const wxColour kDarkGrey(128, 128, 128);
const wxColour kLightGrey(192, 192, 192);
const wxColour kWhite(255, 255, 255);

constexpr int kSide = 64;

// A page with a folded corner, its top left at (x, y).
void DrawPage(wxDC& dc, int x, int y, int width, int height)
{
    const wxPoint outline[] = {{x, y}, {x + width - 8, y}, {x + width, y + 8}, {x + width, y + height}, {x, y + height}};
    dc.SetPen(wxPen(kBlack));
    dc.SetBrush(wxBrush(kWhite));
    dc.DrawPolygon(5, outline);
    const wxPoint fold[] = {{x + width - 8, y}, {x + width - 8, y + 8}, {x + width, y + 8}};
    dc.SetBrush(wxBrush(kLightGrey));
    dc.DrawPolygon(3, fold);
    dc.SetPen(wxPen(kDarkGrey));
    for (int line = y + 12; line < y + height - 3; line += 5)
        dc.DrawLine(x + 4, line, x + width - 4, line);
}

// An arrow of a solid shaft and head pointing down (dy > 0) or up (dy < 0), its tip at
// (x, y).
void DrawArrow(wxDC& dc, int x, int y, int dy)
{
    const int s = dy > 0 ? 1 : -1;
    const wxPoint arrow[] = {{x, y},           {x - 8, y - 8 * s},  {x - 3, y - 8 * s}, {x - 3, y - 18 * s},
                             {x + 3, y - 18 * s}, {x + 3, y - 8 * s}, {x + 8, y - 8 * s}};
    dc.SetPen(wxPen(kBlack));
    dc.SetBrush(wxBrush(kDarkGrey));
    dc.DrawPolygon(7, arrow);
}

void PaintOpen(wxDC& dc)
{
    // The folder's back, the page standing in it, then the folder's open front.
    dc.SetPen(wxPen(kBlack));
    dc.SetBrush(wxBrush(kDarkGrey));
    const wxPoint back[] = {{4, 30}, {4, 58}, {52, 58}, {52, 26}, {28, 26}, {24, 22}, {8, 22}, {4, 26}};
    dc.DrawPolygon(8, back);
    DrawPage(dc, 16, 10, 28, 36);
    DrawArrow(dc, 30, 2, -1);
    dc.SetPen(wxPen(kBlack));
    dc.SetBrush(wxBrush(kLightGrey));
    const wxPoint front[] = {{4, 58}, {52, 58}, {60, 36}, {12, 36}};
    dc.DrawPolygon(4, front);
    dc.SetPen(wxPen(kWhite));
    dc.DrawLine(13, 37, 58, 37);
}

void PaintSave(wxDC& dc)
{
    // A disk: its body, the label and the shutter, with a page going into it from above.
    dc.SetPen(wxPen(kBlack));
    dc.SetBrush(wxBrush(kDarkGrey));
    dc.DrawRectangle(10, 24, 44, 36);
    dc.SetBrush(wxBrush(kWhite));
    dc.DrawRectangle(16, 24, 32, 14);
    dc.SetBrush(wxBrush(kLightGrey));
    dc.DrawRectangle(20, 46, 24, 14);
    dc.SetBrush(wxBrush(kDarkGrey));
    dc.DrawRectangle(36, 48, 5, 10);
    DrawPage(dc, 20, 2, 24, 20);
    DrawArrow(dc, 32, 36, 1);
}

void PaintImport(wxDC& dc)
{
    // A block seen from above and to the side, with an arrow coming into its front face.
    dc.SetPen(wxPen(kBlack));
    dc.SetBrush(wxBrush(kLightGrey));
    const wxPoint top[] = {{18, 28}, {30, 18}, {60, 18}, {48, 28}};
    dc.DrawPolygon(4, top);
    dc.SetBrush(wxBrush(kDarkGrey));
    const wxPoint side[] = {{48, 28}, {60, 18}, {60, 48}, {48, 58}};
    dc.DrawPolygon(4, side);
    dc.SetBrush(wxBrush(kWhite));
    dc.DrawRectangle(18, 28, 31, 31);
    // The arrow runs in from the left, its tip on the front face.
    const wxPoint arrow[] = {{34, 43}, {26, 35}, {26, 40}, {4, 40}, {4, 46}, {26, 46}, {26, 51}};
    dc.SetBrush(wxBrush(kDarkGrey));
    dc.DrawPolygon(7, arrow);
}

} // namespace

wxImage PaintFileDialogPicture(unsigned id)
{
    void (*paint)(wxDC&) = nullptr;
    switch (id) {
    case IDB_FILE_OPEN: paint = PaintOpen; break;
    case IDB_FILE_SAVE: paint = PaintSave; break;
    case IDB_FILE_IMPORT: paint = PaintImport; break;
    default: return wxImage();
    }
    wxBitmap bitmap(kSide, kSide, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kLightGrey));
        dc.Clear();
        paint(dc);
    }
    return bitmap.ConvertToImage();
}
