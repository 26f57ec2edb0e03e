#pragma once
// Another program on the same X display, run as a child process while this process
// keeps handling its events, so that it can serve the clipboard the child asks for.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace edittest {

// Runs the program with these arguments (no shell) and returns what it wrote to its
// standard output; none when it failed or did not end within a few seconds.
std::optional<std::string> RunPumping(const std::vector<std::string>& argv);

// The targets the clipboard offers, as another program (xclip) lists them, without the
// ones every owner offers (TARGETS, TIMESTAMP, MULTIPLE, SAVE_TARGETS).
std::vector<std::string> ClipboardTargets();
// The clipboard's bytes in one target, as another program (xclip) reads them.
std::optional<std::string> ClipboardBytes(const std::string& target);

// Another program (xclip) owning the clipboard with bytes in one target, until this
// object ends it.
class ClipboardOwner {
public:
    ClipboardOwner(const std::string& target, const std::string& bytes);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

private:
    pid_t m_pid = 0;
    std::string m_file;
};

} // namespace edittest
