/*
 * Moves raw bytes and little-endian integers between memory and a CFile, turning short reads and
 * CFileException into a false result. PropertyCursor adds a second position over the same file: it
 * saves the file's position, seeks to its own, transfers and seeks back. That lets a table and the
 * data it describes be written in turns. The cursor holds only a reference, so the file must
 * outlive it.
 */
#include "documentfile/PropertyCursor.h"

#include "afx/Exceptions.h"

namespace propertyio {

bool Read(CFile& file, void* buffer, std::size_t count)
{
    try {
        // A short read also returns false, though the buffer may already be partly overwritten.
        return file.Read(buffer, count) == count;
    } catch (const CFileException&) {
        return false;
    }
}

bool Write(CFile& file, const void* buffer, std::size_t count)
{
    try {
        file.Write(buffer, count);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

std::uint32_t LoadU32(const unsigned char* bytes)
{
    // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24
    // would not fit an int. The bytes FE FF 00 00 give 0x0000FFFE on a host of either byte order.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

void StoreU32(unsigned char* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool ReadU16(CFile& file, std::uint16_t& value)
{
    unsigned char bytes[2];
    // The caller's value is assigned only after a full read, so it keeps its old content on
    // failure.
    if (!Read(file, bytes, 2))
        return false;
    value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool ReadU32(CFile& file, std::uint32_t& value)
{
    unsigned char bytes[4];
    if (!Read(file, bytes, 4))
        return false;
    value = LoadU32(bytes);
    return true;
}

bool WriteU16(CFile& file, std::uint16_t value)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    return Write(file, bytes, 2);
}

bool WriteU32(CFile& file, std::uint32_t value)
{
    unsigned char bytes[4];
    StoreU32(bytes, value);
    return Write(file, bytes, 4);
}

bool SeekTo(CFile& file, std::uint64_t position)
{
    // Seek takes a signed offset; a larger position would turn negative in the cast.
    if (position > std::uint64_t(INT64_MAX))
        return false;
    try {
        return file.Seek(static_cast<std::int64_t>(position), CFile::begin) == position;
    } catch (const CFileException&) {
        return false;
    }
}

std::uint64_t Remaining(const CFile& file)
{
    const std::uint64_t length = file.GetLength();
    const std::uint64_t position = file.GetPosition();
    // The test keeps the unsigned subtraction from wrapping: position 120 in a file of 100 bytes
    // gives 0, not a huge count.
    return position < length ? length - position : 0;
}

} // namespace propertyio

PropertyCursor::PropertyCursor(CFile& file)
    : m_file(file)
    , m_position(file.GetPosition())
{
}

// The position is not checked here; a bad one shows up when a transfer seeks to it.
PropertyCursor::PropertyCursor(CFile& file, std::uint64_t position)
    : m_file(file)
    , m_position(position)
{
}

bool PropertyCursor::Read(void* buffer, std::size_t count)
{
    const std::uint64_t saved = m_file.GetPosition();
    // A failed seek skips the transfer, and the cursor advances only after a full one, so a retry
    // starts at the same place. The seek back below runs in either case.
    const bool ok = propertyio::SeekTo(m_file, m_position) && propertyio::Read(m_file, buffer, count);
    if (ok)
        m_position += count;
    propertyio::SeekTo(m_file, saved);
    return ok;
}

bool PropertyCursor::Write(const void* buffer, std::size_t count)
{
    const std::uint64_t saved = m_file.GetPosition();
    // Same scheme as Read: a cursor at 28 that writes a 16-byte id and then a 4-byte offset ends
    // at 48, while the file's own position stays where it was.
    const bool ok = propertyio::SeekTo(m_file, m_position) && propertyio::Write(m_file, buffer, count);
    if (ok)
        m_position += count;
    propertyio::SeekTo(m_file, saved);
    return ok;
}

bool PropertyCursor::ReadU32(std::uint32_t& value)
{
    unsigned char bytes[4];
    if (!Read(bytes, 4))
        return false;
    value = propertyio::LoadU32(bytes);
    return true;
}

bool PropertyCursor::WriteU32(std::uint32_t value)
{
    unsigned char bytes[4];
    propertyio::StoreU32(bytes, value);
    return Write(bytes, 4);
}
