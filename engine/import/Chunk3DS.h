#pragma once
// One chunk header of a 3D Studio file: a 16-bit id and a 32-bit length that counts the
// whole chunk, header included. The chunk's data and sub-chunks follow the header.
#include "afx/CObject.h"

#include <cstdint>

class CFile;

class Chunk3DS : public CObject {
public:
    static constexpr std::uint32_t headerSize = 6;

    explicit Chunk3DS(CFile* file = nullptr) : m_file(file) {}
    Chunk3DS(const Chunk3DS& other) = default;
    Chunk3DS& operator=(const Chunk3DS& other) = default;

    // Reads the header at the file's current position. 0 without a file, when the header
    // cannot be read whole, and when the length cannot hold even the header or runs past
    // the 32-bit file positions: such a chunk has no place to end.
    int Initialize();
    // Brings the chunk's end back to `end` when that is earlier and still after the header.
    void LimitEnd(std::uint32_t end)
    {
        if (end < m_end && end >= m_start + headerSize) {
            m_end = end;
            m_length = end - m_start;
        }
    }
    // Seeks to the chunk's end; 0 without a file.
    int Finalize();

    // 1 when the chunk ends no later than `parent` does.
    int IsInside(const Chunk3DS& parent) const { return m_end <= parent.m_end ? 1 : 0; }

    std::uint16_t GetID() const { return m_id; }
    std::uint32_t GetStart() const { return m_start; }
    std::uint32_t GetEnd() const { return m_end; }
    std::uint32_t GetLength() const { return m_length; }
    // Where the chunk's data begins.
    std::uint32_t GetDataStart() const { return m_start + headerSize; }

private:
    CFile* m_file = nullptr;
    std::uint32_t m_start = 0;
    std::uint32_t m_end = 0;
    std::uint32_t m_length = 0;
    std::uint16_t m_id = 0;
};
