#pragma once
// Mouse input handed straight to a window's handlers, as the toolkit delivers it: for
// tests of controls that need no real pointer.
#include <wx/event.h>

class wxWindow;

namespace test {

// A mouse event of this type at a client point, the left button down for every type
// but the release.
void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool shift = false, bool control = false);
// A left press and release near the window's top left corner.
void ClickWindow(wxWindow* window);

} // namespace test
