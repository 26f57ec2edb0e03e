#pragma once
// Drawing of the program's button pictures: a face is drawn in design units on a 16 x 16
// square centred on the origin, in one ink. Lines are 1.5 units wide with round ends,
// solid shapes are filled; the graphics context's transform maps the units to pixels, so
// one drawing serves every size and screen density. The shade is the ink of the parts a
// picture marks as lying behind (a cube's hidden face) or as secondary (a page under
// another): a mid grey beside the ink, and the ink itself where a picture is drawn
// in one colour (disabled).
#include <wx/graphics.h>

#include <initializer_list>

struct PicturePen {
    wxGraphicsContext& gc;
    wxColour ink;
    wxColour shade;
    // What the picture is drawn on: an opaque colour, or none for a clear ground.
    wxColour ground = wxTransparentColour;

    static constexpr double kWidth = 1.5;

    void Stroke(double width = kWidth) const;
    void Stroke(const wxColour& colour, double width) const;
    void Fill(const wxColour& colour) const;
    void Line(double x1, double y1, double x2, double y2, double width = kWidth) const;
    // A closed outline through the points, or the shape they close filled with the ink
    // (or with `colour`).
    void Polygon(std::initializer_list<wxPoint2DDouble> points, bool filled, const wxColour* colour = nullptr) const;
    // A rectangle by its corners, outlined or filled.
    void Box(double left, double top, double right, double bottom, bool filled) const;
    void Circle(double x, double y, double r, bool filled) const;
    // An arrow head at (x, y) pointing along the angle (radians).
    void Head(double x, double y, double angle, double size = 3.5) const;
    // An arc of radius r around (x, y) from angle `from` to `to` (radians; clockwise on
    // the screen, else the other way), with a head at its end.
    void ArcArrow(double x, double y, double r, double from, double to, bool clockwise = true) const;
    // A straight arrow from (x1, y1) to (x2, y2) with a head at the end, and at the start too when `both`.
    void Arrow(double x1, double y1, double x2, double y2, bool both) const;
    // Clears the ground inside a rectangle, so that what is drawn next stands free of
    // what lies under it (a badge over a picture's corner).
    void Clear(double left, double top, double right, double bottom) const;
};
