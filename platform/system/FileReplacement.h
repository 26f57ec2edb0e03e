#pragma once
// Writing a whole file anew without losing the old one on the way.
//
// ReplaceFile has `write` fill a temporary file beside the target, named
// ".NAME.<12 hex digits>.tmp", flushes it to disk and renames it over the target, so that
// a failure at any step leaves the old file as it was. The target is first followed
// through symbolic links: the file a link leads to is replaced and the link stays.
// When the folder refuses a new file (no write permission) but the target is there and
// may be written, the new contents are written over the old ones in place instead, and
// the old contents are put back when that fails half way.
//
// A replacement holds a lock on its temporary file while it runs, so that
// RemoveLeftoverTemporaries, called when a file is saved or opened, removes only the
// temporaries of replacements that ended half way (a crash, a kill), never one that
// another process is still writing.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// The file a path leads to: symbolic links at its last step are followed (a link to a
// missing file leads to that missing file). Folders on the way stay as they are.
std::filesystem::path LinkTarget(const std::filesystem::path& path);

// Replaces the file at LinkTarget(target) with what `write` puts into the stream it is
// given. `mode` >= 0 gives the new file's permission bits; -1 takes the process's
// defaults. Throws std::system_error with the error of the step that failed; what
// `write` throws passes through after the temporary file is removed.
void ReplaceFile(const std::filesystem::path& target, int mode, const std::function<void(std::FILE*)>& write);

// Removes the temporary files of ReplaceFile that replacements of LinkTarget(target)
// left behind, and the scratch files of work on it (ScratchFile) that ended half way.
// Answers how many were removed.
int RemoveLeftoverTemporaries(const std::filesystem::path& target);

// A file to build a target's new contents in over several steps before they take the
// target's place (a picture of many pages). It is a temporary of the target as
// ReplaceFile makes them, named and locked alike, so that when the work is killed half
// way the next RemoveLeftoverTemporaries of that target removes it, and never while the
// work still runs. Whatever writes it must write it in place, not replace it, for the
// lock to hold.
class ScratchFile {
public:
    // An empty scratch file of LinkTarget(target) beside it or, when `folder` is given,
    // in that folder. IsMade() is false when the folder refuses a new file.
    explicit ScratchFile(const std::filesystem::path& target, const std::filesystem::path& folder = {});
    // Removes the file.
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool IsMade() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace platform
