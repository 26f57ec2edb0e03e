#pragma once
// A binary archive over a file in the persistent object format of the original
// program's files: little-endian numbers, length-prefixed strings, counts, and
// polymorphic objects written with a class tag and, on first use, a class record.
//
// Object tags (16-bit words):
//   0x0000            no object
//   0xFFFF            a class not yet in this archive: schema word, name length word,
//                     the name's bytes; then the object's Serialize output
//   0x8000 | index    an object of the class with that map index, then its data
//   index             a reference back to an object already in the archive
//   0x7FFF            a 32-bit tag follows (indexes from 0x7FFF on); class tags then
//                     carry the bit 0x80000000
// Classes and objects share one index space that starts at 1, in order of writing.
#include "afx/CObject.h"
#include "afx/Exceptions.h"
#include "afx/Types.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class CFile;

class CArchive {
public:
    enum Mode : unsigned { store = 0, load = 1 };

    CArchive(CFile* file, unsigned mode, int bufferSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // A storing archive that was not closed flushes what it buffers, unless an exception
    // is unwinding through it; errors of that flush are lost, so call Close to see them.
    ~CArchive();

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    // The document the archive belongs to, for classes that need it while loading.
    void* m_pDocument = nullptr;

    // A loading archive tells `progress` how far through its file it has read (0 to 1)
    // each time it fills its buffer, so that long reads can show their progress.
    void SetReadProgress(std::function<void(double fraction)> progress) { m_readProgress = std::move(progress); }

    // Raw bytes. Read returns how many bytes it could read.
    void Write(const void* data, std::size_t count);
    std::size_t Read(void* data, std::size_t count);

    CArchive& operator<<(std::uint8_t v) { return WriteRaw(v); }
    CArchive& operator<<(std::int8_t v) { return WriteRaw(v); }
    CArchive& operator<<(char v) { return WriteRaw(v); }
    CArchive& operator<<(std::uint16_t v) { return WriteRaw(v); }
    CArchive& operator<<(std::int16_t v) { return WriteRaw(v); }
    CArchive& operator<<(std::uint32_t v) { return WriteRaw(v); }
    CArchive& operator<<(std::int32_t v) { return WriteRaw(v); }
    CArchive& operator<<(float v) { return WriteRaw(v); }
    CArchive& operator<<(double v) { return WriteRaw(v); }
    CArchive& operator<<(const std::string& text);
    CArchive& operator<<(const char* text) { return *this << std::string(text); }

    CArchive& operator>>(std::uint8_t& v) { return ReadRaw(v); }
    CArchive& operator>>(std::int8_t& v) { return ReadRaw(v); }
    CArchive& operator>>(char& v) { return ReadRaw(v); }
    CArchive& operator>>(std::uint16_t& v) { return ReadRaw(v); }
    CArchive& operator>>(std::int16_t& v) { return ReadRaw(v); }
    CArchive& operator>>(std::uint32_t& v) { return ReadRaw(v); }
    CArchive& operator>>(std::int32_t& v) { return ReadRaw(v); }
    CArchive& operator>>(float& v) { return ReadRaw(v); }
    CArchive& operator>>(double& v) { return ReadRaw(v); }
    CArchive& operator>>(std::string& text);

    // Element counts of lists and arrays: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
    void WriteCount(DWORD count);
    DWORD ReadCount();

    // Loading: the bytes still to come, those buffered and those left in the file. A size
    // read from the data that is larger than this is damage, and nothing is reserved for it.
    std::uint64_t GetBytesLeft() const;

    void WriteObject(const CObject* object);
    // Reads an object written by WriteObject; nullptr for the null tag. When `requested`
    // is given, an object of another class throws CArchiveException(badClass).
    // The caller owns a new object; a back-reference returns the object read before.
    CObject* ReadObject(const CRuntimeClass* requested);
    // Reads an object that the caller takes ownership of: nullptr for the null tag, else
    // a new object. A reference back to an object read before, or still being read,
    // would give that object a second owner and throws CArchiveException(badIndex).
    CObject* ReadOwnedObject(const CRuntimeClass* requested);
    // As above, for a reader that takes only objects that pass `accepts`: an object of
    // any other kind throws CArchiveException(badClass) before any of its contents is
    // read, so that nothing it would own is made.
    CObject* ReadOwnedObject(const std::function<bool(const CObject&)>& accepts);
    // For a reader that deletes an object it has just read: a later reference back to
    // that object then fails as a bad index instead of handing out a deleted object.
    void ForgetObject(const CObject* object);

    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr);

    // The schema stored for the class of the object being read (versionable classes).
    UINT GetObjectSchema() const { return m_objectSchema; }

    void Flush();
    // Flushes a storing archive; the file stays open.
    void Close();
    void Abort();

private:
    template <typename T>
    CArchive& WriteRaw(T value)
    {
        Write(&value, sizeof value); // the machine is little-endian, as the format is
        return *this;
    }
    template <typename T>
    CArchive& ReadRaw(T& value)
    {
        // A value whole in the buffer of an open loading archive is taken from it here:
        // documents are read a few bytes at a time.
        if (m_loading && !m_closed && m_bufferEnd - m_bufferPos >= sizeof value) {
            std::memcpy(&value, m_buffer.data() + m_bufferPos, sizeof value);
            m_bufferPos += sizeof value;
            return *this;
        }
        ReadExact(&value, sizeof value);
        return *this;
    }
    void ReadExact(void* data, std::size_t count);
    void FillBuffer();
    void CheckMode(bool wantStoring) const;
    // Reads a tag; returns the class for class tags (reading a new class record), else
    // nullptr with the object index in `objectTag`.
    const CRuntimeClass* ReadTag(const CRuntimeClass* requested, UINT* schema, DWORD* objectTag);
    CObject* ReadObject(const CRuntimeClass* requested, bool allowBackReference,
                        const std::function<bool(const CObject&)>& accepts = {});

    CFile* m_file;
    bool m_loading;
    bool m_closed = false;
    int m_uncaughtAtStart;
    std::vector<unsigned char> m_buffer;
    std::size_t m_bufferPos = 0; // next byte to read, or bytes buffered for writing
    std::size_t m_bufferEnd = 0; // bytes available for reading
    std::function<void(double)> m_readProgress;
    UINT m_objectSchema = 0xFFFFFFFFu;

    // Storing: index of each class and object written so far.
    std::unordered_map<const void*, DWORD> m_storeMap;
    // Loading: what each index names.
    struct LoadEntry {
        const CRuntimeClass* cls = nullptr;
        CObject* object = nullptr;
        UINT schema = 0;
    };
    std::vector<LoadEntry> m_loadMap;
    DWORD m_mapCount = 1;
};
