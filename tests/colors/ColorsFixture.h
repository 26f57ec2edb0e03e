#pragma once
// The colours suite's fixtures: a wx session for the suite, the colour library of a
// program start in a fresh profile for each test, a frame to put controls in, and a
// recorder of the notifications the controls send.
#include "support/ProfileInTempDir.h"
#include "support/WxSuiteTest.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace colors_test {

// The codes that reached a window (a click is code 0) with the control ids.
class NotifyRecorder {
public:
    explicit NotifyRecorder(wxEvtHandler* target);
    std::vector<int> Codes() const;
    std::vector<int> Ids() const;
    void Clear() { m_seen.clear(); }
    // Run while a notification is handled: what the target reads at that moment.
    std::function<void(int code)> m_onNotify;

private:
    std::vector<std::pair<int, int>> m_seen;
};

class ColorsTest : public test::WxSuiteTestOn<test::ProfileInTempDir> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the frame and waits until it is on the screen.
    void ShowFrame();
    // The program's start, and its end followed by the next start.
    static void StartLibrary();
    static void RestartLibrary();

    wxFrame* m_frame = nullptr;
    // The frame's client area, which holds the controls at their own places (a frame
    // stretches a sole child over its client area).
    wxWindow* m_host = nullptr;
};

// Runs `drive` on the next modal dialog of type T that opens (once it is shown), from
// inside its modal loop; false when none opened in time.
template <class T>
bool WhenDialogOpens(const std::function<void(T&)>& drive);
// Stops every wait of WhenDialogOpens (the fixture does after each test).
void EndDialogWaits();
bool WhenTopLevelOpens(const std::function<bool(wxWindow*)>& matches, const std::function<void(wxWindow*)>& drive);

template <class T>
bool WhenDialogOpens(const std::function<void(T&)>& drive)
{
    return WhenTopLevelOpens([](wxWindow* w) { return dynamic_cast<T*>(w) != nullptr; },
                             [drive](wxWindow* w) { drive(*dynamic_cast<T*>(w)); });
}

// Presses a dialog's button as a click on it would.
void PressButton(wxWindow* dialog, int id);

// Real input through the X server.
void ClickAt(wxWindow* window, wxPoint point);
void DoubleClickAt(wxWindow* window, wxPoint point);

// The colour of a pixel of an image.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
Pixel PixelAt(const class wxImage& image, int x, int y);
std::string ToString(const Pixel& pixel);

} // namespace colors_test
