#pragma once
// Opening an FFmpeg video encoder for pictures of a DIB, shared by the compressed stream
// and by the compressor list (which offers only encoders that open for the pictures).
#include "video/AvLibrary.h"

#include <cstdint>

namespace platform::video_detail {

// The AVI muxer of this FFmpeg, or none (also when FFmpeg cannot be loaded).
const AVOutputFormat* AviFormat();
// True when the encoder makes video the AVI muxer takes and is neither experimental nor
// a hardware encoder.
bool IsAviVideoEncoder(const AVCodec* codec);
// True when the encoder compresses at a quality it is given: the MPEG video family
// (Motion JPEG and MPEG-4 among them), which takes a fixed quantiser.
bool TakesQuality(const AVCodec* codec);
// The fixed quantiser (1 best to 31 smallest) of a quality of 0 (smallest) to 100 (best);
// a negative quality gives 3, which keeps full pictures near their original.
int QuantiserOfQuality(int quality);
// The encoder opened for pictures of width x height in `source` pixels at the frame rate,
// with a key frame at least every `keyFrameEvery` frames (0: its own spacing); none when
// it does not open. Encoders of the MPEG video family compress at the fixed quantiser of
// `quality` instead of their default bit rate, which is far too low for full pictures.
AVCodecContext* OpenVideoEncoder(const AVCodec* codec, int width, int height, AVPixelFormat source,
    AVRational frameRate, std::uint32_t keyFrameEvery, bool globalHeader, int quality = -1);
// The converter from source pixels to what the encoder takes; none when swscale cannot.
SwsContext* OpenConverter(const AVCodecContext* encoder, AVPixelFormat source);

} // namespace platform::video_detail
