#include "picture/RangeControls.h"

#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>

RangeControls::RangeControls(wxWindow* parent, int sliderId, int editId, int spinId, int minimum, int maximum,
                             int value, int pageSize)
    : m_minimum(minimum), m_maximum(maximum)
{
    slider = new wxSlider(parent, sliderId, std::clamp(value, minimum, maximum), minimum, maximum,
                          wxDefaultPosition, wxSize(220, -1), wxSL_HORIZONTAL);
    slider->SetLineSize(1);
    slider->SetPageSize(pageSize);
    edit = new wxTextCtrl(parent, editId, wxString::Format("%d", value), wxDefaultPosition, wxSize(70, -1));
    spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(minimum, maximum);
    spin->SetValue(std::clamp(value, minimum, maximum));
    // The spin button follows the edit in the tab order.
    spin->MoveAfterInTabOrder(edit);

    slider->Bind(wxEVT_SLIDER, &RangeControls::OnSlider, this);
    spin->Bind(wxEVT_SPIN, &RangeControls::OnSpin, this);
    edit->Bind(wxEVT_KILL_FOCUS, &RangeControls::OnEditKillFocus, this);
}

int RangeControls::EditValue() const
{
    long value = 0;
    if (!edit->GetValue().Trim().Trim(false).ToLong(&value))
        return 0;
    return int(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

void RangeControls::ShowInEdit(int value)
{
    edit->ChangeValue(wxString::Format("%d", value));
}

void RangeControls::OnSlider(wxCommandEvent& event)
{
    ShowInEdit(slider->GetValue());
    spin->SetValue(slider->GetValue());
    event.Skip();
}

void RangeControls::OnSpin(wxSpinEvent& event)
{
    slider->SetValue(event.GetPosition());
    ShowInEdit(event.GetPosition());
    edit->SelectAll();
    event.Skip();
}

void RangeControls::OnEditKillFocus(wxFocusEvent& event)
{
    const int value = std::clamp(EditValue(), m_minimum, m_maximum);
    ShowInEdit(value);
    slider->SetValue(value);
    spin->SetValue(value);
    event.Skip();
}
