#pragma once
// AVI video files written through FFmpeg: a file opened for writing, a video stream made
// from a header, a compressed stream made from it with the chosen compressor, its picture
// format given as a DIB information header, and one sample (the DIB's pixel rows) written
// at a time. Releasing the compressed stream drains its compressor; releasing the file
// writes the index, so the file plays with whatever was written before it, also after a
// failed write.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// The layer's version, major in the high word and minor in the low word (1.10 is
// 0x010A0000); 0 when the FFmpeg underneath is not the one built against or cannot write
// AVI files.
std::uint32_t VideoLibraryVersion();
// Makes VideoLibraryVersion report `version` (tests); nullopt brings the real one back.
void SetVideoLibraryVersionOverride(std::optional<std::uint32_t> version);

struct VideoRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// What a video stream is made from. Frames per second are rate / scale.
struct VideoStreamHeader {
    std::uint32_t scale = 1;
    std::uint32_t rate = 0;
    std::uint32_t suggestedBufferSize = 0; // bytes of one uncompressed sample
    VideoRect frame;                       // (0, 0, width, height) of the pictures
};

// How a stream is compressed. `format` holds the DIB information header (and colour
// table) of the pictures that will be written; the compressor choice uses its size.
struct CompressionOptions {
    std::string compressor;          // FFmpeg encoder name; empty before a choice
    std::uint32_t keyFrameEvery = 0; // a key frame at least every so many frames; 0: the compressor's own spacing
    int quality = -1;                // 0 (smallest) to 100 (best) for compressors that take one; -1: the usual
    std::vector<std::uint8_t> format;
};

// Flags of a written sample.
constexpr unsigned kSampleKeyFrame = 0x10;

namespace video_detail {
struct Muxer;
struct Encoder;
}

class VideoStream;
class CompressedStream;

// An AVI file being written. Open creates (or empties) the file at once, so an
// unwritable path fails there. Release (or destruction) completes the file; a file to
// which no stream ever gave a format holds nothing playable and is removed again.
// Opened on a stream instead, the file is written into that stream (which must be able
// to seek, as the file's header is completed at its end) and the stream stays the
// caller's: it is neither closed nor removed.
class VideoFile {
public:
    VideoFile();
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    bool Open(const std::filesystem::path& path);
    bool Open(std::FILE* out);
    bool IsOpen() const;
    // A video stream of the file; an empty stream when the file is not open or the header
    // gives no rate, no scale or an empty frame.
    VideoStream CreateStream(const VideoStreamHeader& header);
    // Completes and closes the file; false when writing its end failed.
    bool Release();
    // The system's error that made Release fail (a full disk); empty when there was none
    // or FFmpeg failed in its own way.
    std::error_code SystemError() const;

private:
    std::shared_ptr<video_detail::Muxer> m_muxer;
    int m_error = 0;
};

// A stream of a file as made from its header. Its pictures are written through a
// compressed stream made from it.
class VideoStream {
public:
    VideoStream() = default;
    explicit operator bool() const { return m_muxer != nullptr; }
    const VideoStreamHeader& Header() const { return m_header; }
    void Release();

private:
    friend class VideoFile;
    friend CompressedStream MakeCompressedStream(const VideoStream&, const CompressionOptions&);
    std::shared_ptr<video_detail::Muxer> m_muxer;
    VideoStreamHeader m_header;
};

// A stream whose samples go through a compressor into the file.
class CompressedStream {
public:
    CompressedStream();
    ~CompressedStream();
    CompressedStream(CompressedStream&&) noexcept;
    CompressedStream& operator=(CompressedStream&&) noexcept;
    CompressedStream(const CompressedStream&) = delete;
    CompressedStream& operator=(const CompressedStream&) = delete;

    explicit operator bool() const { return m_encoder != nullptr; }
    // Sets the picture format: a DIB information header with its colour table (1, 4 and
    // 8 bits with a palette, 24 and 32 bits; no compression; rows bottom-up, or top-down
    // for a negative height). At position 0, before any sample, it opens the compressor
    // and begins the file; false when either fails. At a later position, after the last
    // written sample, only the colour table may change: palette pictures whose colours
    // differ from one picture to the next (each reduced to its own palette) give each
    // picture's table before its sample. False for any other change.
    bool SetFormat(std::int32_t position, std::span<const std::uint8_t> format);
    // Compresses and writes one picture, given as the DIB's pixel rows, at a position
    // after the last written one, in the colours of the colour table given last. With
    // kSampleKeyFrame in flags the compressor is asked for a key frame, unless the options
    // give a key-frame spacing: then the compressor places its key frames by that spacing
    // (the first picture and at least every so many pictures) whatever the flags say.
    // False, with nothing written, when the stream was released, has no format, the bits
    // are fewer than the format describes or the position does not advance; false too when
    // compressing or writing fails.
    bool Write(std::int32_t position, std::span<const std::uint8_t> bits, unsigned flags);
    // Drains the compressor into the file and ends the stream; false when the compressor
    // or the file failed while draining.
    bool Release();
    // What the last failed SetFormat, Write or Release met, as FFmpeg words it ("Invalid
    // argument", "File too large"); empty when nothing failed or the call was refused
    // before reaching FFmpeg.
    std::string ErrorText() const;
    // The same failure as the system's error when it was one (a full disk, a file grown
    // past its limit); an empty code otherwise.
    std::error_code SystemError() const;

private:
    friend CompressedStream MakeCompressedStream(const VideoStream&, const CompressionOptions&);
    std::shared_ptr<video_detail::Encoder> m_encoder;
    int m_error = 0; // the failure of draining, kept after the release
};

// A compressed stream over `source` with the chosen compressor; an empty one when the
// source is empty or released, or the compressor is unknown or cannot go into AVI.
CompressedStream MakeCompressedStream(const VideoStream& source, const CompressionOptions& options);

} // namespace platform
