/*
 * Implements the CFile interface over a byte vector and a position, with no descriptor involved.
 * Reads stop at the end of the data, while writes grow it as needed.
 */
#include "afx/CMemFile.h"

#include "afx/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <utility>

bool CMemFile::Open(const std::string&, unsigned, CFileException* error)
{
    // There is no path to open, so this fails and leaves the contents alone.
    if (error)
        *error = CFileException(CFileException::genericException);
    return false;
}

std::size_t CMemFile::Read(void* buffer, std::size_t count)
{
    const std::size_t n = m_position < m_data.size() ? std::min(count, m_data.size() - m_position) : 0;
    if (n)
        std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return n;
}

void CMemFile::Write(const void* buffer, std::size_t count)
{
    // Writing beyond the end fills the gap with zeros: 2 bytes at position 10 of a 4-byte file
    // make 12, with bytes 4 to 9 zero.
    if (m_position + count > m_data.size())
        m_data.resize(m_position + count);
    if (count)
        std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
}

std::uint64_t CMemFile::Seek(std::int64_t offset, SeekPosition from)
{
    const std::int64_t base = from == begin ? 0 : from == current ? static_cast<std::int64_t>(m_position)
                                                                  : static_cast<std::int64_t>(m_data.size());
    const std::int64_t pos = base + offset;
    // Only positions before the start are refused; one past the end is kept, and Read there
    // returns 0.
    if (pos < 0)
        throw CFileException(CFileException::badSeek);
    m_position = static_cast<std::size_t>(pos);
    return m_position;
}

void CMemFile::SetLength(std::uint64_t length)
{
    m_data.resize(length);
    m_position = std::min<std::size_t>(m_position, m_data.size());
}

std::vector<unsigned char> CMemFile::Detach()
{
    m_position = 0;
    return std::exchange(m_data, {});
}
