/*
 * Sees each event before the program's wx handlers do, from the constructor's AddFilter to the
 * destructor's RemoveFilter. FilterEvent only sets m_cancel, so the work must read that int
 * itself, and both it and the cancel area must outlive the guard.
 */
#include "controls/StillRenderGuard.h"

#include <wx/event.h>
#include <wx/window.h>

StillRenderGuard::StillRenderGuard(int& cancel, const wxWindow* cancelArea)
    : m_cancel(cancel), m_cancelArea(cancelArea)
{
    wxEvtHandler::AddFilter(this);
}

StillRenderGuard::~StillRenderGuard()
{
    wxEvtHandler::RemoveFilter(this);
}

int StillRenderGuard::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CLOSE_WINDOW) {
        m_cancel = 1;
        auto& close = static_cast<wxCloseEvent&>(event);
        // A close that cannot be vetoed goes on to its handlers, with the stop already asked for.
        if (!close.CanVeto())
            return Event_Skip;
        close.Veto();
        return Event_Processed;
    }
    if (event.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT)
        return Event_Skip;
    if ((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
        m_cancel = 1;
        return Event_Processed;
    }
    if (type == wxEVT_MOTION || type == wxEVT_ENTER_WINDOW || type == wxEVT_LEAVE_WINDOW)
        return Event_Skip;
    // A click on a button inside the cancel area gets there through its parents; an event whose
    // object is no window is swallowed.
    for (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow); window; window = window->GetParent())
        if (window == m_cancelArea)
            return Event_Skip;
    // Taken as handled, so that native controls do not act on it either.
    return Event_Processed;
}
