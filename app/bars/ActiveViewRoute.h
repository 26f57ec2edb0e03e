#pragma once
// The window that hands a tool window's events on to its active view: the main frame is
// one. A bar reaches the view that way without knowing the frame that holds it.
class wxEvent;

class ActiveViewRoute {
public:
    // Hands the event (a button's command, a control's notification, a command update)
    // to the active view, which passes it to its document first. False when no view
    // handles it.
    virtual bool RouteToActiveView(wxEvent& event) = 0;

protected:
    ~ActiveViewRoute() = default;
};
