/*
 * Keeps one picture's encoded bytes in memory with its width and height, and moves them between
 * caller memory, files and archives without decoding them. A single flag bit records whether the
 * bytes belong to the object: copies and archive loads set it, while bytes mapped or handed in by
 * a caller stay unowned and must outlive their use here. FreeImage reads that bit before the
 * fields are reset, so replacing a picture goes through it first. The array class builds on this
 * by holding separately allocated images and deleting them itself.
 */
#include "image/CMipmapImage.h"

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/Exceptions.h"
#include "image/ArchiveBlock.h"
#include "math/VersionWord.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

KV_IMPLEMENT_SERIAL(CMipmapImage, CObject, 0x80000001)

namespace {

constexpr char kMagic[4] = {'K', 'V', 'M', 'M'};
constexpr DWORD kHeaderSize = sizeof(MIPMAPFILEHEADER);

// Shifting out the low byte first fixes the byte order whatever the host uses: 0x12345678 is
// written as 78 56 34 12.
void PutDword(unsigned char* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

DWORD GetDword(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return DWORD(b[0]) | (DWORD(b[1]) << 8) | (DWORD(b[2]) << 16) | (DWORD(b[3]) << 24);
}

// A side as the header's whole number: what a file's header held (0 to 2^32 - 1, or a
// negative number in two's complement) comes back as it was; the float of the largest
// sides rounds up to 2^32 and is stored as the largest. A side no such number holds is
// stored as 0.
DWORD StoredSide(float side)
{
    if (side >= 0.0f && side <= 4294967296.0f)
        return DWORD(std::min<std::uint64_t>(static_cast<std::uint64_t>(side), 0xFFFFFFFFu));
    // Going through a signed type gives the two's complement form, so -1.0 is stored as
    // 0xFFFFFFFF. NaN fails both range tests and ends up as 0.
    if (side > -2147483648.0f && side < 0.0f)
        return DWORD(static_cast<LONG>(side));
    return 0;
}

// A side read from an archive: a finite number a header's side can hold (its float).
bool PlausibleSide(float side)
{
    // NaN and the infinities fail these comparisons too, so no separate test for them is needed.
    return side > -2147483648.0f && side <= 4294967296.0f;
}

} // namespace

CMipmapImage::CMipmapImage() = default;

CMipmapImage::CMipmapImage(const MIPMAPFILEHEADER* header)
{
    // The result is dropped: a rejected header simply leaves the new object empty, which IsValid
    // shows.
    MapImageData(header);
}

CMipmapImage::CMipmapImage(float width, float height, int size, unsigned char* data)
{
    SetImageData(width, height, size, data);
}

CMipmapImage::CMipmapImage(float width, float height, int size, const std::vector<std::uint8_t>& block)
{
    // A negative size counts as 0, and the block's length is the upper limit: size 100 with a
    // 60-byte block copies 60 bytes.
    const std::size_t count = std::min<std::size_t>(size > 0 ? std::size_t(size) : 0, block.size());
    if (count == 0)
        return;
    auto* copy = new unsigned char[count];
    std::memcpy(copy, block.data(), count);
    SetImageData(width, height, int(count), copy);
    // SetImageData treats the bytes as the caller's, so without this flag FreeImage would never
    // delete the copy.
    SetDeleteBuffer();
}

CMipmapImage::CMipmapImage(const CMipmapImage& other) : CObject(other)
{
    Copy(other);
}

CMipmapImage& CMipmapImage::operator=(const CMipmapImage& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CMipmapImage::~CMipmapImage()
{
    FreeImage();
}

void CMipmapImage::Clear()
{
    m_flags = 0;
    m_height = 0.0f;
    m_memoryBuffer = nullptr;
    m_size = 0;
    m_width = 0.0f;
}

// Owned bytes must come from new[], to match the delete[] here. Clearing afterwards drops the
// pointer and the flag, so a second call deletes nothing.
void CMipmapImage::FreeImage()
{
    if (ShouldDeleteBuffer())
        delete[] m_memoryBuffer;
    Clear();
}

void CMipmapImage::SetImageData(float width, float height, int size, unsigned char* data)
{
    if (m_size != 0 && m_memoryBuffer != nullptr)
        FreeImage();
    m_width = width;
    m_height = height;
    m_size = size > 0 ? DWORD(size) : 0;
    m_memoryBuffer = data;
    // Null data or a size of 0 or less leaves the object wholly empty, width and height included.
    if (data == nullptr || size <= 0)
        Clear();
}

void CMipmapImage::Copy(const CMipmapImage& other)
{
    // The old bytes go before the other's are read, so the other must be a different object;
    // operator= checks this.
    FreeImage();
    m_height = other.m_height;
    m_size = other.m_size;
    m_width = other.m_width;
    if (other.m_memoryBuffer != nullptr && other.m_size != 0) {
        m_memoryBuffer = new (std::nothrow) unsigned char[other.m_size];
        if (m_memoryBuffer == nullptr) {
            // A failed allocation leaves an empty image instead of throwing, so a caller has to
            // test IsValid.
            Clear();
            return;
        }
        std::memcpy(m_memoryBuffer, other.m_memoryBuffer, other.m_size);
        SetDeleteBuffer();
    } else {
        m_memoryBuffer = nullptr;
    }
}

int CMipmapImage::MapImageData(const MIPMAPFILEHEADER* header)
{
    // The header is read byte by byte: it may lie at any address of a loaded block.
    if (header == nullptr || std::memcmp(header->magic, kMagic, 4) != 0 ||
        GetDword(&header->version) != headerVersion || GetDword(&header->dataOffset) < kHeaderSize)
        return 0;
    if (m_size != 0 && m_memoryBuffer != nullptr)
        FreeImage();
    // With no flags set, FreeImage will leave the mapped memory alone.
    m_flags = 0;
    m_width = float(GetDword(&header->width));
    m_height = float(GetDword(&header->height));
    m_size = GetDword(&header->byteCount);
    m_memoryBuffer = const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(header)) +
                     GetDword(&header->dataOffset);
    return 1;
}

int CMipmapImage::MapImageData(const MIPMAPFILEHEADER* header, std::size_t available)
{
    if (header == nullptr || available < kHeaderSize)
        return 0;
    const std::size_t offset = GetDword(&header->dataOffset);
    const std::size_t count = GetDword(&header->byteCount);
    // Testing the offset first keeps the subtraction from wrapping below zero. With 100 bytes
    // available and offset 28, a count of 72 fits and 73 is refused.
    if (offset > available || count > available - offset)
        return 0;
    return MapImageData(header);
}

int CMipmapImage::Save(CFile* file)
{
    unsigned char header[kHeaderSize];
    std::memcpy(header, kMagic, 4);
    PutDword(header + 4, headerVersion);
    PutDword(header + 8, kHeaderSize);
    PutDword(header + 12, kHeaderSize + m_size);
    PutDword(header + 16, StoredSide(m_width));
    PutDword(header + 20, StoredSide(m_height));
    PutDword(header + 24, m_size);
    file->Write(header, kHeaderSize);
    // An empty image still produces a full header, with a byte count of 0.
    if (m_memoryBuffer != nullptr && m_size != 0)
        file->Write(m_memoryBuffer, m_size);
    return 1;
}

void CMipmapImage::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Height goes before width, and both are stored as raw float bits, so fractions survive
        // here though Save drops them. DeserializeVersion1 must read in this same order.
        ar << std::uint32_t(1) << std::uint32_t(m_flags) << std::bit_cast<std::uint32_t>(m_height)
           << std::uint32_t(m_size) << std::bit_cast<std::uint32_t>(m_width);
        if (m_memoryBuffer != nullptr && m_size != 0)
            ar.Write(m_memoryBuffer, m_size);
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CMipmapImage::DeserializeVersion1(CArchive& ar)
{
    // Freeing first means an exception further down leaves an empty image, since the members are
    // set only once the bytes have been read and copied.
    FreeImage();
    std::uint32_t flags = 0, height = 0, size = 0, width = 0;
    ar >> flags >> height >> size >> width;
    if (size == 0) {
        Clear();
        return;
    }
    if (!PlausibleSide(std::bit_cast<float>(width)) || !PlausibleSide(std::bit_cast<float>(height)))
        throw CArchiveException(CArchiveException::badSchema);
    const std::vector<unsigned char> bytes = ReadArchiveBlock(ar, size);
    m_memoryBuffer = new unsigned char[size];
    std::memcpy(m_memoryBuffer, bytes.data(), size);
    // The stored flags may come from an image that did not own its bytes; this buffer is newly
    // allocated, so ownership is forced on.
    m_flags = flags | deleteBuffer;
    m_height = std::bit_cast<float>(height);
    m_size = size;
    m_width = std::bit_cast<float>(width);
}

CMipmapImageArray& CMipmapImageArray::operator=(const CMipmapImageArray& other)
{
    if (this != &other) {
        RemoveAndDeleteAll();
        // Null slots are skipped, so later images move down: A, null, B becomes A, B.
        for (int i = 0; i < other.GetSize(); ++i)
            if (const CMipmapImage* image = other.GetAt(i))
                Add(new CMipmapImage(*image));
    }
    return *this;
}

int CMipmapImageArray::AddNew(const CMipmapImage& image)
{
    return Add(new CMipmapImage(image));
}

// Each image may stand in the array only once, as every slot is deleted; null slots do no harm.
void CMipmapImageArray::RemoveAndDeleteAll()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}
