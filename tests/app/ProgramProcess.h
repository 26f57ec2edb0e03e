#pragma once
// Runs the real program as a child process on the X display and finds its windows.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace programtest {

using Clock = std::chrono::steady_clock;

// The process a window says it belongs to; 0 when it does not say.
pid_t WindowProcess(Display* display, Window window);
// The window below `parent` with this title that belongs to the process `pid` (any
// process when `pid` is 0, as below); 0 when none.
// A window titled "name - title" has the title too, as the main window with a document.
Window FindWindow(Display* display, Window parent, const std::string& title, pid_t pid);
// Every such window that is mapped (viewable).
std::vector<Window> FindShownWindows(Display* display, const std::string& title, pid_t pid);
// Every mapped window of the process, whatever its title.
std::vector<Window> FindShownWindows(Display* display, pid_t pid);
// How many times longer than usual a program of this build may take to start, show a
// window or end: KORVANE_TEST_SLOWDOWN (a whole number, 1 when unset or not one), which
// the test script sets for a sanitizer build, whose programs run several times slower.
// The waits below stretch their timeouts by it.
int Slowdown();
// Waits up to `timeout` (times the slowdown) for a shown window of this title whose width
// passes `fits`; 0 when none came.
Window WaitForShownWindow(Display* display, const std::string& title, pid_t pid, Clock::duration timeout,
                          bool (*fits)(int width) = nullptr);
// Turns the Tip of the Day at start-up off in the profile that a program started now
// would read (the one KORVANE_HOME points at), so that its main window takes input.
void TurnOffStartupTip();
// What a window manager sends when the user closes a window.
void SendDeleteWindow(Display* display, Window window);
// Windows come and go while the program runs; asking about one that just went is no
// failure. Xlib's own handler would end the test process and orphan the program.
void IgnoreXErrors();

// The started program, with the given arguments: killed with the test process, and
// killed and reaped when the test leaves before the program ended. With `errorLog`,
// what the program writes to its standard error goes to that file.
class Program {
public:
    explicit Program(const char* path, const std::vector<std::string>& arguments = {},
                     const std::string& errorLog = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return m_pid; }
    // The exit code (128 + the signal for a killed program), or none when the program
    // still runs after `timeout` (times the slowdown).
    std::optional<int> WaitForExit(Clock::duration timeout);

private:
    pid_t m_pid = 0;
};

// What a test that waited in vain for one of the program's windows says: whether the
// program ended (and how), or, while it runs, the windows it has and where each of its
// threads stands (when gdb is on the machine), so that a hang or a crash seen once on
// another machine can be told apart.
std::string DescribeProgram(Display* display, Program& program);

} // namespace programtest
