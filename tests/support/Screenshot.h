#pragma once
// Pictures of windows on the X display, for a person to look at and for tests to check.
#include <string>

#include <wx/image.h>

class wxWindow;

namespace test {

// The window as it is on the screen, after a moment for the X server to draw it, saved
// as a PNG under the test output folder.
wxImage Screenshot(wxWindow& window, const std::string& name);

} // namespace test
