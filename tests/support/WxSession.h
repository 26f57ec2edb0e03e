#pragma once
// wx for suites that need real windows under the X display, without wxIMPLEMENT_APP.
#include <functional>

class wxDialog;

namespace test {

// True when an X display is set for windows to open on.
bool HaveDisplay();

// A plain GUI application object, initialised for the life of this object.
class WxSession {
public:
    WxSession();
    ~WxSession();
    WxSession(const WxSession&) = delete;
    WxSession& operator=(const WxSession&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
    void* m_display = nullptr; // the X connection held while wx runs

};

// Runs pending events until `done` holds or a few seconds have passed; false on timeout.
bool PumpUntil(const std::function<bool()>& done);

// Runs a modal dialog and returns its answer; `drive` runs once the dialog is shown and
// has initialised itself, and must end it.
int RunModal(wxDialog& dialog, const std::function<void()>& drive);

} // namespace test
