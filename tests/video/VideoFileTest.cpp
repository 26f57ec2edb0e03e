// AVI files written through the video layer as the animation export writes them, read back
// with libavformat and libavcodec directly: frame count, key frames, frame rate, size and
// the pixels of every frame; and the ways writing ends early.
#include "imaging/Dib.h"
#include "video/CompressionChoice.h"
#include "video/VideoFile.h"

#include "support/TestPaths.h"
#include "support/VideoProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::CompressedStream;
using platform::CompressionOptions;
using platform::VideoFile;
using platform::VideoStream;
using platform::VideoStreamHeader;

constexpr int kWidth = 16;
constexpr int kHeight = 12;
constexpr int kFrames = 11;

// The colour (red, green, blue) of palette entry i, shared by every frame.
std::array<std::uint8_t, 3> PaletteColour(int i)
{
    return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7)};
}

// The palette entry of pixel (x, y), y counted from the top, of frame f.
int PaletteIndex(int f, int x, int y)
{
    return (y * kWidth + x + 13 * f) % 256;
}

// The colour (red, green, blue) of pixel (x, y), y counted from the top, of frame f:
// each frame its own colours, and a ramp across and down so that row order and column
// order both show. Palette pictures take theirs through the shared palette.
std::array<std::uint8_t, 3> Colour(int f, int x, int y, bool flat, int bitCount = 24)
{
    if (bitCount == 8)
        return PaletteColour(PaletteIndex(f, x, y));
    if (flat)
        return {static_cast<std::uint8_t>(20 + 20 * f), static_cast<std::uint8_t>(200 - 15 * f),
            static_cast<std::uint8_t>(f % 2 ? 40 : 220)};
    return {static_cast<std::uint8_t>(20 * f + x), static_cast<std::uint8_t>(10 * y + 3 * x),
        static_cast<std::uint8_t>(255 - 20 * f - y)};
}

// A DIB of one frame: its information block (header and colour table) and its bits.
struct Dib {
    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> bits;
};

// bitCount 24 or 32 stores the colours directly; 8 stores them through the shared palette.
// topDown stores the rows top first (negative height).
Dib MakeDib(int f, int bitCount, bool topDown, bool flat)
{
    platform::DibHeader header;
    header.width = kWidth;
    header.height = topDown ? -kHeight : kHeight;
    header.bitCount = static_cast<std::uint16_t>(bitCount);
    const std::size_t stride = (kWidth * bitCount + 31) / 32 * 4;
    header.imageSize = static_cast<std::uint32_t>(stride * kHeight);
    header.colorsUsed = bitCount == 8 ? 256 : 0;
    Dib dib;
    dib.info.resize(platform::kDibHeaderSize + 4 * header.colorsUsed);
    platform::WriteDibHeader(header, dib.info.data());
    dib.bits.assign(header.imageSize, 0);
    for (int i = 0; i < static_cast<int>(header.colorsUsed); ++i) {
        const auto c = PaletteColour(i);
        std::uint8_t* entry = dib.info.data() + platform::kDibHeaderSize + 4 * i;
        entry[0] = c[2], entry[1] = c[1], entry[2] = c[0];
    }
    for (int y = 0; y < kHeight; ++y) {
        std::uint8_t* row = dib.bits.data() + stride * (topDown ? y : kHeight - 1 - y);
        for (int x = 0; x < kWidth; ++x) {
            const auto c = Colour(f, x, y, flat);
            if (bitCount == 8) {
                row[x] = static_cast<std::uint8_t>(PaletteIndex(f, x, y));
            } else {
                std::uint8_t* p = row + x * bitCount / 8;
                p[0] = c[2], p[1] = c[1], p[2] = c[0];
            }
        }
    }
    return dib;
}

struct Written {
    int frames = 0; // frames written before a write failed
};

