#pragma once
// Pictures of windows as the X display shows them, saved for a person to look at.
#include <wx/image.h>

#include <chrono>
#include <string>

class wxWindow;

namespace test {

// Runs pending events and idle handlers for the given time, so that windows are mapped
// and painted before the screen is read.
void Settle(std::chrono::milliseconds time);

// Raises the window, lets it paint, reads it from the screen (the whole window with its
// frame, or only its client area) and saves it as a PNG file of that name under the test
// output folder. Returns the picture. A window mapped right after another was destroyed
// in the same process may not be painted yet; ctest runs every test in its own process.
enum class CaptureArea { Window, Client };
wxImage CaptureWindow(wxWindow& window, const std::string& pngName, CaptureArea area = CaptureArea::Window);

} // namespace test
