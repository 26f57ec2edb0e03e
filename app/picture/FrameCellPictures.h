#pragma once
// The two cell pictures of the animation reel, drawn in code: a frame of film with a
// caption band at the top, sprocket holes down both sides and a dark window for the
// thumbnail. The selected cell has a highlighted band and edge.
#include <wx/bitmap.h>
#include <wx/colour.h>

enum : unsigned {
    IDB_FRAME_CELL = 230,          // a cell as it is normally shown
    IDB_FRAME_CELL_SELECTED = 250, // a selected cell
};

// Width and height of both cell pictures.
constexpr int kFrameCellWidth = 144;
constexpr int kFrameCellHeight = 120;

// The colour a cell's thumbnail window is filled with while the cell has no picture yet,
// as before a reel was made: an empty frame of film, not a black one.
wxColour EmptyCellWindowColour();

// The cell picture with this id; an invalid bitmap for any other id. Needs the GUI.
wxBitmap LoadFrameCellPicture(unsigned id);
