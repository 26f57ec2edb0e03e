#include "video/VideoFile.h"

#include "imaging/Dib.h"
#include "video/Encoders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform {

namespace video_detail {

// Muxers and encoders exist only once FFmpeg was loaded: their calls go straight to it.

// The output file and its muxer, shared by the file and every stream made from it.
struct Muxer {
    AVFormatContext* context = nullptr;
    std::filesystem::path path; // empty when writing into a caller's stream
    bool headerWritten = false;
    bool intoStream = false; // the output goes through our own I/O into a caller's stream
    std::vector<std::weak_ptr<Encoder>> encoders;

    ~Muxer()
    {
        int ignored = 0;
        Close(ignored);
    }
    bool IsOpen() const { return context != nullptr; }
    // Completes the file; false, with the failure's FFmpeg error in `error`, when writing
    // its end failed.
    bool Close(int& error);
};

// One compressed stream: the encoder, its converter and its stream in the file.
struct Encoder {
    std::shared_ptr<Muxer> muxer;
    VideoStreamHeader header;
    CompressionOptions options;
    const AVCodec* codec = nullptr;
    AVCodecContext* context = nullptr;
    SwsContext* converter = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    DibHeader dib;
    std::vector<std::uint8_t> palette; // blue, green, red, reserved per entry
    std::vector<std::uint8_t> expanded; // palette pictures as 24-bit rows, top-down
    AVPixelFormat source = AV_PIX_FMT_NONE;
    std::int64_t lastPosition = -1;
    bool released = false;
    int error = 0; // the FFmpeg error of the last failure, 0 for none

