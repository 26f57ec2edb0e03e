/*
 * Moves numbers, strings and object graphs between a CFile and memory through one buffer, used
 * either for storing or for loading during the archive's whole life. Storing gathers bytes in
 * Write and passes them on when the buffer is full or flushed; loading refills it through
 * FillBuffer. WriteObject and ReadObject call an object's Serialize, which calls back into the
 * archive, so nested objects recurse. Both sides must number classes and objects in the same
 * order, in m_storeMap and m_loadMap, because back-references are those numbers. Close a storing
 * archive before its file, as the last bytes may still be buffered.
 */
#include "afx/CArchive.h"

#include "afx/CFile.h"
#include "afx/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace {
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
// Indexes in a 16-bit tag stop at 0x7FFE: 0x7FFF itself is this escape, and 0x8000 | 0x7FFF would
// be 0xFFFF, the new-class tag.
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
// Class names are short identifiers; a longer stored name is damage.
constexpr WORD kMaxClassNameLength = 64;
// Strings are read in pieces so that a damaged length cannot demand a huge allocation.
constexpr std::size_t kStringChunk = 1 << 16;
} // namespace

CArchive::CArchive(CFile* file, unsigned mode, int bufferSize)
    : m_file(file), m_loading((mode & load) != 0), m_uncaughtAtStart(std::uncaught_exceptions())
{
    // The lower bound also covers zero and negative sizes; with an empty buffer the loop in Write
    // would never make progress.
    m_buffer.resize(static_cast<std::size_t>(std::max(bufferSize, 128)));
    // Entry 0 stays empty because tag 0 means no object, so the size of m_loadMap is the next
    // index to be given out.
    m_loadMap.resize(1);
}

CArchive::~CArchive()
{
    // The count is compared with the one at construction, not with zero, so an archive created and
    // destroyed normally inside cleanup code during another unwinding still flushes.
    if (!m_closed && IsStoring() && std::uncaught_exceptions() == m_uncaughtAtStart) {
        try {
            Flush();
        } catch (...) {
        }
    }
}

void CArchive::CheckMode(bool wantStoring) const
{
    // The closed test comes first, so a closed archive reports genericException whatever its
    // direction.
    if (m_closed)
        throw CArchiveException(CArchiveException::genericException);
    if (wantStoring && m_loading)
        throw CArchiveException(CArchiveException::readOnly);
    if (!wantStoring && !m_loading)
        throw CArchiveException(CArchiveException::writeOnly);
}

void CArchive::Write(const void* data, std::size_t count)
{
    CheckMode(true);
    const auto* in = static_cast<const unsigned char*>(data);
    while (count > 0) {
        // A full buffer is flushed only when more bytes arrive, so after Write returns up to a
        // whole buffer may still be waiting for Flush or Close.
        if (m_bufferPos == m_buffer.size())
            Flush();
        const std::size_t n = std::min(count, m_buffer.size() - m_bufferPos);
        std::memcpy(m_buffer.data() + m_bufferPos, in, n);
        m_bufferPos += n;
        in += n;
        count -= n;
    }
}

void CArchive::FillBuffer()
{
    m_bufferPos = 0;
    m_bufferEnd = m_file->Read(m_buffer.data(), m_buffer.size());
    if (m_readProgress) {
        // The file position already includes the block just read, so the fraction runs ahead of
        // what the caller has consumed. An empty file reports 1.0 rather than dividing by zero.
        const std::uint64_t length = m_file->GetLength();
        m_readProgress(length > 0 ? std::min(1.0, double(m_file->GetPosition()) / double(length)) : 1.0);
    }
}

std::size_t CArchive::Read(void* data, std::size_t count)
{
    CheckMode(false);
    auto* out = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < count) {
        if (m_bufferPos == m_bufferEnd) {
            FillBuffer();
            // A refill that brings nothing is the end of the file; the count returned is then
            // smaller than the one asked for, and ReadExact turns that into an exception.
            if (m_bufferEnd == 0)
                break;
        }
        const std::size_t n = std::min(count - done, m_bufferEnd - m_bufferPos);
        std::memcpy(out + done, m_buffer.data() + m_bufferPos, n);
        m_bufferPos += n;
        done += n;
    }
    return done;
}

void CArchive::ReadExact(void* data, std::size_t count)
{
    if (Read(data, count) != count)
        throw CArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
}

void CArchive::Flush()
{
    if (IsStoring() && m_bufferPos > 0) {
        const std::size_t n = m_bufferPos;
        // The buffer is marked empty before the write, so if the write throws, the destructor does
        // not send the same bytes a second time.
        m_bufferPos = 0;
        m_file->Write(m_buffer.data(), n);
    }
}

void CArchive::Close()
{
    if (m_closed)
        return;
    // Flushing comes before the closed mark, so an exception from it reaches the caller with the
    // archive still open. For a loading archive the flush does nothing.
    Flush();
    m_closed = true;
}

