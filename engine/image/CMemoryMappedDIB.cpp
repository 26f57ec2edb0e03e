/*
 * Holds one DIB whose pixels live in a section bitmap of its own, in a mapped BMP file or in an
 * attached global block; m_info and m_bits point into whichever is current, and m_writableBits
 * tells whether the pixels may be changed. Create builds a header and then a section, optionally
 * beside a new file that receives the pixels only through CopyBits(). Open and AttachGlobalHandle
 * take the header through TakeInfo and check the pixel range themselves. The section is deselected
 * from the memory DC before it is freed or replaced.
 */
#include "image/CMemoryMappedDIB.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"
#include "afx/Exceptions.h"
#include "color/CColor.h"
#include "font/EngineWarning.h"
#include "imaging/Dib.h"
#include "imaging/Transform.h"
#include "object/EngineStrings.h"
#include "render/DIBColourTable.h"
#include "storage/ArchiveStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>

KV_IMPLEMENT_SERIAL(CMemoryMappedDIB, CObject, 1)

namespace {

constexpr std::uint32_t kVersion = 1;
// The display is a true-colour X screen.
constexpr int kScreenBitsPerPixel = 32;
constexpr unsigned kCannotCreateFile = 21101;
// Sections of this many pixel bytes and more are paged on a temporary file.
constexpr std::size_t kPagedSectionBytes = std::size_t(4) << 20;

// Assembling the value byte by byte reads the little-endian fields correctly at any alignment and
// on any host.
std::uint32_t Get32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void Put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

// Dots per inch as pixels per metre, held to what the header's field can store.
std::int32_t PelsPerMeter(int dotsPerInch)
{
    // 96 dpi is 3779.53 and is stored as 3779. The clamp comes before the cast, which would be
    // undefined for a value out of range.
    return std::int32_t(std::clamp(dotsPerInch * 39.3701, double(std::numeric_limits<std::int32_t>::min()),
                                       double(std::numeric_limits<std::int32_t>::max())));
}

void WarnCannotCreate(unsigned fileSize)
{
    const std::string& format = LoadEngineString(kCannotCreateFile);
    const int length = std::snprintf(nullptr, 0, format.c_str(), fileSize);
    std::string text(length > 0 ? std::size_t(length) : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, format.c_str(), fileSize);
    ShowEngineWarning(text, "");
}

// Pixel bytes of a DIB as its header describes them: the compressed size for run-length
// pixels, otherwise the padded rows.
std::size_t DescribedPixelBytes(const platform::DibHeader& header)
{
    // Run-length rows have no fixed length, so only the header's own size can tell.
    if (header.compression == platform::kDibRle8 || header.compression == platform::kDibRle4)
        return header.imageSize;
    return header.PixelBytes();
}

} // namespace

CMemoryMappedDIB::CMemoryMappedDIB() = default;

// The DC lets go of m_section before the members are destroyed. An attached block is unlocked but
// not freed.
CMemoryMappedDIB::~CMemoryMappedDIB()
{
    Close();
    DetachGlobalHandle();
    m_memoryDC.SelectBitmap(nullptr);
}

// Only the description is dropped: the section, m_hasSection and m_ownInfo stay, and callers deal
// with them separately.
void CMemoryMappedDIB::ForgetPixels()
{
    m_info = nullptr;
    m_infoSize = 0;
    m_imageSize = 0;
    m_bits = nullptr;
    m_writableBits = false;
    m_width = 0;
    m_height = 0;
    m_bitsPerPixel = 0;
}

// For an opened file m_info and m_bits point into this mapping, so ForgetPixels has to accompany
// this call.
void CMemoryMappedDIB::ForgetFile()
{
    m_file.Close();
    m_fileBits = nullptr;
    m_openedFile = false;
}

