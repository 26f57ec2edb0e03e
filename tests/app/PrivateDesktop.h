#pragma once
// An X display of the test's own with a window manager on it, as a person's desktop
// has: windows there are decorated, placed and maximised by the manager, which the
// shared test display without one never does.
#include <sys/types.h>

#include <string>

namespace programtest {

class PrivateDesktop {
public:
    // Starts an Xvfb server on a free display number, then openbox on it, and waits until
    // the window manager has taken the screen. Started() tells whether both came up.
    PrivateDesktop();
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    bool Started() const { return m_started; }
    // The display name, such as ":57".
    const std::string& Name() const { return m_name; }
    // Runs xdotool on this display with these arguments; true when it succeeded.
    bool Xdotool(const std::string& arguments) const;

private:
    pid_t m_server = 0;
    pid_t m_manager = 0;
    std::string m_name;
    bool m_started = false;
};

} // namespace programtest
