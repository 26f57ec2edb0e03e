#include "video/Encoders.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace platform::video_detail {

namespace {

// The JPEG family's full-range formats and the plain formats they stand for: the same
// planes, holding the full range of values rather than the studio range.
constexpr std::pair<AVPixelFormat, AVPixelFormat> kFullRangeFormats[] = {
    {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P},
    {AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUV422P},
    {AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P},
    {AV_PIX_FMT_YUVJ440P, AV_PIX_FMT_YUV440P},
    {AV_PIX_FMT_YUVJ411P, AV_PIX_FMT_YUV411P},
};

// The packed RGB formats of fewer than eight bits a channel (Microsoft Video 1 takes
// 15-bit pixels), native order and both named orders.
constexpr AVPixelFormat kShortRgbFormats[] = {
    AV_PIX_FMT_RGB555LE, AV_PIX_FMT_RGB555BE, AV_PIX_FMT_BGR555LE, AV_PIX_FMT_BGR555BE,
    AV_PIX_FMT_RGB565LE, AV_PIX_FMT_RGB565BE, AV_PIX_FMT_BGR565LE, AV_PIX_FMT_BGR565BE,
    AV_PIX_FMT_RGB444LE, AV_PIX_FMT_RGB444BE, AV_PIX_FMT_BGR444LE, AV_PIX_FMT_BGR444BE,
};

bool IsShortRgb(AVPixelFormat format)
{
    return std::find(std::begin(kShortRgbFormats), std::end(kShortRgbFormats), format) != std::end(kShortRgbFormats);
}

// The plain format of a full-range one; any other format as it is.
AVPixelFormat PlainFormat(AVPixelFormat format)
{
    for (const auto& [full, plain] : kFullRangeFormats)
        if (format == full)
            return plain;
    return format;
}

} // namespace

const AVOutputFormat* AviFormat()
{
    const AvLibrary* av = LoadAv();
    return av ? av->av_guess_format("avi", nullptr, nullptr) : nullptr;
}

bool IsAviVideoEncoder(const AVCodec* codec)
{
    if (!codec || !Av().av_codec_is_encoder(codec) || codec->type != AVMEDIA_TYPE_VIDEO)
        return false;
    if (codec->capabilities & (AV_CODEC_CAP_EXPERIMENTAL | AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID))
        return false;
    const AVOutputFormat* avi = AviFormat();
    return avi && Av().avformat_query_codec(avi, codec->id, FF_COMPLIANCE_NORMAL) == 1;
}

bool TakesQuality(const AVCodec* codec)
{
    // The MPEG video family shares the "mpv_flags" option.
    return codec && codec->priv_class
        && Av().av_opt_find(const_cast<AVClass**>(&codec->priv_class), "mpv_flags", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ);
}

int QuantiserOfQuality(int quality)
{
    if (quality < 0)
        return 3;
    return 31 - (std::min(quality, 100) * 30 + 50) / 100;
}

AVCodecContext* OpenVideoEncoder(const AVCodec* codec, int width, int height, AVPixelFormat source,
    AVRational frameRate, std::uint32_t keyFrameEvery, bool globalHeader, int quality)
{
    if (!codec || width <= 0 || height <= 0 || frameRate.num <= 0 || frameRate.den <= 0)
        return nullptr;
    AVCodecContext* context = Av().avcodec_alloc_context3(codec);
    if (!context)
        return nullptr;
    context->width = width;
    context->height = height;
    context->time_base = av_inv_q(frameRate);
    context->framerate = frameRate;
    // An encoder that takes any format (uncompressed video) gets the pictures' own, but
    // for the padding byte of 32-bit pixels, which an AVI file cannot describe.
    context->pix_fmt = codec->pix_fmts ? Av().avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, source, 0, nullptr)
                       : source == AV_PIX_FMT_BGR0 ? AV_PIX_FMT_BGR24
                                                   : source;
    // A JPEG encoder keeps the full-range format it chose, so that its pictures are
    // stored as they always were; the range is said on the context as well.
    if (PlainFormat(context->pix_fmt) != context->pix_fmt)
        context->color_range = AVCOL_RANGE_JPEG;
    if (keyFrameEvery > 0) {
        context->gop_size = static_cast<int>(keyFrameEvery > 0x7FFFFFFF ? 0x7FFFFFFF : keyFrameEvery);
        // Microsoft Video 1 counts the pictures between its key frames in the least
        // spacing instead.
        if (codec->id == AV_CODEC_ID_MSVIDEO1)
            context->keyint_min = context->gop_size - 1;
        // The spacing is the one chosen: the MPEG family adds no key frames of its own
        // where a picture differs much from the one before.
        if (TakesQuality(codec))
            Av().av_opt_set_int(context, "sc_threshold", 1000000000, AV_OPT_SEARCH_CHILDREN);
    }
    if (TakesQuality(codec)) {
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->global_quality = FF_QP2LAMBDA * QuantiserOfQuality(quality);
    }
    if (globalHeader)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (Av().avcodec_open2(context, codec, nullptr) < 0) {
        Av().avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

SwsContext* OpenConverter(const AVCodecContext* encoder, AVPixelFormat source)
{
    // swscale takes a full-range format as its plain format with the full range, and
    // warns on the terminal at every converter made for the old name: it is given them
    // so, which fills the planes with the same bytes.
    const AVPixelFormat target = PlainFormat(encoder->pix_fmt);
    const bool fullRange = target != encoder->pix_fmt || encoder->color_range == AVCOL_RANGE_JPEG;
    SwsContext* converter = Av().sws_alloc_context();
    if (!converter)
        return nullptr;
    const std::pair<const char*, std::int64_t> options[] = {
        {"srcw", encoder->width},
        {"srch", encoder->height},
        {"src_format", source},
        {"dstw", encoder->width},
        {"dsth", encoder->height},
        {"dst_format", target},
        {"dst_range", fullRange ? 1 : 0},
        {"sws_flags", SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT},
    };
    for (const auto& [name, value] : options)
        if (Av().av_opt_set_int(converter, name, value, 0) < 0) {
            Av().sws_freeContext(converter);
            return nullptr;
        }
    // swscale would interpolate the colours of RGB pictures at full resolution, which it
    // cannot do for the short RGB formats, and says so on the terminal at every
    // converter; with ordered dithering chosen it does not try. Pictures of the same size
    // are converted pixel by pixel without dithering all the same.
    if (IsShortRgb(target) && Av().av_opt_set(converter, "sws_dither", "bayer", 0) < 0) {
        Av().sws_freeContext(converter);
        return nullptr;
    }
    if (Av().sws_init_context(converter, nullptr, nullptr) < 0) {
        Av().sws_freeContext(converter);
        return nullptr;
    }
    return converter;
}

} // namespace platform::video_detail
