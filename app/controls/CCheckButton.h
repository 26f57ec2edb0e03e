#pragma once
// A check box of a dialog taken over by the program (see CDialogControl.h). Presses take
// the check box's own processing unchanged.
#include "controls/CDialogControl.h"

class wxCheckBox;

class CCheckButton : public CDialogControl {
public:
    CCheckButton(wxWindow* parent, int id, int tabFlag);

    wxCheckBox* GetButton() const;
};
