/*
 * Copies the text of a double-clicked list item into a companion control, looked up by its id in
 * the list's parent.
 */
#include "controls/CPickListBox.h"

#include <wx/listbox.h>

CPickListBox::CPickListBox(wxWindow* parent, int id, int tabFlag, int companionId)
    : CDialogControl(parent, id, tabFlag)
    , m_companionId(companionId)
{
    Bind(wxEVT_LISTBOX_DCLICK, &CPickListBox::OnDoubleClick, this);
}

wxListBox* CPickListBox::GetList() const
{
    return dynamic_cast<wxListBox*>(GetWindow());
}

void CPickListBox::OnDoubleClick(wxCommandEvent& event)
{
    // The list has selected the item by now; the parent still hears of the double-click.
    event.Skip();
    wxListBox* list = GetList();
    if (!list || m_companionId == 0)
        return;
    const int selection = list->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // Cut to 119 characters, so a 130-character item loses its last 11. The limit counts
    // characters; the UTF-8 text passed on may take more bytes.
    const wxString text = list->GetString(static_cast<unsigned>(selection)).Left(kMaxPickedText);
    SetDlgItemText(list->GetParent(), m_companionId, text.utf8_string());
}
