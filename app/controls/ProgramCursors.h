#pragma once
// The program's own mouse cursors, drawn in code and looked up by their resource ids.
#include <wx/cursor.h>

enum : int {
    IDC_ROTATE_SPIN = 159,      // two circular arrows: a ball turns about the view axis
    IDC_ROTATE_HORIZONTAL = 162, // horizontal double arrow: a ball turns about the vertical axis
    IDC_ROTATE_VERTICAL = 163,   // vertical double arrow: a ball turns about the horizontal axis
    IDC_ROTATE_FREE = 164,       // a ball: free rotation
    IDC_DRAG_CAMERA = 133,       // four arrows: the view's camera is dragged
    IDC_DRAG_OBJECT = 134,       // four arrows round a box: an object is dragged
    IDC_MOVE_PICTURE = 174,      // four arrows: a picture is moved on the print dialog's page
};

// The cursor with this id; the arrow for an id the program has no cursor of. Needs the
// GUI to be initialised.
wxCursor LoadProgramCursor(int id);
