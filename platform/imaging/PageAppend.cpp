/*
 * Extends multi-page pictures in two independent ways. The GIF functions edit whole files held as
 * byte vectors: they check the signature, find the first block behind the global colour table, and
 * step from block to block by their sub-block lengths, so the compressed image data is copied and
 * not decoded. The TIFF function works on the file itself through libtiff, setting the tags first,
 * then writing the rows, then the directory that makes them a page. In the GIF functions an offset
 * of 0 stands for damage, which is unambiguous because blocks start at byte 13 or later.
 */
#include "imaging/PageAppend.h"

#include <tiffio.h>

#include <cstring>

namespace platform {

namespace {

constexpr std::size_t kGifHeaderSize = 13; // signature, logical screen descriptor
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kApplication = 0xFF;

// Bytes taken by the colour table a packed field announces, three per entry: 0xF7 has the table
// bit and size 7, so 3 << 8 = 768 bytes for 256 entries; without bit 0x80 there is no table.
std::size_t ColorTableSize(std::uint8_t packed) { return (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0; }

// The size test comes first so that callers may read the packed field at byte 10 and the last byte
// without further checks.
bool IsGif(const std::vector<std::uint8_t>& b)
{
    return b.size() > kGifHeaderSize && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0);
}

// The end of the data sub-blocks starting at `pos` (past their zero terminator); 0 when
// they run past the end.
std::size_t SkipSubBlocks(const std::vector<std::uint8_t>& b, std::size_t pos)
{
    while (pos < b.size()) {
        const std::size_t length = b[pos];
        ++pos;
        if (length == 0)
            return pos;
        // A length reaching beyond the buffer ends the loop and gives 0. A terminator that is the
        // very last byte gives b.size(), so callers must test the result before reading there.
        pos += length;
    }
    return 0;
}

// Where the blocks begin: after the header and the global colour table; 0 for damage.
std::size_t FirstBlock(const std::vector<std::uint8_t>& b)
{
    const std::size_t pos = kGifHeaderSize + ColorTableSize(b[10]);
    return pos < b.size() ? pos : 0;
}

} // namespace

// The new frame is gathered in a separate buffer and `file` is touched only by the last insert, so
// every early return leaves it as it was.
bool SpliceGifFrame(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& single)
{
    if (!IsGif(file) || !IsGif(single) || file.back() != kTrailer)
        return false;
    const std::size_t globalTable = ColorTableSize(single[10]);
    std::size_t pos = FirstBlock(single);
    if (pos == 0)
        return false;
    std::vector<std::uint8_t> frame;
    while (pos < single.size() && single[pos] != kTrailer) {
        if (single[pos] == kExtension && pos + 1 < single.size()) {
            const std::size_t end = SkipSubBlocks(single, pos + 2);
            if (end == 0)
                return false;
            // Other extensions (comments, application data) are stepped over and dropped.
            // Assigning rather than appending means the last graphic control before the picture
            // wins.
            if (single[pos + 1] == kGraphicControl)
                frame.assign(single.begin() + std::ptrdiff_t(pos), single.begin() + std::ptrdiff_t(end));
            pos = end;
            continue;
        }
        if (single[pos] != kImage || pos + 10 > single.size())
            return false;
        std::vector<std::uint8_t> descriptor(single.begin() + std::ptrdiff_t(pos), single.begin() + std::ptrdiff_t(pos + 10));
        std::size_t data = pos + 10;
        const std::size_t localTable = ColorTableSize(descriptor[9]);
        // At least the code size byte must follow the colour table.
        if (data + localTable >= single.size())
            return false;
        frame.insert(frame.end(), descriptor.begin(), descriptor.end());
        // The packed byte is the descriptor's last, so it is patched before the table goes in
        // behind it. It gets the table bit and the global table's size but keeps the interlace
        // bit: 0x40 with a global 0xF7 becomes 0xC7.
        if (localTable == 0 && globalTable != 0) {
            // The frame's colours came from its file's global table: they go with it.
            frame[frame.size() - 1] = std::uint8_t(0x80 | (descriptor[9] & 0x40) | (single[10] & 0x07));
            frame.insert(frame.end(), single.begin() + std::ptrdiff_t(kGifHeaderSize),
                         single.begin() + std::ptrdiff_t(kGifHeaderSize + globalTable));
        }
        // The colour table it has, the code size, the image data.
        const std::size_t end = SkipSubBlocks(single, data + localTable + 1);
        if (end == 0)
            return false;
        frame.insert(frame.end(), single.begin() + std::ptrdiff_t(data), single.begin() + std::ptrdiff_t(end));
        file.insert(file.end() - 1, frame.begin(), frame.end());
        return true;
    }
    return false;
}

bool AddGifLoop(std::vector<std::uint8_t>& file, int loops)
{
    if (!IsGif(file))
        return false;
    const std::size_t first = FirstBlock(file);
    if (first == 0)
        return false;
    // Only the extensions ahead of the first picture are searched. The 14 bytes compared are
    // introducer, label, length and the 11-character name.
    for (std::size_t pos = first; pos + 1 < file.size() && file[pos] == kExtension;) {
        if (file[pos + 1] == kApplication && pos + 14 <= file.size() && std::memcmp(&file[pos + 3], "NETSCAPE2.0", 11) == 0)
            return true;
        const std::size_t end = SkipSubBlocks(file, pos + 2);
        if (end == 0)
            break;
        pos = end;
    }
    // The count is stored low byte first in 16 bits: 300 becomes 0x2C, 0x01. Higher bits are cut
    // off.
    const std::uint8_t extension[] = {kExtension, kApplication, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                      3, 1, std::uint8_t(loops & 0xFF), std::uint8_t((loops >> 8) & 0xFF), 0};
    file.insert(file.begin() + std::ptrdiff_t(first), std::begin(extension), std::end(extension));
    // A looping file is a GIF89a file.
    std::memcpy(file.data(), "GIF89a", 6);
    return true;
}

bool AppendTiffPage(const std::filesystem::path& path, const Bitmap& bitmap, int xResolution, int yResolution)
{
    const int bits = bitmap.BitsPerPixel();
    if (!bitmap.IsAllocated() || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return false;
    // This handler is process-wide in libtiff, so its warnings stay silent for other users of the
    // library too.
    TIFFSetWarningHandler(nullptr);
    TIFF* tiff = TIFFOpen(path.c_str(), "a");
    if (!tiff)
        return false;
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const bool palette = bits <= 8;
    const int samples = palette ? 1 : bits / 8;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(height));
    // Palette rows of 1 or 4 bits are widened to one byte per pixel below, so the sample size is 8
    // for every depth.
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The default strip size is worked out from the scanline size, so width, sample size and
    // sample count must be set before this.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    if (xResolution > 0 && yResolution > 0) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, float(xResolution));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, float(yResolution));
    }
    // libtiff reads 256 entries per channel for 8-bit samples, however short the bitmap's palette
    // is; the unused ones stay 0.
    std::vector<std::uint16_t> red(256), green(256), blue(256);
    if (palette) {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        const auto entries = bitmap.Palette();
        for (std::size_t i = 0; i < entries.size() && i < 256; ++i) {
            // TIFF colour maps are 16-bit; the factor 257 stretches the range exactly, 255 to
            // 65535 and 0 to 0.
            red[i] = std::uint16_t(entries[i].red * 257);
            green[i] = std::uint16_t(entries[i].green * 257);
            blue[i] = std::uint16_t(entries[i].blue * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    } else {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        if (samples == 4) {
            // Unassociated alpha states that the colours are not premultiplied; they are copied
            // unchanged below.
            const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
    }
    std::vector<std::uint8_t> row(std::size_t(width) * std::size_t(samples));
    bool written = true;
    for (int y = 0; y < height && written; ++y) {
        const std::uint8_t* source = bitmap.RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            if (palette) {
                row[std::size_t(x)] = std::uint8_t(PackedIndex(source, x, bits));
                continue;
            }
            // Rows of the bitmap hold blue, green, red (and alpha); TIFF wants red first.
            const std::uint8_t* pixel = source + std::size_t(x) * std::size_t(samples);
            std::uint8_t* out = &row[std::size_t(x) * std::size_t(samples)];
            out[0] = pixel[2];
            out[1] = pixel[1];
            out[2] = pixel[0];
            if (samples == 4)
                out[3] = pixel[3];
        }
        written = TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0) == 1;
    }
    // The directory is written only after every row succeeded, while the handle is closed either
    // way.
    written = written && TIFFWriteDirectory(tiff) == 1;
    TIFFClose(tiff);
    return written;
}

} // namespace platform
