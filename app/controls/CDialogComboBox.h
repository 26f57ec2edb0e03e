#pragma once
// A combo box of a dialog taken over by the program (see CDialogControl.h): a drop-down
// list (wxChoice), a combo box with an edit part (wxComboBox) or an owner-drawn one.
#include "controls/CDialogControl.h"

class wxItemContainer;

class CDialogComboBox : public CDialogControl {
public:
    CDialogComboBox(wxWindow* parent, int id, int tabFlag);

    // The box's items; none while unbound.
    wxItemContainer* GetItems() const;
};
