#include "controls/CTextEdit.h"

#include <wx/textctrl.h>

CTextEdit::CTextEdit(wxWindow* parent, int id, int tabFlag)
    : CDialogControl(parent, id, tabFlag)
{
}

wxTextCtrl* CTextEdit::GetEdit() const
{
    return wxDynamicCast(GetWindow(), wxTextCtrl);
}
