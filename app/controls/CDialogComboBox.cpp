/*
 * Takes over a dialog item; GetItems gives null unless that window is also a wxItemContainer.
 */
#include "controls/CDialogComboBox.h"

#include <wx/ctrlsub.h>
#include <wx/window.h>

CDialogComboBox::CDialogComboBox(wxWindow* parent, int id, int tabFlag)
    : CDialogControl(parent, id, tabFlag)
{
}

wxItemContainer* CDialogComboBox::GetItems() const
{
    return dynamic_cast<wxItemContainer*>(GetWindow());
}
