/*
 * Turns a single list of function names into a table of typed function pointers, through which the
 * video code makes its FFmpeg calls. Control starts at LoadAv(), whose result is tested once, as
 * AviCompressors() and MakeCompressedStream() do; the code after that test reaches the table
 * through Av(). The types, constants and inline helpers of the included headers, such as AVERROR
 * or av_inv_q, are compiled into the caller and need no entry. Structures like AVCodecContext are
 * also read and written directly by their compiled layout, so the loaded libraries must match
 * these headers in major version, which VideoLibraryVersion() compares.
 */
#pragma once
// FFmpeg's libraries, loaded the first time a video is written or its encoders are
// listed rather than with the program: with their own dependencies they are some ninety
// libraries, which every process would otherwise map and relocate at start whether it
// ever writes a video or not.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/macros.h>
#include <libavutil/opt.h>
#include <libavutil/version.h>
#include <libswscale/swscale.h>
}

namespace platform::video_detail {

// The FFmpeg functions the video layer calls, under their own names.
#define KV_AV_FUNCTIONS(X)                                                                                 \
    X(av_codec_is_encoder)                                                                                 \
    X(av_free)                                                                                             \
    X(av_malloc)                                                                                           \
    X(av_strerror)                                                                                         \
    X(av_frame_alloc)                                                                                      \
    X(av_frame_free)                                                                                       \
    X(av_frame_get_buffer)                                                                                 \
    X(av_frame_make_writable)                                                                              \
    X(av_guess_format)                                                                                     \
    X(av_log_get_level)                                                                                    \
    X(av_log_set_level)                                                                                    \
    X(av_opt_find)                                                                                         \
    X(av_opt_set)                                                                                          \
    X(av_opt_set_int)                                                                                      \
    X(av_packet_alloc)                                                                                     \
    X(av_packet_free)                                                                                      \
    X(av_packet_rescale_ts)                                                                                \
    X(av_packet_unref)                                                                                     \
    X(av_write_frame)                                                                                      \
    X(av_write_trailer)                                                                                    \
    X(avcodec_alloc_context3)                                                                              \
    X(avcodec_find_best_pix_fmt_of_list)                                                                   \
    X(avcodec_find_encoder_by_name)                                                                        \
    X(avcodec_free_context)                                                                                \
    X(avcodec_open2)                                                                                       \
    X(avcodec_parameters_from_context)                                                                     \
    X(avcodec_receive_packet)                                                                              \
    X(avcodec_send_frame)                                                                                  \
    X(avcodec_version)                                                                                     \
    X(avformat_alloc_output_context2)                                                                      \
    X(avformat_free_context)                                                                               \
    X(avformat_new_stream)                                                                                 \
    X(avformat_query_codec)                                                                                \
    X(avformat_version)                                                                                    \
    X(avformat_write_header)                                                                               \
    X(avio_alloc_context)                                                                                  \
    X(avio_closep)                                                                                         \
    X(avio_context_free)                                                                                   \
    X(avio_flush)                                                                                          \
    X(avio_open)                                                                                           \
    X(sws_freeContext)                                                                                     \
    X(sws_alloc_context)                                                                                   \
    X(sws_init_context)                                                                                    \
    X(sws_scale)                                                                                           \
    X(swscale_version)

// Holds one pointer for each name in KV_AV_FUNCTIONS, null until it is filled. A new FFmpeg call
// needs its name in that list and nothing else here: the member appears by itself and is called as
// Av().name(...). A name the included headers don't declare stops the build at its decltype, and a
// call to a function left out of the list stops it at the caller.
struct AvLibrary {
// X(av_malloc) becomes "decltype(&::av_malloc) av_malloc = nullptr;", a pointer of the type the
// header declares, so arguments are checked as in a direct call. The leading :: is needed because
// the member has the function's own name and would otherwise be confused with it. decltype doesn't
// evaluate its operand, so this line makes no reference the linker would have to resolve against
// FFmpeg.
#define KV_AV_ENTRY(name) decltype(&::name) name = nullptr;
    // No semicolon follows because each entry brings its own.
    KV_AV_FUNCTIONS(KV_AV_ENTRY)
#undef KV_AV_ENTRY
};

// FFmpeg's entry points, the libraries loaded on the first call; nullptr when a library
// of the version the program was built with cannot be loaded or lacks a function.
const AvLibrary* LoadAv();

// The loaded entry points; only for code that runs after LoadAv() answered.
inline const AvLibrary& Av()
{
    // Dereferences without a test, so calling this after LoadAv() gave nullptr is undefined
    // behaviour. Objects whose cleanup comes through here must respect that too: Encoder::Free()
    // calls Av() unconditionally, and MakeCompressedStream() creates an Encoder only once LoadAv()
    // has succeeded, while Muxer::Close() returns before any call when its context is null.
    return *LoadAv();
}

} // namespace platform::video_detail
