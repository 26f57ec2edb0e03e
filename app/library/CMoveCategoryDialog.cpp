/*
 * Lists the categories in their own order and keeps m_chosen equal to the selected row, so the
 * caller can use it as an index into the same list. The categories are only read, through a
 * pointer the dialog does not own.
 */
#include "library/CMoveCategoryDialog.h"

#include "dialogs/DialogHelp.h"
#include "controls/CPickListBox.h"
#include "library/ListIndex.h"
#include "object/CNamedObjectList.h"
#include "program/DialogIds.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CMoveCategoryDialog::CMoveCategoryDialog(const CNamedObjectList* categories, int, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Move Category"), m_categories(categories)
{
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(new wxStaticText(this, wxID_ANY, "Move to Category"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    all->Add(new wxListBox(this, kListId, wxDefaultPosition, wxSize(200, 160)), 1, wxEXPAND | wxALL, 8);
    all->Add(MakeOkCancelRow(this), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(all);
    Centre();

    m_list = std::make_unique<CPickListBox>(this, kListId, 0, 0);
    wxListBox* list = GetList();
    m_chosen = -1;
    if (m_categories)
        for (POSITION pos = m_categories->GetHeadPosition(); pos;)
            list->Append(wxString::FromUTF8(m_categories->GetNext(pos)->GetName()));
    // m_chosen is still -1 here; clamping it to the row count is what picks the first row. With no
    // categories there is no row to pick, hence the test before SetSelection.
    m_chosen = ClampListIndex(m_chosen, int(list->GetCount()));
    if (m_chosen >= 0)
        list->SetSelection(m_chosen);
    Bind(wxEVT_LISTBOX, &CMoveCategoryDialog::OnSelectionChange, this, kListId);
    BindDialogHelp(this, [](int id) { return DialogHelpContext(kTemplateId, id); });
}

CMoveCategoryDialog::~CMoveCategoryDialog() = default;

wxListBox* CMoveCategoryDialog::GetList() const
{
    return m_list->GetList();
}

void CMoveCategoryDialog::OnSelectionChange(wxCommandEvent&)
{
    m_chosen = GetList()->GetSelection();
}
