#include "PrivateDesktop.h"

// Xlib defines macros that clash with GoogleTest's names, so this file keeps to Xlib.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace programtest {

namespace {

using Clock = std::chrono::steady_clock;

// Starts a program with its output thrown away (or, for `keepFd`, that descriptor left
// open for it); killed with the test process.
pid_t Spawn(const std::vector<const char*>& argv, const std::string& display, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd)
                close(fd);
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        execvp(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    return pid;
}

void Stop(pid_t& pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = 0;
    }
}

// Whether a window manager has announced itself on the display's root window.
bool ManagerRuns(Display* display)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display),
                                          XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                          AnyPropertyType, &type, &format, &count, &after, &data) == Success
        && data && count == 1;
    if (data)
        XFree(data);
    return found;
}

} // namespace

PrivateDesktop::PrivateDesktop()
{
    // The server writes the display number it chose to this pipe once it takes clients.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    const std::string fd = std::to_string(pipeFds[1]);
    m_server = Spawn({"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                      "-noreset", nullptr},
                     {}, pipeFds[1]);
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (number.empty())
        return;
    m_name = ":" + number;
    m_manager = Spawn({"openbox", nullptr}, m_name);
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(m_name.c_str()), XCloseDisplay);
    if (!display)
        return;
    for (const auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline;) {
        if (ManagerRuns(display.get())) {
            m_started = true;
            return;
        }
        if (waitpid(m_manager, nullptr, WNOHANG) == m_manager) {
            m_manager = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

PrivateDesktop::~PrivateDesktop()
{
    Stop(m_manager);
    Stop(m_server);
}

bool PrivateDesktop::Xdotool(const std::string& arguments) const
{
    return std::system(("DISPLAY=" + m_name + " xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace programtest
