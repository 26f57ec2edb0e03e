// Starts the real program on the X display, finds its main window and closes it the way
// a window manager does; the program must then end by itself with exit code 0.
#include "support/TestPaths.h"

#include <gtest/gtest.h>
// Xlib defines macros such as None and Bool that clash with GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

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

} // namespace

TEST(Program, OpensItsMainWindowAndExitsCleanlyWhenItIsClosed)
{
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName)
        GTEST_SKIP() << "no X display";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    // The program's profile and libraries go to a private folder, not the home folder.
    const test::TempDir home;
    setenv("KORVANE_HOME", home.Path().c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    char program[] = KORVANE_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, nullptr, nullptr, argv, environ), 0);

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
    if (!window) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        XCloseDisplay(display);
        FAIL() << "no window titled Korvane appeared";
    }
    EXPECT_EQ(attributes.map_state, IsViewable);

    SendDeleteWindow(display, window);
    const std::optional<int> code = WaitForExit(pid, std::chrono::seconds(30));
    if (!code) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    ASSERT_TRUE(code.has_value()) << "the program did not end after its window was closed";
    EXPECT_EQ(*code, 0);
}
