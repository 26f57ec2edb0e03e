#pragma once
// How the program's controls report to the window that owns them.
//
// A control's private notification (a command carrying the control id and a code) is a
// KV_EVT_COMMAND wxCommandEvent: its id is the control id, GetInt() the code and the
// event object the control's window. It goes to the control's owner when one is set,
// else to the control's parent, and is handled there at once, before the sender goes
// on. A plain click (the button's own click code, 0) is the ordinary wxEVT_BUTTON,
// sent the same way. Both are command events: unhandled, they climb to the target's
// parents as commands do.
#include <wx/event.h>

class wxWindow;

wxDECLARE_EVENT(KV_EVT_COMMAND, wxCommandEvent);

// The codes sent by the dialog controls.
enum ControlNotifyCode : int {
    kNotifyClicked = 0,         // a button's click (sent as wxEVT_BUTTON)
    kNotifyDragStep = 0x401,    // a ball's drag step turned something
    kNotifyDragReleased = 0x402, // a ball released after a drag that turned something
    kNotifyPressed = 0x403,     // left button pressed on a slider or spin
    kNotifyReleased = 0x404,    // left button released
    kNotifyDragged = 0x405,     // mouse moved while the button is held
    kNotifyRepeatPressed = 0x40F,  // auto-repeating button pressed
    kNotifyRepeatReleased = 0x410, // auto-repeating button released
};

// The window a control reports to: its owner when set, else its parent.
wxWindow* NotifyTarget(wxWindow* control, wxWindow* owner);

// Sends KV_EVT_COMMAND with the control's id and this code to the target.
void SendControlNotify(wxWindow* control, wxWindow* owner, int code);

// Sends the control's click (wxEVT_BUTTON with its id) to the target.
void SendButtonClicked(wxWindow* control, wxWindow* owner);

// The same two for a control whose command id lies beyond wx's window ids: the event
// carries `commandId` instead of the window's id. Code kNotifyClicked sends the click.
void SendCommandNotify(wxWindow* control, wxWindow* owner, int commandId, int code);

// The window id a control with this id is created with: the id itself while wx can hold
// it, else one of wx's choosing (the control then keeps its id as data).
int WindowIdFor(int controlId);
