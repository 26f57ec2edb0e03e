/*
 * Renders the vector faces of the button tables into pixels in two ways. Tool window buttons are
 * found by caption plus a look letter and painted with a bevel on an opaque grey ground; tool bar
 * pictures have neither look nor bevel and go onto a transparent image. Both ways put the origin
 * at the picture's centre and scale the context, so the faces can draw in the same design units at
 * each size.
 */
#include "drawnpictures/ButtonPictures.h"

#include "drawnpictures/ButtonFaces.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <memory>

namespace {

// These four values must stay exact: InSystemColours replaces only pixels whose three channels
// equal 0, 128, 192 or 255, so a slightly different grey would keep its own colour.
const wxColour kBlack(0, 0, 0);
const wxColour kDarkGrey(128, 128, 128);
const wxColour kLightGrey(192, 192, 192);
const wxColour kWhite(255, 255, 255);
// The ink of the tool bars' pictures: a near black, like the bars' own text.
const wxColour kToolInk(48, 48, 48);

// The face drawn at `scale` with its centre at (x, y) pixels.
void DrawFace(wxMemoryDC& dc, const ButtonFace& face, double scale, wxPoint2DDouble centre, const wxColour& ink,
              const wxColour& shade)
{
    // Without a context the face is left out and the ground and bevel remain. The context is
    // destroyed on return, before the caller draws through the dc again.
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc)
        return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // Translate must come before Scale, since the centre is given in pixels; after scaling by 2 it
    // would land twice as far out.
    gc->Translate(centre.m_x, centre.m_y);
    // 16 design units across 16 pixels at scale 1.
    gc->Scale(scale, scale);
    face(PicturePen{*gc, ink, shade, kLightGrey});
}

// The face of the button in one of its four looks, `scale` times its 24 x 22 pixels.
wxImage Paint(const ButtonFace& face, char look, int scale)
{
    const int w = kButtonPictureWidth * scale, h = kButtonPictureHeight * scale;
    wxBitmap bitmap(w, h, 24);
    {
        // The inner block ends the dc's life, which releases the bitmap before ConvertToImage
        // reads it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kLightGrey));
        dc.Clear();
        const bool down = look == 'D';
        // Raised: white top-left, black bottom-right with a dark grey ring inside;
        // pressed: the other way round. Each ring is `scale` pixels wide.
        dc.SetPen(*wxTRANSPARENT_PEN);
        // Draws a ring `ring` steps in from the border. The bottom and right bars come second, so
        // they own the top right and bottom left corners. With the transparent pen each rectangle
        // fills just its own size: at scale 2 the outer top bar is 48 x 2 pixels.
        auto edge = [&](int ring, const wxColour& topLeft, const wxColour& bottomRight) {
            const int o = ring * scale;
            dc.SetBrush(wxBrush(topLeft));
            dc.DrawRectangle(o, o, w - 2 * o, scale);
            dc.DrawRectangle(o, o, scale, h - 2 * o);
            dc.SetBrush(wxBrush(bottomRight));
            dc.DrawRectangle(o, h - o - scale, w - 2 * o, scale);
            dc.DrawRectangle(w - o - scale, o, scale, h - 2 * o);
        };
        edge(0, down ? kBlack : kWhite, down ? kWhite : kBlack);
        if (down) {
            dc.SetBrush(wxBrush(kDarkGrey));
            dc.DrawRectangle(scale, scale, w - 2 * scale, scale);
            dc.DrawRectangle(scale, scale, scale, h - 2 * scale);
        } else {
            dc.SetBrush(wxBrush(kDarkGrey));
            dc.DrawRectangle(scale, h - 2 * scale, w - 2 * scale, scale);
            dc.DrawRectangle(w - 2 * scale, scale, scale, h - 2 * scale);
        }
        // A pressed button's drawing moves one design unit right and down.
        const double shift = down ? scale : 0;
        // The half unit taken off puts whole design coordinates on the middle of a pixel block, so
        // one-unit lines fill whole pixels. At scale 1 the centre is (11.5, 10.5), or (12.5, 11.5)
        // when pressed; at scale 2 it is (23, 21).
        const wxPoint2DDouble centre(w / 2.0 - scale / 2.0 + shift, h / 2.0 - scale / 2.0 + shift);
        if (look == 'X') {
            // Disabled: an etched picture, white under dark grey.
            DrawFace(dc, face, scale, centre + wxPoint2DDouble(scale, scale), kWhite, kWhite);
            // Drawn second so that the grey covers the white copy, which shows only where it
            // sticks out to the lower right.
            DrawFace(dc, face, scale, centre, kDarkGrey, kDarkGrey);
        } else {
            DrawFace(dc, face, scale, centre, kBlack, kDarkGrey);
        }
        if (look == 'F') {
            // The dotted frame goes over the finished face, and the transparent brush keeps it
            // from filling the face in. At scale 1 it is 18 x 16 pixels, starting at (3, 3).
            dc.SetPen(wxPen(kBlack, scale, wxPENSTYLE_DOT));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(3 * scale, 3 * scale, w - 6 * scale, h - 6 * scale);
        }
    }
    return bitmap.ConvertToImage();
}

