#pragma once
// The side pictures of the file choosers, 64 x 64 pixels in the four button greys, drawn
// in code: a folder with a page rising out of it (open), a page going down into a disk
// (save), and a solid block with an arrow into it (import).
#include <wx/image.h>

enum : unsigned {
    IDB_FILE_OPEN = 151,
    IDB_FILE_SAVE = 152,
    IDB_FILE_IMPORT = 160,
};

// The picture of that id; an invalid image for any other id.
wxImage PaintFileDialogPicture(unsigned id);
