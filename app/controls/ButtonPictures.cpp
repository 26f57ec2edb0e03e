/*
 * Paints a button's picture on demand from its name. The last letter of the name selects the look
 * and the rest is looked up in a table of faces, so a new button needs only a new table row.
 * Painting goes from back to front into a bitmap: grey ground, bevel, glyph, then the focus frame.
 * A name that fails either step gives an invalid image, which the caller can test for.
 */
#include "controls/ButtonPictures.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <map>

namespace {

const wxColour kBlack(0, 0, 0);
const wxColour kDarkGrey(128, 128, 128);
const wxColour kLightGrey(192, 192, 192);
const wxColour kWhite(255, 255, 255);

// What a button shows on its face: an arrow in one direction, or a short label.
enum class Glyph { Left, Right, Up, Down, Label };
struct Face {
    Glyph glyph;
    // Read only for Glyph::Label; the arrows leave it empty.
    const char* label;
};

const std::map<std::string, Face>& Faces()
{
    // Built at the first call and kept for the program's life, so a face found in it can be passed
    // on by reference. The keys carry no look letter.
    static const std::map<std::string, Face> faces = {
        {"PANLEFT", {Glyph::Left, ""}},
        {"PANRIGHT", {Glyph::Right, ""}},
        {"PANUP", {Glyph::Up, ""}},
        {"PANDOWN", {Glyph::Down, ""}},
        {"PANIN", {Glyph::Label, "+"}},
        {"PANOUT", {Glyph::Label, "-"}},
        {"ZOOMVIEWEXT", {Glyph::Label, "[ ]"}},
        {"ZOOMOBJECTEXT", {Glyph::Label, "[o]"}},
        {"FRONTVIEW", {Glyph::Label, "F"}},
        {"BACKVIEW", {Glyph::Label, "Bk"}},
        {"LEFTVIEW", {Glyph::Label, "L"}},
        {"RIGHTVIEW", {Glyph::Label, "R"}},
        {"TOPVIEW", {Glyph::Label, "T"}},
        {"BOTTOMVIEW", {Glyph::Label, "Bt"}},
        {"SCENESV", {Glyph::Label, "SV"}},
        {"ADDLIGHT", {Glyph::Label, "+L"}},
        {"REMOVELIGHT", {Glyph::Label, "-L"}},
        {"CLEARROTATION", {Glyph::Label, "0"}},
        {"PERSPECTIVE", {Glyph::Label, "P"}},
        {"ORTHO", {Glyph::Label, "O"}},
        {"PALETTE", {Glyph::Label, "Pa"}},
        {"LIGHTSWITCH", {Glyph::Label, "*"}},
        {"SHADOWLIGHT", {Glyph::Label, "Sh"}},
        {"ROTATEWITHVIEW", {Glyph::Label, "Rv"}},
        {"VIEWERPOSITION", {Glyph::Label, "Vp"}},
        {"ALIGNSELECTED", {Glyph::Label, "Al"}},
        {"LOCKHORIZONTAL", {Glyph::Label, "H"}},
        {"LOCKVERTICAL", {Glyph::Label, "V"}},
        {"LOCKSPIN", {Glyph::Label, "S"}},
        {"JUSTIFYLEFT", {Glyph::Label, "|="}},
        {"JUSTIFYCENTER", {Glyph::Label, "="}},
        {"JUSTIFYRIGHT", {Glyph::Label, "=|"}},
        {"CHARACTERSEL", {Glyph::Label, "Ch"}},
        {"DROPADDREPLACEANIMATIONS", {Glyph::Label, "A+"}},
        {"DROPANIMATIONSPARENTCHILDREN", {Glyph::Label, "Ac"}},
        {"DROPMATERIALSURFACES", {Glyph::Label, "Ms"}},
    };
    return faces;
}

void DrawGlyph(wxDC& dc, const Face& face, wxPoint centre, const wxColour& colour)
{
    // Pen and brush share the colour because DrawPolygon outlines with one and fills with the
    // other.
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    const int x = centre.x, y = centre.y;
    switch (face.glyph) {
    case Glyph::Left: {
        // The tip lies 4 pixels from the centre and the base 2 pixels beyond it. Around (11, 10)
        // that is a tip at (7, 10) and a base at x = 13 from y = 4 to y = 16; the other arrows are
        // this one turned.
        const wxPoint points[] = {{x - 4, y}, {x + 2, y - 6}, {x + 2, y + 6}};
        dc.DrawPolygon(3, points);
        break;
    }
    case Glyph::Right: {
        const wxPoint points[] = {{x + 4, y}, {x - 2, y - 6}, {x - 2, y + 6}};
        dc.DrawPolygon(3, points);
        break;
    }
    case Glyph::Up: {
        const wxPoint points[] = {{x, y - 4}, {x - 6, y + 2}, {x + 6, y + 2}};
        dc.DrawPolygon(3, points);
        break;
    }
    case Glyph::Down: {
        const wxPoint points[] = {{x, y + 4}, {x - 6, y - 2}, {x + 6, y - 2}};
        dc.DrawPolygon(3, points);
        break;
    }
    case Glyph::Label: {
        dc.SetFont(wxFont(wxFontInfo(wxSize(0, 11)).Family(wxFONTFAMILY_SWISS).Bold()));
        dc.SetTextForeground(colour);
        // The label is centred by its measured size, since its width depends on the font the
        // system supplies.
        const wxSize extent = dc.GetTextExtent(face.label);
        dc.DrawText(face.label, x - extent.x / 2, y - extent.y / 2);
        break;
    }
    }
}

// The face of the button in one of its four looks.
wxImage Paint(const Face& face, char look)
{
    const int w = kButtonPictureWidth, h = kButtonPictureHeight;
    wxBitmap bitmap(w, h, 24);
    {
        // The enclosing block ends this DC before the bitmap is converted, because a bitmap should
        // not be read while it is still selected into a DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kLightGrey));
        dc.Clear();
        const bool down = look == 'D';
        // Raised: white top-left, black bottom-right with a dark grey ring inside;
        // pressed: the other way round.
        dc.SetPen(wxPen(down ? kBlack : kWhite));
        dc.DrawLine(0, h - 1, 0, 0);
        dc.DrawLine(0, 0, w - 1, 0);
        dc.SetPen(wxPen(down ? kWhite : kBlack));
        dc.DrawLine(w - 1, 0, w - 1, h - 1);
        // DrawLine leaves out its end point, so the line runs to -1 in order to cover column 0. It
        // also repaints the bottom left corner that the first line coloured.
        dc.DrawLine(w - 1, h - 1, -1, h - 1);
        dc.SetPen(wxPen(kDarkGrey));
        if (down) {
            dc.DrawLine(1, h - 2, 1, 1);
            dc.DrawLine(1, 1, w - 2, 1);
        } else {
            dc.DrawLine(w - 2, 1, w - 2, h - 2);
            dc.DrawLine(w - 2, h - 2, 0, h - 2);
        }
        // A pressed face moves its glyph one pixel right and down, from (11, 10) to (12, 11), so
        // that it seems to sink with the button.
        const wxPoint centre(w / 2 - 1 + (down ? 1 : 0), h / 2 - 1 + (down ? 1 : 0));
        if (look == 'X') {
            // Disabled: an etched glyph, white under dark grey.
            DrawGlyph(dc, face, centre + wxPoint(1, 1), kWhite);
            // The grey glyph must come second: it covers the white one except for the edge that
            // shows one pixel below and to the right.
            DrawGlyph(dc, face, centre, kDarkGrey);
        } else {
            DrawGlyph(dc, face, centre, kBlack);
        }
        if (look == 'F') {
            dc.SetPen(wxPen(kBlack, 1, wxPENSTYLE_DOT));
            // Without the transparent brush the rectangle would be filled and would wipe out the
            // glyph.
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(3, 3, w - 6, h - 6);
        }
    }
    return bitmap.ConvertToImage();
}

} // namespace

wxImage PaintButtonPicture(const std::string& name)
{
    // A name needs at least one letter for the face and one for the look; the test also keeps
    // back() from being called on an empty string.
    if (name.size() < 2)
        return wxImage();
    const char look = name.back();
    if (look != 'U' && look != 'D' && look != 'F' && look != 'X')
        return wxImage();
    // "PANLEFTD" becomes the key "PANLEFT" with the look 'D'.
    const auto found = Faces().find(name.substr(0, name.size() - 1));
    if (found == Faces().end())
        return wxImage();
    return Paint(found->second, look);
}
