#pragma once
// A picture file held in memory as one block of bytes, with the picture's width and
// height. The engine moves pictures around in this form (texture pictures, material and
// document previews); CImage decodes the bytes when a picture is needed.
#include "afx/CObArray.h"
#include "afx/CObject.h"
#include "afx/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CArchive;
class CFile;
namespace platform {
class Storage;
}

// The header written in front of the picture bytes: all fields little-endian 32-bit.
struct MIPMAPFILEHEADER {
    char magic[4];    // "KVMM"
    DWORD version;    // 1
    DWORD dataOffset; // 28: where the picture bytes start, from the header's start
    DWORD totalSize;  // 28 + byte count
    DWORD width;      // pixels, truncated
    DWORD height;
    DWORD byteCount;  // number of picture bytes
};
static_assert(sizeof(MIPMAPFILEHEADER) == 28);

class CMipmapImage : public CObject {
    KV_DECLARE_SERIAL(CMipmapImage)
public:
    static constexpr DWORD deleteBuffer = 0x1;
    static constexpr DWORD headerVersion = 1;

    CMipmapImage();
    // Refers to the picture behind a header in the caller's memory (see MapImageData).
    explicit CMipmapImage(const MIPMAPFILEHEADER* header);
    // Refers to the caller's bytes; they are not owned.
    CMipmapImage(float width, float height, int size, unsigned char* data);
    // Copies `size` bytes of a memory block (at most the block's length); the copy is owned.
    CMipmapImage(float width, float height, int size, const std::vector<std::uint8_t>& block);
    CMipmapImage(const CMipmapImage& other);
    CMipmapImage& operator=(const CMipmapImage& other);
    ~CMipmapImage() override;

    DWORD GetFlags() const { return m_flags; }
    bool ShouldDeleteBuffer() const { return (m_flags & deleteBuffer) != 0; }
    void SetDeleteBuffer() { m_flags |= deleteBuffer; }
    void ClearDeleteBuffer() { m_flags &= ~deleteBuffer; }
    float GetHeight() const { return m_height; }
    float GetWidth() const { return m_width; }
    unsigned char* GetMemoryBuffer() const { return m_memoryBuffer; }
    DWORD GetSize() const { return m_size; }
    bool IsValid() const { return m_size != 0 && m_memoryBuffer != nullptr; }

    // All members 0; nothing is freed.
    void Clear();
    // Frees the bytes when they are owned, then Clear.
    void FreeImage();
    // Takes the caller's bytes as they are (not owned), after freeing the current picture.
    void SetImageData(float width, float height, int size, unsigned char* data);
    // An owned copy of the other's bytes, width and height; its flags are not copied.
    void Copy(const CMipmapImage& other);

    // Refers to the picture behind a "KVMM" header: 0 for NULL, another magic or version,
    // or a data offset below the header's end. The picture stays in the caller's memory.
    int MapImageData(const MIPMAPFILEHEADER* header);
    // The same for a header at the start of a block of `available` bytes: also 0 when the
    // block is shorter than the header or the picture bytes it announces.
    int MapImageData(const MIPMAPFILEHEADER* header, std::size_t available);

    // Writes the header and the picture bytes; file errors are the file's exceptions.
    int Save(CFile* file);

    void Serialize(CArchive& ar) override;
    void DeserializeVersion1(CArchive& ar);

    // The picture as the whole of one stream of a storage, in Serialize's form. Saving
    // replaces the stream (1; a failed write removes it and passes the exception on);
    // loading returns 1 only when the stream exists, holds data and reads whole.
    int SaveToStorage(platform::Storage* storage, const char* streamName);
    int LoadFromStorage(platform::Storage* storage, const char* streamName);

private:
    DWORD m_flags = 0;
    float m_height = 0.0f;
    unsigned char* m_memoryBuffer = nullptr;
    DWORD m_size = 0;
    float m_width = 0.0f;
};

// An array of images that owns them: RemoveAndDeleteAll and assignment delete them.
class CMipmapImageArray : public CObArray {
public:
    CMipmapImageArray() = default;
    CMipmapImageArray& operator=(const CMipmapImageArray& other);

    CMipmapImage* GetAt(int index) const { return static_cast<CMipmapImage*>(CObArray::GetAt(index)); }
    CMipmapImage*& ElementAt(int index) { return reinterpret_cast<CMipmapImage*&>(CObArray::ElementAt(index)); }
    void SetAt(int index, CMipmapImage* image) { CObArray::SetAt(index, image); }
    void SetAtGrow(int index, CMipmapImage* image) { CObArray::SetAtGrow(index, image); }
    int Add(CMipmapImage* image) { return CObArray::Add(image); }
    void InsertAt(int index, CMipmapImage* image, int count = 1) { CObArray::InsertAt(index, image, count); }
    void InsertAt(int index, CMipmapImageArray* other) { CObArray::InsertAt(index, other); }

    // Appends a copy of the image; returns its index.
    int AddNew(const CMipmapImage& image);
    void RemoveAndDeleteAll();
};
