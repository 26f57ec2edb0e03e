/*
 * Turns shapes in design units into calls on the graphics context the pen refers to. Stroke and
 * Fill set the context's pen and brush together, so neither is left over from the shape before.
 * The arrows are put together from strokes and a filled Head. The methods are const, yet they
 * change the context's state.
 */
#include "drawnpictures/PicturePen.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

void PicturePen::Stroke(double width) const
{
    Stroke(ink, width);
}

void PicturePen::Stroke(const wxColour& colour, double width) const
{
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(colour).Width(width).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND)));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
}

void PicturePen::Fill(const wxColour& colour) const
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(colour));
}

void PicturePen::Line(double x1, double y1, double x2, double y2, double width) const
{
    Stroke(width);
    gc.StrokeLine(x1, y1, x2, y2);
}

void PicturePen::Polygon(std::initializer_list<wxPoint2DDouble> points, bool filled, const wxColour* colour) const
{
    wxGraphicsPath path = gc.CreatePath();
    bool first = true;
    for (const wxPoint2DDouble& p : points) {
        first ? path.MoveToPoint(p) : path.AddLineToPoint(p);
        first = false;
    }
    path.CloseSubpath();
    if (filled) {
        Fill(colour ? *colour : ink);
        gc.FillPath(path);
    } else {
        Stroke(colour ? *colour : ink, kWidth);
        gc.StrokePath(path);
    }
}

void PicturePen::Box(double left, double top, double right, double bottom, bool filled) const
{
    Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, filled);
}

void PicturePen::Circle(double x, double y, double r, bool filled) const
{
    // DrawEllipse both fills and outlines, so the transparent brush or pen set here decides which
    // one shows.
    filled ? Fill(ink) : Stroke();
    gc.DrawEllipse(x - r, y - r, 2 * r, 2 * r);
}

void PicturePen::Head(double x, double y, double angle, double size) const
{
    // 2.6 radians is about 149 degrees, which puts the two barbs behind the tip: at angle 0 and
    // size 3.5 they lie 3 units back and 1.8 to either side.
    const double a1 = angle + 2.6, a2 = angle - 2.6;
    Polygon({{x, y}, {x + size * std::cos(a1), y + size * std::sin(a1)}, {x + size * std::cos(a2), y + size * std::sin(a2)}},
            true);
}

void PicturePen::ArcArrow(double x, double y, double r, double from, double to, bool clockwise) const
{
    Stroke();
    wxGraphicsPath path = gc.CreatePath();
    path.AddArc(x, y, r, from, to, clockwise);
    gc.StrokePath(path);
    // The head follows the tangent, a quarter turn from the radius. With y growing downwards, a
    // clockwise arc ending at angle 0 points down.
    Head(x + r * std::cos(to), y + r * std::sin(to), to + (clockwise ? M_PI / 2 : -M_PI / 2));
}

void PicturePen::Arrow(double x1, double y1, double x2, double y2, bool both) const
{
    const double angle = std::atan2(y2 - y1, x2 - x1);
    const double back = 2.5;
    // The shaft stops 2.5 units short of a tip with a head, so its round end stays hidden under
    // the head.
    Line(x1 + (both ? back * std::cos(angle) : 0), y1 + (both ? back * std::sin(angle) : 0), x2 - back * std::cos(angle),
         y2 - back * std::sin(angle));
    Head(x2, y2, angle);
    if (both)
        Head(x1, y1, angle + M_PI);
}

void PicturePen::Clear(double left, double top, double right, double bottom) const
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    if (ground.Alpha() == wxALPHA_OPAQUE) {
        gc.SetBrush(wxBrush(ground));
        gc.DrawRectangle(left, top, right - left, bottom - top);
        return;
    }
    // Without an opaque ground the pixels are erased to transparent; the solid brush only makes
    // the rectangle cover them.
    gc.SetCompositionMode(wxCOMPOSITION_CLEAR);
    gc.SetBrush(*wxBLACK_BRUSH);
    gc.DrawRectangle(left, top, right - left, bottom - top);
    // Left in clear mode, the context would erase with the next shapes too.
    gc.SetCompositionMode(wxCOMPOSITION_OVER);
}