// A tool bar picture `side` pixels square on a clear ground.
wxBitmap PaintToolPicture(const ButtonFace& face, int side)
{
    wxImage image(side, side);
    // InitAlpha makes the image opaque, so the alpha is then set to 0 to leave the ground clear.
    image.InitAlpha();
    std::fill(image.GetAlpha(), image.GetAlpha() + side * side, 0);
    {
        // The context writes its drawing back to the image when it is destroyed, so this block
        // must end before the bitmap is made.
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            gc->Translate(side / 2.0, side / 2.0);
            // Dividing by 17 leaves room for a one-unit line on the edge of a 16-unit drawing. At
            // side 16 a point 8 units out lies about 7.5 pixels from the centre, just inside the
            // picture.
            gc->Scale(side / 17.0, side / 17.0);
            face(PicturePen{*gc, kToolInk, kDarkGrey});
        }
    }
    return wxBitmap(image);
}

} // namespace

wxImage PaintButtonPicture(const std::string& name, int scale)
{
    // A name needs at least one character of caption before its look letter.
    if (name.size() < 2 || scale < 1)
        return wxImage();
    const char look = name.back();
    if (look != 'U' && look != 'D' && look != 'F' && look != 'X')
        return wxImage();
    // The look letter is cut off, because the table is keyed by the caption alone.
    const auto found = ToolWindowFaces().find(name.substr(0, name.size() - 1));
    if (found == ToolWindowFaces().end())
        return wxImage();
    return Paint(found->second, look, scale);
}

std::vector<std::string> ButtonPictureNames()
{
    std::vector<std::string> names;
    // These names lack the look letter, so one must be added before PaintButtonPicture accepts
    // them.
    for (const auto& [name, face] : ToolWindowFaces())
        names.push_back(name);
    return names;
}

wxBitmapBundle ToolBarPicture(const std::string& name)
{
    // The main tool bars' table is searched first and wins if both tables hold the name.
    for (const ButtonFaceTable* table : {&ToolBarFaces(), &PathToolFaces()}) {
        const auto found = table->find(name);
        if (found != table->end())
            return wxBitmapBundle::FromBitmaps(PaintToolPicture(found->second, kToolBarPictureSide),
                                               PaintToolPicture(found->second, 2 * kToolBarPictureSide));
    }
    return wxBitmapBundle();
}

std::vector<std::string> ToolBarPictureNames()
{
    std::vector<std::string> names;
    // Names come table by table, sorted within each by the map; a name in both would appear twice.
    for (const ButtonFaceTable* table : {&ToolBarFaces(), &PathToolFaces()})
        for (const auto& [name, face] : *table)
            names.push_back(name);
    return names;
}
