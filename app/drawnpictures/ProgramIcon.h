#pragma once
// The program's icon: the drawing that is installed into the desktop's icon theme as
// "korvane", compiled in and drawn at the sizes window managers and task bars ask for.
#include <wx/iconbndl.h>

class wxTopLevelWindow;

// The icon at 16, 24, 32, 48, 64, 128 and 256 pixels. Needs the GUI to be initialised.
wxIconBundle ProgramIcons();

// Gives the window the program's icon.
void SetProgramIcon(wxTopLevelWindow* window);
