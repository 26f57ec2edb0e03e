#pragma once
// Holds the user's input off while the picture view renders a still picture on the UI
// thread, whose progress lets window events through: Esc anywhere and a window's close
// ask the render to stop (the close is refused, so nothing closes under the render),
// the progress window's own Cancel button works, and every other click, key and command
// waits until the render is over.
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
