#include "video/Encoders.h"

namespace platform::video_detail {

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

AVCodecContext* OpenVideoEncoder(const AVCodec* codec, int width, int height, AVPixelFormat source,
    AVRational frameRate, std::uint32_t keyFrameEvery, bool globalHeader)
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
    context->pix_fmt = codec->pix_fmts ? Av().avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, source, 0, nullptr)
                                       : source;
    if (keyFrameEvery > 0)
        context->gop_size = static_cast<int>(keyFrameEvery > 0x7FFFFFFF ? 0x7FFFFFFF : keyFrameEvery);
    // The MPEG video family shares the "mpv_flags" option.
    if (codec->priv_class
        && Av().av_opt_find(const_cast<AVClass**>(&codec->priv_class), "mpv_flags", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ)) {
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->global_quality = FF_QP2LAMBDA * 3;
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
    return Av().sws_getContext(encoder->width, encoder->height, source, encoder->width, encoder->height,
        encoder->pix_fmt, SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
}

} // namespace platform::video_detail
