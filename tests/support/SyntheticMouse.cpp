/*
 * Builds mouse events and runs them through the window's handler chain directly, so the handlers
 * have finished when the call returns.
 */
#include "support/SyntheticMouse.h"

#include <wx/window.h>

namespace test {

void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool shift, bool control)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_shiftDown = shift;
    event.m_controlDown = control;
    // A motion event sent this way therefore counts as a drag.
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

void ClickWindow(wxWindow* window)
{
    SendMouse(window, wxEVT_LEFT_DOWN, 3, 3);
    SendMouse(window, wxEVT_LEFT_UP, 3, 3);
}

} // namespace test
