#pragma once
// Help in the file choosers. The toolkit's chooser takes its own key presses before wx
// sees any, so F1 is caught on the chooser's window, through the functions the toolkit
// exports (the program links no toolkit headers), and becomes the help event of the
// control that has the focus: a control of the program's panel below the chooser asks
// for its own pop-up, a control of the chooser itself (the file list, the name field,
// the folder bar) for that of the dialog.
#include "dialogs/DialogHelp.h"

class wxFileDialog;

// Binds the help event of the dialog and its panel to the pop-ups `contextOf` numbers,
// and the chooser's F1 as above. False when the toolkit's window cannot be had:
// the help event is bound all the same.
bool BindFileDialogHelp(wxFileDialog& dialog, DialogHelpContextOf contextOf);
