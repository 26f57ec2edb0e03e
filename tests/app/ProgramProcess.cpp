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

#include <cstdlib>

#include <cstdio>
#include <functional>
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

namespace {

// Calls `visit` for every window below `parent`, depth first, with its name (null when it
// has none), until `visit` answers false; answers false when it was stopped.
bool VisitWindows(Display* display, Window parent, const std::function<bool(Window, const char*)>& visit)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return true;
    bool going = true;
    for (unsigned i = 0; i < count && going; ++i) {
        char* name = nullptr;
        const bool named = XFetchName(display, children[i], &name) && name;
        going = visit(children[i], named ? name : nullptr);
        if (name)
            XFree(name);
        going = going && VisitWindows(display, children[i], visit);
    }
    if (children)
        XFree(children);
    return going;
}

bool IsShown(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Shown windows of the process below `parent`: those with the title, or with any title
// or none when `title` is null.
void CollectShown(Display* display, Window parent, const std::string* title, pid_t pid, std::vector<Window>& found)
{
    VisitWindows(display, parent, [&](Window window, const char* name) {
        if ((!title || (name && IsTitled(name, *title))) && (pid == 0 || WindowPid(display, window) == pid)
            && IsShown(display, window))
            found.push_back(window);
        return true;
    });
}

} // namespace

Window FindWindow(Display* display, Window parent, const std::string& title, pid_t pid)
{
    Window found = 0;
    VisitWindows(display, parent, [&](Window window, const char* name) {
        if (name && IsTitled(name, title) && (pid == 0 || WindowPid(display, window) == pid))
            found = window;
        return found == 0;
    });
    return found;
}

std::vector<Window> FindShownWindows(Display* display, const std::string& title, pid_t pid)
{
    std::vector<Window> found;
    CollectShown(display, DefaultRootWindow(display), &title, pid, found);
    return found;
}

int Slowdown()
{
    const char* value = std::getenv("KORVANE_TEST_SLOWDOWN");
    const int factor = value ? std::atoi(value) : 1;
    return factor >= 1 && factor <= 100 ? factor : 1;
}

Window WaitForShownWindow(Display* display, const std::string& title, pid_t pid, Clock::duration timeout,
                          bool (*fits)(int width))
{
    for (const auto deadline = Clock::now() + timeout * Slowdown(); Clock::now() < deadline;) {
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
    // Asked at least once, so that a zero timeout tells whether the program has ended.
    for (const auto deadline = Clock::now() + timeout * Slowdown();; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        int status = 0;
        if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
    }
}

namespace {

// What a command prints, at most `most` characters of it.
std::string CommandOutput(const std::string& command, std::size_t most)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, read);
        pclose(pipe);
    }
    if (output.size() > most)
        output = output.substr(0, most) + "\n...";
    return output;
}

// Every window of the process that has a name, shown or not.
std::string DescribeWindows(Display* display, pid_t pid)
{
    std::string text;
    VisitWindows(display, DefaultRootWindow(display), [&](Window window, const char* name) {
        XWindowAttributes attributes{};
        if (name && WindowPid(display, window) == pid && XGetWindowAttributes(display, window, &attributes))
            text += "  \"" + std::string(name) + "\" " + std::to_string(attributes.width) + " x "
                  + std::to_string(attributes.height) + (attributes.map_state == IsViewable ? ", shown\n" : ", hidden\n");
        return true;
    });
    return text;
}

} // namespace

std::string DescribeProgram(Display* display, Program& program)
{
    const pid_t pid = program.Pid();
    if (const std::optional<int> code = program.WaitForExit(Clock::duration::zero()))
        return "the program ended with code " + std::to_string(*code) + " (128 + a signal when killed)";
    std::string text = "the program still runs; its named windows:\n" + DescribeWindows(display, pid);
    // Each thread's name, state and the kernel function it waits in; then, when a
    // debugger is on the machine and may look at the program, where each thread stands.
    text += "its threads (name, state, waiting in):\n"
          + CommandOutput("cd /proc/" + std::to_string(pid)
                              + "/task 2>/dev/null && for t in *; do echo \"  $(cat $t/comm) $(cut -d' ' -f3 $t/stat)"
                                " $(cat $t/wchan)\"; done",
                          8000);
    if (system("command -v gdb >/dev/null 2>&1") == 0)
        text += CommandOutput("gdb -p " + std::to_string(pid)
                                  + " -batch -iex 'set print thread-events off' -ex 'thread apply all bt 30'"
                                    " 2>/dev/null | grep -v '^\\[New LWP'",
                              30000);
    return text;
}

} // namespace programtest
