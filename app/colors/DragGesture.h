#pragma once
// When a press on a drag source becomes a drag. A press is only armed: the drag starts
// once the pointer moves a few pixels with the button held, so that clicks and
// double-clicks stay clicks. A release before that ends the gesture without a drag.
#include <wx/gdicmn.h>

class wxWindow;

class DragGesture {
public:
    // Arms the gesture at the press point and holds the mouse for the window.
    void Arm(wxWindow* window, const wxPoint& point);
    // True (once, disarming) when a move to `point` with the button held starts the drag.
    bool MovedTo(const wxPoint& point);
    // Disarms; true when the gesture was armed.
    bool Disarm();
    bool IsArmed() const { return m_window != nullptr; }
    const wxPoint& PressPoint() const { return m_press; }

private:
    wxWindow* m_window = nullptr;
    wxPoint m_press;
};
