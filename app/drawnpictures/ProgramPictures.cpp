#include "drawnpictures/ProgramPictures.h"

#include "drawnpictures/StylePictures.h"
#include "drawnpictures/TimeLineTile.h"
#include "drawnpictures/FileDialogPictures.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/font.h>

#include <algorithm>
#include <cmath>

namespace {

// The four grey shades that LoadSysColorBitmap maps to the system's button colours.
const wxColour kBlack(0, 0, 0);
const wxColour kDarkGrey(128, 128, 128);
const wxColour kLightGrey(192, 192, 192);
const wxColour kWhite(255, 255, 255);

// A picture of the given size: the background, then what `draw` paints on it.
template <typename Draw>
wxImage Painted(wxSize size, const wxColour& background, Draw draw)
{
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        draw(dc, size);
    }
    return bitmap.ConvertToImage();
}

// Text drawn as a solid extruded block: the side walls as copies stepped back along the
// depth direction from dark to light, then the front face.
void DrawExtrudedText(wxDC& dc, const wxString& text, wxPoint front, int depth, const wxColour& back,
                      const wxColour& side, const wxColour& face)
{
    for (int step = depth; step > 0; --step) {
        const double t = static_cast<double>(step) / depth;
        const auto mix = [t](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>(std::lround(a * t + b * (1.0 - t)));
        };
        dc.SetTextForeground(wxColour(mix(back.Red(), side.Red()), mix(back.Green(), side.Green()),
                                      mix(back.Blue(), side.Blue())));
        dc.DrawText(text, front.x + step, front.y + step);
    }
    dc.SetTextForeground(face);
    dc.DrawText(text, front);
}

// The splash picture: the product name as gold extruded letters over a night-blue ground
// with a receding floor grid. The palette version uses flat colours only.
void PaintSplash(wxDC& dc, wxSize size, bool flatColours)
{
    if (!flatColours)
        dc.GradientFillLinear(wxRect(size), wxColour(8, 12, 48), wxColour(40, 70, 150), wxSOUTH);

    // The floor: lines running to a vanishing point behind the letters.
    const wxPoint vanishing(size.x / 2, 150);
    dc.SetPen(wxPen(flatColours ? wxColour(0, 128, 255) : wxColour(90, 140, 230), 1));
    for (int x = -size.x; x <= 2 * size.x; x += 60)
        dc.DrawLine(vanishing, wxPoint(x, size.y));
    for (int row = 0; row < 6; ++row) {
        const int y = 190 + row * row * 4 + row * 12;
        dc.DrawLine(0, y, size.x, y);
    }

    dc.SetFont(LogoFont(84));
    const wxString name = "Korvane";
    const wxSize extent = dc.GetTextExtent(name);
    const wxPoint front((size.x - extent.x) / 2 - 6, 70);
    if (flatColours)
        DrawExtrudedText(dc, name, front, 10, wxColour(128, 64, 0), wxColour(128, 64, 0), wxColour(255, 255, 0));
    else
        DrawExtrudedText(dc, name, front, 12, wxColour(70, 30, 0), wxColour(170, 110, 20), wxColour(255, 214, 90));

    dc.SetFont(LogoFont(16));
    dc.SetTextForeground(flatColours ? wxColour(255, 255, 255) : wxColour(220, 230, 255));
    const wxString line = "Extruded 3D text";
    dc.DrawText(line, (size.x - dc.GetTextExtent(line).x) / 2, 250);
}

// A light bulb: a yellow glass with a white highlight on a grey screw base.
void PaintLightBulb(wxDC& dc, wxSize)
{
    dc.SetPen(wxPen(wxColour(96, 80, 0)));
    dc.SetBrush(wxBrush(wxColour(255, 230, 60)));
    dc.DrawCircle(16, 14, 12);
    const wxPoint neck[] = {{10, 22}, {22, 22}, {20, 29}, {12, 29}};
    dc.DrawPolygon(4, neck);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawEllipse(9, 7, 5, 8);
    dc.SetPen(wxPen(wxColour(64, 64, 64)));
    dc.SetBrush(wxBrush(wxColour(160, 160, 160)));
    dc.DrawRectangle(12, 29, 9, 7);
    dc.DrawLine(12, 31, 21, 31);
    dc.DrawLine(12, 33, 21, 33);
    dc.SetBrush(wxBrush(wxColour(64, 64, 64)));
    dc.DrawRectangle(14, 36, 5, 3);
}

