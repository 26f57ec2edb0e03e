/*
 * Checks a field's value against inclusive limits and, when it fails, shows the message before
 * returning the user to the field.
 */
#include "controls/FieldMessage.h"

#include "controls/CFloatEdit.h"
#include "dialogs/AppMessageBox.h"

#include <wx/textctrl.h>
#include <wx/toplevel.h>

void TellAtField(wxTextCtrl* field, const std::string& message)
{
    AppMessageBox(message, wxOK | wxICON_EXCLAMATION, field ? wxGetTopLevelParent(field) : nullptr);
    if (!field)
        return;
    // The focus is set after the message box has closed, since the box takes it while open.
    field->SetFocus();
    field->SelectAll();
}

bool IsFieldInRange(wxTextCtrl* field, double value, double minimum, double maximum, int decimals,
                    const std::string& what, const std::string& unit)
{
    // A NaN fails both comparisons and is therefore reported as out of range too.
    if (value >= minimum && value <= maximum)
        return true;
    TellAtField(field, "The " + what + " must be a number from " + FormatFixed(decimals, minimum) + " to " +
                           FormatFixed(decimals, maximum) + unit + ".");
    return false;
}
