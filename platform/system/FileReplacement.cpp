/*
 * Replaces files through a locked temporary in the target's folder, and falls back to overwriting
 * in place when that folder denies permission. ReplaceFile resolves links, has MakeTemporary
 * create the file, lets the callback fill it, then syncs, closes and renames, in that order.
 * ScratchFile uses the same MakeTemporary but keeps the descriptor, and with it the lock, until it
 * is destroyed. RemoveLeftoverTemporaries recognises these files by name and tells abandoned ones
 * by whether it can take their lock.
 */
#include "system/FileReplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".tmp";
constexpr std::size_t kHexDigits = 12;

[[noreturn]] void ThrowError(int error, const std::string& what)
{
    throw std::system_error(error, std::generic_category(), what);
}

fs::path FolderOf(const fs::path& file)
{
    // A bare file name has an empty parent path, which could be neither opened nor listed as a
    // folder.
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// ".NAME." : what every temporary of the file begins with.
std::string TemporaryPrefix(const fs::path& target)
{
    return "." + target.filename().string() + ".";
}

bool IsTemporaryOf(const std::string& name, const std::string& prefix)
{
    const std::size_t suffix = std::char_traits<char>::length(kTemporarySuffix);
    // For a.txt the prefix has 7 characters, so a match has 7 + 12 + 4 = 23. The exact length
    // keeps out temporaries of a file named a.txt.b, which share the prefix but have 25.
    if (name.size() != prefix.size() + kHexDigits + suffix || !name.starts_with(prefix) || !name.ends_with(kTemporarySuffix))
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + kHexDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Makes a new temporary file beside the target and locks it; -1 with errno set when the
// folder refuses it.
int MakeTemporary(const fs::path& target, std::string& tempPath)
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char digits[kHexDigits + 1];
        // The mask keeps 48 bits, which print as exactly the twelve digits IsTemporaryOf asks for;
        // 0xab becomes 0000000000ab.
        std::snprintf(digits, sizeof digits, "%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        tempPath = (folder / (TemporaryPrefix(target) + digits + kTemporarySuffix)).string();
        // O_EXCL makes the open fail with EEXIST when the name is taken, so an existing file is
        // never reused.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        // Only a taken name is worth new digits. Any other error goes back at once, and
        // ReplaceFile chooses its fallback by it.
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// Syncs the folder so that the renamed entry itself reaches the disk. Failure is ignored, as the
// new file is already in place by then.
void SyncFolder(const fs::path& target)
{
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteAll(int fd, const std::vector<char>& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        // pwrite may take fewer bytes than asked, so the loop goes on from `done`; the explicit
        // offset makes the descriptor's own position irrelevant.
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, and the callers report errno.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, std::vector<char>& bytes)
{
    char block[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.insert(bytes.end(), block, block + n);
        at += n;
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The new contents written over the old ones, for a target whose folder takes no new
// file. They are made whole first, in a file of the system's temporary folder, so that
// the target is touched only once they are; a failure then puts the old contents back.
void ReplaceInPlace(const fs::path& target, const std::function<void(std::FILE*)>& write, int folderError)
{
    const std::string what = "cannot write " + target.string();
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    // When the target cannot be opened either, the caller gets the folder's error, not this one.
    if (fd < 0)
        ThrowError(folderError, what);
    std::vector<char> before;
    std::vector<char> after;
    int error = 0;
    {
        const std::unique_ptr<std::FILE, FileCloser> scratch(std::tmpfile());
        if (!scratch || !ReadAll(fd, before)) {
            error = errno;
        } else {
            try {
                // Only the scratch file is written here, so an exception leaves the target
                // untouched.
                write(scratch.get());
            } catch (...) {
                ::close(fd);
                throw;
            }
            // ReadAll goes through the descriptor and would miss bytes still in the stream's
            // buffer, hence the flush first. It reads from offset 0 wherever the callback left the
            // position.
            if (std::fflush(scratch.get()) != 0 || std::ferror(scratch.get()) || !ReadAll(::fileno(scratch.get()), after))
                error = errno ? errno : EIO;
        }
    }
    // The cut comes after the write: with 100 old bytes and 60 new ones, WriteAll covers the first
    // 60 and ftruncate drops the other 40.
    if (error == 0 && (!WriteAll(fd, after) || ::ftruncate(fd, static_cast<off_t>(after.size())) != 0 || ::fsync(fd) != 0)) {
        // Saved before the old contents are put back, since those calls may change errno.
        error = errno;
        WriteAll(fd, before);
        ::ftruncate(fd, static_cast<off_t>(before.size()));
        ::fsync(fd);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ThrowError(error, what);
}

} // namespace

fs::path LinkTarget(const fs::path& path)
{
    fs::path target = path;
    std::error_code error;
    // A loop of links ends the search where it was; opening it then fails as it should.
    for (int hop = 0; hop < 40 && fs::is_symlink(target, error); ++hop) {
        const fs::path next = fs::read_symlink(target, error);
        if (error)
            break;
        // A relative link counts from the folder holding the link: /a/b leading to ../c gives
        // /a/../c.
        target = next.is_absolute() ? next : FolderOf(target) / next;
    }
    return target;
}

void ReplaceFile(const fs::path& path, int mode, const std::function<void(std::FILE*)>& write)
{
    const fs::path target = LinkTarget(path);
    const std::string what = "cannot write " + target.string();
    std::string tempPath;
    const int fd = MakeTemporary(target, tempPath);
    if (fd < 0) {
        // Saved at once, because the is_regular_file query below may change errno.
        const int error = errno;
        std::error_code ignored;
        if ((error == EACCES || error == EPERM) && fs::is_regular_file(target, ignored)) {
            ReplaceInPlace(target, write, error);
            return;
        }
        ThrowError(error, what);
    }
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const int error = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        ThrowError(error, what);
    }
    try {
        // fchmod sets the bits exactly, whereas a mode given to open would be cut by the umask.
        if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0)
            ThrowError(errno, what);
        write(out);
        if (std::fflush(out) != 0 || std::ferror(out))
            ThrowError(errno ? errno : EIO, what);
        // The data must be on disk before the rename; otherwise a crash could leave the target's
        // name on an incomplete file.
        if (::fsync(fd) != 0)
            ThrowError(errno, what);
        std::FILE* closing = out;
        // Cleared before fclose, which ends the stream even when it fails, so that the handler
        // below doesn't close it a second time.
        out = nullptr;
        if (std::fclose(closing) != 0)
            ThrowError(errno, what);
        if (::rename(tempPath.c_str(), target.c_str()) != 0)
            ThrowError(errno, "cannot replace " + target.string());
    } catch (...) {
        ::unlink(tempPath.c_str());
        if (out)
            std::fclose(out);
        throw;
    }
    SyncFolder(target);
}

int RemoveLeftoverTemporaries(const fs::path& path)
{
    const fs::path target = LinkTarget(path);
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    int removed = 0;
    // A folder that cannot be opened gives an empty iteration, and the answer is 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(FolderOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryOf(name, prefix) || entry.is_symlink(error) || !entry.is_regular_file(error))
            continue;
        // A replacement still running holds its temporary locked.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // LOCK_NB makes a held lock fail at once instead of waiting for its owner. The unlink
        // happens only with the lock in hand.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(entry.path().c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

ScratchFile::ScratchFile(const fs::path& target, const fs::path& folder)
{
    const fs::path linked = LinkTarget(target);
    m_fd = MakeTemporary(folder.empty() ? linked : folder / linked.filename(), m_path);
    // MakeTemporary leaves the last name it tried in m_path even when it fails.
    if (m_fd < 0)
        m_path.clear();
}

ScratchFile::~ScratchFile()
{
    if (m_fd < 0)
        return;
    // Removed while still locked: no leftover removal takes it for a killed one's.
    ::unlink(m_path.c_str());
    ::close(m_fd);
}

} // namespace platform
