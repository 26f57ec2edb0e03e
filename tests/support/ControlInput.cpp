/*
 * Imitates a user's edits without a real pointer or keyboard, by handing events straight to a
 * control's handler. Where a value changes, it is set before the event goes out, so a handler that
 * reads the control sees the new state. The static casts rely on the caller passing the right kind
 * of control.
 */
#include "support/ControlInput.h"

#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace test {

void TypeText(wxWindow* edit, const std::string& text)
{
    // SetValue sends the text event itself, so none is built here.
    static_cast<wxTextCtrl*>(edit)->SetValue(wxString::FromUTF8(text));
}

void LeaveField(wxWindow* edit)
{
    wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
    leave.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(leave);
}

void SpinTo(wxWindow* spin, int position)
{
    auto* button = static_cast<wxSpinButton*>(spin);
    // Must be read before SetValue overwrites the old position; an unchanged position counts as a
    // step down.
    const bool up = position > button->GetValue();
    button->SetValue(position);
    wxSpinEvent step(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spin->GetId());
    step.SetPosition(position);
    step.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(step);
}

void ChooseItem(wxWindow* list, int index)
{
    auto* combo = static_cast<wxOwnerDrawnComboBox*>(list);
    combo->SetSelection(index);
    wxCommandEvent choose(wxEVT_COMBOBOX, list->GetId());
    choose.SetInt(index);
    choose.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(choose);
}

void Click(wxWindow* button)
{
    if (auto* check = dynamic_cast<wxCheckBox*>(button)) {
        check->SetValue(!check->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, button->GetId());
        click.SetInt(check->GetValue());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    } else if (dynamic_cast<wxRadioButton*>(button)) {
        // Only the press is sent; the button's value is not set here.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    }
}

std::string FieldText(const wxWindow* edit)
{
    return static_cast<const wxTextCtrl*>(edit)->GetValue().utf8_string();
}

} // namespace test