// Writes frames the way the export does: file, stream, options, compressed stream, format,
// one key-frame sample per frame, then releases in the export's order.
Written WriteAvi(const std::filesystem::path& path, const std::string& compressor, int bitCount, bool topDown,
    bool flat, AVRational rate, std::uint32_t keyFrameEvery = 0, int frames = kFrames, int quality = -1)
{
    Written result;
    VideoFile file;
    if (!file.Open(path))
        return result;
    Dib first = MakeDib(0, bitCount, topDown, flat);
    VideoStreamHeader header;
    header.scale = static_cast<std::uint32_t>(rate.den);
    header.rate = static_cast<std::uint32_t>(rate.num);
    header.suggestedBufferSize = static_cast<std::uint32_t>(first.bits.size());
    header.frame = {0, 0, kWidth, kHeight};
    VideoStream stream = file.CreateStream(header);
    CompressionOptions options;
    options.format = first.info;
    options.compressor = compressor;
    options.keyFrameEvery = keyFrameEvery;
    options.quality = quality;
    CompressedStream compressed = platform::MakeCompressedStream(stream, options);
    if (compressed && compressed.SetFormat(0, first.info)) {
        for (int j = 0; j < frames; ++j) {
            const Dib dib = MakeDib(j, bitCount, topDown, flat);
            if (!compressed.Write(j, dib.bits, platform::kSampleKeyFrame))
                break;
            ++result.frames;
        }
    }
    compressed.Release();
    stream.Release();
    EXPECT_TRUE(file.Release());
    return result;
}

// What a file holds, read with FFmpeg's own demuxer and decoders.
struct Video {
    bool opened = false;
    int packets = 0;
    int keyPackets = 0;
    AVRational timeBase{0, 1};
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::uint8_t>> frames; // RGB, top row first
    std::vector<std::vector<std::uint8_t>> packetBytes; // each packet as stored
};

Video ReadAvi(const std::filesystem::path& path)
{
    Video video;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return video;
    if (avformat_find_stream_info(format, nullptr) < 0 || format->nb_streams != 1) {
        avformat_close_input(&format);
        return video;
    }
    AVStream* stream = format->streams[0];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    if (!codec || avcodec_open2(decoder, codec, nullptr) < 0) {
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
        return video;
    }
    video.opened = true;
    video.timeBase = stream->time_base;
    video.width = stream->codecpar->width;
    video.height = stream->codecpar->height;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) >= 0) {
            std::vector<std::uint8_t> rgb(static_cast<std::size_t>(frame->width) * frame->height * 3);
            SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr,
                nullptr, nullptr);
            std::uint8_t* planes[4] = {rgb.data(), nullptr, nullptr, nullptr};
            int strides[4] = {frame->width * 3, 0, 0, 0};
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
            sws_freeContext(sws);
            video.frames.push_back(std::move(rgb));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->size > 0) {
            ++video.packets;
            video.packetBytes.emplace_back(packet->data, packet->data + packet->size);
            if (packet->flags & AV_PKT_FLAG_KEY)
                ++video.keyPackets;
            avcodec_send_packet(decoder, packet);
            receive();
        }
        av_packet_unref(packet);
    }
    avcodec_send_packet(decoder, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return video;
}

// The largest difference of any channel of any pixel of frame f from what was written.
int Deviation(const std::vector<std::uint8_t>& rgb, int f, bool flat, int bitCount = 24)
{
    int worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto c = Colour(f, x, y, flat, bitCount);
            for (int i = 0; i < 3; ++i)
                worst = std::max(worst, std::abs(rgb[(y * kWidth + x) * 3 + i] - c[i]));
        }
    return worst;
}

struct Case {
    const char* compressor;
    int bitCount;
    bool topDown;
    bool flat;
    AVRational rate;
    std::uint32_t keyFrameEvery; // the choice's key-frame option
    int tolerance;               // 0: lossless
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.compressor << ", " << c.bitCount << " bits" << (c.topDown ? " top-down" : "") << ", " << c.rate.num
         << "/" << c.rate.den << " frames a second";
}

class VideoRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(VideoRoundTrip, ElevenKeyFramesAtTheRateWithTheirPixels)
{
    const Case& c = GetParam();
    test::TempDir dir;
    const auto path = dir / "animation.avi";
    EXPECT_EQ(WriteAvi(path, c.compressor, c.bitCount, c.topDown, c.flat, c.rate, c.keyFrameEvery).frames, kFrames);
    const Video video = ReadAvi(path);
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.packets, kFrames);
    EXPECT_EQ(video.keyPackets, kFrames);
    EXPECT_EQ(av_cmp_q(av_inv_q(video.timeBase), c.rate), 0)
        << video.timeBase.num << "/" << video.timeBase.den;
    EXPECT_EQ(video.width, kWidth);
    EXPECT_EQ(video.height, kHeight);
    ASSERT_EQ(video.frames.size(), static_cast<std::size_t>(kFrames));
    for (int f = 0; f < kFrames; ++f)
        EXPECT_LE(Deviation(video.frames[f], f, c.flat, c.bitCount), c.tolerance) << "frame " << f;
}