void CArchive::ForgetObject(const CObject* object)
{
    // The entry itself stays and only its pointer is cleared, since removing it would shift the
    // later indexes that tags in the file refer to.
    for (LoadEntry& entry : m_loadMap)
        if (object && entry.object == object)
            entry.object = nullptr;
}

void CArchive::Abort()
{
    // Buffered bytes are dropped, and the closed mark keeps the destructor from flushing.
    m_bufferPos = m_bufferEnd = 0;
    m_closed = true;
}

CArchive& CArchive::operator<<(const std::string& text)
{
    const std::size_t length = text.size();
    // The prefix takes 1, 3 or 7 bytes: length 254 is one byte, 255 is 0xFF and a word, and 65534
    // already needs the 32-bit form, because the word 0xFFFE marks UTF-16 text when read back.
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << BYTE(0xFF) << static_cast<WORD>(length);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << static_cast<DWORD>(length);
    }
    Write(text.data(), length);
    return *this;
}

CArchive& CArchive::operator>>(std::string& text)
{
    // Length prefix; the 16-bit value 0xFFFE announces a string of UTF-16 units whose
    // own length prefix follows.
    std::size_t unitSize = 1;
    DWORD length = 0;
    BYTE byteLength;
    *this >> byteLength;
    if (byteLength < 0xFF) {
        length = byteLength;
    } else {
        WORD wordLength;
        *this >> wordLength;
        bool done = false;
        if (wordLength == 0xFFFE) {
            unitSize = 2;
            *this >> byteLength;
            // After the UTF-16 mark the prefix starts over: a byte below 0xFF is the whole length,
            // otherwise a new word is read and handled below like that of a byte string.
            if (byteLength < 0xFF) {
                length = byteLength;
                done = true;
            } else {
                *this >> wordLength;
            }
        }
        if (!done) {
            if (wordLength < 0xFFFF)
                length = wordLength;
            else
                *this >> length;
        }
    }

    std::string bytes;
    // The length counts units, so 3 UTF-16 units are 6 bytes. Checking against the bytes left
    // comes before any allocation.
    std::size_t remaining = static_cast<std::size_t>(length) * unitSize;
    if (remaining > GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile, m_file->GetFilePath());
    while (remaining > 0) {
        const std::size_t n = std::min(remaining, kStringChunk);
        const std::size_t old = bytes.size();
        bytes.resize(old + n);
        ReadExact(bytes.data() + old, n);
        remaining -= n;
    }
    if (unitSize == 2) {
        std::u16string units(length, u'\0');
        // Units are stored low byte first: 0x41 0x00 gives 0x0041. The casts to unsigned char keep
        // bytes from 0x80 up from being sign-extended into the other half.
        for (std::size_t i = 0; i < length; ++i)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                             (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
        text = platform::Utf16ToUtf8(units);
    } else {
        text = platform::DecodeStoredText(bytes);
    }
    return *this;
}

void CArchive::WriteCount(DWORD count)
{
    // 65534 is written as one word; 65535 would look like the escape, so it takes the escape and
    // 32 bits, six bytes in all.
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << WORD(0xFFFF) << count;
    }
}

DWORD CArchive::ReadCount()
{
    WORD count16;
    *this >> count16;
    if (count16 != 0xFFFF)
        return count16;
    DWORD count32;
    *this >> count32;
    return count32;
}

std::uint64_t CArchive::GetBytesLeft() const
{
    CheckMode(false);
    const std::uint64_t length = m_file->GetLength();
    const std::uint64_t position = m_file->GetPosition();
    // With a 10000-byte file, 4096 bytes buffered and 96 of them used, this is 4000 + 5904 = 9904.
    // A position beyond the end counts as nothing left in the file.
    return (m_bufferEnd - m_bufferPos) + (length > position ? length - position : 0);
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    CheckMode(true);
    // A class without a schema is refused before any byte of its tag is written.
    if (cls->m_wSchema == CRuntimeClass::noSchema)
        throw CNotSupportedException();
    const auto found = m_storeMap.find(cls);
    if (found != m_storeMap.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | index);
        } else {
            *this << kBigObjectTag << (kBigClassTag | index);
        }
        return;
    }
    const std::size_t nameLength = std::strlen(cls->m_lpszClassName);
    *this << kNewClassTag << static_cast<WORD>(cls->m_wSchema & 0xFFFF) << static_cast<WORD>(nameLength);
    Write(cls->m_lpszClassName, nameLength);
    // The class takes its index before the object that caused the record: in a new archive the
    // first object's class is 1 and the object 2, and a second object of that class is 3.
    m_storeMap.emplace(cls, m_mapCount++);
}

