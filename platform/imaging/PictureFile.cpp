#include "imaging/PictureFile.h"

#include "imaging/ColorReduction.h"
#include "imaging/Dib.h"
#include "imaging/ImagingSetup.h"
#include "imaging/MagickBridge.h"
#include "imaging/PageAppend.h"
#include "imaging/Transform.h"
#include "system/FileReplacement.h"

#include <Magick++/STL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <list>
#include <mutex>
#include <optional>
#include <system_error>

namespace platform {

namespace {

// The process's default save options and status callback.
std::mutex s_defaultsMutex;
SaveOptions s_defaultOptions;
StatusCallback s_statusCallback;

bool StartsWith(const std::uint8_t* p, std::size_t size, const char* magic, std::size_t n)
{
    return size >= n && std::memcmp(p, magic, n) == 0;
}

std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// A TGA header (18 bytes) whose fields all hold values a TGA file can have.
bool PlausibleTga(const std::uint8_t* p, std::size_t size)
{
    if (size < 18)
        return false;
    const int mapType = p[1];
    const int type = p[2];
    const int mapEntryBits = p[7];
    const int depth = p[16];
    if (mapType > 1)
        return false;
    const bool mapped = type == 1 || type == 9;
    const bool grey = type == 3 || type == 11;
    const bool truecolor = type == 2 || type == 10;
    if (!mapped && !grey && !truecolor)
        return false;
    if (mapped != (mapType == 1))
        return false;
    if (mapType == 1 && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
        return false;
    if (Get16(p + 12) == 0 || Get16(p + 14) == 0)
        return false;
    if (mapped || grey)
        return depth == 8 || (grey && depth == 16);
    return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

const char* CoderName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Pcx: return "PCX";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Tiff: return "TIFF";
    case PictureFormat::Tga: return "TGA";
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Stored:
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Psd: return "PSD";
    case PictureFormat::Unknown: break;
    }
    return nullptr;
}

// No picture format packs more pixels into a byte than this (deflate's best ratio of
// about 1:1032 on 1-bit pixels comes closest); a header claiming more than these many
// pixels for the bytes there are is damage, refused before the decoder allocates for it.
constexpr std::uint64_t kMostPixelsPerByte = 16384;
constexpr std::uint64_t kPixelsAlwaysAllowed = 1 << 20;

bool PlausiblePictureSize(std::size_t width, std::size_t height, std::size_t bytes)
{
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    return pixels <= kPixelsAlwaysAllowed || pixels / kMostPixelsPerByte <= bytes;
}

// A PNG file is a list of chunks, each stating its length. The decoder reserves memory
// for a chunk before reading it, so a chunk claiming more bytes than the file holds is
// refused here. A list cut inside a chunk header is left to the decoder to report.
bool PngChunksFit(const std::uint8_t* p, std::size_t size)
{
    constexpr std::size_t signature = 8, frame = 12; // length, type, CRC
    for (std::size_t at = signature; size - at >= frame;) {
        const std::uint32_t length = std::uint32_t(p[at]) << 24 | std::uint32_t(p[at + 1]) << 16 |
                                     std::uint32_t(p[at + 2]) << 8 | p[at + 3];
        if (length > size - at - frame)
            return false;
        if (std::memcmp(p + at + 4, "IEND", 4) == 0)
            break;
        at += frame + length;
    }
    return true;
}

// A PSD file holds its layers and then the merged picture, which is all that is read
// (the first picture of the file). The layers are taken out before decoding: the decoder
// would make a picture of every layer's stated size first, and a damaged layer list can
// state sizes that take minutes. False when the sections do not fit in the bytes.
bool WithoutPsdLayers(const std::uint8_t* p, std::size_t size, std::vector<std::uint8_t>& out)
{
    const bool large = size >= 6 && p[4] == 0 && p[5] == 2; // the large document format
    std::size_t at = 26; // the file header
    const auto skipSection = [&](std::size_t lengthBytes) {
        if (size < at || size - at < lengthBytes)
            return false;
        std::uint64_t length = 0;
        for (std::size_t i = 0; i < lengthBytes; ++i)
            length = length << 8 | p[at + i];
        at += lengthBytes;
        if (length > size - at)
            return false;
        at += std::size_t(length);
        return true;
    };
    // Colour mode data and image resources stay; the layer and mask section goes.
    if (!skipSection(4) || !skipSection(4))
        return false;
    const std::size_t layersAt = at;
    const std::size_t lengthBytes = large ? 8 : 4;
    if (!skipSection(lengthBytes))
        return false;
    out.assign(p, p + layersAt);
    out.insert(out.end(), lengthBytes, 0);
    out.insert(out.end(), p + at, p + size);
    return true;
}

// Brings a bitmap to a depth: reductions choose an optimised palette with error
// diffusion, unless the picture already fits a palette of that size.
bool ConvertDepth(const Bitmap& source, Bitmap& target, int bits)
{
    if (bits == source.BitsPerPixel()) {
        if (&source != &target)
            target = source;
        return true;
    }
    if (bits >= 24)
        return ConvertToTrueColor(source, target, bits);
    if (source.BitsPerPixel() <= 8 && source.Palette().size() <= (std::size_t(1) << bits))
        return ReduceColors(source, target, bits, PaletteChoice::Given, DitherMethod::None, source.Palette());
    return ReduceColors(source, target, bits, PaletteChoice::Optimized, DitherMethod::ErrorDiffusion);
}

// The depth a format writes for a requested depth.
int DepthFor(PictureFormat format, int requested)
{
    if (requested == 16)
        requested = 24;
    switch (format) {
    case PictureFormat::Gif:
        return requested > 8 ? 8 : requested;
    case PictureFormat::Jpeg:
        return requested <= 8 ? 8 : 24;
    case PictureFormat::Pcx:
        return requested == 32 ? 24 : requested;
    case PictureFormat::Psd:
        // ImageMagick 6 cannot read indexed PSD files back (not even its own), so PSD
        // pictures are always written as RGB.
        return 24;
    default:
        return requested;
    }
}

// The quality factor (2 best to 255 smallest) as an encoder quality (100 to 1).
std::size_t EncoderQuality(int factor)
{
    factor = std::clamp(factor, 2, 255);
    return std::size_t(100 - ((factor - 2) * 99 + 126) / 253);
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    // Only a regular file holds a picture. A folder opens for reading and seeks to an
    // end far beyond any memory (the buffer's allocation would end the program through
    // its out-of-memory handler), and a named pipe blocks the open until a writer comes.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return false;
    in.seekg(0, std::ios::beg);
    try {
        bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    return bool(in);
}

bool WriteFileReplacing(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, bool inPlace,
                        std::error_code& writeError)
{
    if (inPlace) {
        errno = 0;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        int error = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : (errno ? errno : EIO);
        if (out && std::fclose(out) != 0 && error == 0)
            error = errno ? errno : EIO;
        if (error != 0)
            writeError = std::error_code(error, std::generic_category());
        return error == 0;
    }
    try {
        ReplaceFile(path, -1, [&](std::FILE* out) { std::fwrite(bytes.data(), 1, bytes.size(), out); });
    } catch (const std::system_error& error) {
        writeError = error.code();
        return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The entry of the palette `written` has that a GIF frame shows as transparent: the one
// nearest the bitmap's transparent colour, or its palette entry when it names one (a frame
// put into the animation's palette no longer has the entries it was rendered with).
// Nothing when the bitmap has no transparency or `written` no palette.
std::optional<std::size_t> TransparentEntry(const Bitmap& bitmap, const Bitmap& written)
{
    if (!bitmap.transparent || written.Palette().empty())
        return std::nullopt;
    ColorRef wanted = bitmap.transparentColor & 0xFFFFFF;
    if (bitmap.transparentColor & kPaletteIndexColor) {
        const std::size_t index = bitmap.transparentColor & 0xFF;
        if (index >= bitmap.Palette().size())
            return std::nullopt;
        const RgbQuad& q = bitmap.Palette()[index];
        wanted = MakeColorRef(q.red, q.green, q.blue);
    }
    std::size_t chosen = 0;
    int best = -1;
    for (std::size_t i = 0; i < written.Palette().size(); ++i) {
        const RgbQuad& q = written.Palette()[i];
        const int distance = std::abs(q.red - RedOf(wanted)) + std::abs(q.green - GreenOf(wanted)) +
                             std::abs(q.blue - BlueOf(wanted));
        if (best < 0 || distance < best) {
            best = distance;
            chosen = i;
        }
    }
    return chosen;
}

// Makes one entry of a palette image transparent, with the pixels that show it. The
// image stays a palette image: no new colour reduction (which takes most of a second a
// picture with transparency) is needed to write it.
void MakeEntryTransparent(Magick::Image& image, std::size_t entry)
{
    using MagickCore::Quantum; // of the library's TransparentOpacity
    if (image.classType() != MagickCore::PseudoClass || entry >= image.colorMapSize())
        return;
    image.modifyImage();
    MagickCore::Image* core = image.image();
    core->colormap[entry].opacity = TransparentOpacity;
    core->matte = MagickCore::MagickTrue;
    MagickCore::SyncImage(core);
}

// Encodes one or more frames; throws Magick::Exception.
void Encode(std::list<Magick::Image>& frames, PictureFormat format, int depth, int quality,
            const SaveOptions& options, std::vector<std::uint8_t>& out)
{
    std::string coder = CoderName(format);
    if (format == PictureFormat::Png || format == PictureFormat::Stored)
        coder = depth <= 8 ? "PNG8" : depth == 24 ? "PNG24" : "PNG32";
    Magick::Image& image = frames.back();
    if (options.xResolution > 0 && options.yResolution > 0) {
        image.resolutionUnits(MagickCore::PixelsPerInchResolution);
        image.density(Magick::Geometry(std::size_t(options.xResolution), std::size_t(options.yResolution)));
    }
    if (format == PictureFormat::Jpeg) {
        if (quality > 0)
            image.quality(EncoderQuality(quality));
        if (options.passes > 0)
            image.interlaceType(MagickCore::PlaneInterlace);
        if (depth == 8)
            image.type(MagickCore::GrayscaleType);
    }
    if (format == PictureFormat::Gif) {
        if (options.interlaced)
            image.interlaceType(MagickCore::LineInterlace);
        for (Magick::Image& frame : frames)
            frame.animationIterations(options.loop ? 0 : 1);
    }
    // A palette image with a transparent entry is kept as it is.
    if (depth <= 8 && format != PictureFormat::Jpeg && !(image.matte() && image.classType() == MagickCore::PseudoClass))
        image.type(MagickCore::PaletteType);
    // A colour picture stays colour whatever it shows: without the type (and, for PSD,
    // without turning off the automatic grey test), the encoders write a picture of grey
    // pixels as a one-channel grey file.
    if (depth >= 24) {
        image.type(depth == 32 ? MagickCore::TrueColorMatteType : MagickCore::TrueColorType);
        image.attribute("colorspace:auto-grayscale", "false");
    }
    Magick::Blob blob;
    if (frames.size() == 1) {
        image.write(&blob, coder);
    } else {
        for (Magick::Image& frame : frames)
            frame.magick(coder);
        Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    }
    const auto* data = static_cast<const std::uint8_t*>(blob.data());
    out.assign(data, data + blob.length());
}

bool Save(const Bitmap& bitmap, PictureFormat format, int bitsPerPixel, int quality, const SaveOptions& options,
          std::vector<std::uint8_t>& out)
{
    if (!bitmap.IsAllocated() || CoderName(format) == nullptr)
        return false;
    if (bitsPerPixel != 0 && bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
        bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    const int depth = DepthFor(format, bitsPerPixel == 0 ? bitmap.BitsPerPixel() : bitsPerPixel);
    Bitmap work;
    if (format == PictureFormat::Jpeg && depth == 8) {
        work = bitmap;
        if (!ConvertToGrey(work))
            return false;
    } else if (!ConvertDepth(bitmap, work, depth)) {
        return false;
    }
    if (format == PictureFormat::Gif && depth <= 8 && options.globalPalette && !options.palette.empty()) {
        // Every frame of an animation in the one palette the animation chose.
        if (!ReduceColors(work, work, 8, PaletteChoice::Given, DitherMethod::None, options.palette))
            return false;
    }
    if (options.xResolution > 0 && options.yResolution > 0) {
        work.xResolution = options.xResolution;
        work.yResolution = options.yResolution;
    }

    if (format == PictureFormat::Bmp) {
        // The classic BMP: 14-byte file header, 40-byte information header, colour table.
        out = BitmapToBmpFile(work);
        return !out.empty();
    }

    InitImaging();
    try {
        std::list<Magick::Image> frames;
        frames.push_back(ImageFromBitmap(work));
        // The timing of the picture as given (a depth change makes a new picture).
        if (bitmap.delay > 0)
            frames.back().animationDelay(std::size_t(bitmap.delay / 10));
        if (format == PictureFormat::Gif && bitmap.disposal > 0)
            frames.back().gifDisposeMethod(MagickCore::DisposeType(bitmap.disposal));
        // The frame's transparent colour becomes the GIF's transparent index.
        if (format == PictureFormat::Gif)
            if (const std::optional<std::size_t> entry = TransparentEntry(bitmap, work))
                MakeEntryTransparent(frames.back(), *entry);
        Encode(frames, format, depth, quality, options, out);
    } catch (const std::exception&) {
        out.clear();
        return false;
    }
    return !out.empty();
}

// The picture's header read by the decoder of `coder`, without its pixels.
Magick::Image PingHeader(const Magick::Blob& blob, const std::string& coder)
{
    Magick::Image header;
    header.subImage(0);
    header.subRange(1);
    header.magick(coder);
    try {
        header.ping(blob);
    } catch (const Magick::Warning&) {
    }
    return header;
}

// Whether a stated size is within the caller's limit of pixels.
bool WithinPixels(std::uint64_t width, std::uint64_t height, std::uint64_t mostPixels)
{
    return width * height <= mostPixels;
}

// A TGA file has no signature: its name tells it from damaged data.
PictureFormat HintOf(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".tga" ? PictureFormat::Tga : PictureFormat::Unknown;
}

bool Load(const std::uint8_t* data, std::size_t size, Bitmap& bitmap, int bitsPerPixel, PictureFormat hint,
          std::uint64_t mostPixels = kAnyPixels)
{
    if (data == nullptr || size == 0)
        return false;
    if (bitsPerPixel == 16)
        bitsPerPixel = 24;
    if (bitsPerPixel != 0 && bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return false;
    PictureFormat format = DetectPictureFormat(data, size);
    if (format == PictureFormat::Unknown && hint == PictureFormat::Tga && size >= 18)
        format = PictureFormat::Tga;
    if (format == PictureFormat::Unknown)
        return false;
    if (format == PictureFormat::Png && !PngChunksFit(data, size))
        return false;
    std::vector<std::uint8_t> merged;
    if (format == PictureFormat::Psd) {
        if (!WithoutPsdLayers(data, size, merged))
            return false;
        data = merged.data();
        size = merged.size();
    }

    Bitmap result;
    bool loaded = false;
    if (format == PictureFormat::Bmp) {
        // Uncompressed BMP files are read here; only compressed ones go to the decoder.
        DibHeader header;
        const bool stated =
            size > kBmpFileHeaderSize && ReadDibHeader({data + kBmpFileHeaderSize, size - kBmpFileHeaderSize}, header);
        const bool compressed = stated && (header.compression == kDibRle8 || header.compression == kDibRle4);
        if (!compressed) {
            if (stated && !WithinPixels(std::uint64_t(std::abs(std::int64_t(header.width))),
                                        std::uint64_t(std::abs(std::int64_t(header.height))), mostPixels))
                return false;
            if (!BitmapFromBmpFile({data, size}, result))
                return false;
            loaded = true;
        }
    }
    if (!loaded) {
        InitImaging();
        try {
            Magick::Image image;
            image.subImage(0);
            image.subRange(1);
            image.magick(StartsWith(data, size, "\xB1\x68\xDE\x3A", 4) ? "DCX" : CoderName(format));
            const Magick::Blob blob(data, size);
            // The header alone first: a size the bytes cannot hold is not decoded.
            const Magick::Image header = PingHeader(blob, image.magick());
            if (!PlausiblePictureSize(header.columns(), header.rows(), size) ||
                !WithinPixels(header.columns(), header.rows(), mostPixels))
                return false;
            try {
                image.read(blob);
            } catch (const Magick::WarningCorruptImage&) {
                // Truncated or damaged data that the decoder filled in: not the picture.
                return false;
            } catch (const Magick::Warning&) {
                // Harmless remarks of a decoder (unknown tags, profiles): the picture is read.
            }
            loaded = BitmapFromImage(image, result);
        } catch (const std::exception&) {
            return false;
        }
    }
    if (!loaded)
        return false;
    if (bitsPerPixel != 0 && !ConvertDepth(result, result, bitsPerPixel))
        return false;
    bitmap = std::move(result);
    return true;
}

} // namespace

PictureFormat DetectPictureFormat(const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (p == nullptr)
        return PictureFormat::Unknown;
    if (StartsWith(p, size, "BM", 2))
        return PictureFormat::Bmp;
    if (StartsWith(p, size, "GIF87a", 6) || StartsWith(p, size, "GIF89a", 6))
        return PictureFormat::Gif;
    if (StartsWith(p, size, "\xFF\xD8\xFF", 3))
        return PictureFormat::Jpeg;
    if (StartsWith(p, size, "\x89PNG\r\n\x1A\n", 8))
        return PictureFormat::Png;
    if (StartsWith(p, size, "8BPS", 4))
        return PictureFormat::Psd;
    if (StartsWith(p, size, "II*\0", 4) || StartsWith(p, size, "MM\0*", 4))
        return PictureFormat::Tiff;
    if (StartsWith(p, size, "\xB1\x68\xDE\x3A", 4))
        return PictureFormat::Pcx;
    if (size >= 128 && p[0] == 0x0A && p[1] <= 5 && p[1] != 1 && p[2] == 1)
        return PictureFormat::Pcx;
    if (PlausibleTga(p, size))
        return PictureFormat::Tga;
    return PictureFormat::Unknown;
}

bool LoadPicture(const std::filesystem::path& path, Bitmap& bitmap, int bitsPerPixel, std::uint64_t mostPixels)
{
    std::vector<std::uint8_t> bytes;
    return ReadWholeFile(path, bytes) &&
           Load(bytes.data(), bytes.size(), bitmap, bitsPerPixel, HintOf(path), mostPixels);
}

bool ReadPictureSize(const std::filesystem::path& path, std::size_t& width, std::size_t& height)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    const PictureFormat format = DetectPictureFormat(bytes.data(), bytes.size());
    const char* coder = CoderName(format);
    if (!coder)
        return false;
    InitImaging();
    try {
        const Magick::Blob blob(bytes.data(), bytes.size());
        const bool dcx = StartsWith(bytes.data(), bytes.size(), "\xB1\x68\xDE\x3A", 4);
        const Magick::Image header = PingHeader(blob, dcx ? "DCX" : coder);
        width = header.columns();
        height = header.rows();
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0;
}

bool LoadPictureFromMemory(const void* data, std::size_t size, Bitmap& bitmap, int bitsPerPixel, PictureFormat hint,
                           std::uint64_t mostPixels)
{
    return Load(static_cast<const std::uint8_t*>(data), size, bitmap, bitsPerPixel, hint, mostPixels);
}

bool SavePictureToMemory(const Bitmap& bitmap, PictureFormat format, int bitsPerPixel, int quality,
                         std::vector<std::uint8_t>& out, const SaveOptions& options)
{
    return Save(bitmap, format, bitsPerPixel, quality, options, out);
}

bool SavePicture(const std::filesystem::path& path, const Bitmap& bitmap, PictureFormat format, int bitsPerPixel,
                 int quality, const SaveOptions& options)
{
    std::error_code ignored;
    return SavePicture(path, bitmap, format, bitsPerPixel, quality, options, ignored);
}

bool SavePicture(const std::filesystem::path& path, const Bitmap& bitmap, PictureFormat format, int bitsPerPixel,
                 int quality, const SaveOptions& options, std::error_code& writeError)
{
    writeError.clear();
    ReportStatus(0);
    std::error_code ec;
    const bool append = options.append && (format == PictureFormat::Gif || format == PictureFormat::Tiff) &&
                        std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0;
    bool saved = false;
    if (append && format == PictureFormat::Tiff) {
        // A new directory at the file's end; the pages before are not touched.
        Bitmap work;
        saved = ConvertDepth(bitmap, work, DepthFor(format, bitsPerPixel == 0 ? bitmap.BitsPerPixel() : bitsPerPixel)) &&
                AppendTiffPage(path, work, options.xResolution, options.yResolution);
    } else if (append) {
        // The new frame alone, then spliced in before the file's end.
        SaveOptions single = options;
        single.append = false;
        std::vector<std::uint8_t> frame;
        std::vector<std::uint8_t> existing;
        saved = Save(bitmap, format, bitsPerPixel, quality, single, frame) && ReadWholeFile(path, existing) &&
                SpliceGifFrame(existing, frame) && WriteFileReplacing(path, existing, options.inPlace, writeError);
    } else {
        // The first page of a looping GIF carries the loop, which the pages appended later
        // then share.
        std::vector<std::uint8_t> bytes;
        saved = Save(bitmap, format, bitsPerPixel, quality, options, bytes) &&
                (format != PictureFormat::Gif || !options.loop || AddGifLoop(bytes, options.loopCount)) &&
                WriteFileReplacing(path, bytes, options.inPlace, writeError);
    }
    ReportStatus(100);
    return saved;
}

bool SavePicture(const std::filesystem::path& path, const Bitmap& bitmap, PictureFormat format, int bitsPerPixel,
                 int quality)
{
    return SavePicture(path, bitmap, format, bitsPerPixel, quality, GetDefaultSaveOptions());
}

SaveOptions GetDefaultSaveOptions()
{
    std::lock_guard<std::mutex> lock(s_defaultsMutex);
    return s_defaultOptions;
}

void SetDefaultSaveOptions(const SaveOptions& options)
{
    std::lock_guard<std::mutex> lock(s_defaultsMutex);
    s_defaultOptions = options;
}

void SetStatusCallback(StatusCallback callback)
{
    std::lock_guard<std::mutex> lock(s_defaultsMutex);
    s_statusCallback = std::move(callback);
}

StatusCallback GetStatusCallback()
{
    std::lock_guard<std::mutex> lock(s_defaultsMutex);
    return s_statusCallback;
}

bool HasStatusCallback()
{
    std::lock_guard<std::mutex> lock(s_defaultsMutex);
    return bool(s_statusCallback);
}

int ReportStatus(int percent)
{
    StatusCallback callback;
    {
        std::lock_guard<std::mutex> lock(s_defaultsMutex);
        callback = s_statusCallback;
    }
    return callback ? callback(percent) : 1;
}

} // namespace platform
