/*
 * Shows one line for each effect of the caller's list and edits or deletes the selected effects
 * directly in that list. The selection is mirrored in m_selected, where only the first
 * m_selectedCount entries count: the selection handler refills it from the list box, and the edit
 * and delete handlers work from it. After a change FillList rebuilds the lines, restores the
 * selection and sets the buttons. A line's number serves as the effect's index, so the box and the
 * list must keep the same order.
 */
#include "picture/CEditEffectsListDlg.h"

#include "dialogs/DialogHelp.h"
#include "picturedata/CBitmapEffectList.h"
#include "program/DialogIds.h"
#include "resources/AppStrings.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>

namespace {
constexpr unsigned kDeleteAllQuestion = 364;
// The program's name, the caption of its message boxes.
constexpr unsigned kProgramName = 128;
} // namespace

CEditEffectsListDlg::CEditEffectsListDlg(CBitmapEffectList* list, wxWindow* parent)
    : wxDialog(parent, kTemplateId, "Edit Effects List"), m_list(list), m_count(list ? list->GetCount() : 0)
{
    // The size is fixed here as room for one entry per effect; no handler of this dialog adds
    // effects, so a later selection still fits.
    m_selected.resize(std::size_t(m_count));
    m_listBox = new wxListBox(this, kListId, wxDefaultPosition, wxSize(300, 180), 0, nullptr, wxLB_EXTENDED);
    m_edit = new wxButton(this, kEditId, "Edit...");
    m_delete = new wxButton(this, kDeleteId, "Delete");
    m_deleteAll = new wxButton(this, kDeleteAllId, "Delete All");
    auto* done = new wxButton(this, kDoneId, "Done");
    done->SetDefault();
    SetAffirmativeId(kDoneId);
    SetEscapeId(kIdCancel); // Esc closes as Cancel; there is no Cancel button

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {m_edit, m_delete, m_deleteAll, done})
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    listColumn->Add(new wxStaticText(this, wxID_ANY, "Effects List:"), 0, wxBOTTOM, 2);
    listColumn->Add(m_listBox, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(listColumn, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxTOP | wxRIGHT, 8);
    SetSizerAndFit(top);
    Centre();

    m_listBox->Bind(wxEVT_LISTBOX, &CEditEffectsListDlg::OnSelect, this);
    Bind(wxEVT_BUTTON, &CEditEffectsListDlg::OnEdit, this, kEditId);
    Bind(wxEVT_BUTTON, &CEditEffectsListDlg::OnDelete, this, kDeleteId);
    Bind(wxEVT_BUTTON, &CEditEffectsListDlg::OnDeleteAll, this, kDeleteAllId);
    Bind(wxEVT_BUTTON, &CEditEffectsListDlg::OnDone, this, kDoneId);
    // Runs after the list box and the buttons are made, since it ends by enabling or disabling
    // them.
    FillList();
    BindDialogHelp(this);
}

void CEditEffectsListDlg::FillList()
{
    m_listBox->Clear();
    if (m_list) {
        for (POSITION pos = m_list->GetHeadPosition(); pos;) {
            const CBitmapEffect* effect = m_list->GetNext(pos);
            if (!effect) {
                // An empty element: show nothing rather than part of the list.
                m_listBox->Clear();
                break;
            }
            m_listBox->Append(wxString::FromUTF8(effect->GetDescription()));
        }
    }
    // Select the stored lines again, dropping those the list no longer has.
    const int lines = int(m_listBox->GetCount());
    std::vector<int> kept;
    for (int i = 0; i < m_selectedCount; ++i)
        if (m_selected[std::size_t(i)] < lines)
            kept.push_back(m_selected[std::size_t(i)]);
    // The kept lines come out of m_selected itself, so they fit; its size stays as it was and only
    // the count shrinks.
    std::copy(kept.begin(), kept.end(), m_selected.begin());
    m_selectedCount = int(kept.size());
    // Selecting from code sends no list box event, so OnSelect does not rewrite m_selected during
    // this loop.
    for (int line : kept)
        m_listBox->SetSelection(line);
    UpdateButtons();
}

void CEditEffectsListDlg::UpdateButtons()
{
    // Edit needs exactly one selected effect, and one that has parameters; a line without an
    // effect leaves the button disabled.
    bool editable = false;
    if (m_selectedCount == 1 && m_list) {
        const POSITION pos = m_list->FindIndex(m_selected[0]);
        const CBitmapEffect* effect = pos ? m_list->GetAt(pos) : nullptr;
        editable = effect && effect->HasParameters();
    }
    m_edit->Enable(editable);
    m_delete->Enable(m_selectedCount > 0);
    m_deleteAll->Enable(m_list && !m_list->IsEmpty());
}

void CEditEffectsListDlg::OnSelect(wxCommandEvent&)
{
    wxArrayInt selections;
    m_listBox->GetSelections(selections);
    m_selectedCount = 0;
    for (int line : selections)
        if (m_selectedCount < int(m_selected.size()))
            m_selected[std::size_t(m_selectedCount++)] = line;
    UpdateButtons();
}

void CEditEffectsListDlg::OnEdit(wxCommandEvent&)
{
    if (m_selectedCount != 1 || !m_list)
        return;
    const POSITION pos = m_list->FindIndex(m_selected[0]);
    CBitmapEffect* effect = pos ? m_list->GetAt(pos) : nullptr;
    // A result of 1 counts as a change; the lines are then rebuilt because the description can
    // show the edited parameter.
    if (effect && effect->EditParameters() == 1) {
        m_changed = true;
        FillList();
    }
}

void CEditEffectsListDlg::ClearSelection()
{
    m_selectedCount = 0;
}

void CEditEffectsListDlg::OnDelete(wxCommandEvent&)
{
    if (!m_list || m_selectedCount == 0)
        return;
    std::vector<int> doomed(m_selected.begin(), m_selected.begin() + m_selectedCount);
    // From the highest index down, so that the lower indexes stay valid.
    std::sort(doomed.begin(), doomed.end(), std::greater<>());
    for (int index : doomed)
        if (const POSITION pos = m_list->FindIndex(index)) {
            // The pointer is fetched before RemoveAt, because the position no longer leads to the
            // effect afterwards.
            CBitmapEffect* effect = m_list->GetAt(pos);
            m_list->RemoveAt(pos);
            delete effect;
        }
    m_changed = true;
    // The old line numbers would now name other effects, and FillList would select those, so the
    // selection is dropped first.
    ClearSelection();
    m_count = m_list->GetCount();
    FillList();
}

bool CEditEffectsListDlg::ConfirmDeleteAll()
{
    return wxMessageBox(wxString::FromUTF8(LoadAppString(kDeleteAllQuestion)),
                        wxString::FromUTF8(LoadAppString(kProgramName)),
                        wxYES_NO | wxICON_QUESTION, this)
        == wxYES;
}

void CEditEffectsListDlg::OnDeleteAll(wxCommandEvent&)
{
    if (!m_list || !ConfirmDeleteAll())
        return;
    m_list->RemoveAll();
    m_changed = true;
    ClearSelection();
    m_count = 0;
    FillList();
}

void CEditEffectsListDlg::OnDone(wxCommandEvent&)
{
    EndDialog(kDoneId);
}
