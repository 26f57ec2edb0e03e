#pragma once
// The pixel bytes of a picture: on the heap, or paged on a mapping of an unlinked
// temporary file. Paged pixels need no contiguous heap of the picture's size: the
// kernel writes them out to the file when memory runs short, as a paging file would,
// and the file vanishes with the mapping (it has no name on disk).
//
// Large blocks on the heap are anonymous mappings: the kernel hands out zeroed pages as
// they are first written, so that making a block of hundreds of megabytes costs nothing
// until its rows are filled (with checks for a stop between them), instead of seconds of
// clearing first.
//
// Copies are always on the heap; moves keep the storage they move.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class PixelBlock {
public:
    enum class Storage { heap, paged };

    PixelBlock() = default;
    ~PixelBlock();
    PixelBlock(const PixelBlock& other);
    PixelBlock& operator=(const PixelBlock& other);
    PixelBlock(PixelBlock&& other) noexcept;
    PixelBlock& operator=(PixelBlock&& other) noexcept;

    // Replaces the block by `size` zero bytes. Paged storage falls back to the heap when
    // no temporary file can be made, reserved or mapped. False when neither can hold the
    // block; the block is then left as it was.
    bool Assign(std::size_t size, Storage storage);
    // Releases the bytes; the block becomes empty (on the heap).
    void Clear();

    std::uint8_t* Data() { return m_data; }
    const std::uint8_t* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    bool IsPaged() const { return m_paged; }

private:
    void Swap(PixelBlock& other) noexcept;

    std::vector<std::uint8_t> m_heap;
    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false; // the bytes are a mapping, released with munmap
    bool m_paged = false;  // ... of an unlinked temporary file
};

} // namespace platform
