/*
 * Wraps a POSIX file descriptor for regular files, turning failed system calls into CFileException
 * with the errno cause and the path. Open sets m_fd only after its checks succeed, and the other
 * calls work on that descriptor and its kernel-held position. Read and Write loop over partial
 * transfers, so callers see a short count only at the end of the file. Close reports an error;
 * Abort and the destructor discard it.
 */
#include "afx/CFile.h"

#include "afx/Exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile(const std::string& path, unsigned flags)
{
    CFileException error(CFileException::none);
    if (!Open(path, flags, &error))
        throw error;
}

CFile::~CFile()
{
    Abort();
}

bool CFile::Open(const std::string& path, unsigned flags, CFileException* error)
{
    // A file opened earlier is closed first, so after a failed Open the object holds no file at
    // all.
    Abort();
    int oflags = O_CLOEXEC;
    switch (flags & 3) {
    case modeWrite: oflags |= O_WRONLY; break;
    case modeReadWrite: oflags |= O_RDWR; break;
    default: oflags |= O_RDONLY; break;
    }
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    // Files only: a named pipe or a device would hold the open, or a later read, until
    // another program came to its other end.
    const int fd = ::open(path.c_str(), oflags | O_NONBLOCK, 0644);
    struct stat st {};
    int failure = fd < 0 ? errno : 0;
    // If fstat itself fails, the zeroed st is not a directory and the result is EACCES.
    if (fd >= 0 && failure == 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)))
        failure = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
    // Non-blocking mode was wanted only for the open; later reads and writes expect to block.
    if (fd >= 0 && failure == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        failure = errno;
    // The cause was saved in `failure` because closing the descriptor may change errno.
    if (failure != 0) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = CFileException(CFileException::CauseFromErrno(failure), failure, path);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

std::size_t CFile::Read(void* buffer, std::size_t count)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0) {
            // A signal arrived before any data moved; the same request is simply repeated.
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, std::size_t count)
{
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::uint64_t CFile::Seek(std::int64_t offset, SeekPosition from)
{
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(m_fd, offset, whence);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetPosition() const
{
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetLength() const
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(errno);
    return static_cast<std::uint64_t>(st.st_size);
}

void CFile::SetLength(std::uint64_t length)
{
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        ThrowErrno(errno);
}

void CFile::Flush()
{
    // EINVAL means the descriptor does not support syncing, which is not treated as a failure.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // Cleared before closing, so that after a failed close the destructor does not close the same
    // number again, which might by then belong to another file.
    m_fd = -1;
    if (::close(fd) != 0)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void CFile::ThrowErrno(int error) const
{
    throw CFileException(CFileException::CauseFromErrno(error), error, m_path);
}
