#include "drawnpictures/ButtonFaces.h"

// The Path Editor's tools. Its points are marked as in the editor's view: a circle for a
// curve point, a triangle for a tangent point, a square for a corner point.

namespace {

enum class Marker { Curve, Tangent, Corner };

// A point's marker centred at (x, y), hollow or (the point being changed) solid.
void PointMarker(const PicturePen& p, Marker marker, double x, double y, double r, bool solid)
{
    p.Clear(x - r - 0.8, y - r - 0.8, x + r + 0.8, y + r + 0.8);
    switch (marker) {
    case Marker::Curve: p.Circle(x, y, r, solid); break;
    case Marker::Tangent: p.Polygon({{x, y - r}, {x + r, y + r}, {x - r, y + r}}, solid); break;
    case Marker::Corner: p.Box(x - r, y - r, x + r, y + r, solid); break;
    }
}

// Adding a point of a kind: its marker with a plus.
ButtonFace AddPoint(Marker marker)
{
    return [marker](const PicturePen& p) {
        PointMarker(p, marker, -3, -3, 4, false);
        face::Plus(p, 4.5, 4.5);
    };
}

} // namespace

const ButtonFaceTable& PathToolFaces()
{
    static const ButtonFaceTable faces = {
        // Selecting: the pointer.
        {"PATHSELECT", [](const PicturePen& p) {
             p.Polygon({{-4.5, -7.5}, {-4.5, 5}, {-1.5, 2}, {1, 7.2}, {3, 6.2}, {0.6, 1.2}, {4.8, 1.2}}, true);
         }},
        {"ADDCURVEPOINT", AddPoint(Marker::Curve)},
        {"ADDTANGENTPOINT", AddPoint(Marker::Tangent)},
        {"ADDCORNERPOINT", AddPoint(Marker::Corner)},
        // Closing the path: a loop through three points.
        {"CLOSEPATH", [](const PicturePen& p) {
             p.Stroke();
             p.gc.DrawEllipse(-6.5, -5, 13, 11);
             p.Box(-1.5, -6.5, 1.5, -3.5, true);
             p.Box(-7.5, 1, -4.5, 4, true);
             p.Box(4.5, 1, 7.5, 4, true);
         }},
        {"PATHZOOM", [](const PicturePen& p) { face::Magnifier(p, -1.5, -1.5, 5); }},
        // Changing a point's kind: the solid marker on the line it makes (smooth through a
        // curve point, straight into a tangent point, a sharp bend at a corner point).
        {"CURVEPOINTTYPE", [](const PicturePen& p) {
             p.Stroke();
             wxGraphicsPath path = p.gc.CreatePath();
             path.MoveToPoint(-7.5, 6);
             path.AddQuadCurveToPoint(0, -9, 7.5, 6);
             p.gc.StrokePath(path);
             PointMarker(p, Marker::Curve, 0, -1.5, 3, true);
         }},
        {"TANGENTPOINTTYPE", [](const PicturePen& p) {
             p.Stroke();
             wxGraphicsPath path = p.gc.CreatePath();
             path.MoveToPoint(-7.5, 6);
             path.AddLineToPoint(0, -1.5);
             path.AddQuadCurveToPoint(7.5, -9, 7.5, 6);
             p.gc.StrokePath(path);
             PointMarker(p, Marker::Tangent, 0, -2, 3.2, true);
         }},
        {"CORNERPOINTTYPE", [](const PicturePen& p) {
             p.Line(-7.5, 6.5, 0, -3);
             p.Line(0, -3, 7.5, 6.5);
             PointMarker(p, Marker::Corner, 0, -3, 3, true);
         }},
        // Undoing an edit of the path: the undo arrow back to a point.
        {"PATHUNDO", [](const PicturePen& p) {
             face::UndoArrow(p, 0.5, 0);
             PointMarker(p, Marker::Corner, 5.5, 4.5, 2.2, true);
         }},
    };
    return faces;
}
