#pragma once
// The pictures of the bars' image buttons, drawn in code in the four button greys (black,
// dark grey 128, light grey 192, white) so that LoadSysColorBitmap can give them the
// desktop's colours. Each button has four, named after its caption with the suffix "U"
// (up), "D" (down), "F" (focus) and "X" (disabled); all are 24 x 22 pixels at scale 1.
// Each face is a small drawing of what its command does (a cube with the face a camera
// view looks at, a bulb with a plus for a new light), drawn as lines and shapes at the
// scale asked for, so that it is as sharp on a screen of twice the density.
#include <wx/bmpbndl.h>
#include <wx/image.h>

#include <string>
#include <vector>

constexpr int kButtonPictureWidth = 24;
constexpr int kButtonPictureHeight = 22;

// The picture of this name, drawn `scale` times its size (1 or more); an invalid image for
// a name no button has.
wxImage PaintButtonPicture(const std::string& name, int scale = 1);

// The captions of the buttons that have pictures.
std::vector<std::string> ButtonPictureNames();

constexpr int kToolBarPictureSide = 16;

// A tool bar button's picture drawn in the same way, 16 pixels square and 32 for a screen
// of twice the density, on a clear ground: the main frame's tool bars and the Path
// Editor's tools. An empty bundle for a name no tool has.
wxBitmapBundle ToolBarPicture(const std::string& name);
std::vector<std::string> ToolBarPictureNames();
