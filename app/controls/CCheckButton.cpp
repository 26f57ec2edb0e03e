/*
 * Takes over a dialog item; GetButton gives null unless it is a check box.
 */
#include "controls/CCheckButton.h"

#include <wx/checkbox.h>

CCheckButton::CCheckButton(wxWindow* parent, int id, int tabFlag)
    : CDialogControl(parent, id, tabFlag)
{
}

wxCheckBox* CCheckButton::GetButton() const
{
    return dynamic_cast<wxCheckBox*>(GetWindow());
}
