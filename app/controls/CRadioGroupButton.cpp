#include "controls/CRadioGroupButton.h"

#include <wx/radiobut.h>

CRadioGroupButton::CRadioGroupButton(wxWindow* parent, int id, int tabFlag, CRadioGroupButton** group)
    : CDialogControl(parent, id, tabFlag)
    , m_group(group)
{
    Bind(wxEVT_LEFT_DOWN, &CRadioGroupButton::OnLeftDown, this);
}

wxRadioButton* CRadioGroupButton::GetButton() const
{
    return wxDynamicCast(GetWindow(), wxRadioButton);
}

int CRadioGroupButton::GetCheckedIndex() const
{
    if (!m_group)
        return -1;
    for (int i = 0; m_group[i]; ++i) {
        wxRadioButton* button = m_group[i]->GetButton();
        if (button && button->GetValue())
            return i;
    }
    return -1;
}

void CRadioGroupButton::SetCheckedIndex(int n)
{
    if (!m_group)
        return;
    for (int i = 0; m_group[i]; ++i) {
        if (wxRadioButton* button = m_group[i]->GetButton())
            button->SetValue(i == n);
    }
}

void CRadioGroupButton::EnableGroup(bool enable)
{
    if (!m_group)
        return;
    for (int i = 0; m_group[i]; ++i) {
        if (wxWindow* button = m_group[i]->GetWindow())
            button->Enable(enable);
    }
}

void CRadioGroupButton::OnLeftDown(wxMouseEvent& event)
{
    wxRadioButton* self = GetButton();
    if (self && !self->GetValue()) {
        self->SetValue(true);
        // The button's own click then finds it checked and reports nothing, so the
        // change is reported here, as the click would have.
        wxCommandEvent selected(wxEVT_RADIOBUTTON, self->GetId());
        selected.SetInt(1);
        selected.SetEventObject(self);
        self->GetEventHandler()->ProcessEvent(selected);
    }
    if (m_group) {
        for (int i = 0; m_group[i]; ++i) {
            wxRadioButton* button = m_group[i]->GetButton();
            if (button && button != self)
                button->SetValue(false);
        }
    }
    event.Skip();
}
