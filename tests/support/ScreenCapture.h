#pragma once
// Pictures of windows for the program's suites: a window draws itself and its children
// into a picture of its own, so that other test programs' windows on the same display
// cannot cover it.
#include <wx/image.h>

#include <chrono>
#include <string>

class wxWindow;

namespace test {

// Runs pending events and idle handlers for the given time, so that windows are laid
// out and painted.
void Settle(std::chrono::milliseconds time);

// The window with its children as the toolkit draws them, after pending painting has
// settled; saved as a PNG file of that name under the test output folder when a name is
// given.
wxImage CaptureWindow(wxWindow& window, const std::string& pngName = {});

// The window's own X window as the X server shows it, read by its window id (XGetImage,
// as a screenshot tool reads a window), after pending painting has settled: the pixels a
// person sees, not the toolkit's drawing of the window. For a toplevel window that is the
// whole frame; for an OpenGL control, its own child window. Parts that other windows
// cover read back black. (xwd is no check of this: where windows of several visuals
// share the screen, as OpenGL controls make it, it composes its picture per visual and
// reads the toolkit's windows black, though the screen shows them.) Saved as a PNG file
// of that name under the test output folder when a name is given.
wxImage CaptureXWindow(wxWindow& window, const std::string& pngName = {});

// The X window of a shown window; 0 when it has none.
unsigned long XWindowOf(wxWindow& window);
// An X window's pixels as the X server shows them now, read on a connection of its own
// and without letting anything paint first: a window of this process while its work
// keeps the main loop from running, or another program's window. Not ok when the window
// cannot be read (it is gone).
wxImage ReadXWindow(unsigned long window);

// The whole screen as it shows now, saved as a PNG file of that name under the test
// output folder: for the toolkit's own windows (the file chooser), which cannot draw
// themselves into a picture of ours.
void CaptureScreen(const std::string& pngName);

} // namespace test
