/*
 * Runs a settings page on which a list box, a preview swatch and a colour group are kept in step.
 * m_current is the chosen index and m_working a copy of that colour, which the preview shows. Add
 * and Edit run the colour dialog on the copy and write the result back to the group; Remove
 * deletes from the group directly. Each change then rebuilds the list with FillList, so m_current
 * has to be right before that call.
 */
#include "colors/CColors.h"

#include "color/CNamedColorGroup.h"
#include "colors/CColorSwatchWnd.h"
#include "colors/CEditColorDlg.h"
#include "colors/ColorLibrary.h"
#include "controls/CPickListBox.h"
#include "controls/CancelToClose.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr unsigned kRemoveColorQuestion = 349;
const wxSize kPreviewSize(120, 120);

} // namespace

CColors::CColors(wxWindow* parent) : wxPanel(parent, kTemplateId)
{
    SetName(kCaption);
    auto* list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(240, 200));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kAddId, "Add ..."), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kEditId, "Edit ..."), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kRemoveId, "Remove"));
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Defined Colors"), 0, wxBOTTOM, 2);
    left->Add(list, 1, wxEXPAND | wxBOTTOM, 8);
    left->Add(buttons);

    m_preview = new CColorSwatchWnd;
    m_preview->Create("Preview", wxTAB_TRAVERSAL, wxRect(wxPoint(0, 0), kPreviewSize), this, kPreviewId);
    m_preview->SetMinSize(kPreviewSize);
    m_preview->Raise();
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Preview"), 0, wxBOTTOM, 2);
    right->Add(m_preview);

    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 1, wxEXPAND | wxALL, 10);
    all->Add(right, 0, wxALL, 10);
    SetSizerAndFit(all);

    m_list = std::make_unique<CPickListBox>(this, kListId, 0, 0);
    m_group = ColorGroupAt(g_userColorGroupIndex);
    if (m_group && m_group->GetSize() > 0) {
        // The remembered index may not fit the group any more: with three colours, 7 becomes 2 and
        // -1 becomes 0.
        m_current = std::clamp(g_currentUserColor, 0, m_group->GetSize() - 1);
        m_working = m_group->GetAt(m_current);
        m_preview->SetMaterialColor(m_working);
    } else {
        g_currentUserColor = -1;
        m_current = -1;
        EmptyPreview();
    }
    FillList();

    list->Bind(wxEVT_LISTBOX, &CColors::OnSelectionChange, this);
    Bind(wxEVT_BUTTON, &CColors::OnAdd, this, kAddId);
    Bind(wxEVT_BUTTON, &CColors::OnEdit, this, kEditId);
    Bind(wxEVT_BUTTON, &CColors::OnRemove, this, kRemoveId);
}

CColors::~CColors() = default;

wxListBox* CColors::GetList() const
{
    return m_list->GetList();
}

// Covers a missing group as well as -1, which wxWidgets returns when nothing is selected, so
// handlers can test m_current with this alone.
bool CColors::InGroup(int index) const
{
    return m_group && index >= 0 && index < m_group->GetSize();
}

void CColors::EnableEditing(bool enable)
{
    FindWindow(kEditId)->Enable(enable);
    FindWindow(kRemoveId)->Enable(enable);
}

void CColors::EmptyPreview()
{
    // Clearing the flag is enough to empty the swatch; its stored colour stays but is not drawn.
    m_preview->m_flags &= ~CColorSwatchWnd::holdsColor;
    m_preview->Refresh(false);
}

void CColors::FillList()
{
    wxListBox* list = GetList();
    list->Clear();
    const int count = m_group ? m_group->GetSize() : 0;
    for (int i = 0; i < count; ++i)
        list->Append(wxString::FromUTF8(m_group->GetElement(i)->GetName()));
    // Selecting from code raises no wxEVT_LISTBOX, so OnSelectionChange does not run and callers
    // must update m_working and the preview themselves.
    if (InGroup(m_current))
        list->SetSelection(m_current);
    EnableEditing(count > 0);
}

void CColors::OnSelectionChange(wxCommandEvent&)
{
    m_current = GetList()->GetSelection();
    if (InGroup(m_current)) {
        m_working = m_group->GetAt(m_current);
        m_preview->SetMaterialColor(m_working);
    } else {
        EnableEditing(false);
    }
}

void CColors::OnAdd(wxCommandEvent&)
{
    if (!m_group)
        return;
    // The new colour starts from the one last shown.
    m_working.SetName(std::string());
    // With the name blanked, the dialog's OK holds out until a new one is typed. The 1 asks for a
    // material rather than a light.
    CEditColorDlg dialog(nullptr, m_working, 1);
    if (dialog.ShowModal() != kIdOk)
        return;
    m_working = dialog.GetColor();
    m_preview->SetMaterialColor(m_working);
    m_group->Add(m_working);
    // Relies on Add placing the new colour last, so that the list selects it.
    m_current = m_group->GetSize() - 1;
    FillList();
    CancelToClose(this);
}

void CColors::OnEdit(wxCommandEvent&)
{
    if (!InGroup(m_current))
        return;
    CEditColorDlg dialog(nullptr, m_working, 1);
    if (dialog.ShowModal() != kIdOk)
        return;
    m_working = dialog.GetColor();
    m_preview->SetMaterialColor(m_working);
    m_group->SetAt(m_current, m_working);
    // The name may have been edited, so the list is rebuilt to show it.
    FillList();
    CancelToClose(this);
}

void CColors::OnRemove(wxCommandEvent&)
{
    // The index is tested first, so the question is not asked when there is nothing to remove.
    if (!InGroup(m_current) || AppMessageBoxId(kRemoveColorQuestion, wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    m_group->RemoveAt(m_current);
    // The index stays put, so the next colour moves into the selection. Removing the last of three
    // takes it from 2 to 1, and removing a lone colour gives -1, which empties the preview below.
    if (m_current > m_group->GetSize() - 1)
        m_current = m_group->GetSize() - 1;
    FillList();
    if (!InGroup(m_current)) {
        EmptyPreview();
    } else {
        m_working = m_group->GetAt(m_current);
        m_preview->SetMaterialColor(m_working);
    }
    CancelToClose(this);
}
