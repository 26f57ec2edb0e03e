#include "drawnpictures/ButtonFaces.h"

#include <cmath>

// The tool windows' image buttons: moving and fitting the camera, the camera views, the
// lights, the drag locks, justification and the galleries' drop modes.

namespace {

// The cube of the camera views: its front face square, its back face up and to the
// right; `face` (0 front, 1 back, 2 left, 3 right, 4 top, 5 bottom) is filled.
void Cube(const PicturePen& pen, int face)
{
    const wxPoint2DDouble f0(-7, -3), f1(3, -3), f2(3, 7), f3(-7, 7);
    const wxPoint2DDouble b0(-3, -7), b1(7, -7), b2(7, 3), b3(-3, 3);
    const bool hidden = face == 1 || face == 2 || face == 5;
    const wxColour& fill = hidden ? pen.shade : pen.ink;
    switch (face) {
    case 0: pen.Polygon({f0, f1, f2, f3}, true, &fill); break;
    case 1: pen.Polygon({b0, b1, b2, b3}, true, &fill); break;
    case 2: pen.Polygon({f0, b0, b3, f3}, true, &fill); break;
    case 3: pen.Polygon({f1, b1, b2, f2}, true, &fill); break;
    case 4: pen.Polygon({f0, b0, b1, f1}, true, &fill); break;
    default: pen.Polygon({f3, b3, b2, f2}, true, &fill); break;
    }
    // The visible edges, and the hidden ones thinner.
    pen.Polygon({f0, f1, f2, f3}, false);
    pen.Line(f0.m_x, f0.m_y, b0.m_x, b0.m_y);
    pen.Line(b0.m_x, b0.m_y, b1.m_x, b1.m_y);
    pen.Line(f1.m_x, f1.m_y, b1.m_x, b1.m_y);
    pen.Line(b1.m_x, b1.m_y, b2.m_x, b2.m_y);
    pen.Line(f2.m_x, f2.m_y, b2.m_x, b2.m_y);
    pen.Line(b0.m_x, b0.m_y, b3.m_x, b3.m_y, 0.75);
    pen.Line(b3.m_x, b3.m_y, b2.m_x, b2.m_y, 0.75);
    pen.Line(b3.m_x, b3.m_y, f3.m_x, f3.m_y, 0.75);
}

// Four corner marks of a frame around the view.
void Corners(const PicturePen& pen)
{
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            pen.Line(sx * 7.5, sy * 7, sx * 7.5, sy * 3.5);
            pen.Line(sx * 7.5, sy * 7, sx * 4, sy * 7);
        }
}

// A light bulb, up and to the left of the centre.
void Bulb(const PicturePen& pen)
{
    pen.Circle(-2.5, -3, 4.5, false);
    pen.Polygon({{-4.5, 1.5}, {-0.5, 1.5}, {-0.5, 4.5}, {-4.5, 4.5}}, true);
    pen.Line(-4, 6.5, -1, 6.5, 1.2);
}

// An eye, looking out of the picture.
void Eye(const PicturePen& pen, double y)
{
    pen.Stroke();
    wxGraphicsPath path = pen.gc.CreatePath();
    path.MoveToPoint(-7.5, y);
    path.AddQuadCurveToPoint(0, y - 7, 7.5, y);
    path.AddQuadCurveToPoint(0, y + 7, -7.5, y);
    pen.gc.StrokePath(path);
    pen.Circle(0, y, 2.2, true);
}

// Lines of text, each `widths` long, placed at the left, centre or right.
void TextLines(const PicturePen& pen, int align)
{
    const double widths[] = {14, 9, 14, 7};
    for (int i = 0; i < 4; ++i) {
        const double w = widths[i];
        const double x = align < 0 ? -7 : align == 0 ? -w / 2 : 7 - w;
        pen.Line(x, -6 + 4 * i, x + w, -6 + 4 * i);
    }
}

} // namespace

