#pragma once
// Holds the user's input off while long work runs on the UI thread with a progress that
// lets window events through (a still picture's render, a text's build): Esc anywhere
// and a window's close ask the work to stop (the close is refused, so nothing closes under the work), the
// progress window's own Cancel button works, and every other click, key and command
// waits until the work is over.
#include <wx/eventfilter.h>

class wxWindow;

class StillRenderGuard : public wxEventFilter {
public:
    // `cancel` becomes 1 when the user asks to stop; `cancelArea` is the window whose
    // input goes through (the status bar's progress window with its Cancel button).
    StillRenderGuard(int& cancel, const wxWindow* cancelArea);
    ~StillRenderGuard() override;
    StillRenderGuard(const StillRenderGuard&) = delete;
    StillRenderGuard& operator=(const StillRenderGuard&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    int& m_cancel;
    const wxWindow* m_cancelArea;
};
