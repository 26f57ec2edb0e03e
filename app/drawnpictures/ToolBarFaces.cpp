#include "drawnpictures/ButtonFaces.h"

#include <cmath>

// The main frame's tool bars: files, the clipboard, texts, the animation kinds and their
// editing, playback, and the picture view's frames, effects and output.

namespace face {

void Page(const PicturePen& pen, double left, double top, double right, double bottom)
{
    const double fold = 3.5;
    pen.Clear(left, top, right, bottom);
    pen.Polygon({{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}}, false);
    pen.Polygon({{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}, true);
}

void Photo(const PicturePen& pen, double left, double top, double right, double bottom)
{
    pen.Clear(left, top, right, bottom);
    pen.Box(left, top, right, bottom, false);
    pen.Polygon({{left + 1, bottom - 1}, {left + 4.5, top + 4}, {left + 7, bottom - 3.5}, {left + 9, top + 6},
                 {right - 1, bottom - 1}},
                true);
    pen.Circle(right - 3, top + 3, 1.3, true);
}

void Film(const PicturePen& pen, double left, double top, double right, double bottom)
{
    pen.Box(left, top, right, bottom, true);
    for (double x = left + 1.5; x + 1.5 <= right; x += 3.5) {
        pen.Clear(x, top + 1, x + 1.8, top + 2.6);
        pen.Clear(x, bottom - 2.6, x + 1.8, bottom - 1);
    }
    pen.Clear(left + 1.5, top + 3.8, right - 1.5, bottom - 3.8);
}

void UndoArrow(const PicturePen& pen, double dx, double dy, double r)
{
    // Over the top from the right, coming down at the left.
    pen.ArcArrow(dx + 0.5, dy + 1.5, r, 0.7, M_PI, false);
}

void Magnifier(const PicturePen& pen, double x, double y, double r)
{
    pen.Circle(x, y, r, false);
    const double d = r * 0.72;
    pen.Line(x + d + 0.8, y + d + 0.8, x + d + 4.5, y + d + 4.5, 2.5);
}

void Plus(const PicturePen& pen, double x, double y, bool minus)
{
    pen.Clear(x - 3.5, y - 3.5, x + 3.5, y + 3.5);
    pen.Line(x - 2.5, y, x + 2.5, y, 2);
    if (!minus)
        pen.Line(x, y - 2.5, x, y + 2.5, 2);
}

} // namespace face

namespace {

// The mark of the commands that act on animations: a key frame's diamond in the lower
// right corner, on a ground of its own.
void AnimationBadge(const PicturePen& p)
{
    p.Clear(1.5, 1.5, 8.5, 8.5);
    p.Polygon({{5, 1.8}, {8.2, 5}, {5, 8.2}, {1.8, 5}}, true);
}

// A four-pointed sparkle: an effect applied to the picture.
void Sparkle(const PicturePen& p, double x, double y, double s)
{
    const double k = s * 0.28;
    p.Polygon({{x, y - s}, {x + k, y - k}, {x + s, y}, {x + k, y + k}, {x, y + s}, {x - k, y + k}, {x - s, y}, {x - k, y - k}},
              true);
}

// A flag on a pole: the working frame.
void Flag(const PicturePen& p, double pole)
{
    p.Line(pole, -7, pole, 7.5);
    p.Polygon({{pole, -7.2}, {pole + 7, -4.6}, {pole, -2}}, true);
}

void Scissors(const PicturePen& p)
{
    p.Line(-2, 2.2, 4.5, -7.5);
    p.Line(2, 2.2, -4.5, -7.5);
    p.Circle(-3.5, 4.8, 2.4, false);
    p.Circle(3.5, 4.8, 2.4, false);
}

void TwoPages(const PicturePen& p)
{
    face::Page(p, -7, -7.5, 2.5, 3.5);
    face::Page(p, -2.5, -3.5, 7, 7.5);
}

void Clipboard(const PicturePen& p)
{
    p.Box(-7, -5.5, 3.5, 7.5, false);
    p.Box(-4.5, -7.5, 1, -4.5, true);
    face::Page(p, -0.5, -1.5, 7.5, 7.8);
}

void Cross(const PicturePen& p)
{
    p.Line(-5.5, -5.5, 5.5, 5.5, 2.6);
    p.Line(5.5, -5.5, -5.5, 5.5, 2.6);
}

void Disk(const PicturePen& p)
{
    p.Polygon({{-7, -7}, {4.5, -7}, {7, -4.5}, {7, 7}, {-7, 7}}, false);
    p.Box(-4, -7, 3, -2.5, true);
    p.Box(-4.5, 1.5, 4.5, 7, false);
}

// Each with the animation badge.
ButtonFace ForAnimations(void (*base)(const PicturePen&))
{
    return [base](const PicturePen& p) {
        base(p);
        AnimationBadge(p);
    };
}

} // namespace

const ButtonFaceTable& ToolBarFaces()
{
    static const ButtonFaceTable faces = {
        // Files: a new page, an open folder, a disk.
        {"NEW", [](const PicturePen& p) { face::Page(p, -5.5, -7.5, 5.5, 7.5); }},
        {"OPEN", [](const PicturePen& p) {
             p.Polygon({{-7.5, 6}, {-7.5, -6}, {-3.5, -6}, {-2, -4.5}, {5, -4.5}, {5, 6}}, false);
             p.Polygon({{-5, -1}, {7.8, -1}, {5, 6}, {-7.5, 6}}, true);
         }},
        {"SAVE", Disk},
        {"SAVEANIMATIONSET", ForAnimations(Disk)},
        // The clipboard: scissors, two pages, a page on a board; deleting: a cross.
        {"CUT", Scissors},
        {"COPY", TwoPages},
        {"PASTE", Clipboard},
        {"DELETE", Cross},
        {"ANIMATIONCUT", ForAnimations(Scissors)},
        {"ANIMATIONCOPY", ForAnimations(TwoPages)},
        {"ANIMATIONPASTE", ForAnimations(Clipboard)},
        {"ANIMATIONDELETE", ForAnimations(Cross)},
        {"UNDO", [](const PicturePen& p) { face::UndoArrow(p, 0, 0.5); }},
        // About the program: the information sign.
        {"ABOUT", [](const PicturePen& p) {
             p.Circle(0, 0, 7.2, false);
             p.Circle(0, -3.6, 1.3, true);
             p.Line(0, -0.5, 0, 4.5, 2.2);
         }},
        // A new text: a letter with a plus.
        {"CREATETEXT", [](const PicturePen& p) {
             p.Line(-7, 7, -2.5, -6.5, 2);
             p.Line(-2.5, -6.5, 2, 7, 2);
             p.Line(-5.2, 2.5, 0.2, 2.5, 1.6);
             face::Plus(p, 5.5, -4.5);
         }},
        // The animation kinds: a turning object, and an object moving along a curved path.
        {"ROTATIONANIMATION", [](const PicturePen& p) {
             p.ArcArrow(0, 0, 6, M_PI * 0.8, M_PI * 2.4);
             p.Box(-2, -2, 2, 2, true);
         }},
        {"PATHANIMATION", [](const PicturePen& p) {
             p.Stroke();
             wxGraphicsPath path = p.gc.CreatePath();
             path.MoveToPoint(-6.5, 5.5);
             path.AddCurveToPoint(-6.5, -4, 2, 6, 4.5, -4);
             p.gc.StrokePath(path);
             p.Head(5.2, -6.5, -1.3);
             p.Box(-8, 4, -5, 7, true);
         }},
        // Playback: to the first or last frame, a frame back or on, a key frame (the
        // diamond) back or on, play and stop.
        {"PLAY", [](const PicturePen& p) { p.Polygon({{-5, -7}, {7, 0}, {-5, 7}}, true); }},
        {"STOP", [](const PicturePen& p) { p.Box(-6, -6, 6, 6, true); }},
        {"FIRSTFRAME", [](const PicturePen& p) {
             p.Box(-7, -6.5, -4.5, 6.5, true);
             p.Polygon({{-3.5, 0}, {7, -6.5}, {7, 6.5}}, true);
         }},
        {"LASTFRAME", [](const PicturePen& p) {
             p.Box(4.5, -6.5, 7, 6.5, true);
             p.Polygon({{3.5, 0}, {-7, -6.5}, {-7, 6.5}}, true);
         }},
        {"PREVFRAME", [](const PicturePen& p) {
             p.Polygon({{-5, 0}, {3, -5}, {3, 5}}, true);
             p.Box(4.5, -5, 6.5, 5, true);
         }},
        {"NEXTFRAME", [](const PicturePen& p) {
             p.Polygon({{5, 0}, {-3, -5}, {-3, 5}}, true);
             p.Box(-6.5, -5, -4.5, 5, true);
         }},
        {"PREVKEYFRAME", [](const PicturePen& p) {
             p.Polygon({{-4.5, -4}, {-0.5, 0}, {-4.5, 4}, {-8.5, 0}}, true);
             p.Polygon({{0.5, 0}, {7.5, -5.5}, {7.5, 5.5}}, true);
         }},
        {"NEXTKEYFRAME", [](const PicturePen& p) {
             p.Polygon({{4.5, -4}, {8.5, 0}, {4.5, 4}, {0.5, 0}}, true);
             p.Polygon({{-0.5, 0}, {-7.5, -5.5}, {-7.5, 5.5}}, true);
         }},
        // The picture view: the preview frame (a photo), generating the frames (film
        // with a play mark), the working frame (a flag: go to it, or set it here).
        {"PREVIEWFRAME", [](const PicturePen& p) { face::Photo(p, -7.5, -6, 7.5, 6); }},
        {"GENERATEANIMATION", [](const PicturePen& p) {
             face::Film(p, -8, -6.5, 8, 6.5);
             p.Polygon({{-2.5, -2.5}, {3, 0}, {-2.5, 2.5}}, true);
         }},
        {"DISPLAYWORKINGFRAME", [](const PicturePen& p) {
             Flag(p, 0.5);
             p.Arrow(-7.5, 3, -1.2, 3, false);
         }},
        {"SETWORKINGFRAME", [](const PicturePen& p) {
             Flag(p, -5);
             face::Plus(p, 4.5, 4.5);
         }},
        // Effects: undoing the last one, and the list of them.
        {"UNDOLASTEFFECT", [](const PicturePen& p) {
             face::UndoArrow(p, -3, -3.5, 4);
             Sparkle(p, 3.8, 3.8, 4.2);
         }},
        {"EFFECTSLIST", [](const PicturePen& p) {
             for (int i = 0; i < 3; ++i) {
                 p.Circle(-6, -4 + 5 * i, 1.2, true);
                 p.Line(-3.5, -4 + 5 * i, i == 0 ? 0 : 7, -4 + 5 * i);
             }
             Sparkle(p, 4.8, -4, 3.8);
         }},
        // Output: the frame, or the animation, written to a file (an arrow out), printed.
        {"EXPORTFRAME", [](const PicturePen& p) {
             face::Photo(p, -8, -4, 3, 7);
             p.Arrow(1, -2, 7.5, -7.5, false);
         }},
        {"EXPORTANIMATION", [](const PicturePen& p) {
             face::Film(p, -8, -3, 3, 7.5);
             p.Arrow(1, -2, 7.5, -7.5, false);
         }},
        {"PRINTFRAME", [](const PicturePen& p) {
             p.Box(-4.5, -7.5, 4.5, -3, false);
             p.Box(-7.5, -3, 7.5, 3.5, false);
             p.Clear(-5.2, 1, 5.2, 8.2);
             p.Box(-4.5, 1.5, 4.5, 7.5, false);
             p.Polygon({{-3, 6.5}, {0, 3}, {3, 6.5}}, true);
         }},
        // Fitting the picture to the window: arrows out to a window's edges.
        {"FITTOWINDOW", [](const PicturePen& p) {
             p.Box(-7.5, -6.5, 7.5, 6.5, false);
             p.Arrow(-5, 0, 5, 0, true);
             p.Arrow(0, -4, 0, 4, true);
         }},
    };
    return faces;
}
