/*
 * Edits one animation set through two name fields and a playing preview. The constructor builds
 * the controls and then calls OnInitDialog, which attaches the preview and field wrappers to them
 * by id. The set passed in is written only in OnOK, after the name check, so leaving the dialog
 * another way stores nothing from here.
 */
#include "library/CEditAnimationDlg.h"

#include "animation/CAnimationSetCategoryList.h"
#include "dialogs/DialogHelp.h"
#include "controls/CTextEdit.h"
#include "library/CAnimationPreviewWnd.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr unsigned kNameNotUnique = 3042;

} // namespace

CEditAnimationDlg::CEditAnimationDlg(CAnimationSet* set, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Edit Animation"), m_set(set)
{
    auto* names = new wxFlexGridSizer(2, 4, 8);
    names->AddGrowableCol(1);
    names->Add(new wxStaticText(this, kNameLabelId, "Name"), 0, wxALIGN_CENTER_VERTICAL);
    names->Add(new wxTextCtrl(this, kNameId, "", wxDefaultPosition, wxSize(300, -1)), 1, wxEXPAND);
    names->Add(new wxStaticText(this, kDisplayNameLabelId, "Display Name"), 0, wxALIGN_CENTER_VERTICAL);
    names->Add(new wxTextCtrl(this, kDisplayNameId, "", wxDefaultPosition, wxSize(300, -1)), 1, wxEXPAND);

    wxSizer* lower = PreviewAndButtons(this, kPreviewLabelId, kPreviewPlaceId, "OK");
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(names, 0, wxEXPAND | wxALL, 10);
    all->Add(lower, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);
    Centre();
    OnInitDialog();
}

CEditAnimationDlg::~CEditAnimationDlg() = default;

void CEditAnimationDlg::OnInitDialog()
{
    m_preview = SetUpAnimationDialog(this, {kPreviewPlaceId, kPreviewId, kNameId, kDisplayNameId}, m_set, 1,
                                     &m_panButtons, &m_name, &m_displayName);
    // Needs the field wrappers that the call above fills in, and sets the button's first state
    // before a text event has arrived.
    UpdateOk();

    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOk(); }, kNameId);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOk(); }, kDisplayNameId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, kIdOk);
    BindDialogHelp(this, [](int id) { return DialogHelpContext(kTemplateId, id); });
}

void CEditAnimationDlg::UpdateOk()
{
    // Only emptiness is tested, so a single space counts as a name.
    FindWindow(kIdOk)->Enable(!m_name->GetEdit()->IsEmpty() && !m_displayName->GetEdit()->IsEmpty());
}

void CEditAnimationDlg::OnOK()
{
    const std::string name = m_name->GetEdit()->GetValue().utf8_string();
    const CAnimationSet* holder = g_animationCategories.FindAnimationSet(name);
    // Finding the edited set itself is no clash: it lets the user keep the name and change only
    // the camera or display name.
    if (holder && holder != m_set) {
        AppMessageBoxId(kNameNotUnique, wxOK | wxICON_WARNING, this);
        m_name->GetEdit()->SetFocus();
        return;
    }
    *m_set = *m_preview->GetAnimationSet(1);
    // The names are set after the whole-set assignment above, which would otherwise overwrite them
    // with the preview's copy.
    m_set->SetName(name);
    m_set->SetDisplayName(m_displayName->GetEdit()->GetValue().utf8_string());
    m_preview->StopAnimation();
    EndModal(kIdOk);
}
