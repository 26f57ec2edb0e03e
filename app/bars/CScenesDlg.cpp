/*
 * Keeps a modal dialog's name box in step with the saved views of one camera. OnInitDialog enables
 * the controls and fills the list when a camera is set, and the Add, Restore and Delete handlers
 * then go through m_camera for the views themselves. Names travel as UTF-8 std::string to the
 * camera and as wxString to the box. Adding a new name and restoring end the dialog with wxID_OK,
 * while replacing or deleting a view leaves it open.
 */
#include "bars/CScenesDlg.h"

#include "dialogs/DialogHelp.h"
#include "render/NamedView.h"
#include "scene/CCameraObject.h"
#include "dialogs/AppMessageBox.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>

namespace {

constexpr unsigned kNameNeeded = 32902;
constexpr unsigned kOnlyNamedDeleted = 32903;
constexpr unsigned kReplaceView = 32904;
constexpr unsigned kNotANamedView = 32905;

} // namespace

CScenesDlg::CScenesDlg(wxWindow* parent)
    : wxDialog(parent, kTemplateId, "Scenes", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    SetExtraStyle(GetExtraStyle() | wxDIALOG_EX_CONTEXTHELP);
    m_name = new wxComboBox(this, kNameId, wxString(), wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                            wxCB_DROPDOWN | wxCB_SORT);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, kAddId, "Add"), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kRestoreId, "Restore"), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kDeleteId, "Delete"), 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(this, kCloseId, "Close"), 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_name, 1, wxALL, 8);
    top->Add(buttons, 0, wxALL, 8);
    SetSizerAndFit(top);
    // Escape acts as the Close button, so it ends the dialog with wxID_CANCEL through the same
    // handler.
    SetEscapeId(kCloseId);

    Bind(wxEVT_INIT_DIALOG, &CScenesDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CScenesDlg::OnAdd, this, kAddId);
    Bind(wxEVT_BUTTON, &CScenesDlg::OnRestore, this, kRestoreId);
    Bind(wxEVT_BUTTON, &CScenesDlg::OnDelete, this, kDeleteId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, kCloseId);
    BindDialogHelp(this);
}

void CScenesDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    const bool enable = m_camera != nullptr;
    // Without a camera just Close stays usable.
    for (int id : {kAddId, kRestoreId, kDeleteId, kNameId})
        FindWindow(id)->Enable(enable);
    if (enable)
        FillList();
    m_name->SetFocus();
}

void CScenesDlg::FillList()
{
    m_name->Clear();
    NamedViewList* views = m_camera ? m_camera->GetSavedViews() : nullptr;
    if (!views)
        return;
    // GetNext returns the view at pos and moves pos on, so the loop ends when pos becomes null
    // after the last view.
    for (POSITION pos = views->GetHeadPosition(); pos;)
        m_name->Append(wxString::FromUTF8(views->GetNext(pos)->GetName()));
}

void CScenesDlg::OnAdd(wxCommandEvent&)
{
    if (!m_camera)
        return;
    const std::string name = m_name->GetValue().utf8_string();
    if (name.empty()) {
        AppMessageBoxId(kNameNeeded, wxOK | wxICON_INFORMATION, this);
        return;
    }
    // Asked before saving, since afterwards the name would be in use in either case; the answer
    // also decides whether the list needs a new entry.
    const bool replacing = m_camera->IsSavedViewNameUsed(name) != 0;
    if (replacing && AppMessageBoxId(kReplaceView, wxYES_NO | wxICON_QUESTION, this) != wxYES) {
        m_name->SetValue(wxString::FromUTF8(name));
        return;
    }
    m_camera->SaveCurrentView(name);
    if (replacing) {
        m_name->SetValue(wxString::FromUTF8(name));
        return;
    }
    m_name->Append(wxString::FromUTF8(name));
    EndModal(wxID_OK);
}

void CScenesDlg::OnRestore(wxCommandEvent&)
{
    // Goes by the list entry and not by the typed text: without a selected entry GetSelection
    // gives wxNOT_FOUND and the dialog stays open.
    const int selected = m_name->GetSelection();
    if (!m_camera || selected == wxNOT_FOUND)
        return;
    m_camera->RestoreSavedView(m_name->GetString(static_cast<unsigned>(selected)).utf8_string());
    EndModal(wxID_OK);
}

void CScenesDlg::OnDelete(wxCommandEvent&)
{
    if (!m_camera)
        return;
    const std::string name = m_name->GetValue().utf8_string();
    if (name.empty()) {
        AppMessageBoxId(kOnlyNamedDeleted, wxOK | wxICON_INFORMATION, this);
        return;
    }
    if (!m_camera->IsSavedViewNameUsed(name)) {
        AppMessageBoxId(kNotANamedView, wxOK | wxICON_INFORMATION, this);
        return;
    }
    m_camera->DeleteSavedView(name);
    // The true asks for a case-sensitive match, so deleting "Front" leaves an entry "front" in the
    // list.
    const int entry = m_name->FindString(wxString::FromUTF8(name), true);
    if (entry != wxNOT_FOUND)
        m_name->Delete(static_cast<unsigned>(entry));
    m_name->SetSelection(wxNOT_FOUND);
}