int CMemoryMappedDIB::Create(int width, int height, int xResolution, int yResolution, int bitsPerPixel,
                             const std::string& fileName)
{
    Close();
    DetachGlobalHandle();
    m_width = width;
    m_height = height;
    m_xResolution = xResolution;
    m_yResolution = yResolution;
    m_bitsPerPixel = bitsPerPixel;
    m_fileName = fileName;
    if (!GenerateDIBInfo())
        return 0;
    platform::Bitmap* section = CreateDIBRectangleSection();
    if (!section)
        return 0;
    m_memoryDC.SelectBitmap(section);
    return 1;
}

// Sizes for 10 x 5 at 24 bits: rows of 30 bytes padded to 32, 160 pixel bytes, 40 header bytes,
// pixels at offset 54 and a file of 214 bytes. At 8 bits the 256 table entries raise the header
// part to 1064 bytes.
int CMemoryMappedDIB::GenerateDIBInfo()
{
    if (m_bitsPerPixel == 0)
        m_bitsPerPixel = kScreenBitsPerPixel;
    platform::DibHeader header;
    header.width = std::int32_t(m_width);
    header.height = std::int32_t(m_height);
    header.bitCount = std::uint16_t(m_bitsPerPixel);
    const std::size_t stride = platform::DibStride(m_width, m_bitsPerPixel);
    // Dividing the limit by the height avoids a product that could overflow.
    if (m_width <= 0 || m_height <= 0 || stride == 0 || stride > platform::Bitmap::kMaxImageBytes / std::size_t(m_height))
        return 0;
    m_imageSize = stride * std::size_t(m_height);
    header.imageSize = std::uint32_t(m_imageSize);
    header.xPelsPerMeter = PelsPerMeter(m_xResolution);
    header.yPelsPerMeter = PelsPerMeter(m_yResolution);
    // At 16 bits the three entries hold the 5-5-5 colour masks instead of colours.
    header.colorsUsed = m_bitsPerPixel == 4 ? 16 : m_bitsPerPixel == 8 ? 256 : m_bitsPerPixel == 16 ? 3 : 0;
    m_infoSize = platform::kDibHeaderSize + 4 * header.colorsUsed;
    if (m_imageSize > 0xFFFFFFFFu - m_infoSize - platform::kBmpFileHeaderSize)
        return 0;
    m_bitsOffset = unsigned(m_infoSize + platform::kBmpFileHeaderSize);
    m_fileSize = unsigned(m_imageSize + m_bitsOffset);

    m_ownInfo.assign(m_infoSize, 0);
    platform::WriteDibHeader(header, m_ownInfo.data());
    std::uint8_t* table = m_ownInfo.data() + platform::kDibHeaderSize;
    if (m_bitsPerPixel == 16) {
        Put32(table, 0x7C00);
        Put32(table + 4, 0x03E0);
        Put32(table + 8, 0x001F);
    } else {
        for (const platform::RgbQuad& entry : DIBColourTable(m_bitsPerPixel)) {
            table[0] = entry.blue;
            table[1] = entry.green;
            table[2] = entry.red;
            table += 4;
        }
    }
    // m_info points into m_ownInfo, so the vector may only be cleared or resized once m_info
    // points elsewhere or is being rebuilt.
    m_info = m_ownInfo.data();
    return 1;
}

