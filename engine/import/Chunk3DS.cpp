/*
 * Reads the header of a 3D Studio chunk and later moves the file to that chunk's end; Finalize
 * relies on the end that Initialize worked out or LimitEnd lowered.
 */
#include "import/Chunk3DS.h"

#include "afx/CFile.h"

#include <limits>

namespace {

template <typename T>
bool ReadLittleEndian(CFile& file, T& value)
{
    unsigned char bytes[sizeof(T)];
    if (file.Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    value = 0;
    // The last byte is the highest, so the loop runs backwards: bytes 4D 3D give 0x3D, then
    // 0x3D4D.
    for (std::size_t i = sizeof bytes; i-- > 0;)
        value = T(value << 8 | bytes[i]);
    return true;
}

} // namespace

int Chunk3DS::Initialize()
{
    if (!m_file)
        return 0;
    const std::uint64_t start = m_file->GetPosition();
    if (start > std::numeric_limits<std::uint32_t>::max())
        return 0;
    m_start = std::uint32_t(start);
    if (!ReadLittleEndian(*m_file, m_id) || !ReadLittleEndian(*m_file, m_length))
        return 0;
    // The sum is taken in 64 bits, because in 32 bits a huge length would wrap to a small end.
    if (m_length < headerSize || std::uint64_t(m_start) + m_length > std::numeric_limits<std::uint32_t>::max())
        return 0;
    m_end = m_start + m_length;
    return 1;
}

int Chunk3DS::Finalize()
{
    if (!m_file)
        return 0;
    m_file->Seek(m_end, CFile::begin);
    return 1;
}