    ~Encoder() { Free(); }
    // Keeps `result` as the failure when it is one; true when it is none.
    bool Check(int result);
    bool WritePackets();
    bool Finish();
    void Free();
};

bool Muxer::Close(int& error)
{
    if (!context)
        return true;
    for (const std::weak_ptr<Encoder>& weak : encoders)
        if (std::shared_ptr<Encoder> encoder = weak.lock())
            encoder->Finish();
    encoders.clear();
    bool ok = true;
    const auto check = [&](int result) {
        if (result < 0 && ok) {
            ok = false;
            error = result;
        }
    };
    if (headerWritten)
        check(Av().av_write_trailer(context));
    // A write that failed earlier without a caller to hear of it (buffered bytes).
    if (context->pb && intoStream) {
        // The caller's stream stays open: only our I/O and its buffer go.
        Av().avio_flush(context->pb);
        check(context->pb->error);
        Av().av_free(context->pb->buffer);
        Av().avio_context_free(&context->pb);
    } else {
        if (context->pb)
            check(context->pb->error);
        check(Av().avio_closep(&context->pb));
    }
    Av().avformat_free_context(context);
    context = nullptr;
    if (!headerWritten && !path.empty()) {
        // Nothing was written: an empty file is no video, so it does not stay behind.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return ok;
}

bool Encoder::Check(int result)
{
    if (result >= 0)
        return true;
    error = result;
    return false;
}

bool Encoder::WritePackets()
{
    for (;;) {
        const int received = Av().avcodec_receive_packet(context, packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (!Check(received))
            return false;
        Av().av_packet_rescale_ts(packet, context->time_base, stream->time_base);
        packet->stream_index = stream->index;
        const int written = Av().av_write_frame(muxer->context, packet);
        Av().av_packet_unref(packet);
        if (!Check(written))
            return false;
    }
}

// Drains the encoder's delayed pictures into the file, then frees it.
bool Encoder::Finish()
{
    if (released)
        return true;
    released = true;
    bool ok = true;
    if (context && stream && muxer && muxer->IsOpen() && muxer->headerWritten)
        ok = Check(Av().avcodec_send_frame(context, nullptr)) && WritePackets();
    Free();
    return ok;
}

void Encoder::Free()
{
    Av().sws_freeContext(converter);
    converter = nullptr;
    Av().av_frame_free(&frame);
    Av().av_packet_free(&packet);
    Av().avcodec_free_context(&context);
    stream = nullptr;
}

} // namespace video_detail

using video_detail::Av;
using video_detail::Encoder;
using video_detail::LoadAv;
using video_detail::Muxer;

namespace {
std::optional<std::uint32_t> g_versionOverride;
} // namespace

void SetVideoLibraryVersionOverride(std::optional<std::uint32_t> version)
{
    g_versionOverride = version;
}

std::uint32_t VideoLibraryVersion()
{
    if (g_versionOverride)
        return *g_versionOverride;
    if (!LoadAv())
        return 0;
    if (AV_VERSION_MAJOR(Av().avformat_version()) != LIBAVFORMAT_VERSION_MAJOR
        || AV_VERSION_MAJOR(Av().avcodec_version()) != LIBAVCODEC_VERSION_MAJOR
        || AV_VERSION_MAJOR(Av().swscale_version()) != LIBSWSCALE_VERSION_MAJOR)
        return 0;
    return video_detail::AviFormat() ? 0x010A0000u : 0u;
}

VideoFile::VideoFile() = default;

VideoFile::~VideoFile()
{
    Release();
}

namespace {

// A muxer for an AVI file, its output not yet given; nullptr when FFmpeg cannot make one.
std::shared_ptr<Muxer> NewAviMuxer()
{
    auto muxer = std::make_shared<Muxer>();
    const AVOutputFormat* avi = video_detail::AviFormat();
    if (!avi || Av().avformat_alloc_output_context2(&muxer->context, avi, nullptr, nullptr) < 0 || !muxer->context)
        return nullptr;
    return muxer;
}

} // namespace

bool VideoFile::Open(const std::filesystem::path& path)
{
    Release();
    std::shared_ptr<Muxer> muxer = path.empty() ? nullptr : NewAviMuxer();
    if (!muxer)
        return false;
    // The file protocol named outright: a path is never taken for another protocol's URL.
    const std::string url = "file:" + path.string();
    // A muxer that goes unused frees itself.
    if (Av().avio_open(&muxer->context->pb, url.c_str(), AVIO_FLAG_WRITE) < 0)
        return false;
    muxer->path = path;
    m_muxer = std::move(muxer);
    return true;
}

namespace {

// FFmpeg's I/O over a C stream. Errors go back as FFmpeg gives the system's: negated.
int ErrorOf(int error)
{
    return AVERROR(error ? error : EIO);
}

#if defined(FF_API_AVIO_WRITE_NONCONST) && !FF_API_AVIO_WRITE_NONCONST
int WriteToStream(void* opaque, const std::uint8_t* bytes, int size)
#else
int WriteToStream(void* opaque, std::uint8_t* bytes, int size)
#endif
{
    auto* out = static_cast<std::FILE*>(opaque);
    errno = 0;
    if (std::fwrite(bytes, 1, static_cast<std::size_t>(size), out) != static_cast<std::size_t>(size))
        return ErrorOf(errno);
    return size;
}

std::int64_t SeekInStream(void* opaque, std::int64_t offset, int whence)
{
    auto* out = static_cast<std::FILE*>(opaque);
    if (whence == AVSEEK_SIZE) {
        const off_t here = ::ftello(out);
        if (here < 0 || ::fseeko(out, 0, SEEK_END) != 0)
            return ErrorOf(errno);
        const off_t size = ::ftello(out);
        if (::fseeko(out, here, SEEK_SET) != 0)
            return ErrorOf(errno);
        return size;
    }
    if (::fseeko(out, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE) != 0)
        return ErrorOf(errno);
    return ::ftello(out);
}

} // namespace

bool VideoFile::Open(std::FILE* out)
{
    Release();
    std::shared_ptr<Muxer> muxer = out ? NewAviMuxer() : nullptr;
    if (!muxer)
        return false;
    constexpr int kBufferSize = 1 << 16;
    auto* buffer = static_cast<unsigned char*>(Av().av_malloc(kBufferSize));
    if (buffer)
        muxer->context->pb =
            Av().avio_alloc_context(buffer, kBufferSize, 1, out, nullptr, &WriteToStream, &SeekInStream);
    if (!muxer->context->pb) {
        Av().av_free(buffer);
        return false;
    }
    muxer->intoStream = true;
    m_muxer = std::move(muxer);
    return true;
}

bool VideoFile::IsOpen() const
{
    return m_muxer && m_muxer->IsOpen();
}

VideoStream VideoFile::CreateStream(const VideoStreamHeader& header)
{
    VideoStream stream;
    const VideoRect& r = header.frame;
    if (!IsOpen() || m_muxer->headerWritten || header.rate == 0 || header.scale == 0 || r.right <= r.left
        || r.bottom <= r.top)
        return stream;
    stream.m_muxer = m_muxer;
    stream.m_header = header;
    return stream;
}

bool VideoFile::Release()
{
    if (!m_muxer)
        return true;
    const bool ok = m_muxer->Close(m_error);
    m_muxer.reset();
    return ok;
}

std::error_code VideoFile::SystemError() const
{
    // FFmpeg gives the system's errors as their negated numbers, its own as tags far
    // below them.
    if (m_error < 0 && m_error > -4096)
        return {-m_error, std::generic_category()};
    return {};
}

void VideoStream::Release()
{
    m_muxer.reset();
}

CompressedStream::CompressedStream() = default;
CompressedStream::CompressedStream(CompressedStream&&) noexcept = default;

CompressedStream& CompressedStream::operator=(CompressedStream&& other) noexcept
{
    if (this != &other) {
        Release();
        m_encoder = std::move(other.m_encoder);
        m_error = other.m_error;
    }
    return *this;
}

CompressedStream::~CompressedStream()
{
    Release();
}

namespace {

// A later format of a palette stream: the same picture in a new colour table.
bool ChangePalette(Encoder& e, std::span<const std::uint8_t> format)
{
    DibHeader dib;
    if (e.palette.empty() || !ReadDibHeader(format, dib) || dib.IsCore() || format.size() < dib.InfoSize() ||
        dib.width != e.dib.width || dib.height != e.dib.height || dib.bitCount != e.dib.bitCount ||
        dib.compression != e.dib.compression)
        return false;
    e.palette.assign(format.begin() + dib.size, format.begin() + dib.size + 4 * dib.ColorCount());
    return true;
}

} // namespace

CompressedStream MakeCompressedStream(const VideoStream& source, const CompressionOptions& options)
{
    CompressedStream compressed;
    if (!source || !source.m_muxer->IsOpen() || !LoadAv())
        return compressed;
    const AVCodec* codec = Av().avcodec_find_encoder_by_name(options.compressor.c_str());
    if (!video_detail::IsAviVideoEncoder(codec))
        return compressed;
    auto encoder = std::make_shared<Encoder>();
    encoder->muxer = source.m_muxer;
    encoder->header = source.Header();
    encoder->options = options;
    encoder->codec = codec;
    source.m_muxer->encoders.push_back(encoder);
    compressed.m_encoder = std::move(encoder);
    return compressed;
}

bool CompressedStream::SetFormat(std::int32_t position, std::span<const std::uint8_t> format)
{
    Encoder* e = m_encoder.get();
    if (e && !e->released && e->context && position > e->lastPosition && e->lastPosition >= 0)
        return ChangePalette(*e, format);
    if (!e || e->released || e->context || position != 0 || !e->muxer->IsOpen() || e->muxer->headerWritten)
        return false;
    DibHeader dib;
    if (!ReadDibHeader(format, dib) || dib.IsCore() || dib.compression != kDibRgb || format.size() < dib.InfoSize())
        return false;
    switch (dib.bitCount) {
    case 1:
    case 4:
    case 8:
        e->source = AV_PIX_FMT_BGR24;
        e->palette.assign(format.begin() + dib.size, format.begin() + dib.size + 4 * dib.ColorCount());
        break;
    case 24:
        e->source = AV_PIX_FMT_BGR24;
        break;
    case 32:
        e->source = AV_PIX_FMT_BGR0;
        break;
    default:
        return false;
    }
    const int width = dib.width;
    const int height = dib.height < 0 ? -dib.height : dib.height;
    const AVRational rate{static_cast<int>(e->header.rate), static_cast<int>(e->header.scale)};
    AVFormatContext* file = e->muxer->context;
    e->context = video_detail::OpenVideoEncoder(e->codec, width, height, e->source, av_make_q(rate.num, rate.den),
        e->options.keyFrameEvery, (file->oformat->flags & AVFMT_GLOBALHEADER) != 0, e->options.quality);
    if (!e->context || !(e->converter = video_detail::OpenConverter(e->context, e->source))) {
        e->error = AVERROR(EINVAL);
        e->Free();
        return false;
    }
    e->frame = Av().av_frame_alloc();
    e->packet = Av().av_packet_alloc();
    e->stream = Av().avformat_new_stream(file, nullptr);
    if (!e->frame || !e->packet || !e->stream) {
        e->Free();
        return false;
    }
    e->frame->format = e->context->pix_fmt;
    e->frame->width = width;
    e->frame->height = height;
    e->stream->time_base = e->context->time_base;
    e->stream->avg_frame_rate = e->context->framerate;
    if (!e->Check(Av().av_frame_get_buffer(e->frame, 0))
        || !e->Check(Av().avcodec_parameters_from_context(e->stream->codecpar, e->context))
        || !e->Check(Av().avformat_write_header(file, nullptr))) {
        e->Free();
        return false;
    }
    e->muxer->headerWritten = true;
    e->dib = dib;
    if (!e->palette.empty())
        e->expanded.resize(static_cast<std::size_t>(width) * height * 3);
    return true;
}

bool CompressedStream::Write(std::int32_t position, std::span<const std::uint8_t> bits, unsigned flags)
{
    Encoder* e = m_encoder.get();
    if (!e || e->released || !e->context || !e->muxer->IsOpen() || position <= e->lastPosition)
        return false;
    const DibHeader& dib = e->dib;
    if (bits.size() < dib.PixelBytes())
        return false;
    const int width = e->context->width;
    const int height = e->context->height;
    const std::size_t stride = (static_cast<std::size_t>(width) * dib.bitCount + 31) / 32 * 4;
    const bool bottomUp = dib.height > 0;
    // The picture's top row and the step to the row below it.
    const std::uint8_t* top = bits.data() + (bottomUp ? (height - 1) * stride : 0);
    std::ptrdiff_t step = bottomUp ? -static_cast<std::ptrdiff_t>(stride) : static_cast<std::ptrdiff_t>(stride);
    if (!e->palette.empty()) {
        const std::size_t colours = e->palette.size() / 4;
        const int perByte = 8 / dib.bitCount;
        const unsigned mask = (1u << dib.bitCount) - 1;
        std::uint8_t* out = e->expanded.data();
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = top + y * step;
            for (int x = 0; x < width; ++x) {
                const int shift = (perByte - 1 - x % perByte) * dib.bitCount;
                const unsigned index = (row[x / perByte] >> shift) & mask;
                // An index past the colour table is black rather than a read past it.
                if (index < colours)
                    std::memcpy(out, &e->palette[4 * index], 3);
                else
                    std::memset(out, 0, 3);
                out += 3;
            }
        }
        top = e->expanded.data();
        step = static_cast<std::ptrdiff_t>(width) * 3;
    }
    if (!e->Check(Av().av_frame_make_writable(e->frame)))
        return false;
    const std::uint8_t* planes[4] = {top, nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(step), 0, 0, 0};
    if (Av().sws_scale(e->converter, planes, strides, 0, height, e->frame->data, e->frame->linesize) != height) {
        e->error = AVERROR(EINVAL);
        return false;
    }
    e->frame->pts = position;
    // Encoders compressing at a fixed quantiser take it from each frame, not from the
    // context: without it they fall to their lowest quantiser.
    if (e->context->flags & AV_CODEC_FLAG_QSCALE)
        e->frame->quality = e->context->global_quality;
    // A spacing chosen for key frames is the compressor's to keep (its group of pictures);
    // without one, the caller's request decides.
    const bool keyFrame = e->options.keyFrameEvery > 0 ? position == 0 : (flags & kSampleKeyFrame) != 0;
    e->frame->pict_type = keyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    e->lastPosition = position;
    return e->Check(Av().avcodec_send_frame(e->context, e->frame)) && e->WritePackets();
}

bool CompressedStream::Release()
{
    if (!m_encoder)
        return true;
    const bool ok = m_encoder->Finish();
    if (!ok)
        m_error = m_encoder->error;
    m_encoder.reset();
    return ok;
}

std::error_code CompressedStream::SystemError() const
{
    const int error = m_encoder ? m_encoder->error : m_error;
    // FFmpeg gives the system's errors as their negated numbers, its own as tags far
    // below them.
    if (error < 0 && error > -4096)
        return {-error, std::generic_category()};
    return {};
}

std::string CompressedStream::ErrorText() const
{
    const int error = m_encoder ? m_encoder->error : m_error;
    if (error == 0 || !LoadAv())
        return {};
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(error, text, sizeof text);
    return text;
}

} // namespace platform
