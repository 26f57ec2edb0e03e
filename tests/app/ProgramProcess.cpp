#include "ProgramProcess.h"

#include "system/Locations.h"
#include "system/Profile.h"

// Xlib defines macros such as None and Bool that clash with GoogleTest's names, so this
// file keeps to Xlib.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace programtest {

namespace {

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

// Whether a window's name is this title: the title itself, or a document's name before
// it ("picture.kvn - Korvane") as the main window names itself while a document is open.
bool IsTitled(const char* name, const std::string& title)
{
    const std::string named(name);
    const std::string suffix = " - " + title;
    return named == title
        || (named.size() > suffix.size() && named.compare(named.size() - suffix.size(), suffix.size(), suffix) == 0);
}

} // namespace

pid_t WindowProcess(Display* display, Window window)
{
    return static_cast<pid_t>(WindowPid(display, window).value_or(0));
}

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
            if (IsTitled(name, title) && (pid == 0 || WindowPid(display, children[i]) == pid))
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

namespace {

// Shown windows of the process below `parent`: those with the title, or with any title
// or none when `title` is null.
void CollectShown(Display* display, Window parent, const std::string* title, pid_t pid, std::vector<Window>& found)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        const bool named = XFetchName(display, children[i], &name) && name;
        XWindowAttributes attributes{};
        if ((!title || (named && IsTitled(name, *title))) && (pid == 0 || WindowPid(display, children[i]) == pid)
            && XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            found.push_back(children[i]);
        if (name)
            XFree(name);
        CollectShown(display, children[i], title, pid, found);
    }
    if (children)
        XFree(children);
}

} // namespace

std::vector<Window> FindShownWindows(Display* display, const std::string& title, pid_t pid)
{
    std::vector<Window> found;
    CollectShown(display, DefaultRootWindow(display), &title, pid, found);
    return found;
}

Window WaitForShownWindow(Display* display, const std::string& title, pid_t pid, Clock::duration timeout,
                          bool (*fits)(int width))
{
    for (const auto deadline = Clock::now() + timeout; Clock::now() < deadline;) {
        for (Window window : FindShownWindows(display, title, pid)) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, window, &attributes) && (!fits || fits(attributes.width)))
                return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

std::vector<Window> FindShownWindows(Display* display, pid_t pid)
{
    std::vector<Window> found;
    CollectShown(display, DefaultRootWindow(display), nullptr, pid, found);
    return found;
}

void TurnOffStartupTip()
{
    platform::Profile(platform::ProfilePath()).WriteProfileInt("Tip", "StartUp", 1);
}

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

void IgnoreXErrors()
{
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

Program::Program(const char* path, const std::vector<std::string>& arguments, const std::string& errorLog)
{
    std::vector<char*> argv{const_cast<char*>(path)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!errorLog.empty()) {
            const int log = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log < 0 || dup2(log, STDERR_FILENO) < 0)
                _exit(126);
            close(log);
        }
        execv(path, argv.data());
        _exit(127);
    }
}

Program::~Program()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> Program::WaitForExit(Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

} // namespace programtest
