#pragma once
// Holds the toolkit's theme fades off while the main window first shows. As the window
// comes up it becomes the active one and its bars' controls take their state (enabled or
// not, checked, the current tab), and the theme fades each changed control over a few
// hundred milliseconds: every frame of a fade lays out and draws the bars again, which
// keeps the program busy well after its window is shown. With the fades held, the
// controls take their look at once; the look they end in is the same. The fades come back
// with the user's first mouse or key input, before anything the user does can change a
// control.
#include <wx/eventfilter.h>

class ThemeFadeHold : public wxEventFilter {
public:
    // Turns the fades off, remembering whether they were on, and watches for input.
    ThemeFadeHold();
    // Gives the fades back as they were.
    ~ThemeFadeHold() override;
    ThemeFadeHold(const ThemeFadeHold&) = delete;
    ThemeFadeHold& operator=(const ThemeFadeHold&) = delete;

    // Gives the fades back now; later calls do nothing.
    void Release();
    bool IsHeld() const { return m_held; }

    // The first mouse button, wheel, motion or key event releases the hold; every event
    // goes on as it is.
    int FilterEvent(wxEvent& event) override;

private:
    bool m_held = false;
    bool m_wereOn = false;
};