platform::Bitmap* CMemoryMappedDIB::CreateDIBRectangleSection()
{
    if (!m_info && !GenerateDIBInfo())
        return nullptr;
    if (!m_fileName.empty()) {
        // The file gets its full size up front; one that cannot be made or mapped is
        // deleted again.
        if (!m_file.Create(m_fileName, m_fileSize)) {
            ForgetFile();
            WarnCannotCreate(m_fileSize);
            return nullptr;
        }
        std::uint8_t* view = m_file.Data();
        // Only the headers go into the file here; the section's pixels reach it through
        // CopyBits().
        platform::WriteBmpFileHeader(m_fileSize, m_bitsOffset, view);
        std::memcpy(view + platform::kBmpFileHeaderSize, m_info, m_infoSize);
        m_fileBits = view + m_bitsOffset;
    } else {
        ForgetFile();
    }
    // The DC must not hold the section while Create replaces its pixels.
    m_memoryDC.SelectBitmap(nullptr);
    // Large sections are paged on a temporary file, so a picture far larger than the
    // screen needs no heap of its size; small ones stay on the heap.
    const auto storage = m_imageSize >= kPagedSectionBytes ? platform::PixelBlock::Storage::paged
                                                           : platform::PixelBlock::Storage::heap;
    m_hasSection = m_section.Create(int(m_width), int(m_height), m_bitsPerPixel, DIBColourTable(m_bitsPerPixel),
                                    storage);
    if (!m_hasSection) {
        // The picture layer keeps no 16-bit pixels; without a section the file is useless.
        if (m_file.IsOpen()) {
            // The path is copied first because ForgetFile closes m_file, and the file is closed
            // before it is removed.
            const std::filesystem::path path = m_file.Path();
            ForgetFile();
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
        m_bits = nullptr;
        return nullptr;
    }
    m_section.xResolution = m_xResolution;
    m_section.yResolution = m_yResolution;
    m_bits = m_section.Bits();
    m_writableBits = true;
    return &m_section;
}

// No member changes unless the whole header with its colour table fits in `available`. m_info then
// points into the caller's memory, which must stay mapped or locked; whether the pixels fit is
// left to the caller.
bool CMemoryMappedDIB::TakeInfo(const std::uint8_t* info, std::size_t available)
{
    platform::DibHeader header;
    if (!platform::ReadDibHeader({info, available}, header) || header.InfoSize() > available)
        return false;
    m_info = info;
    m_infoSize = header.InfoSize();
    m_width = header.width;
    m_height = header.height;
    m_bitsPerPixel = header.bitCount;
    m_imageSize = DescribedPixelBytes(header);
    return true;
}

int CMemoryMappedDIB::Open(const std::string& fileName)
{
    m_fileName = fileName;
    // An empty name returns before Close, so the current DIB stays in place.
    if (fileName.empty())
        return emptyName;
    Close();
    DetachGlobalHandle();
    if (!m_file.Open(fileName))
        return cannotOpen;
    const std::uint8_t* view = std::as_const(m_file).Data();
    const std::size_t size = m_file.Size();
    if (size < 2 || view[0] != 'B' || view[1] != 'M') {
        ForgetFile();
        return notBitmapFile;
    }
    // The header, its colour table and the pixels it announces must all lie inside the
    // file; a file whose header says otherwise is not a bitmap file we can use.
    const std::size_t offset = size >= platform::kBmpFileHeaderSize ? Get32(view + 10) : 0;
    // The order of the tests keeps size - offset from wrapping. The 214-byte example from
    // GenerateDIBInfo passes: 54 >= 14 + 40 and 160 <= 214 - 54.
    if (size < platform::kBmpFileHeaderSize ||
        !TakeInfo(view + platform::kBmpFileHeaderSize, size - platform::kBmpFileHeaderSize) ||
        offset < platform::kBmpFileHeaderSize + m_infoSize || offset > size || m_imageSize > size - offset) {
        // TakeInfo may already have pointed m_info into the mapping, so the pointers are cleared
        // along with it.
        ForgetPixels();
        ForgetFile();
        return notBitmapFile;
    }
    m_ownInfo.clear();
    m_memoryDC.SelectBitmap(nullptr);
    m_section.Free();
    m_hasSection = false;
    m_bits = view + offset;
    // The mapped pixels count as read-only, so ClearBits and the CopyBits overloads that take a
    // source refuse them.
    m_writableBits = false;
    m_fileBits = const_cast<std::uint8_t*>(m_bits);
    m_bitsOffset = unsigned(offset);
    m_fileSize = unsigned(std::min<std::size_t>(size, 0xFFFFFFFFu));
    m_openedFile = true;
    return opened;
}

int CMemoryMappedDIB::OpenAsTrueColor(const std::string& fileName)
{
    if (fileName.empty())
        return emptyName;
    // The file is mapped locally and decoded before Create runs, so a failure up to there leaves
    // the current DIB alone. The result is a writable 24-bit section that no longer depends on the
    // file.
    platform::MappedFile file;
    if (!file.Open(fileName))
        return cannotOpen;
    const std::uint8_t* view = std::as_const(file).Data();
    if (file.Size() < 2 || view[0] != 'B' || view[1] != 'M')
        return notBitmapFile;
    platform::Bitmap picture;
    if (!platform::BitmapFromBmpFile({view, file.Size()}, picture) ||
        !platform::ConvertToTrueColor(picture, picture, 24))
        return notBitmapFile;
    platform::DibHeader header;
    platform::ReadDibHeader({view + platform::kBmpFileHeaderSize, file.Size() - platform::kBmpFileHeaderSize}, header);
    if (!Create(picture.Width(), picture.Height(), int(header.xPelsPerMeter * 0.0254),
                int(header.yPelsPerMeter * 0.0254), 24, ""))
        return cannotOpen;
    std::memcpy(m_section.Bits(), picture.Bits(), std::min(m_section.ImageSize(), picture.ImageSize()));
    return opened;
}

// A file made by Create can be closed while the section lives on, as its header and pixels are in
// memory of their own. CopyBits() must come first if the file is to hold those pixels.
int CMemoryMappedDIB::Close()
{
    if (!m_file.IsOpen())
        return 0;
    const bool opened = m_openedFile;
    ForgetFile();
    // The DIB of an opened file lived in the mapping that is gone now.
    if (opened)
        ForgetPixels();
    return 1;
}

// The previous block is detached even when the new handle is null. On success the new one stays
// locked until DetachGlobalHandle, and it must stay alive that long.
int CMemoryMappedDIB::AttachGlobalHandle(platform::GlobalBlock* handle)
{
    DetachGlobalHandle();
    if (!handle)
        return 0;
    std::uint8_t* start = handle->Lock();
    if (!start)
        return 0;
    Close();
    if (!TakeInfo(start, handle->Size())) {
        ForgetPixels();
        handle->Unlock();
        return 0;
    }
    // An 8-bit DIB that leaves its colour count open has a full table.
    if (m_bitsPerPixel == 8 && Get32(start) == platform::kDibHeaderSize && Get32(start + 32) == 0) {
        // The count is written into the caller's block, at byte 32 of the 40-byte header, so that
        // later readers of the header see the full table. Core headers have no such field and are
        // excluded by the size test.
        Put32(start + 32, 256);
        m_infoSize = platform::kDibHeaderSize + 4 * 256;
    }
    if (m_infoSize > handle->Size() || m_imageSize > handle->Size() - m_infoSize) {
        ForgetPixels();
        handle->Unlock();
        return 0;
    }
    m_memoryDC.SelectBitmap(nullptr);
    m_section.Free();
    m_hasSection = false;
    m_ownInfo.clear();
    m_bits = start + m_infoSize;
    m_writableBits = true;
    m_attached = handle;
    return 1;
}

// Returns the block unlocked but not freed, or null when none was attached; in that case a section
// or opened file is left untouched.
platform::GlobalBlock* CMemoryMappedDIB::DetachGlobalHandle()
{
    platform::GlobalBlock* handle = m_attached;
    if (handle) {
        handle->Unlock();
        ForgetPixels();
        m_attached = nullptr;
    }
    return handle;
}

// Works only for a section: opened and attached DIBs have m_hasSection clear and give null.
// Header, colour table and pixels are laid end to end in a new block that the caller owns.
platform::GlobalHandle CMemoryMappedDIB::GetGlobalDIB(unsigned* bytes) const
{
    if (bytes)
        *bytes = 0;
    if (!m_hasSection || !m_bits || !m_info)
        return nullptr;
    auto block = std::make_unique<platform::GlobalBlock>(m_infoSize + m_imageSize);
    std::uint8_t* out = block->Lock();
    std::memcpy(out, m_info, m_infoSize);
    std::memcpy(out + m_infoSize, m_bits, m_imageSize);
    block->Unlock();
    if (bytes)
        *bytes = unsigned(block->Size());
    return block;
}

int CMemoryMappedDIB::Clear(COLORREF color)
{
    if (!m_info || !m_bits || !m_hasSection)
        return 0;
    return m_memoryDC.FillSolid(color) ? 1 : 0;
}

// Also works on attached blocks. Zero bytes mean black at 24 and 32 bits, but colour table entry 0
// at 4 and 8 bits.
int CMemoryMappedDIB::ClearBits()
{
    if (!m_info || !m_bits || m_imageSize == 0 || !m_writableBits)
        return 0;
    std::memset(const_cast<std::uint8_t*>(m_bits), 0, m_imageSize);
    return 1;
}

// Carries the section's pixels into the file made by Create. An opened file is refused, since
// there m_bits already is the file.
int CMemoryMappedDIB::CopyBits()
{
    if (!m_file.IsOpen() || m_openedFile || !m_fileBits || !m_bits || m_fileBits == m_bits)
        return 0;
    std::memcpy(m_fileBits, m_bits, m_imageSize);
    return 1;
}

// Only the byte counts are compared: 100 x 50 and 50 x 100 at 32 bits both take 20000 bytes and
// are accepted, where the pointer overload asks for equal width, height and depth.
int CMemoryMappedDIB::CopyBits(const CMemoryMappedDIB& other)
{
    if (!m_info || !m_bits || !other.m_info || !other.m_bits || m_imageSize != other.m_imageSize || !m_writableBits)
        return 0;
    // Two objects may look into the same memory, so the ranges can overlap and memmove is used.
    if (m_bits != other.m_bits)
        std::memmove(const_cast<std::uint8_t*>(m_bits), other.m_bits, m_imageSize);
    return 1;
}

int CMemoryMappedDIB::CopyBits(const CMemoryMappedDIB* other)
{
    if (!other || !m_bits || !m_info || !other->m_bits || !other->m_info || !m_writableBits ||
        m_bitsPerPixel != other->m_bitsPerPixel || m_width != other->m_width || m_height != other->m_height ||
        m_imageSize != other->m_imageSize)
        return 0;
    if (m_bits != other->m_bits)
        std::memmove(const_cast<std::uint8_t*>(m_bits), other->m_bits, m_imageSize);
    return 1;
}

int CMemoryMappedDIB::StretchCopy(const CMemoryMappedDIB* other)
{
    if (!other || !m_info || !m_bits || !other->m_info || !other->m_bits || !m_hasSection)
        return 0;
    platform::Bitmap picture;
    if (!platform::BitmapFromDib({other->m_info, other->m_infoSize}, {other->m_bits, other->m_imageSize}, picture))
        return 0;
    // Each pixel takes the colour of the source pixel it falls on.
    for (long row = 0; row < m_height; ++row) {
        // The integer division stays below the source height: from 50 rows to 100, row 99 reads
        // row 49.
        const int sourceRow = int(row * picture.Height() / m_height);
        for (long column = 0; column < m_width; ++column)
            platform::PutPixelColor(m_section, int(row), int(column),
                                    picture.PixelColor(sourceRow, int(column * picture.Width() / m_width)));
    }
    return 1;
}

COLORREF CMemoryMappedDIB::GetPixel(int row, int column) const
{
    if (!m_hasSection)
        return 0;
    return m_section.PixelColor(row, column);
}

int CMemoryMappedDIB::SetPixel(int row, int column, COLORREF color)
{
    if (!m_hasSection || row < 0 || column < 0 || row >= m_height || column >= m_width)
        return 0;
    platform::PutPixelColor(m_section, row, column, color);
    return 1;
}

// A return of 0 means either entry 0 or no usable table; in the second case the colour stays as it
// was. The table is read from the DIB's own header, so opened and attached DIBs are served too.
int CMemoryMappedDIB::FindNearestColor(CColor* color) const
{
    if (!color || !m_info || m_bitsPerPixel > 8)
        return 0;
    platform::DibHeader header;
    if (!platform::ReadDibHeader({m_info, m_infoSize}, header))
        return 0;
    const std::size_t entry = header.IsCore() ? 3 : 4;
    const std::size_t count = std::min<std::size_t>(header.ColorCount(), (m_infoSize - header.size) / entry);
    std::vector<platform::RgbQuad> table(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = m_info + header.size + i * entry;
        table[i] = {p[0], p[1], p[2], 0};
    }
    if (table.empty())
        return 0;
    const int index = platform::NearestPaletteIndex(table, color->GetRGBColorRef());
    const platform::RgbQuad& nearest = table[std::size_t(index)];
    color->SetRGBColor(nearest.red / 255.0f, nearest.green / 255.0f, nearest.blue / 255.0f);
    return index;
}

// Neither the colour table nor the resolution is stored: reading goes through Create, which builds
// the table for the depth and is given 0 for both resolutions.
void CMemoryMappedDIB::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const std::uint32_t size = m_bits ? std::uint32_t(m_imageSize) : 0;
        ar << kVersion << std::int32_t(m_width) << std::int32_t(m_height) << std::int32_t(m_bitsPerPixel) << size;
        if (size != 0)
            ar.Write(m_bits, size);
        return;
    }
    ReadVersionWord(ar, kVersion);
    DeserializeVersion1(ar);
}

