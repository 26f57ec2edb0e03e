#include "frames/ContextHelpMode.h"

#include <wx/cursor.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

ContextHelpMode::ContextHelpMode(wxWindow* owner, ShowHelp show) : m_owner(owner), m_show(std::move(show)) {}

ContextHelpMode::~ContextHelpMode()
{
    End();
}

void ContextHelpMode::Begin()
{
    if (m_active)
        return;
    m_active = true;
    wxEvtHandler::AddFilter(this);
    wxSetCursor(wxCursor(wxCURSOR_QUESTION_ARROW));
}

void ContextHelpMode::End()
{
    if (!m_active)
        return;
    m_active = false;
    wxEvtHandler::RemoveFilter(this);
    wxSetCursor(wxNullCursor);
}

bool ContextHelpMode::Owns(const wxWindow* window) const
{
    for (; window; window = window->GetParent()) {
        if (window == m_owner)
            return true;
        if (window->IsTopLevel())
            return false;
    }
    return false;
}

int ContextHelpMode::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
        End();
        return Event_Processed;
    }
    const bool left = type == wxEVT_LEFT_DOWN;
    if (!left && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN)
        return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window)
        return Event_Skip;
    const wxPoint at = window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
    End();
    // The click is the mode's: it does not reach the window. Help shows once the click's
    // own handling has ended, so a help window does not open inside a mouse event.
    if (left && Owns(window)) {
        // Queued on the owner, so the call goes with it if it closes first.
        wxWeakRef<wxWindow> clicked(window);
        m_owner->CallAfter([show = m_show, clicked, at] {
            if (clicked && !clicked->IsBeingDeleted())
                show(clicked.get(), at);
        });
    }
    return Event_Processed;
}
