#pragma once
// Picture files on disk and in memory: loading into a Bitmap and saving one.
//
// Formats are named by the format codes the engine and the program pass. Reading takes
// BMP/DIB, GIF, JPEG, PCX, DCX, PNG, PSD, TGA and TIFF, recognised by their contents
// (TGA, which has no signature, by its header's plausibility); nothing else is handed to
// the decoders, so document formats such as PostScript or PDF are never interpreted.
#include "imaging/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <functional>
#include <vector>

namespace platform {

enum class PictureFormat : int {
    Unknown = 0,
    Pcx = 1,
    Gif = 2,
    Tiff = 3,
    Tga = 4,
    Bmp = 6,
    Jpeg = 10,
    // The lossless picture kept inside stored images; written as PNG.
    Stored = 20,
    Png = 75,
    Psd = 76,
};

// Quality factor of the savers: 2 (best) to 255 (smallest); -1 or 0 the encoder's default.
constexpr int kDefaultQuality = -1;

// Options of a save beyond format, depth and quality.
struct SaveOptions {
    int xResolution = 0; // dots per inch written into the file; 0 keeps the bitmap's
    int yResolution = 0;
    bool interlaced = false; // GIF: interlaced rows
    int passes = 0;          // JPEG: non-zero writes a progressive file
    // GIF, TIFF: add the picture as a new page of an existing file. The pages written
    // before stay as they are (a GIF frame goes in before the file's end, a TIFF page
    // becomes a new directory); without a file at the path a new one is written.
    bool append = false;
    // The file at the path is written over in place rather than replaced by a new one:
    // for a caller's own scratch file (ScratchFile), which keeps its lock only so.
    bool inPlace = false;
    bool loop = false; // GIF: the frames play in an endless loop
    // The animation part, set once an animation is made: pictures of 8 bits and less
    // written as GIF take `palette` (their colours mapped to its nearest entries).
    bool globalPalette = false;
    std::vector<RgbQuad> palette;
    int globalWidth = 0;
    int globalHeight = 0;
    int loopCount = 0;
    ColorRef background = 0;
};

// The options every save takes that is not given its own (the process's defaults, as
// the last SetDefaultSaveOptions left them).
SaveOptions GetDefaultSaveOptions();
void SetDefaultSaveOptions(const SaveOptions& options);

// Loads a picture. bitsPerPixel 0 keeps the file's depth (1, 4 or 8 for palette
// pictures, 8 with a grey palette for grey pictures, 32 with alpha, else 24); 1, 4, 8, 24
// or 32 converts to that depth. Multi-frame files give their first frame. False, and the
// bitmap left as it was, when the data is not a picture this layer reads, is damaged or
// truncated, or cannot be held.
// A caller that cannot use a picture of more than `mostPixels` pixels has such a picture
// refused by the size its header states, before its pixels are decoded; kAnyPixels sets
// no limit beyond what the layer itself refuses.
constexpr std::uint64_t kAnyPixels = ~std::uint64_t(0);
bool LoadPicture(const std::filesystem::path& path, Bitmap& bitmap, int bitsPerPixel,
                 std::uint64_t mostPixels = kAnyPixels);
bool LoadPictureFromMemory(const void* data, std::size_t size, Bitmap& bitmap, int bitsPerPixel,
                           PictureFormat hint = PictureFormat::Unknown, std::uint64_t mostPixels = kAnyPixels);

// The width and height a picture file states in its header, read without decoding its
// pixels (a caller can refuse a picture too large for its use before the long decode).
// False when the file is not a picture this layer reads.
bool ReadPictureSize(const std::filesystem::path& path, std::size_t& width, std::size_t& height);

// Saves a picture. bitsPerPixel 0 keeps the bitmap's depth; otherwise the picture is
// converted (reductions to 8 bits and less choose an optimised palette with error
// diffusion) and then written at the nearest depth the format holds: GIF 1 to 8, JPEG 8
// (grey) or 24, PCX 1 to 8 or 24, PSD 24, BMP, PNG, TGA and TIFF 1 to 8, 24 or 32.
// False when nothing is allocated, the format is unknown or the encoder fails.
bool SavePictureToMemory(const Bitmap& bitmap, PictureFormat format, int bitsPerPixel, int quality,
                         std::vector<std::uint8_t>& out, const SaveOptions& options = {});
bool SavePicture(const std::filesystem::path& path, const Bitmap& bitmap, PictureFormat format,
                 int bitsPerPixel, int quality, const SaveOptions& options);
// The same, giving the system's error when the encoded picture could not be written to
// the file (a full disk); `writeError` stays empty when the encoder refused it.
bool SavePicture(const std::filesystem::path& path, const Bitmap& bitmap, PictureFormat format,
                 int bitsPerPixel, int quality, const SaveOptions& options, std::error_code& writeError);
// The same with the default save options.
bool SavePicture(const std::filesystem::path& path, const Bitmap& bitmap, PictureFormat format,
                 int bitsPerPixel, int quality);

// ---- Status of long imaging work ----
// The answer of a status callback that stops the work.
constexpr int kUserAbort = -29;
// Called with a percentage while saves and effects work; any answer but 1 asks the work
// to stop. One callback for the process; an empty one removes it.
using StatusCallback = std::function<int(int percent)>;
void SetStatusCallback(StatusCallback callback);
// The callback set; empty without one.
StatusCallback GetStatusCallback();
bool HasStatusCallback();
// Reports to the callback: its answer, or 1 without a callback.
int ReportStatus(int percent);

// The format of picture data by its signature (TGA by its header); Unknown otherwise.
PictureFormat DetectPictureFormat(const void* data, std::size_t size);

} // namespace platform