INSTANTIATE_TEST_SUITE_P(Compressors, VideoRoundTrip,
    // FFV1 places key frames by its spacing alone, so its rows choose a key frame every frame.
    ::testing::Values(Case{"ffv1", 24, false, false, {15, 1}, 1, 0}, Case{"huffyuv", 24, false, false, {25, 1}, 0, 0},
        Case{"rawvideo", 24, false, false, {30000, 1001}, 0, 0}, Case{"rawvideo", 32, false, false, {25, 1}, 0, 0},
        Case{"zlib", 24, false, false, {12, 1}, 0, 0},
        Case{"huffyuv", 8, false, false, {15, 1}, 0, 0}, Case{"ffv1", 32, false, false, {15, 1}, 1, 0},
        Case{"huffyuv", 24, true, false, {15, 1}, 0, 0}, Case{"mjpeg", 24, false, true, {15, 1}, 0, 10},
        // Its compressor would make predicted frames; the key-frame flag makes every one a key frame.
        Case{"mpeg4", 24, false, true, {24, 1}, 0, 10},
        // 15-bit pixels: each channel loses its three low bits.
        Case{"msvideo1", 24, false, true, {15, 1}, 0, 10}, Case{"msvideo1", 32, false, true, {15, 1}, 0, 10}),
    [](const auto& info) {
        const Case& c = info.param;
        return std::string(c.compressor) + "_" + std::to_string(c.bitCount) + (c.topDown ? "_topdown" : "");
    });

// The quantiser scale of a baseline JPEG picture from its first quantisation table: the
// MJPEG encoder writes each entry as (base entry x scale) / 8, and the largest base entry
// of the luminance table is 83. -1 when the picture holds no 8-bit table.
int JpegQuantiser(const std::vector<std::uint8_t>& jpeg)
{
    for (std::size_t i = 0; i + 4 < jpeg.size(); ++i) {
        if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xDB)
            continue;
        const std::size_t length = std::size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
        if (i + 2 + length > jpeg.size() || length < 2 + 65 || (jpeg[i + 4] >> 4) != 0)
            return -1;
        int largest = 0;
        for (std::size_t k = 0; k < 64; ++k)
            largest = std::max<int>(largest, jpeg[i + 5 + k]);
        return (largest * 8 + 82) / 83;
    }
    return -1;
}