const ButtonFaceTable& ToolWindowFaces()
{
    static const ButtonFaceTable faces = {
        // Moving the camera: a solid arrow each way; closer and farther: plus and minus.
        {"PANLEFT", [](const PicturePen& p) { p.Polygon({{-5, 0}, {2, -7}, {2, 7}}, true); }},
        {"PANRIGHT", [](const PicturePen& p) { p.Polygon({{5, 0}, {-2, -7}, {-2, 7}}, true); }},
        {"PANUP", [](const PicturePen& p) { p.Polygon({{0, -5}, {-7, 2}, {7, 2}}, true); }},
        {"PANDOWN", [](const PicturePen& p) { p.Polygon({{0, 5}, {-7, -2}, {7, -2}}, true); }},
        {"PANIN", [](const PicturePen& p) {
             p.Line(-5, 0, 5, 0, 2.5);
             p.Line(0, -5, 0, 5, 2.5);
         }},
        {"PANOUT", [](const PicturePen& p) { p.Line(-5, 0, 5, 0, 2.5); }},
        // Fitting the view: the frame's corners around everything, or around one object.
        {"ZOOMVIEWEXT", [](const PicturePen& p) {
             Corners(p);
             p.Polygon({{-4, 3}, {-1, -3}, {2, 1}, {4, -1}, {5, 3}}, true);
         }},
        {"ZOOMOBJECTEXT", [](const PicturePen& p) {
             Corners(p);
             p.Polygon({{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}, true);
         }},
        // The camera views: the cube seen with the face looked at filled.
        {"FRONTVIEW", [](const PicturePen& p) { Cube(p, 0); }},
        {"BACKVIEW", [](const PicturePen& p) { Cube(p, 1); }},
        {"LEFTVIEW", [](const PicturePen& p) { Cube(p, 2); }},
        {"RIGHTVIEW", [](const PicturePen& p) { Cube(p, 3); }},
        {"TOPVIEW", [](const PicturePen& p) { Cube(p, 4); }},
        {"BOTTOMVIEW", [](const PicturePen& p) { Cube(p, 5); }},
        // The saved views (scenes): a photo camera.
        {"SCENESV", [](const PicturePen& p) {
             p.Polygon({{-7.5, -3.5}, {7.5, -3.5}, {7.5, 6}, {-7.5, 6}}, false);
             p.Polygon({{-3, -3.5}, {-1.5, -6.5}, {2.5, -6.5}, {4, -3.5}}, true);
             p.Circle(0.5, 1.5, 2.8, false);
             p.Circle(-5, -1, 0.8, true);
         }},
        // Lights: a bulb with a plus or a minus.
        {"ADDLIGHT", [](const PicturePen& p) {
             Bulb(p);
             p.Line(2.5, 4.5, 7.5, 4.5, 2);
             p.Line(5, 2, 5, 7, 2);
         }},
        {"REMOVELIGHT", [](const PicturePen& p) {
             Bulb(p);
             p.Line(2.5, 4.5, 7.5, 4.5, 2);
         }},
        // Back to no rotation: an arrow turning back round an upright block.
        {"CLEARROTATION", [](const PicturePen& p) {
             p.ArcArrow(0, 0, 6.5, M_PI * 0.2, -M_PI * 1.4, false);
             p.Box(-1.5, -3.5, 1.5, 3.5, true);
         }},
        // Projections: a floor whose lines meet far away, or stay parallel.
        {"PERSPECTIVE", [](const PicturePen& p) {
             p.Polygon({{-7.5, 6}, {7.5, 6}, {3.5, -5}, {-3.5, -5}}, false);
             p.Line(0, 6, 0, -5, 1);
             p.Line(-5.5, 0.5, 5.5, 0.5, 1);
         }},
        {"ORTHO", [](const PicturePen& p) {
             p.Polygon({{-6.5, 6}, {6.5, 6}, {6.5, -5}, {-6.5, -5}}, false);
             p.Line(0, 6, 0, -5, 1);
             p.Line(-6.5, 0.5, 6.5, 0.5, 1);
         }},
        // Colours: a painter's palette.
        {"PALETTE", [](const PicturePen& p) {
             p.Stroke();
             p.gc.DrawEllipse(-7.5, -6, 15, 12);
             p.Circle(-3.5, -2, 1.4, true);
             p.Circle(0.5, -3, 1.4, true);
             p.Circle(4, -0.5, 1.4, true);
             p.Circle(-1.5, 3, 1.6, false);
         }},
        // A light on or off: a shining sun.
        {"LIGHTSWITCH", [](const PicturePen& p) {
             p.Circle(0, 0, 3.2, true);
             for (int i = 0; i < 8; ++i) {
                 const double a = i * M_PI / 4;
                 p.Line(5 * std::cos(a), 5 * std::sin(a), 7.5 * std::cos(a), 7.5 * std::sin(a), 1.3);
             }
         }},
        // Shadows: a ball and the shadow it casts on the floor.
        {"SHADOWLIGHT", [](const PicturePen& p) {
             p.Circle(-1, -2.5, 4.5, false);
             p.Fill(p.ink);
             p.gc.DrawEllipse(-3, 4.5, 10.5, 3);
         }},
        // The light turns with the view: an eye under a turning arrow.
        {"ROTATEWITHVIEW", [](const PicturePen& p) {
             Eye(p, 3);
             p.ArcArrow(0, 1, 7, M_PI * 1.15, M_PI * 1.85);
         }},
        // The light sits where the viewer is: an eye.
        {"VIEWERPOSITION", [](const PicturePen& p) { Eye(p, 0); }},
        // Aligned with the selection: bars of two lengths against one edge.
        {"ALIGNSELECTED", [](const PicturePen& p) {
             p.Line(-7, -7, -7, 7);
             p.Polygon({{-5.5, -5}, {6.5, -5}, {6.5, -1}, {-5.5, -1}}, true);
             p.Polygon({{-5.5, 1.5}, {1.5, 1.5}, {1.5, 5.5}, {-5.5, 5.5}}, true);
         }},
        // Drag locks: across only, up and down only, turning only.
        {"LOCKHORIZONTAL", [](const PicturePen& p) { p.Arrow(-7.5, 0, 7.5, 0, true); }},
        {"LOCKVERTICAL", [](const PicturePen& p) { p.Arrow(0, -7.5, 0, 7.5, true); }},
        {"LOCKSPIN", [](const PicturePen& p) {
             p.Stroke();
             p.gc.DrawEllipse(-7, -3, 14, 7);
             p.Head(-1, 4, 0);
             p.Line(0, -7.5, 0, 7.5, 1);
         }},
        // Justification of the lines of a text.
        {"JUSTIFYLEFT", [](const PicturePen& p) { TextLines(p, -1); }},
        {"JUSTIFYCENTER", [](const PicturePen& p) { TextLines(p, 0); }},
        {"JUSTIFYRIGHT", [](const PicturePen& p) { TextLines(p, 1); }},
        // Character selection: a table of characters with one chosen.
        {"CHARACTERSEL", [](const PicturePen& p) {
             for (int i = 0; i <= 3; ++i) {
                 p.Line(-7 + 14.0 * i / 3, -7, -7 + 14.0 * i / 3, 7, 1);
                 p.Line(-7, -7 + 14.0 * i / 3, 7, -7 + 14.0 * i / 3, 1);
             }
             p.Polygon({{-2.3, -2.3}, {2.3, -2.3}, {2.3, 2.3}, {-2.3, 2.3}}, true);
         }},
        // What an animation dropped on an object does: added to its animations (or in
        // their place), or given to its children too.
        {"DROPADDREPLACEANIMATIONS", [](const PicturePen& p) {
             p.Arrow(-3, -7.5, -3, 1, false);
             p.Polygon({{-7.5, 3}, {1.5, 3}, {1.5, 7.5}, {-7.5, 7.5}}, false);
             p.Line(3.5, -2, 7.5, -2, 2);
             p.Line(5.5, -4, 5.5, 0, 2);
         }},
        {"DROPANIMATIONSPARENTCHILDREN", [](const PicturePen& p) {
             p.Polygon({{-3, -7.5}, {3, -7.5}, {3, -3}, {-3, -3}}, true);
             p.Line(0, -3, 0, 0, 1.2);
             p.Line(-5, 0, 5, 0, 1.2);
             p.Line(-5, 0, -5, 2.5, 1.2);
             p.Line(5, 0, 5, 2.5, 1.2);
             p.Polygon({{-7.5, 2.5}, {-2.5, 2.5}, {-2.5, 7}, {-7.5, 7}}, false);
             p.Polygon({{2.5, 2.5}, {7.5, 2.5}, {7.5, 7}, {2.5, 7}}, false);
         }},
        // A material dropped on one surface of a letter: a drop over a solid's face.
        {"DROPMATERIALSURFACES", [](const PicturePen& p) {
             p.Polygon({{-7, 0}, {1, 0}, {1, 7.5}, {-7, 7.5}}, true);
             p.Polygon({{-7, 0}, {-3.5, -3}, {4.5, -3}, {1, 0}}, false);
             p.Polygon({{1, 0}, {4.5, -3}, {4.5, 4.5}, {1, 7.5}}, false);
             wxGraphicsPath drop = p.gc.CreatePath();
             drop.MoveToPoint(5.5, -8);
             drop.AddQuadCurveToPoint(8.5, -4.5, 5.5, -3.2);
             drop.AddQuadCurveToPoint(2.5, -4.5, 5.5, -8);
             p.Fill(p.ink);
             p.gc.FillPath(drop);
         }},
    };
    return faces;
}

