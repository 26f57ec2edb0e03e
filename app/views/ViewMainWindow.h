#pragma once
// What the views ask of the main window around their long work: the status bar's progress,
// the mode tabs held still while an animation renders, and the window itself (its close
// waits for a render; a print enables it again when it ends). The main window sits above
// the views, so they reach it through this face of it, which it puts in place when it is
// made and takes away when it goes.
class wxWindow;

class ViewMainWindow {
public:
    // The progress position on the status bar that shows progress; nothing without one.
    virtual void SetProgressPosition(int position) = 0;
    // Enables or disables the mode tabs; 0 when there are none, else 1.
    virtual int EnableModeTabs(bool enable) = 0;
    // The main window as a window.
    virtual wxWindow* GetMainWindow() = 0;

protected:
    ~ViewMainWindow() = default;
};

// The main window; none before it is made and after it is gone.
ViewMainWindow* GetViewMainWindow();
// Puts the main window in place (or, with null, none).
void SetViewMainWindow(ViewMainWindow* window);
