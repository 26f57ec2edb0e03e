#pragma once
// wx for suites that need real windows under the X display, without wxIMPLEMENT_APP.
#include <functional>

class wxDialog;

namespace test {

// True when an X display is set for windows to open on.
bool HaveDisplay();

// A plain GUI application object, initialised for the life of this object. wx runs once
// in a process: sessions that overlap share the one the first of them started, and only
// the last to end cleans it up, so suites may keep a session for the whole run beside
// tests that open and close their own, in any order.
class WxSession {
public:
    WxSession();
    ~WxSession();
    WxSession(const WxSession&) = delete;
    WxSession& operator=(const WxSession&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// Runs pending events until `done` holds or a few seconds have passed; false on timeout.
bool PumpUntil(const std::function<bool()>& done);
// Runs pending events for `milliseconds`: work the toolkit put off for a shorter moment
// (a file chooser's update after its name changed) has run by then.
void PumpFor(int milliseconds);

// Waits up to `seconds` until a key press has reached this program's X connection (of the
// key `keyName`, an X key name such as "Escape", where the event tells its key without
// being read), dispatching nothing: the press stays queued for the program's own event
// loop. False on timeout.
bool WaitForQueuedKeyPress(const char* keyName, int seconds);

// Runs a modal dialog and returns its answer; `drive` runs once the dialog is shown and
// has initialised itself, and must end it.
int RunModal(wxDialog& dialog, const std::function<void()>& drive);

} // namespace test
