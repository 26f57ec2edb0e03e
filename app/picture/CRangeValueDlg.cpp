/*
 * Asks for one whole number within a range, through a slider, an edit and a spin button that
 * RangeControls creates. The caller supplies the limits, the starting value and the string ids for
 * the caption and the two end labels. OnOk takes the entered number over, and the caption id also
 * selects the help topics.
 */
#include "picture/CRangeValueDlg.h"

#include "dialogs/DialogHelp.h"
#include "program/DialogIds.h"
#include "resources/AppStrings.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

namespace {
// The first caption of the effects that use the dialog.
constexpr unsigned kFirstEffectCaption = 1300;
} // namespace

CRangeValueDlg::CRangeValueDlg(int minimum, int maximum, int value, unsigned captionId, unsigned minimumLabelId,
                               unsigned maximumLabelId, wxWindow* parent)
    : wxDialog(parent, kTemplateId, "Range Value"), m_minimum(minimum), m_maximum(maximum), m_value(value),
      m_captionId(captionId), m_minimumLabelId(minimumLabelId), m_maximumLabelId(maximumLabelId)
{
    SetTitle(wxString::FromUTF8(LoadAppString(captionId)));
    m_controls = std::make_unique<RangeControls>(this, kSliderId, kEditId, kSpinId, minimum, maximum, value, 1);
    auto* minimumLabel = new wxStaticText(this, kMinimumLabelId, "Minimum");
    auto* maximumLabel = new wxStaticText(this, kMaximumLabelId, "Maximum");
    // An id of 0 keeps the default word on that label.
    if (minimumLabelId)
        minimumLabel->SetLabel(wxString::FromUTF8(LoadAppString(minimumLabelId)));
    if (maximumLabelId)
        maximumLabel->SetLabel(wxString::FromUTF8(LoadAppString(maximumLabelId)));

    auto* labels = new wxBoxSizer(wxHORIZONTAL);
    labels->Add(minimumLabel);
    labels->AddStretchSpacer();
    labels->Add(maximumLabel);
    auto* number = new wxBoxSizer(wxHORIZONTAL);
    number->Add(m_controls->edit, 0, wxALIGN_CENTER_VERTICAL);
    number->Add(m_controls->spin, 0, wxALIGN_CENTER_VERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_controls->slider, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(labels, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(number, 0, wxALIGN_CENTER | wxALL, 8);
    top->Add(MakeOkCancelRow(this), 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    Centre();

    Bind(wxEVT_BUTTON, &CRangeValueDlg::OnOk, this, kIdOk);
    // Each effect's use of the dialog has topics of its own.
    BindDialogHelp(this, [this](int controlId) { return HelpContext(controlId); });
}

unsigned CRangeValueDlg::HelpContext(int controlId) const
{
    // The offset from the first caption goes in above the low 16 bits: caption 1302 adds 2 << 16,
    // or 131072. The subtraction is unsigned, so a caption below 1300 would wrap round to a huge
    // number.
    return DialogHelpContext(kTemplateId, controlId) + ((m_captionId - kFirstEffectCaption) << 16);
}

void CRangeValueDlg::OnOk(wxCommandEvent& event)
{
    // A number out of the range keeps the dialog open, told at the field.
    if (!m_controls->IsEditInRange())
        return;
    // Until this line runs m_value holds the starting value, so a cancelled dialog leaves it
    // unchanged.
    m_value = m_controls->EditValue();
    event.Skip(); // the dialog closes with OK
}
