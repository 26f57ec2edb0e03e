/*
 * Edits one gamma value in a text field and hands it back in m_gamma once OK finds it in range.
 */
#include "picture/CGammaCorrectDlg.h"

#include "dialogs/DialogHelp.h"
#include "controls/FieldMessage.h"
#include "program/DialogIds.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CGammaCorrectDlg::CGammaCorrectDlg(float gamma, wxWindow* parent)
    : wxDialog(parent, kTemplateId, "Gamma Correct"), m_gamma(gamma)
{
    m_edit = new wxTextCtrl(this, kEditId, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Gamma Value:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(m_edit, 0, wxALIGN_CENTER_VERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxALL, 10);
    top->Add(MakeOkCancelRow(this), 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    Centre();
    // Made after the text control, which it is tied to by the control's id.
    m_floatEdit = std::make_unique<CFloatEdit>(this, kEditId, 0);
    m_floatEdit->SetValue(gamma, 2);
    Bind(wxEVT_BUTTON, &CGammaCorrectDlg::OnOk, this, kIdOk);
    BindDialogHelp(this);
}

void CGammaCorrectDlg::OnOk(wxCommandEvent& event)
{
    // The gamma is kept in hundredths in 16 bits; below a hundredth nothing is corrected.
    const double gamma = m_floatEdit->GetValue();
    // The upper limit is the largest signed 16-bit number in hundredths: 32767 / 100 = 327.67. Out
    // of range, the handler returns without skipping the event, so the dialog stays open and
    // m_gamma unchanged.
    if (!IsFieldInRange(m_edit, gamma, 0.01, 327.67, 2, "gamma value"))
        return;
    m_gamma = float(gamma);
    event.Skip();
}
