#pragma once
// The help handler that the program's dialogs share: the help key (F1) or the title bar's
// help over a control asks the help for the pop-up of that control, numbered
// (0x8000 | the dialog's template id) << 16 | the control id. A dialog's window id is its
// template id.
#include <functional>

class wxWindow;

// The help context of a dialog's control, as the handler asks for it.
using DialogHelpContextOf = std::function<unsigned(int controlId)>;

// Binds the help handler to a dialog; a dialog whose topics are numbered otherwise gives
// its own numbering.
void BindDialogHelp(wxWindow* dialog, DialogHelpContextOf contextOf = {});

// Makes a press of F1 in the dialog the help event of the focused control: GTK has no
// help key of its own.
void BindDialogHelpKey(wxWindow* dialog);
