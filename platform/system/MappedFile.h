#pragma once
// A file mapped into memory with POSIX mmap: a new file of a given size mapped for
// reading and writing, or an existing file mapped read-only.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Creates (or truncates) the file, gives it exactly `size` bytes with the disk
    // space reserved, and maps all of it for reading and writing. A file that was made
    // but cannot be given its size or mapped is deleted. False on any failure (size 0
    // included); whatever was open before is closed first.
    bool Create(const std::filesystem::path& path, std::size_t size);
    // Maps an existing, non-empty file read-only. False when it cannot be opened or mapped.
    bool Open(const std::filesystem::path& path);
    // Writes back a writable mapping (synchronously), unmaps and closes. True when
    // something was open.
    bool Close();

    bool IsOpen() const { return m_data != nullptr; }
    bool IsWritable() const { return m_writable; }
    std::uint8_t* Data() { return m_writable ? m_data : nullptr; }
    const std::uint8_t* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    void Forget();

    int m_fd = -1;
    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_writable = false;
    std::filesystem::path m_path;
};

} // namespace platform
