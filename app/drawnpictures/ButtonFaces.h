#pragma once
// The drawings of the buttons' pictures by name, in the design units of PicturePen: the
// tool windows' image buttons (named after their captions), the main frame's tool bars
// and the Path Editor's tool bar.
#include "drawnpictures/PicturePen.h"

#include <functional>
#include <map>
#include <string>

using ButtonFace = std::function<void(const PicturePen&)>;
using ButtonFaceTable = std::map<std::string, ButtonFace>;

const ButtonFaceTable& ToolWindowFaces();
const ButtonFaceTable& ToolBarFaces();
const ButtonFaceTable& PathToolFaces();

// Shapes that pictures of several tables share.
namespace face {
// A sheet of paper with its top right corner folded.
void Page(const PicturePen& pen, double left, double top, double right, double bottom);
// A photograph: a frame with hills and a sun.
void Photo(const PicturePen& pen, double left, double top, double right, double bottom);
// A strip of film with sprocket holes along its top and bottom edges.
void Film(const PicturePen& pen, double left, double top, double right, double bottom);
// An arrow bending back to the left: undoing.
void UndoArrow(const PicturePen& pen, double dx, double dy, double r = 5.5);
// A magnifying glass.
void Magnifier(const PicturePen& pen, double x, double y, double r);
// A small plus (or minus) sign at (x, y), for commands that add (or take away).
void Plus(const PicturePen& pen, double x, double y, bool minus = false);
} // namespace face