// The product's logo in the four button greys: an extruded "K" on a raised tile.
void PaintProductLogo(wxDC& dc, wxSize size)
{
    dc.SetPen(wxPen(kWhite));
    dc.DrawLine(2, 61, 2, 2);
    dc.DrawLine(2, 2, 61, 2);
    dc.SetPen(wxPen(kDarkGrey));
    dc.DrawLine(61, 2, 61, 61);
    dc.DrawLine(61, 61, 2, 61);
    dc.SetFont(LogoFont(44));
    const wxSize extent = dc.GetTextExtent("K");
    DrawExtrudedText(dc, "K", wxPoint((size.x - extent.x) / 2 - 3, (size.y - extent.y) / 2 - 3), 5, kBlack,
                     kDarkGrey, kWhite);
}

// The maker's logo in the four button greys: a "T" in a diamond.
void PaintMakerLogo(wxDC& dc, wxSize size)
{
    const wxPoint diamond[] = {{32, 3}, {60, 32}, {32, 60}, {3, 32}};
    dc.SetPen(wxPen(kBlack));
    dc.SetBrush(wxBrush(kDarkGrey));
    dc.DrawPolygon(4, diamond);
    const wxPoint inner[] = {{32, 10}, {53, 32}, {32, 53}, {10, 32}};
    dc.SetPen(wxPen(kWhite));
    dc.SetBrush(wxBrush(kLightGrey));
    dc.DrawPolygon(4, inner);
    dc.SetFont(LogoFont(30, wxFONTFAMILY_ROMAN));
    dc.SetTextForeground(kBlack);
    const wxSize extent = dc.GetTextExtent("T");
    dc.DrawText("T", (size.x - extent.x) / 2, (size.y - extent.y) / 2);
}

} // namespace

wxFont LogoFont(int pixelHeight, wxFontFamily family)
{
    // The toolkit finds a pixel height by halving and doubling the point size from its
    // default, loading the font at each size tried: a dozen sizes for the splash's
    // lettering. The height at 10 points predicts the size closely, and the search goes
    // on from there a size at a time to the same answer.
    wxFont font(wxFontInfo(10).Family(family).Bold());
    wxScreenDC dc;
    const auto heightAt = [&](int points) {
        font.SetPointSize(points);
        dc.SetFont(font);
        return dc.GetCharHeight();
    };
    const int tenPoints = heightAt(10);
    int size = tenPoints > 0 ? std::max(1, 10 * pixelHeight / tenPoints) : 1;
    if (heightAt(size) <= pixelHeight) {
        while (heightAt(size + 1) <= pixelHeight)
            ++size;
    } else {
        while (size > 1 && heightAt(size - 1) > pixelHeight)
            --size;
        size = std::max(1, size - 1);
    }
    font.SetPointSize(size);
    return font;
}

wxImage LoadProgramPicture(unsigned id)
{
    const wxSize logo(64, 64);
    const wxSize splash(480, 300);
    switch (id) {
    case IDB_LIGHTBULB:
        return Painted(wxSize(32, 40), *wxWHITE, PaintLightBulb);
    case IDB_MAKER_LOGO:
        return Painted(logo, kLightGrey, PaintMakerLogo);
    case IDB_PRODUCT_LOGO:
        return Painted(logo, kLightGrey, PaintProductLogo);
    case IDB_SPLASH:
        return Painted(splash, wxColour(0, 0, 128), [](wxDC& dc, wxSize size) { PaintSplash(dc, size, false); });
    case IDB_SPLASH_PALETTE:
        return Painted(splash, wxColour(0, 0, 128), [](wxDC& dc, wxSize size) { PaintSplash(dc, size, true); });
    case IDB_TIME_LINE_TILE:
        return PaintTimeLineTile();
    case IDB_FILE_OPEN:
    case IDB_FILE_SAVE:
    case IDB_FILE_IMPORT:
        return PaintFileDialogPicture(id);
    default:
        return id >= IDB_STYLE_FIRST && id <= IDB_STYLE_LAST ? PaintStylePicture(id) : wxImage();
    }
}
