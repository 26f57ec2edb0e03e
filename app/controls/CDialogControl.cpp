/*
 * Puts an event handler on an existing dialog item, and reads and writes item texts by window or
 * by id. The constructor binds its handlers, then looks the item up by id; SubclassControl pushes
 * the object onto the item's handler stack and Detach takes it off again. Shift, and Tab when
 * flagged, go to the parent as copies and stop there; other keys are skipped on to the item.
 */
#include "controls/CDialogControl.h"

#include <wx/control.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/window.h>

CDialogControl::CDialogControl(wxWindow* parent, int id, int tabFlag)
    : m_parent(parent)
    , m_id(id)
    , m_tabFlag(tabFlag)
{
    Bind(wxEVT_KEY_DOWN, &CDialogControl::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CDialogControl::OnKeyUp, this);
    Bind(wxEVT_DESTROY, &CDialogControl::OnItemDestroyed, this);
    if (parent)
        SubclassControl(this, parent->FindWindow(id));
}

CDialogControl::~CDialogControl()
{
    Detach();
}

void CDialogControl::Detach()
{
    if (!m_window)
        return;
    // RemoveEventHandler finds the object anywhere in the stack, so handlers pushed later may stay
    // on top of it.
    m_window->RemoveEventHandler(this);
    m_window = nullptr;
}

bool SubclassControl(CDialogControl* control, wxWindow* item)
{
    if (!control || !item)
        return false;
    // A handler can sit in one window's stack only, so the old item is let go before the push.
    control->Detach();
    item->PushEventHandler(control);
    control->m_window = item;
    if (control->m_tabFlag) {
        long style = item->GetWindowStyleFlag() | wxWANTS_CHARS;
        // A checked cast: the toolkit's cast macro converts the pointer before asking the
        // class, which is undefined for a control of another class.
        if (dynamic_cast<wxTextCtrl*>(item))
            style |= wxTE_PROCESS_TAB;
        item->SetWindowStyleFlag(style);
    }
    control->OnSubclassed();
    return true;
}

void CDialogControl::ForwardKeyToParent(const wxKeyEvent& event)
{
    wxWindow* parent = m_window ? m_window->GetParent() : m_parent;
    if (!parent)
        return;
    wxKeyEvent forwarded(event);
    forwarded.SetEventObject(m_window);
    parent->GetEventHandler()->ProcessEvent(forwarded);
}

void CDialogControl::OnKeyDown(wxKeyEvent& event)
{
    // Without the Tab flag the dialog moves the focus on Tab as usual.
    const int key = event.GetKeyCode();
    if (key == WXK_SHIFT || (key == WXK_TAB && m_tabFlag)) {
        ForwardKeyToParent(event);
        return;
    }
    event.Skip();
}

void CDialogControl::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SHIFT) {
        ForwardKeyToParent(event);
        return;
    }
    event.Skip();
}

void CDialogControl::OnItemDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events propagate up from child windows, so only the item's own one unbinds the
    // object.
    if (event.GetEventObject() == m_window)
        Detach();
}

std::string GetItemText(const wxWindow* item)
{
    if (!item)
        return {};
    if (const auto* entry = dynamic_cast<const wxTextEntry*>(item))
        return entry->GetValue().utf8_string();
    return item->GetLabel().utf8_string();
}

void SetItemText(wxWindow* item, const std::string& text)
{
    if (!item)
        return;
    // SetValue sends a text event, so text handlers run for this change as for typing.
    if (auto* entry = dynamic_cast<wxTextEntry*>(item))
        entry->SetValue(wxString::FromUTF8(text));
    else
        item->SetLabel(wxString::FromUTF8(text));
}

void SetDlgItemText(wxWindow* parent, int id, const std::string& text)
{
    if (parent)
        SetItemText(parent->FindWindow(id), text);
}

int ClearWindowText(wxWindow* item)
{
    SetItemText(item, std::string());
    return 1;
}
