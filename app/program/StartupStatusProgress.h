#pragma once
// The start-up status window as the progress of work done while the program starts (the
// font list's loading): a step's text becomes the window's label once the window exists
// on screen. Start-up work shows no bar and is not stopped.
#include "progress/WorkProgress.h"

class wxWindow;

class StartupStatusProgress : public WorkProgress {
public:
    // The window may be none: then nothing is shown.
    explicit StartupStatusProgress(wxWindow* window) : m_window(window) {}

    void BeginProgressStep(const std::string& text, int count) override;
    void SetProgressPosition(int) override {}
    bool IsCancelRequested() const override { return false; }

private:
    wxWindow* m_window;
};
