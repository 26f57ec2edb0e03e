#include "controls/ControlNotify.h"

#include <wx/window.h>

wxDEFINE_EVENT(KV_EVT_COMMAND, wxCommandEvent);

wxWindow* NotifyTarget(wxWindow* control, wxWindow* owner)
{
    if (owner)
        return owner;
    return control ? control->GetParent() : nullptr;
}

namespace {

void Send(wxWindow* control, wxWindow* owner, wxEventType type, int code)
{
    wxWindow* target = NotifyTarget(control, owner);
    if (!target)
        return;
    wxCommandEvent event(type, control->GetId());
    event.SetInt(code);
    event.SetEventObject(control);
    target->GetEventHandler()->ProcessEvent(event);
}

} // namespace

void SendControlNotify(wxWindow* control, wxWindow* owner, int code)
{
    Send(control, owner, KV_EVT_COMMAND, code);
}

void SendButtonClicked(wxWindow* control, wxWindow* owner)
{
    Send(control, owner, wxEVT_BUTTON, kNotifyClicked);
}
