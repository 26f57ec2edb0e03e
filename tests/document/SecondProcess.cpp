/*
 * Starts child programs with fork and execvp and uses them to look at the clipboard, or to own it,
 * from outside this process. A program that runs to its end has its output collected through a
 * pipe between turns of the event loop, while a clipboard owner stays alive until its object is
 * destroyed. Both start through the same spawn step, which leaves it to the caller to wait for the
 * child. The event loop has to keep turning meanwhile, because the child may ask this very process
 * for the clipboard's contents and a blocking wait would leave both stuck.
 */
#include "SecondProcess.h"

#include "support/WxSession.h"

#include <wx/app.h>
#include <wx/clipbrd.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace edittest {

namespace {

// A negative output sends the child's standard output to /dev/null; otherwise it goes to the given
// descriptor.
pid_t Spawn(const std::vector<std::string>& argv, int output)
{
    std::vector<char*> args;
    // execvp wants pointers to writable characters, so they point into copies that stay unchanged
    // until the call.
    std::vector<std::string> copies = argv;
    for (std::string& arg : copies)
        args.push_back(arg.data());
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (output >= 0)
            dup2(output, STDOUT_FILENO);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        if (output < 0)
            dup2(null, STDOUT_FILENO);
        execvp(args[0], args.data());
        // _exit skips the exit handlers and buffered output inherited from the parent. 127 is the
        // shell's code for a command that could not be run, and RunPumping turns it into no
        // result.
        _exit(127);
    }
    return pid;
}

} // namespace

std::optional<std::string> RunPumping(const std::vector<std::string>& argv)
{
    int pipes[2];
    if (pipe(pipes) != 0)
        return std::nullopt;
    const pid_t pid = Spawn(argv, pipes[1]);
    close(pipes[1]);
    // With an empty pipe, read now returns at once instead of stopping the event loop.
    fcntl(pipes[0], F_SETFL, O_NONBLOCK);
    std::string output;
    int status = 0;
    bool ended = false;
    test::PumpUntil([&] {
        // Emptied on every turn: a child that fills the pipe would block in its write and never
        // end.
        char buffer[4096];
        for (ssize_t n; (n = read(pipes[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, std::size_t(n));
        ended = waitpid(pid, &status, WNOHANG) == pid;
        return ended;
    });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    // The child may have written more between the last read and the moment waitpid saw it end.
    char buffer[4096];
    for (ssize_t n; (n = read(pipes[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(n));
    close(pipes[0]);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

std::vector<std::string> ClipboardTargets()
{
    std::vector<std::string> targets;
    const auto listed = RunPumping({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"});
    if (!listed)
        return targets;
    std::istringstream lines(*listed);
    for (std::string line; std::getline(lines, line);)
        if (line != "TARGETS" && line != "TIMESTAMP" && line != "MULTIPLE" && line != "SAVE_TARGETS")
            targets.push_back(line);
    // Sorted so that callers can compare the list whatever order the owner offers its targets in.
    std::sort(targets.begin(), targets.end());
    return targets;
}

std::optional<std::string> ClipboardBytes(const std::string& target)
{
    return RunPumping({"xclip", "-selection", "clipboard", "-o", "-t", target});
}

ClipboardOwner::ClipboardOwner(const std::string& target, const std::string& bytes)
{
    char name[] = "/tmp/korvane-clipboard-XXXXXX";
    const int fd = mkstemp(name);
    // Leaves the process id at 0 and the file name empty, so the destructor has nothing to undo.
    if (fd < 0)
        return;
    close(fd);
    m_file = name;
    std::ofstream(m_file, std::ios::binary) << bytes;
    // What this process put on the clipboard before must not be taken for the child's.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    // In the foreground (-quiet), so that the child is the owner and ends with kill.
    m_pid = Spawn({"xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i", m_file}, -1);
    const wxDataFormat format(target);
    test::PumpUntil([&] {
        // The clipboard may be held by someone else for a moment; a failed lock just means another
        // try on the next turn.
        wxClipboardLocker lock;
        if (!lock)
            return false;
        return wxTheClipboard->IsSupported(format);
    });
}

ClipboardOwner::~ClipboardOwner()
{
    // Zero means no child was started, and kill with 0 would signal this process's own group.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (!m_file.empty())
        std::remove(m_file.c_str());
}

} // namespace edittest
