#include "controls/CIntegerEdit.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

CIntegerEdit::CIntegerEdit(wxWindow* parent, int id, int tabFlag)
    : CTextEdit(parent, id, tabFlag)
{
    Bind(wxEVT_CHAR, &CIntegerEdit::OnChar, this);
    // The base took the item over before this class existed.
    CIntegerEdit::OnSubclassed();
}

void CIntegerEdit::OnSubclassed()
{
    if (wxTextCtrl* edit = GetEdit())
        edit->SetMaxLength(kMaxLength);
}

int CIntegerEdit::GetValue() const
{
    return std::atoi(GetItemText(GetWindow()).c_str());
}

int CIntegerEdit::SetValue(int value)
{
    SetItemText(GetWindow(), std::to_string(value));
    return 1;
}

void CIntegerEdit::OnChar(wxKeyEvent& event)
{
    const wxChar key = event.GetUnicodeKey();
    // Keys that type nothing (arrows, Delete, Home) are the field's own.
    if (HandleEditingKey(event, [](const wxString& text) {
            return text.length() <= kMaxLength && text.find_first_not_of("0123456789") == wxString::npos;
        }))
        return;
    if (key >= '0' && key <= '9') {
        event.Skip();
        return;
    }
    wxBell();
}
