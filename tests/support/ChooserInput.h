#pragma once
// The toolkit's file chooser driven with the real keyboard and pointer on the X display:
// where the chooser lies on the screen, the pointer put over it, keys typed into it, and
// a modal run whose steps are timed one after another.
#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxWindow;

namespace test {

// The chooser's place on the screen, asked of the toolkit: wx does not follow the size of
// the toolkit's own dialog.
wxRect ChooserRect(wxWindow& dialog);
// Moves the real pointer to a point of the screen, with no window of this program
// asked. wx's input simulator scales the point by the scale factor of the first shown
// top-level window of wx, and asks the toolkit for it of no window at all when the only
// windows shown are the toolkit's own dialogs (a message box without a parent, a file
// chooser over a hidden frame): the toolkit then prints a critical on stderr.
void MovePointer(wxPoint point);
// Puts the pointer over the middle of the chooser, so that the keys typed go to it.
void PointAt(wxWindow& dialog);
// Types text with the real keyboard into whatever has the focus under the pointer.
void TypeText(const std::string& text);
// Presses one key (a wx key code) with its modifiers.
void PressKey(int key, int modifiers = 0);
// Drives the next modal dialog shown while it exists, wherever it is made: `steps` run
// one after another once the dialog is on the screen, 700 ms apart, and the last must end
// the dialog. A dialog still open long after the last step fails the test and is
// cancelled, so that keys gone astray never leave the test waiting.
class ChooserDriver : public wxModalDialogHook {
public:
    explicit ChooserDriver(std::vector<std::function<void()>> steps);
    ~ChooserDriver() override;
    // The dialog being driven; none before it is shown.
    wxDialog* Dialog() const { return m_dialog; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    wxDialog* m_dialog = nullptr;
    wxTimer m_timer;
    wxTimer m_guard;
};

// Runs the dialog modally, driven by `steps` as above; the toolkit must write nothing to
// stderr meanwhile.
int DriveChooser(wxDialog& dialog, std::vector<std::function<void()>> steps);

} // namespace test
