#pragma once
// An edit field of a dialog taken over by the program (see CDialogControl.h).
#include "controls/CDialogControl.h"

class wxTextCtrl;

class CTextEdit : public CDialogControl {
public:
    CTextEdit(wxWindow* parent, int id, int tabFlag);

    // The edit field; none while unbound or when the item is no edit field.
    wxTextCtrl* GetEdit() const;
};
