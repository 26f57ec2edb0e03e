/*
 * Keeps a slider, an integer edit and a spin button on one number. The constructor creates the wx
 * items first and then the program's control objects for the same ids. Slider and spin events are
 * copied straight to the other two items, whereas typed text reaches them only when the edit loses
 * the focus. Until then the edit may hold a number outside the bounds.
 */
#include "picture/RangeControls.h"

#include "controls/FieldMessage.h"

#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>

RangeControls::RangeControls(wxWindow* parent, int sliderId, int editId, int spinId, int minimum, int maximum,
                             int value, int pageSize)
    : m_parent(parent), m_spinId(spinId), m_minimum(minimum), m_maximum(maximum)
{
    // The minimum must not exceed the maximum, as std::clamp requires. Slider and spin button
    // start within the bounds, but the edit gets the value as given: 150 with bounds 0 to 100
    // shows 100 and 150.
    slider = new wxSlider(parent, sliderId, std::clamp(value, minimum, maximum), minimum, maximum,
                          wxDefaultPosition, wxSize(220, -1), wxSL_HORIZONTAL);
    slider->SetLineSize(1);
    slider->SetPageSize(pageSize);
    edit = new wxTextCtrl(parent, editId, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    spin = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    spin->SetRange(minimum, maximum);
    spin->SetValue(std::clamp(value, minimum, maximum));
    // The spin button follows the edit in the tab order.
    spin->MoveAfterInTabOrder(edit);

    m_slider = std::make_unique<CNotifySlider>(parent, sliderId);
    m_edit = std::make_unique<CIntegerEdit>(parent, editId, 0);
    m_spin = std::make_unique<CDragSpinButton>(parent, spinId);
    m_edit->SetValue(value);

    slider->Bind(wxEVT_SLIDER, &RangeControls::OnSlider, this);
    // The arrows' steps and the drags over the spin's middle both reach the parent.
    for (const wxEventTypeTag<wxSpinEvent>& type : {wxEVT_SPIN, wxEVT_SPIN_UP, wxEVT_SPIN_DOWN})
        parent->Bind(type, &RangeControls::OnSpin, this, spinId);
    edit->Bind(wxEVT_KILL_FOCUS, &RangeControls::OnEditKillFocus, this);
}

RangeControls::~RangeControls()
{
    // The parent can outlive this object, so its handlers must go. Unbind finds them only with the
    // same event types, method, object and id as in the constructor.
    for (const wxEventTypeTag<wxSpinEvent>& type : {wxEVT_SPIN, wxEVT_SPIN_UP, wxEVT_SPIN_DOWN})
        m_parent->Unbind(type, &RangeControls::OnSpin, this, m_spinId);
}

int RangeControls::EditValue() const
{
    return m_edit->GetValue();
}

bool RangeControls::IsEditInRange() const
{
    return IsFieldInRange(edit, EditValue(), m_minimum, m_maximum, 0, "value");
}

void RangeControls::OnSlider(wxCommandEvent& event)
{
    m_edit->SetValue(slider->GetValue());
    spin->SetValue(slider->GetValue());
    event.Skip();
}

void RangeControls::OnSpin(wxSpinEvent& event)
{
    slider->SetValue(event.GetPosition());
    m_edit->SetValue(event.GetPosition());
    // With the number selected, typing replaces it.
    edit->SelectAll();
    event.Skip();
}

void RangeControls::OnEditKillFocus(wxFocusEvent& event)
{
    // With bounds 1 to 100, a typed 250 becomes 100, and an edit without a number reads as 0 and
    // becomes 1.
    const int value = std::clamp(EditValue(), m_minimum, m_maximum);
    m_edit->SetValue(value);
    slider->SetValue(value);
    spin->SetValue(value);
    // wxWidgets needs focus events passed on so that the native control can finish its own
    // handling.
    event.Skip();
}
