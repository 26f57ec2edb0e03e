// Starts the real program on the X display, finds its main window and closes it the way
// a window manager does; the program must then end by itself with exit code 0.
#include "support/TestPaths.h"

#include <gtest/gtest.h>
// Xlib defines macros such as None and Bool that clash with GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::optional<long> WindowPid(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success
        && data && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// The window below `parent` with this title that belongs to the process `pid`.
Window FindWindow(Display* display, Window parent, const std::string& title, pid_t pid)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name && WindowPid(display, children[i]) == pid)
                found = children[i];
            XFree(name);
        }
        if (!found)
            found = FindWindow(display, children[i], title, pid);
    }
    if (children)
        XFree(children);
    return found;
}

// What a window manager sends when the user closes a window.
void SendDeleteWindow(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

std::optional<int> WaitForExit(pid_t pid, Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

// Windows come and go while the program starts; asking about one that just went is
// no failure. Xlib's own handler would end the test process and orphan the program.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// The started program: killed with the test process, and killed and reaped when the test
// leaves before the program ended.
class Program {
public:
    explicit Program(const char* path)
    {
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Program()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return m_pid; }
    std::optional<int> WaitForExit(Clock::duration timeout)
    {
        const std::optional<int> code = ::WaitForExit(m_pid, timeout);
        if (code)
            m_pid = 0;
        return code;
    }

private:
    pid_t m_pid = 0;
};

} // namespace

TEST(Program, OpensItsMainWindowAndExitsCleanlyWhenItIsClosed)
{
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName)
        GTEST_SKIP() << "no X display";
    XSetErrorHandler(IgnoreXErrors);
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    Display* display = connection.get();
    ASSERT_NE(display, nullptr);
    // Other suites open and close windows on the same display; one that goes between
    // listing the windows and reading its properties must not end this process (the
    // default handler exits, leaving the program running).
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    // The program's profile and libraries go to a private folder, not the home folder.
    const test::TempDir home;
    setenv("KORVANE_HOME", home.Path().c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    Program program(KORVANE_PROGRAM);
    ASSERT_GT(program.Pid(), 0);
    const pid_t pid = program.Pid();

    // Wait until the window exists and is mapped: a loaded machine can take a while.
    Window window = 0;
    XWindowAttributes attributes{};
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        window = FindWindow(display, DefaultRootWindow(display), "Korvane", pid);
        if (window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, 0u) << "no window titled Korvane appeared";
    EXPECT_EQ(attributes.map_state, IsViewable);

    SendDeleteWindow(display, window);
    const std::optional<int> code = program.WaitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(code.has_value()) << "the program did not end after its window was closed";
    EXPECT_EQ(*code, 0);
}