void CMemoryMappedDIB::DeserializeVersion1(CArchive& ar)
{
    std::int32_t width = 0, height = 0, bits = 0;
    std::uint32_t stored = 0;
    ar >> width >> height >> bits >> stored;
    if (width < 0 || height < 0)
        throw CArchiveException(CArchiveException::genericException);
    if (stored == 0) {
        // A picture stored without its pixels (none had been made) reads as no picture.
        Close();
        DetachGlobalHandle();
        m_memoryDC.SelectBitmap(nullptr);
        m_section.Free();
        m_hasSection = false;
        ForgetPixels();
        return;
    }
    // The pixels must all be there before a picture of the size the header claims is made.
    const std::size_t stride = platform::DibStride(width, bits);
    // The division tests stride * height <= stored without overflow: at stride 32 and height 5,
    // 160 stored bytes pass and 159 fail.
    if (width <= 0 || height <= 0 || stride == 0 || stride > stored / std::size_t(height) ||
        stored > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    if (!Create(width, height, 0, 0, bits, ""))
        throw CArchiveException(CArchiveException::genericException);
    const std::size_t wanted = std::min<std::size_t>(stored, m_imageSize);
    if (ar.Read(m_section.Bits(), wanted) != wanted)
        throw CArchiveException(CArchiveException::endOfFile);
    // Pixels beyond the DIB's size are passed over, so that what follows reads in place.
    std::uint8_t discard[4096];
    // A surplus of 10000 bytes is read as 4096, 4096 and 1808.
    for (std::size_t left = stored - wanted; left > 0;) {
        const std::size_t step = std::min(left, sizeof discard);
        if (ar.Read(discard, step) != step)
            throw CArchiveException(CArchiveException::endOfFile);
        left -= step;
    }
}

int CMemoryMappedDIB::SaveToStorage(platform::Storage* storage, const char* streamName)
{
    // The result is 1 whenever this call returns, so a failure can reach the caller only as an
    // exception.
    platform::StoreArchiveStream(*storage, streamName, [this](CArchive& ar) { Serialize(ar); });
    return 1;
}

int CMemoryMappedDIB::LoadFromStorage(platform::Storage* storage, const char* streamName)
{
    // A storage without the stream is left as it is: reading never adds to a file.
    try {
        // Failures that derive from std::exception become 0 here instead of reaching the caller.
        // The DIB may already be changed by then, as DeserializeVersion1 creates the section
        // before it reads the pixels.
        return platform::LoadArchiveStream(*storage, streamName, [this](CArchive& ar) { Serialize(ar); }) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
