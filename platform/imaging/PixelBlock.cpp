#include "imaging/PixelBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace platform {

namespace {

// A file of `size` bytes with its blocks reserved and no name on disk, in $TMPDIR or
// /tmp; -1 when none can be made. Reserving the blocks means a full disk fails here,
// not later as a fault while the mapped pages are written.
int OpenUnlinkedFile(std::size_t size)
{
    const char* dir = std::getenv("TMPDIR");
    const std::string folder = dir && *dir ? dir : "/tmp";
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // File systems without unnamed files: make a named one and unlink it at once.
        std::string pattern = folder + "/korvane-pixels-XXXXXX";
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        ::unlink(pattern.c_str());
    }
    if (::posix_fallocate(fd, 0, off_t(size)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Blocks from this size up are mapped rather than allocated and cleared.
constexpr std::size_t kLeastMappedHeap = std::size_t(1) << 20;

std::uint8_t* MapZeroBytes(std::size_t size)
{
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return view == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(view);
}

std::uint8_t* MapPagedBytes(std::size_t size)
{
    const int fd = OpenUnlinkedFile(size);
    if (fd < 0)
        return nullptr;
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // The mapping keeps the file alive; the descriptor is no longer needed.
    ::close(fd);
    return view == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(view);
}

} // namespace

PixelBlock::~PixelBlock()
{
    Clear();
}

PixelBlock::PixelBlock(const PixelBlock& other)
    : m_heap(other.m_data, other.m_data + other.m_size)
{
    m_data = m_heap.data();
    m_size = m_heap.size();
}

PixelBlock& PixelBlock::operator=(const PixelBlock& other)
{
    if (this != &other) {
        PixelBlock copy(other);
        Swap(copy);
    }
    return *this;
}

PixelBlock::PixelBlock(PixelBlock&& other) noexcept
{
    Swap(other);
}

PixelBlock& PixelBlock::operator=(PixelBlock&& other) noexcept
{
    if (this != &other) {
        Clear();
        Swap(other);
    }
    return *this;
}

void PixelBlock::Swap(PixelBlock& other) noexcept
{
    // A vector's buffer stays where it is when the vector is swapped, so the data
    // pointers stay valid for heap blocks too.
    std::swap(m_heap, other.m_heap);
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_mapped, other.m_mapped);
    std::swap(m_paged, other.m_paged);
}

bool PixelBlock::Assign(std::size_t size, Storage storage)
{
    PixelBlock fresh;
    if (storage == Storage::paged && size > 0) {
        if (std::uint8_t* view = MapPagedBytes(size)) {
            // A new file reads as zeros: nothing to clear.
            fresh.m_data = view;
            fresh.m_size = size;
            fresh.m_mapped = true;
            fresh.m_paged = true;
        }
    }
    if (!fresh.m_mapped && size >= kLeastMappedHeap) {
        if (std::uint8_t* view = MapZeroBytes(size)) {
            fresh.m_data = view;
            fresh.m_size = size;
            fresh.m_mapped = true;
        }
    }
    if (!fresh.m_mapped) {
        try {
            fresh.m_heap.assign(size, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        fresh.m_data = fresh.m_heap.data();
        fresh.m_size = size;
    }
    Swap(fresh);
    return true;
}

void PixelBlock::Clear()
{
    if (m_mapped)
        ::munmap(m_data, m_size);
    m_heap.clear();
    m_heap.shrink_to_fit();
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
    m_paged = false;
}

} // namespace platform
