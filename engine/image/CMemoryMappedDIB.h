#pragma once
// A device-independent bitmap selected into a memory DC, made in one of three ways:
// created at a size and depth (optionally with a BMP file on disk that receives its
// pixels through a memory-mapped view), opened read-only from an existing BMP file (the
// DIB then lives in the mapped file), or attached to a packed DIB in a memory block.
//
// The document renders its full-size pictures into a created DIB; textures read the
// header and pixels of packed DIBs through an attached one.
//
// Pixel access by (row, column) counts rows from the top of the picture.
#include "afx/CObject.h"
#include "gl/MemoryDC.h"
#include "imaging/Bitmap.h"
#include "system/GlobalBlock.h"
#include "system/MappedFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CColor;
namespace platform {
class Storage;
}
using COLORREF = std::uint32_t;

class CMemoryMappedDIB : public CObject {
    KV_DECLARE_SERIAL(CMemoryMappedDIB)
public:
    // Results of Open and OpenAsTrueColor.
    enum OpenResult { opened = 1, emptyName = 2, notBitmapFile = 3, cannotOpen = 4 };

    CMemoryMappedDIB();
    CMemoryMappedDIB(const CMemoryMappedDIB&) = delete;
    CMemoryMappedDIB& operator=(const CMemoryMappedDIB&) = delete;
    ~CMemoryMappedDIB() override;

    // A DIB of the given size and depth (0: the screen's) in memory. With a file name, a
    // BMP file of the DIB's full size is made and mapped as well; CopyBits() fills its
    // pixels and Close() finishes it. 0 when the DIB or the file cannot be made (the
    // latter also shows a warning).
    virtual int Create(int width, int height, int xResolution, int yResolution, int bitsPerPixel,
                       const std::string& fileName);
    // Maps an existing BMP file read-only; the DIB lives in the file until Close.
    int Open(const std::string& fileName);
    // Reads a BMP file of any depth into a new 24-bit DIB in memory.
    int OpenAsTrueColor(const std::string& fileName);
    // Closes the backing file (opened or made); 0 when none is open.
    int Close();

    // Reads a packed DIB in the block (not owned); 0 for none, an empty block or one that
    // does not hold the DIB its header describes.
    int AttachGlobalHandle(platform::GlobalBlock* handle);
    // Forgets the attached block and returns it (nullptr when none).
    platform::GlobalBlock* DetachGlobalHandle();
    int IsGlobalHandleAttached() const { return m_attached != nullptr ? 1 : 0; }
    // The DIB section as a new packed DIB; empty (and size 0) without a section.
    platform::GlobalHandle GetGlobalDIB(unsigned* bytes) const;

    // Fills the DIB section with a colour; 0 without one.
    int Clear(COLORREF color);
    // Sets every pixel byte to 0; 0 when there are no pixels or they are read-only.
    int ClearBits();
    // Copies the section's pixels into the backing file.
    int CopyBits();
    // Copies the other's pixels when both hold the same number of pixel bytes.
    int CopyBits(const CMemoryMappedDIB& other);
    // Copies the other's pixels when both have the same size and depth.
    int CopyBits(const CMemoryMappedDIB* other);
    // Draws the other DIB stretched over the whole of this one.
    int StretchCopy(const CMemoryMappedDIB* other);

    // Pixels of the DIB section; 0 without one or outside the picture.
    COLORREF GetPixel(int row, int column) const;
    int SetPixel(int row, int column, COLORREF color);
    // The index of the colour-table entry nearest to the colour, whose red, green and
    // blue become that entry's; 0 without a table.
    int FindNearestColor(CColor* color) const;

    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    platform::MemoryDC* GetMemoryDC() { return &m_memoryDC; }
    // The DIB section; nullptr for opened files and attached blocks.
    platform::Bitmap* GetDIB() { return m_hasSection ? &m_section : nullptr; }
    long GetDIBWidth() const { return m_width; }
    long GetDIBHeight() const { return m_height; }
    // The pixels, bottom row first (read-only in an opened file).
    const std::uint8_t* GetDIBBits() const { return m_bits; }
    // The information header and colour table.
    const std::uint8_t* GetDIBInfo() const { return m_info; }
    std::size_t GetInfoSize() const { return m_infoSize; }
    std::size_t GetImageSize() const { return m_imageSize; }
    const std::string& GetFileName() const { return m_fileName; }
    unsigned GetFileSize() const { return m_fileSize; }

    // Version 1, width, height, depth, pixel byte count, then the pixels.
    void Serialize(CArchive& ar) override;
    // One stream of a storage holding Serialize's form. Saving replaces the stream;
    // loading returns 1 only when the stream held data and it was read.
    int SaveToStorage(platform::Storage* storage, const char* streamName);
    int LoadFromStorage(platform::Storage* storage, const char* streamName);

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    int GenerateDIBInfo();
    platform::Bitmap* CreateDIBRectangleSection();
    void ForgetPixels();
    void ForgetFile();
    // Takes size, depth and pixel place from an information block of `available` bytes.
    bool TakeInfo(const std::uint8_t* info, std::size_t available);

    int m_bitsPerPixel = 0;
    platform::MemoryDC m_memoryDC;
    platform::Bitmap m_section;
    bool m_hasSection = false;
    long m_width = 0;
    int m_xResolution = 0;
    long m_height = 0;
    int m_yResolution = 0;
    const std::uint8_t* m_bits = nullptr;
    bool m_writableBits = false;
    const std::uint8_t* m_info = nullptr;
    std::vector<std::uint8_t> m_ownInfo;
    std::size_t m_infoSize = 0;
    std::size_t m_imageSize = 0;
    std::string m_fileName;
    platform::MappedFile m_file;
    bool m_openedFile = false;
    std::uint8_t* m_fileBits = nullptr;
    unsigned m_fileSize = 0;
    unsigned m_bitsOffset = 0;
    platform::GlobalBlock* m_attached = nullptr;
};
