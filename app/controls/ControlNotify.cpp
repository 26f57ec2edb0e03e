/*
 * Builds a command event from a control's id and code and has the target process it; the public
 * senders differ only in the event type and id they pass to Send.
 */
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

void Send(wxWindow* control, wxWindow* owner, wxEventType type, int code, int id)
{
    wxWindow* target = NotifyTarget(control, owner);
    if (!target)
        return;
    wxCommandEvent event(type, id);
    event.SetInt(code);
    event.SetEventObject(control);
    target->GetEventHandler()->ProcessEvent(event);
}

} // namespace

void SendControlNotify(wxWindow* control, wxWindow* owner, int code)
{
    // The id is read before Send looks for a target, so the control must not be null even when an
    // owner is given.
    Send(control, owner, KV_EVT_COMMAND, code, control->GetId());
}

void SendButtonClicked(wxWindow* control, wxWindow* owner)
{
    Send(control, owner, wxEVT_BUTTON, kNotifyClicked, control->GetId());
}

void SendCommandNotify(wxWindow* control, wxWindow* owner, int commandId, int code)
{
    Send(control, owner, code == kNotifyClicked ? wxEVT_BUTTON : KV_EVT_COMMAND, code, commandId);
}

int WindowIdFor(int controlId)
{
    // Zero, negative ids and ids from 32767 up become wxID_ANY; 32766 is the last one kept.
    return controlId > 0 && controlId < 32767 ? controlId : wxID_ANY;
}
