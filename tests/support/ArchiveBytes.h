#pragma once
// Helpers for byte-for-byte tests of stored layouts: store through an archive into
// memory, read bytes back through a loading archive, and build expected byte strings.
#include "afx/CArchive.h"
#include "afx/CMemFile.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<unsigned char>;

// What `write` stores through a storing archive.
Bytes Store(const std::function<void(CArchive&)>& write);
// Runs `read` on a loading archive over `bytes`; returns how many bytes were left unread.
std::size_t Load(const Bytes& bytes, const std::function<void(CArchive&)>& read);

// The cause of the archive exception that `read` throws over `bytes`; -1 when none.
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read);

// A builder for expected bytes: little-endian numbers, raw text, archive strings.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t v);
    ByteWriter& u16(std::uint16_t v);
    ByteWriter& u32(std::uint32_t v);
    ByteWriter& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    ByteWriter& f32(float v);
    ByteWriter& f64(double v);
    ByteWriter& raw(const std::string& text);
    ByteWriter& raw(std::initializer_list<std::uint8_t> bytes);
    // An archive string with its length prefix.
    ByteWriter& str(const std::string& text);
    // The tag and class record of the first object of a class in an archive.
    ByteWriter& newClass(const std::string& name, std::uint16_t schema);
    ByteWriter& append(const Bytes& bytes);
    const Bytes& bytes() const { return m_bytes; }
    operator const Bytes&() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Readable dump for failure messages.
std::string Hex(const Bytes& bytes);

} // namespace test