// The MJPEG compressor is asked for the quantiser of the quality chosen (3 without a
// choice); every packet must be compressed at it, not at the encoder's floor of 2 that a
// frame without its own quality falls to.
TEST(VideoLayer, MjpegFramesKeepTheRequestedQuantiser)
{
    const struct {
        int quality;
        int quantiser;
    } cases[] = {{-1, 3}, {platform::CompressionDialog::kUsualQuality, 3}, {50, 16}, {80, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        test::TempDir dir;
        const auto path = dir / "quality.avi";
        ASSERT_EQ(WriteAvi(path, "mjpeg", 24, false, false, {15, 1}, 0, kFrames, c.quality).frames, kFrames);
        const Video video = ReadAvi(path);
        ASSERT_TRUE(video.opened);
        ASSERT_EQ(video.packetBytes.size(), std::size_t(kFrames));
        for (int f = 0; f < kFrames; ++f)
            EXPECT_EQ(JpegQuantiser(video.packetBytes[std::size_t(f)]), c.quantiser) << "frame " << f;
    }
}

// With a key-frame spacing chosen, the compressor places the key frames by it whatever
// each write asks: eleven frames with a key frame every 4 hold three.
TEST(VideoLayer, AKeyFrameSpacingOutweighsTheWritesRequest)
{
    for (const char* compressor : {"mpeg4", "ffv1"}) {
        SCOPED_TRACE(compressor);
        test::TempDir dir;
        const auto path = dir / "spaced.avi";
        ASSERT_EQ(WriteAvi(path, compressor, 24, false, true, {15, 1}, 4).frames, kFrames);
        const Video video = ReadAvi(path);
        ASSERT_TRUE(video.opened);
        EXPECT_EQ(video.packets, kFrames);
        EXPECT_EQ(video.keyPackets, 3);
    }
}

// Palette pictures whose colour tables differ from frame to frame: each frame's table,
// given before its pixels, is the one its pixels are shown in. A later format may change
// nothing but the table, and comes only after a written frame.
TEST(VideoLayer, EachPalettePictureIsWrittenInItsOwnColourTable)
{
    test::TempDir dir;
    const auto path = dir / "palettes.avi";
    // Frame f's entry i holds the shared palette's entry i + 50 f.
    const auto dibOf = [](int f) {
        Dib dib = MakeDib(f, 8, false, false);
        for (int i = 0; i < 256; ++i) {
            const auto c = PaletteColour((i + 50 * f) % 256);
            std::uint8_t* entry = dib.info.data() + platform::kDibHeaderSize + 4 * i;
            entry[0] = c[2], entry[1] = c[1], entry[2] = c[0];
        }
        return dib;
    };
    {
        VideoFile file;
        ASSERT_TRUE(file.Open(path));
        VideoStream stream = file.CreateStream(VideoStreamHeader{1, 10, 0, {0, 0, kWidth, kHeight}});
        CompressionOptions options;
        options.compressor = "huffyuv";
        CompressedStream compressed = platform::MakeCompressedStream(stream, options);
        const Dib first = dibOf(0);
        ASSERT_TRUE(compressed.SetFormat(0, first.info));
        EXPECT_FALSE(compressed.SetFormat(1, first.info)) << "no table before the first frame is written";
        for (int f = 0; f < kFrames; ++f) {
            const Dib dib = dibOf(f);
            if (f > 0) {
                ASSERT_TRUE(compressed.SetFormat(f, dib.info)) << f;
            }
            ASSERT_TRUE(compressed.Write(f, dib.bits, platform::kSampleKeyFrame)) << f;
        }
        EXPECT_FALSE(compressed.SetFormat(kFrames - 1, first.info)) << "a position already written";
        EXPECT_FALSE(compressed.SetFormat(kFrames, MakeDib(0, 24, false, false).info)) << "another depth";
        EXPECT_TRUE(compressed.Release());
        stream.Release();
        EXPECT_TRUE(file.Release());
    }
    const Video video = ReadAvi(path);
    ASSERT_EQ(video.frames.size(), std::size_t(kFrames));
    for (int f = 0; f < kFrames; ++f) {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto c = PaletteColour((PaletteIndex(f, x, y) + 50 * f) % 256);
                const std::uint8_t* p = video.frames[std::size_t(f)].data() + (y * kWidth + x) * 3;
                wrong += p[0] != c[0] || p[1] != c[1] || p[2] != c[2];
            }
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
}

// A file at path with a ten-frames-a-second stream through `compressor`, its format set
// from the DIB; the compressed stream is empty when any step failed.
struct Writer {
    VideoFile file;
    VideoStream stream;
    CompressedStream compressed;

    Writer(const std::filesystem::path& path, const char* compressor, const Dib& first)
    {
        if (!file.Open(path))
            return;
        stream = file.CreateStream(VideoStreamHeader{1, 10, 0, {0, 0, kWidth, kHeight}});
        CompressionOptions options;
        options.compressor = compressor;
        compressed = platform::MakeCompressedStream(stream, options);
        if (!compressed.SetFormat(0, first.info))
            compressed = CompressedStream();
    }
};

TEST(VideoLayer, ReportsAVersionOfAtLeastOnePointTen)
{
    EXPECT_GT(platform::VideoLibraryVersion(), 0x0109FFFFu);
}

TEST(VideoLayer, OffersTheLosslessAndLossyCompressorsThatOpenForThePictures)
{
    std::vector<std::string> names;
    for (const platform::Compressor& c : platform::AviCompressors(kWidth, kHeight))
        names.push_back(c.name);
    for (const char* expected : {"ffv1", "huffyuv", "rawvideo", "zlib", "mjpeg", "mpeg4"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    // H.261 takes only its two picture sizes; it is offered for neither this one.
    EXPECT_EQ(std::find(names.begin(), names.end(), "h261"), names.end());
}

// Frames of `width` x `height` 24-bit pixels written through `compressor` the way the
// export writes them; the number written before a write failed.
int WriteSized(const std::filesystem::path& path, const std::string& compressor, int width, int height, int frames)
{
    platform::DibHeader header;
    header.width = width;
    header.height = height;
    header.bitCount = 24;
    const std::size_t stride = (std::size_t(width) * 24 + 31) / 32 * 4;
    header.imageSize = std::uint32_t(stride * std::size_t(height));
    std::vector<std::uint8_t> info(platform::kDibHeaderSize);
    platform::WriteDibHeader(header, info.data());
    VideoFile file;
    if (!file.Open(path))
        return 0;
    VideoStream stream = file.CreateStream(VideoStreamHeader{1, 10, header.imageSize, {0, 0, width, height}});
    CompressionOptions options;
    options.format = info;
    options.compressor = compressor;
    CompressedStream compressed = platform::MakeCompressedStream(stream, options);
    int written = 0;
    if (compressed.SetFormat(0, info)) {
        std::vector<std::uint8_t> bits(header.imageSize);
        for (int f = 0; f < frames; ++f) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    std::uint8_t* p = bits.data() + std::size_t(y) * stride + std::size_t(x) * 3;
                    p[0] = std::uint8_t(x + 40 * f), p[1] = std::uint8_t(y), p[2] = std::uint8_t(x ^ y);
                }
            if (!compressed.Write(f, bits, platform::kSampleKeyFrame))
                break;
            ++written;
        }
    }
    EXPECT_TRUE(compressed.Release()) << compressor;
    stream.Release();
    EXPECT_TRUE(file.Release()) << compressor;
    return written;
}

class OfferedCompressors : public ::testing::TestWithParam<std::pair<int, int>> {};

// Every compressor offered writes every frame at the picture's size, as a player reads
// the file; the list names them as a person would, Motion JPEG first.
TEST_P(OfferedCompressors, WriteEveryFrameAtThePictureSize)
{
    const auto [width, height] = GetParam();
    const std::vector<platform::Compressor> offered = platform::AviCompressors(width, height);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front().name, "mjpeg");
    EXPECT_EQ(offered.front().description, "Motion JPEG");
    const auto raw = std::find_if(offered.begin(), offered.end(), [](const auto& c) { return c.name == "rawvideo"; });
    ASSERT_NE(raw, offered.end());
    EXPECT_EQ(raw->description, "Uncompressed");
    test::TempDir dir;
    constexpr int kWritten = 3;
    for (const platform::Compressor& c : offered) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.description.find(c.name + " - "), std::string::npos);
        const auto path = dir / (c.name + ".avi");
        EXPECT_EQ(WriteSized(path, c.name, width, height, kWritten), kWritten);
        const test::ProbedVideo video = test::ProbeVideo(path);
        EXPECT_EQ(video.frames, kWritten) << video.output;
        EXPECT_EQ(video.width, width) << video.output;
        EXPECT_EQ(video.height, height) << video.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OfferedCompressors,
    ::testing::Values(std::pair{640, 480}, std::pair{1920, 1080}, std::pair{333, 211}),
    [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

// What FFmpeg's log would print on the terminal (its level or worse) while it is held.
class FFmpegLogRecorder {
public:
    FFmpegLogRecorder()
    {
        s_lines = &lines;
        av_log_set_callback(Record);
    }
    ~FFmpegLogRecorder()
    {
        av_log_set_callback(av_log_default_callback);
        s_lines = nullptr;
    }
    FFmpegLogRecorder(const FFmpegLogRecorder&) = delete;
    FFmpegLogRecorder& operator=(const FFmpegLogRecorder&) = delete;

    std::vector<std::string> lines;

private:
    static void Record(void*, int level, const char* format, va_list args)
    {
        if (!s_lines || level > av_log_get_level())
            return;
        char text[1024];
        std::vsnprintf(text, sizeof text, format, args);
        s_lines->push_back(text);
    }
    static inline std::vector<std::string>* s_lines = nullptr;
};

// Writing an AVI says nothing on the terminal through FFmpeg's log, from pictures of
// either depth: Motion JPEG's full-range pictures once made every export warn of a
// deprecated pixel format, uncompressed 32-bit pictures made a file that no player
// reads, and the converter to Microsoft Video 1's 15-bit pixels warned that it could not
// interpolate their colours at full resolution.
TEST(VideoLayer, WritingPrintsNothingThroughFFmpegsLog)
{
    test::TempDir dir;
    const FFmpegLogRecorder log;
    for (const char* compressor : {"mjpeg", "rawvideo", "msvideo1"})
        for (int bitCount : {24, 32}) {
            SCOPED_TRACE(std::string(compressor) + " " + std::to_string(bitCount));
            const auto path = dir / (compressor + std::to_string(bitCount) + ".avi");
            EXPECT_EQ(WriteAvi(path, compressor, bitCount, false, true, {15, 1}).frames, kFrames);
        }
    EXPECT_EQ(log.lines, std::vector<std::string>{});
}

// An encoder that opens for a size and then refuses its pictures (AMV below a height of a
// multiple of 16) fails at the first write, and says why.
TEST(VideoLayer, AnEncoderRefusingThePicturesFailsTheWriteWithItsCause)
{
    test::TempDir dir;
    const auto path = dir / "amv.avi";
    VideoFile file;
    ASSERT_TRUE(file.Open(path));
    const Dib dib = MakeDib(0, 24, false, false); // 16 x 12
    VideoStream stream = file.CreateStream(VideoStreamHeader{1, 10, 0, {0, 0, kWidth, kHeight}});
    CompressionOptions options;
    options.compressor = "amv";
    CompressedStream compressed = platform::MakeCompressedStream(stream, options);
    ASSERT_TRUE(compressed);
    ASSERT_TRUE(compressed.SetFormat(0, dib.info));
    EXPECT_EQ(compressed.ErrorText(), "");
    EXPECT_FALSE(compressed.Write(0, dib.bits, platform::kSampleKeyFrame));
    // FFmpeg's own words: such heights are an experimental feature of its AMV encoder.
    EXPECT_EQ(compressed.ErrorText(), "Experimental feature");
    EXPECT_FALSE(compressed.SystemError());
}

TEST(VideoLayer, AnUnwritablePathFailsToOpen)
{
    test::TempDir dir;
    VideoFile file;
    EXPECT_FALSE(file.Open(dir / "missing folder" / "a.avi"));
    EXPECT_FALSE(file.Open(dir.Path()));
    EXPECT_FALSE(file.Open(""));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.CreateStream(VideoStreamHeader{1, 15, 0, {0, 0, 16, 12}}));
}

