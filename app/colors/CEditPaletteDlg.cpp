/*
 * Lets a palette's name and colours be changed without touching the palette itself until OK. The
 * constructor copies the palette and builds the controls, OnInitDialog ties the copy to them when
 * the dialog is shown, and OnOk checks the name and assigns the copy back. The palette passed in
 * must outlive the dialog.
 */
#include "colors/CEditPaletteDlg.h"

#include "dialogs/DialogHelp.h"
#include "colors/PaletteButton.h"
#include "controls/CTextEdit.h"
#include "colors/CColorPalette.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr unsigned kBlankPaletteName = 358;
constexpr int kCell = 14;

} // namespace

// A null palette gets a newly made working copy, so m_copy is never null and only m_palette needs
// a test later.
CEditPaletteDlg::CEditPaletteDlg(CColorPalette* palette, wxWindow* parent)
    : wxDialog(parent, kTemplateId, "Edit Palette"), m_palette(palette),
      m_copy(palette ? std::make_unique<CColorPalette>(*palette) : std::make_unique<CColorPalette>(0, std::string()))
{
    SetExtraStyle(GetExtraStyle() | wxDIALOG_EX_CONTEXTHELP);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, kNameLabelId, "Palette Name"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_nameEdit = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, wxSize(200, -1));
    nameRow->Add(m_nameEdit, 1);
    m_paletteButton = new PaletteButton;
    m_paletteButton->Create("Palette", wxTAB_TRAVERSAL, wxRect(0, 0, 16 * kCell, 16 * kCell), this, kPaletteButtonId,
                            16, 16);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(nameRow, 0, wxEXPAND | wxALL, 10);
    all->Add(m_paletteButton, 0, wxLEFT | wxRIGHT, 10);
    all->Add(MakeOkCancelRow(this), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(all);

    Bind(wxEVT_INIT_DIALOG, &CEditPaletteDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CEditPaletteDlg::OnOk, this, kIdOk);
    BindDialogHelp(this);
}

CEditPaletteDlg::~CEditPaletteDlg() = default;

void CEditPaletteDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    m_nameControl = std::make_unique<CTextEdit>(this, kNameId, 0);
    // ChangeValue, unlike SetValue, sends no text event, so this fill does not look like typing.
    m_nameEdit->ChangeValue(wxString::FromUTF8(m_copy->GetName()));
    // Cell edits and drops go into the copy (when the palette is editable).
    m_paletteButton->SetPalette(m_copy.get());
}

void CEditPaletteDlg::OnOk(wxCommandEvent&)
{
    const std::string name = m_nameEdit->GetValue().utf8_string();
    // Returning without EndModal keeps the dialog open with its edits intact.
    if (name.empty()) {
        AppMessageBoxId(kBlankPaletteName, wxOK | wxICON_INFORMATION, this);
        m_nameEdit->SetFocus();
        return;
    }
    m_copy->SetName(name);
    // Assigning into the existing object keeps the caller's pointers to it valid.
    if (m_palette)
        *m_palette = *m_copy;
    EndModal(kIdOk);
}
