#pragma once
// A position of its own over a shared file, the way a cloned stream shares its bytes
// with the stream it came from: the property-set writer fills a table through a cursor
// while the values follow through the file itself. Each transfer seeks the file to the
// cursor, moves the bytes and puts the file's own position back.
//
// Every transfer reports whether all bytes moved; file errors count as short transfers.
#include "afx/CFile.h"

#include <cstddef>
#include <cstdint>

class PropertyCursor {
public:
    // A cursor at the file's current position.
    explicit PropertyCursor(CFile& file);
    PropertyCursor(CFile& file, std::uint64_t position);

    bool Read(void* buffer, std::size_t count);
    bool Write(const void* buffer, std::size_t count);
    bool ReadU32(std::uint32_t& value);
    bool WriteU32(std::uint32_t value);

    std::uint64_t Position() const { return m_position; }
    void Skip(std::uint64_t count) { m_position += count; }

private:
    CFile& m_file;
    std::uint64_t m_position;
};

// Transfers on the file at its own position, with the same all-or-nothing report.
namespace propertyio {
bool Read(CFile& file, void* buffer, std::size_t count);
bool Write(CFile& file, const void* buffer, std::size_t count);
bool ReadU16(CFile& file, std::uint16_t& value);
bool ReadU32(CFile& file, std::uint32_t& value);
bool WriteU16(CFile& file, std::uint16_t value);
bool WriteU32(CFile& file, std::uint32_t value);
// Positions the file; false when the file refuses.
bool SeekTo(CFile& file, std::uint64_t position);
// Bytes from the file's position to its end (0 past the end).
std::uint64_t Remaining(const CFile& file);
std::uint32_t LoadU32(const unsigned char* bytes);
void StoreU32(unsigned char* bytes, std::uint32_t value);
} // namespace propertyio
