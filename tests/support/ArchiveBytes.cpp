/*
 * Lets tests compare archive layouts byte for byte. Store and Load run a callback on an archive
 * over a memory file, LoadCause wraps Load to catch the failure, and ByteWriter builds the
 * expected bytes through chained calls. Its wider numbers are split down to u8, low part first, so
 * the result does not depend on the host's byte order.
 */
#include "support/ArchiveBytes.h"

#include <cstdio>
#include <cstring>

namespace test {

Bytes Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Closing flushes what the archive still buffers, so it must come before Detach takes the
        // bytes.
        ar.Close();
    }
    return file.Detach();
}

std::size_t Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    read(ar);
    // Bytes the archive buffered but did not hand out count as unread.
    std::size_t left = 0;
    unsigned char ignored;
    while (ar.Read(&ignored, 1) == 1)
        ++left;
    return left;
}

int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        Load(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

ByteWriter& ByteWriter::u8(std::uint8_t v)
{
    m_bytes.push_back(v);
    return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t v)
{
    return u8(v & 0xFF).u8(v >> 8);
}

ByteWriter& ByteWriter::u32(std::uint32_t v)
{
    return u16(v & 0xFFFF).u16(v >> 16);
}

ByteWriter& ByteWriter::f32(float v)
{
    std::uint32_t bits;
    // Copies the bit pattern, where a cast would convert the value: 1.0f gives 00 00 80 3F.
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}

ByteWriter& ByteWriter::f64(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
}

ByteWriter& ByteWriter::raw(const std::string& text)
{
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
}

ByteWriter& ByteWriter::raw(std::initializer_list<std::uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::str(const std::string& text)
{
    const std::size_t n = text.size();
    // A length of 254 takes one byte, 255 becomes FF FF 00, and 65534 becomes FF FF FF followed by
    // FE FF 00 00.
    if (n < 0xFF)
        u8(static_cast<std::uint8_t>(n));
    else if (n < 0xFFFE)
        u8(0xFF).u16(static_cast<std::uint16_t>(n));
    else
        u8(0xFF).u16(0xFFFF).u32(static_cast<std::uint32_t>(n));
    return raw(text);
}

ByteWriter& ByteWriter::newClass(const std::string& name, std::uint16_t schema)
{
    // The name has no terminator, so its length goes before it: four letters with schema 1 give FF
    // FF 01 00 04 00 and the text.
    return u16(0xFFFF).u16(schema).u16(static_cast<std::uint16_t>(name.size())).raw(name);
}

ByteWriter& ByteWriter::append(const Bytes& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

std::string Hex(const Bytes& bytes)
{
    std::string out;
    char cell[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%02X", bytes[i]);
        out += cell;
        out += (i % 16 == 15) ? '\n' : ' ';
    }
    return out;
}

} // namespace test
