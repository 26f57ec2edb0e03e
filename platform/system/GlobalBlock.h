#pragma once
// A block of memory handed from one owner to another by handle, the way packed DIBs and
// in-memory picture files travel between the imaging roles, the clipboard and their
// callers. The owner holds it as a GlobalHandle and frees it by letting it go; a borrower
// keeps a plain pointer and locks the block while it reads it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GlobalBlock {
public:
    // `size` bytes, all zero. Throws std::bad_alloc when they cannot be had.
    explicit GlobalBlock(std::size_t size) : m_bytes(size, 0) {}
    // Takes the bytes as they are.
    explicit GlobalBlock(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    std::size_t Size() const { return m_bytes.size(); }

    // The bytes while the block is locked; nullptr for an empty block, which cannot be
    // locked. Every successful Lock is paired with an Unlock.
    std::uint8_t* Lock()
    {
        if (m_bytes.empty())
            return nullptr;
        ++m_locks;
        return m_bytes.data();
    }
    // False when the block was not locked.
    bool Unlock()
    {
        if (m_locks == 0)
            return false;
        --m_locks;
        return true;
    }
    int LockCount() const { return m_locks; }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    int m_locks = 0;
};

using GlobalHandle = std::unique_ptr<GlobalBlock>;

} // namespace platform
