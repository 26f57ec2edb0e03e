/*
 * Gives one object ownership of a file descriptor and the mapping made from it. Create and Open
 * release whatever was held, work on local variables, and fill the members only once every step
 * has succeeded, so a failed call leaves the object empty. Close, also run by the destructor and
 * move assignment, undoes this through Forget, and a non-null m_data marks the object as open.
 */
#include "system/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform {

MappedFile::~MappedFile()
{
    Close();
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_fd(other.m_fd), m_data(other.m_data), m_size(other.m_size), m_writable(other.m_writable),
      m_path(std::move(other.m_path))
{
    // Without this, both destructors would unmap the same pages and close the same descriptor.
    other.Forget();
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_data = other.m_data;
        m_size = other.m_size;
        m_writable = other.m_writable;
        m_path = std::move(other.m_path);
        other.Forget();
    }
    return *this;
}

void MappedFile::Forget()
{
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
    m_writable = false;
    m_path.clear();
}

bool MappedFile::Create(const std::filesystem::path& path, std::size_t size)
{
    Close();
    if (size == 0 || path.empty())
        return false;
    // Truncation comes first because posix_fallocate only grows a file: 100 old bytes would stay
    // 100 when 40 are asked for.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Reserving the blocks now means a full disk fails here, not later as a fault
    // while the mapped pages are written.
    int err = ::posix_fallocate(fd, 0, off_t(size));
    // Stays MAP_FAILED when the reservation fails, so one branch cleans up after either failure.
    void* view = MAP_FAILED;
    if (err == 0)
        view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    }
    m_fd = fd;
    m_data = static_cast<std::uint8_t*>(view);
    m_size = size;
    m_writable = true;
    m_path = path;
    return true;
}

bool MappedFile::Open(const std::filesystem::path& path)
{
    Close();
    if (path.empty())
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // A directory can be opened read-only too, and mmap rejects a length of zero.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    void* view = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_data = static_cast<std::uint8_t*>(view);
    m_size = std::size_t(st.st_size);
    m_writable = false;
    m_path = path;
    return true;
}

bool MappedFile::Close()
{
    if (m_data == nullptr)
        return false;
    if (m_writable)
        ::msync(m_data, m_size, MS_SYNC);
    ::munmap(m_data, m_size);
    ::close(m_fd);
    Forget();
    return true;
}

} // namespace platform
