#pragma once
// Whether the desktop has a window manager: without one (a bare X server) a window asked
// to show maximised is shown at the size it was given, and nothing ever restores it.

namespace platform {

// True when a window manager runs on the display (or the display is not an X display,
// whose compositor always manages windows); false on a bare X server.
bool WindowManagerRuns();

} // namespace platform