TEST(VideoLayer, APathThatLooksLikeAUrlIsAFileName)
{
    test::TempDir dir;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::filesystem::create_directory("pipe:");
    const Written written = WriteAvi("pipe:/1.avi", "ffv1", 24, false, false, {15, 1}, 0, 2);
    std::filesystem::current_path(old);
    EXPECT_EQ(written.frames, 2);
    EXPECT_EQ(ReadAvi(dir / "pipe:" / "1.avi").frames.size(), 2u);
}

TEST(VideoLayer, ACancelledChoiceLeavesTheOptionsAndNoFile)
{
    test::TempDir dir;
    const auto path = dir / "cancelled.avi";
    VideoFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    const Dib dib = MakeDib(0, 24, false, false);
    VideoStream stream = file.CreateStream(VideoStreamHeader{1, 15, 0, {0, 0, kWidth, kHeight}});
    ASSERT_TRUE(stream);
    CompressionOptions options;
    options.format = dib.info;
    std::size_t offered = 0;
    platform::SetCompressionChoiceHook([&](const std::vector<platform::Compressor>& list, CompressionOptions& o) {
        offered = list.size();
        o.compressor = "ffv1";
        return false;
    });
    EXPECT_FALSE(platform::ChooseCompression(nullptr, options));
    platform::SetCompressionChoiceHook({});
    EXPECT_GT(offered, 0u);
    EXPECT_EQ(options.compressor, "");
    stream.Release();
    EXPECT_TRUE(file.Release());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(VideoLayer, AChoiceThroughTheHookComesBackInTheOptions)
{
    CompressionOptions options;
    options.format = MakeDib(0, 24, false, false).info;
    platform::SetCompressionChoiceHook([](const std::vector<platform::Compressor>&, CompressionOptions& o) {
        o.compressor = "huffyuv";
        o.keyFrameEvery = 5;
        return true;
    });
    EXPECT_TRUE(platform::ChooseCompression(nullptr, options));
    platform::SetCompressionChoiceHook({});
    EXPECT_EQ(options.compressor, "huffyuv");
    EXPECT_EQ(options.keyFrameEvery, 5u);
}

TEST(VideoLayer, AFailedWriteKeepsTheFramesBeforeItPlayable)
{
    test::TempDir dir;
    const auto path = dir / "partial.avi";
    const Dib first = MakeDib(0, 24, false, false);
    Writer writer(path, "huffyuv", first);
    auto& [file, stream, compressed] = writer;
    ASSERT_TRUE(compressed);
    EXPECT_FALSE(compressed.SetFormat(0, first.info)); // once, before any sample
    for (int j = 0; j < 3; ++j)
        ASSERT_TRUE(compressed.Write(j, MakeDib(j, 24, false, false).bits, platform::kSampleKeyFrame));
    // Too few bits, and a position that does not advance, write nothing.
    const Dib fourth = MakeDib(3, 24, false, false);
    EXPECT_FALSE(compressed.Write(3, std::span(fourth.bits).first(fourth.bits.size() - 1), platform::kSampleKeyFrame));
    EXPECT_FALSE(compressed.Write(2, fourth.bits, platform::kSampleKeyFrame));
    compressed.Release();
    stream.Release();
    EXPECT_TRUE(file.Release());
    const Video video = ReadAvi(path);
    ASSERT_EQ(video.frames.size(), 3u);
    EXPECT_EQ(video.keyPackets, 3);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(Deviation(video.frames[f], f, false), 0);
}

TEST(VideoLayer, WritesAfterReleaseFail)
{
    test::TempDir dir;
    const Dib dib = MakeDib(0, 24, false, false);
    for (const bool fileFirst : {false, true}) {
        const auto path = dir / (fileFirst ? "file-first.avi" : "stream-first.avi");
        Writer writer(path, "mpeg4", dib);
        auto& [file, stream, compressed] = writer;
        ASSERT_TRUE(compressed);
        ASSERT_TRUE(compressed.Write(0, dib.bits, platform::kSampleKeyFrame));
        if (fileFirst) {
            // The file drains the stream's compressor before it completes.
            EXPECT_TRUE(file.Release());
            EXPECT_FALSE(compressed.Write(1, dib.bits, platform::kSampleKeyFrame));
        } else {
            compressed.Release();
            EXPECT_FALSE(compressed.Write(1, dib.bits, platform::kSampleKeyFrame));
            EXPECT_TRUE(file.Release());
        }
        CompressionOptions options;
        options.compressor = "mpeg4";
        EXPECT_FALSE(platform::MakeCompressedStream(stream, options)) << fileFirst;
        EXPECT_EQ(ReadAvi(path).frames.size(), 1u) << fileFirst;
    }
}

TEST(VideoLayer, RefusesWhatItCannotWrite)
{
    test::TempDir dir;
    VideoFile file;
    ASSERT_TRUE(file.Open(dir / "refused.avi"));
    EXPECT_FALSE(file.CreateStream(VideoStreamHeader{1, 0, 0, {0, 0, kWidth, kHeight}}));
    EXPECT_FALSE(file.CreateStream(VideoStreamHeader{0, 15, 0, {0, 0, kWidth, kHeight}}));
    EXPECT_FALSE(file.CreateStream(VideoStreamHeader{1, 15, 0, {0, 0, 0, kHeight}}));
    VideoStream stream = file.CreateStream(VideoStreamHeader{1, 15, 0, {0, 0, kWidth, kHeight}});
    ASSERT_TRUE(stream);
    CompressionOptions options;
    for (const char* name : {"", "no such encoder", "pcm_s16le", "libx264rgb_nonexistent"}) {
        options.compressor = name;
        EXPECT_FALSE(platform::MakeCompressedStream(stream, options)) << name;
    }
    options.compressor = "ffv1";
    CompressedStream compressed = platform::MakeCompressedStream(stream, options);
    ASSERT_TRUE(compressed);
    Dib dib = MakeDib(0, 24, false, false);
    EXPECT_FALSE(compressed.Write(0, dib.bits, platform::kSampleKeyFrame)); // no format yet
    EXPECT_FALSE(compressed.SetFormat(1, dib.info));
    EXPECT_FALSE(compressed.SetFormat(0, std::span(dib.info).first(20)));
    // A palette picture whose colour table is missing.
    const Dib palette = MakeDib(0, 8, false, false);
    EXPECT_FALSE(compressed.SetFormat(0, std::span(palette.info).first(platform::kDibHeaderSize)));
    // 16-bit and compressed pictures.
    dib.info[14] = 16;
    EXPECT_FALSE(compressed.SetFormat(0, dib.info));
    dib.info[14] = 8;
    dib.info[16] = platform::kDibRle8;
    EXPECT_FALSE(compressed.SetFormat(0, dib.info));
}

} // namespace
