/*
 * Reads and writes a shared byte vector through a position of its own, so two objects over one
 * vector see the same bytes but move independently. Read stops at the vector's end, while Write
 * grows it. Seek and SetLength may leave the position past the end; Read then returns 0.
 */
#include "storage/StreamFile.h"

#include "afx/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

StreamFile::StreamFile(std::string name, std::shared_ptr<Bytes> bytes, bool readOnly)
    : m_bytes(std::move(bytes)), m_readOnly(readOnly)
{
    m_path = std::move(name);
}

bool StreamFile::Open(const std::string& path, unsigned flags, CFileException* error)
{
    if (error)
        *error = CFileException(CFileException::genericException, ENOTSUP, path);
    return false;
}

std::size_t StreamFile::Read(void* buffer, std::size_t count)
{
    const std::uint64_t size = m_bytes->size();
    if (count == 0 || m_position >= size)
        return 0;
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, size - m_position));
    std::memcpy(buffer, m_bytes->data() + m_position, n);
    m_position += n;
    return n;
}

void StreamFile::Write(const void* buffer, std::size_t count)
{
    CheckWritable();
    if (count == 0)
        return;
    // Testing m_position first keeps the subtraction from wrapping. At position 0xFFFFFFF0 up to
    // 15 more bytes fit.
    if (m_position > maxLength || count > maxLength - m_position)
        throw CFileException(CFileException::diskFull, EFBIG, m_path);
    const std::uint64_t end = m_position + count;
    // After a seek past the end, resize fills the gap with zeros: size 10, position 20 and count 5
    // give 25 bytes.
    if (end > m_bytes->size())
        m_bytes->resize(static_cast<std::size_t>(end));
    std::memcpy(m_bytes->data() + m_position, buffer, count);
    m_position = end;
}

std::uint64_t StreamFile::Seek(std::int64_t offset, SeekPosition from)
{
    const std::int64_t base = from == begin ? 0
                              : from == current ? static_cast<std::int64_t>(m_position)
                                                : static_cast<std::int64_t>(m_bytes->size());
    // The base is never negative, so adding a negative offset cannot overflow; a positive one is
    // compared by subtraction for the same reason.
    if ((offset < 0 && base + offset < 0) || (offset > 0 && offset > INT64_MAX - base))
        throw CFileException(CFileException::badSeek, EINVAL, m_path);
    m_position = static_cast<std::uint64_t>(base + offset);
    return m_position;
}

void StreamFile::SetLength(std::uint64_t length)
{
    CheckWritable();
    if (length > maxLength)
        throw CFileException(CFileException::diskFull, EFBIG, m_path);
    m_bytes->resize(static_cast<std::size_t>(length));
}

void StreamFile::CheckWritable() const
{
    if (m_readOnly)
        throw CFileException(CFileException::accessDenied, EACCES, m_path);
}

} // namespace platform