void CArchive::WriteObject(const CObject* object)
{
    CheckMode(true);
    if (!object) {
        *this << kNullTag;
        return;
    }
    const auto found = m_storeMap.find(object);
    if (found != m_storeMap.end()) {
        const DWORD index = found->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << kBigObjectTag << index;
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // The object is entered before Serialize runs, so a cycle leading back to it writes a
    // reference instead of recursing without end, and objects nested in it get higher indexes.
    m_storeMap.emplace(object, m_mapCount++);
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadTag(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag)
{
    CheckMode(false);
    WORD tag;
    *this >> tag;
    DWORD wideTag;
    // Short tags are widened to the 32-bit layout by moving the class bit from 0x8000 to
    // 0x80000000: 0x8003 becomes 0x80000003, and 0x0005 stays 5. The new-class tag 0xFFFF becomes
    // 0x80007FFF, so it passes as a class tag and is told apart below by its original value.
    if (tag == kBigObjectTag)
        *this >> wideTag;
    else
        wideTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    if (!(wideTag & kBigClassTag)) {
        *objectTag = wideTag;
        return nullptr;
    }

    const CRuntimeClass* cls;
    UINT storedSchema;
    if (tag == kNewClassTag) {
        WORD schemaWord, nameLength;
        *this >> schemaWord >> nameLength;
        if (nameLength >= kMaxClassNameLength)
            throw CArchiveException(CArchiveException::badClass, m_file->GetFilePath());
        std::string name(nameLength, '\0');
        ReadExact(name.data(), nameLength);
        cls = CRuntimeClass::FromName(name);
        // The class must be registered under the stored name and be able to create objects, as
        // ReadObject relies on CreateObject.
        if (!cls || !cls->m_pfnCreateObject)
            throw CArchiveException(CArchiveException::badClass, m_file->GetFilePath());
        storedSchema = schemaWord;
        // A versionable class accepts whatever schema was stored and can ask GetObjectSchema while
        // loading; another class must match exactly.
        const bool versionable = (cls->m_wSchema & CRuntimeClass::versionableSchema) != 0;
        if (!versionable && (cls->m_wSchema & 0xFFFF) != storedSchema)
            throw CArchiveException(CArchiveException::badSchema, m_file->GetFilePath());
        m_loadMap.push_back({cls, nullptr, storedSchema});
        ++m_mapCount;
    } else {
        const DWORD index = wideTag & ~kBigClassTag;
        // An index that belongs to an object has no class in its entry, so it is rejected here
        // along with zero and indexes not yet given out.
        if (index == 0 || index >= m_loadMap.size() || !m_loadMap[index].cls)
            throw CArchiveException(CArchiveException::badIndex, m_file->GetFilePath());
        cls = m_loadMap[index].cls;
        storedSchema = m_loadMap[index].schema;
    }
    if (requested && !cls->IsDerivedFrom(requested))
        throw CArchiveException(CArchiveException::badClass, m_file->GetFilePath());
    if (schema)
        *schema = storedSchema;
    return cls;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema)
{
    DWORD objectTag = 0;
    const CRuntimeClass* cls = ReadTag(requested, schema, &objectTag);
    // Both the null tag and a reference to an object come back without a class, and neither is
    // valid where a class is expected.
    if (!cls)
        throw CArchiveException(CArchiveException::badIndex, m_file->GetFilePath());
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested)
{
    return ReadObject(requested, true);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* requested)
{
    return ReadObject(requested, false);
}

CObject* CArchive::ReadOwnedObject(const std::function<bool(const CObject&)>& accepts)
{
    return ReadObject(nullptr, false, accepts);
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested, bool allowBackReference,
                              const std::function<bool(const CObject&)>& accepts)
{
    UINT schema = 0;
    DWORD objectTag = 0;
    const CRuntimeClass* cls = ReadTag(requested, &schema, &objectTag);
    if (!cls) {
        if (objectTag == kNullTag)
            return nullptr;
        // Class entries and forgotten objects hold no object pointer, so references to them fail
        // as bad indexes.
        if (objectTag >= m_loadMap.size() || !m_loadMap[objectTag].object)
            throw CArchiveException(CArchiveException::badIndex, m_file->GetFilePath());
        CObject* earlier = m_loadMap[objectTag].object;
        if (requested && !earlier->IsKindOf(requested))
            throw CArchiveException(CArchiveException::badClass, m_file->GetFilePath());
        // An object already read has its owner: handing it to a second one would have it
        // deleted twice.
        if (!allowBackReference)
            throw CArchiveException(CArchiveException::badIndex, m_file->GetFilePath());
        return earlier;
    }

    std::unique_ptr<CObject> object(cls->CreateObject());
    if (accepts && !accepts(*object))
        throw CArchiveException(CArchiveException::badClass, m_file->GetFilePath());
    const std::size_t index = m_loadMap.size();
    // Registered before Serialize, as in WriteObject, so that indexes match and the contents may
    // refer back to this object. The position is kept rather than a reference to the entry,
    // because nested reads can reallocate the vector.
    m_loadMap.push_back({nullptr, object.get(), 0});
    ++m_mapCount;
    // Nested objects set their own schema during Serialize, so the outer value is put back on both
    // the normal and the failing path.
    const UINT savedSchema = m_objectSchema;
    m_objectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The unique_ptr deletes the object as the exception leaves, so the map must not keep its
        // address for a caller that catches and reads on.
        m_loadMap[index].object = nullptr;
        m_objectSchema = savedSchema;
        throw;
    }
    m_objectSchema = savedSchema;
    return object.release();
}
