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
    return dynamic_cast<wxRadioButton*>(GetWindow());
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
    int count = 0;
    for (int i = 0; m_group[i]; ++i, ++count) {
        if (wxRadioButton* button = m_group[i]->GetButton())
            button->SetValue(i == n);
    }
    if ((n < 0 || n >= count) && GetCheckedIndex() != -1) {
        // The toolkit kept a button checked: the hidden button takes the check.
        if (wxRadioButton* holder = m_group[0]->CheckHolder())
            holder->SetValue(true);
    }
}

wxRadioButton* CRadioGroupButton::CheckHolder()
{
    if (m_checkHolder)
        return m_checkHolder;
    int last = 0;
    while (m_group[last + 1])
        ++last;
    wxRadioButton* lastButton = m_group[last]->GetButton();
    if (!lastButton)
        return nullptr;
    // A new radio button joins the group of its parent's last radio button: the group's
    // last button becomes the parent's last child while the hidden one is made, then
    // goes back to its place in the tab order.
    wxWindow* parent = lastButton->GetParent();
    wxWindowList& children = parent->GetChildren();
    auto node = children.Find(lastButton);
    wxWindow* next = node && node->GetNext() ? node->GetNext()->GetData() : nullptr;
    children.DeleteObject(lastButton);
    children.Append(lastButton);
    m_checkHolder = new wxRadioButton(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(0, 0));
    m_checkHolder->Hide();
    children.DeleteObject(lastButton);
    if (next)
        children.Insert(children.Find(next), lastButton);
    else
        children.Insert(children.Find(m_checkHolder), lastButton);
    return m_checkHolder;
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
