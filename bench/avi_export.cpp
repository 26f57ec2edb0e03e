// Writing an AVI video of N 640 x 480 frames through our video layer, against the same
// encoder driven directly through FFmpeg, side by side in one run. Both take the frames
// as bottom-up 24-bit DIB rows, convert them with swscale and write them with the AVI
// muxer to a file; the ratio of the two is the layer's cost.
//
// The "ratio" counter of each layer run is its mean time over the direct run's, for the
// same compressor and 30 frames, measured just before it in the same run.
#include "imaging/Dib.h"
#include "video/Encoders.h"
#include "video/VideoFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
const char* const kCompressors[] = {"mjpeg", "huffyuv", "ffv1", "mpeg4"};

struct Frames {
    std::vector<std::uint8_t> info;
    std::vector<std::vector<std::uint8_t>> bits;
};

// Eight different frames, repeated: moving colour ramps, bottom-up 24-bit rows.
const Frames& TestFrames()
{
    static const Frames frames = [] {
        Frames f;
        platform::DibHeader header;
        header.width = kWidth;
        header.height = kHeight;
        header.bitCount = 24;
        header.imageSize = kWidth * 3 * kHeight;
        f.info.resize(platform::kDibHeaderSize);
        platform::WriteDibHeader(header, f.info.data());
        for (int n = 0; n < 8; ++n) {
            std::vector<std::uint8_t> bits(header.imageSize);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    std::uint8_t* p = &bits[(y * kWidth + x) * 3];
                    p[0] = static_cast<std::uint8_t>(x + 8 * n);
                    p[1] = static_cast<std::uint8_t>(y + x / 4);
                    p[2] = static_cast<std::uint8_t>((x ^ y) + 16 * n);
                }
            f.bits.push_back(std::move(bits));
        }
        return f;
    }();
    return frames;
}

std::filesystem::path OutputFile(const char* name)
{
    return std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(getpid()) + "-" + name + ".avi");
}

std::map<std::string, double>& DirectTimes()
{
    static std::map<std::string, double> times;
    return times;
}

std::string Key(const char* compressor, int frames)
{
    return std::string(compressor) + "/" + std::to_string(frames);
}

bool WriteThroughLayer(const std::filesystem::path& path, const char* compressor, int count)
{
    const Frames& frames = TestFrames();
    platform::VideoFile file;
    if (!file.Open(path))
        return false;
    platform::VideoStreamHeader header;
    header.rate = 25;
    header.suggestedBufferSize = static_cast<std::uint32_t>(frames.bits[0].size());
    header.frame = {0, 0, kWidth, kHeight};
    platform::VideoStream stream = file.CreateStream(header);
    platform::CompressionOptions options;
    options.compressor = compressor;
    options.format = frames.info;
    platform::CompressedStream compressed = platform::MakeCompressedStream(stream, options);
    bool ok = compressed && compressed.SetFormat(0, frames.info);
    for (int j = 0; ok && j < count; ++j)
        ok = compressed.Write(j, frames.bits[j % frames.bits.size()], platform::kSampleKeyFrame);
    compressed.Release();
    stream.Release();
    return file.Release() && ok;
}

// The same work written straight against FFmpeg: the encoder opened with the same
// settings, the rows converted by swscale, the packets muxed into the AVI file.
bool WriteDirectly(const std::filesystem::path& path, const char* compressor, int count)
{
    using namespace platform::video_detail;
    const Frames& frames = TestFrames();
    const AVCodec* codec = avcodec_find_encoder_by_name(compressor);
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, AviFormat(), nullptr, nullptr) < 0)
        return false;
    AVCodecContext* encoder = OpenVideoEncoder(codec, kWidth, kHeight, AV_PIX_FMT_BGR24, AVRational{25, 1}, 0, false);
    SwsContext* sws = encoder ? OpenConverter(encoder, AV_PIX_FMT_BGR24) : nullptr;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const std::string url = "file:" + path.string();
    bool ok = encoder && sws && stream && avio_open(&format->pb, url.c_str(), AVIO_FLAG_WRITE) >= 0;
    if (ok) {
        stream->time_base = encoder->time_base;
        frame->format = encoder->pix_fmt;
        frame->width = kWidth;
        frame->height = kHeight;
        ok = av_frame_get_buffer(frame, 0) >= 0 && avcodec_parameters_from_context(stream->codecpar, encoder) >= 0
            && avformat_write_header(format, nullptr) >= 0;
    }
    auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) >= 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = 0;
            ok = av_write_frame(format, packet) >= 0 && ok;
            av_packet_unref(packet);
        }
    };
    const int stride = kWidth * 3;
    for (int j = 0; ok && j < count; ++j) {
        const std::vector<std::uint8_t>& bits = frames.bits[j % frames.bits.size()];
        const std::uint8_t* planes[4] = {bits.data() + (kHeight - 1) * stride, nullptr, nullptr, nullptr};
        const int strides[4] = {-stride, 0, 0, 0};
        av_frame_make_writable(frame);
        sws_scale(sws, planes, strides, 0, kHeight, frame->data, frame->linesize);
        frame->pts = j;
        frame->pict_type = AV_PICTURE_TYPE_I;
        ok = avcodec_send_frame(encoder, frame) >= 0;
        drain();
    }
    if (ok) {
        avcodec_send_frame(encoder, nullptr);
        drain();
        ok = av_write_trailer(format) >= 0;
    }
    avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(sws);
    avcodec_free_context(&encoder);
    avformat_free_context(format);
    return ok;
}

void Run(benchmark::State& state, const char* compressor, int count, bool layer)
{
    const auto path = OutputFile(compressor);
    TestFrames();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = layer ? WriteThroughLayer(path, compressor, count) : WriteDirectly(path, compressor, count);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            state.SkipWithError("writing failed");
            break;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    state.SetLabel(compressor);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (state.iterations() == 0)
        return;
    const double mean = seconds / static_cast<double>(state.iterations());
    if (!layer)
        DirectTimes()[Key(compressor, count)] = mean;
    else if (const auto direct = DirectTimes().find(Key(compressor, count)); direct != DirectTimes().end())
        state.counters["ratio"] = mean / direct->second;
}

} // namespace

int main(int argc, char** argv)
{
    // Each compressor's direct run comes right before its layer run, so the ratio compares
    // neighbours in time on a machine whose load may drift.
    for (const char* compressor : kCompressors)
        for (const bool layer : {false, true}) {
            const std::string name = std::string(layer ? "Layer/" : "Direct/") + compressor + "/30";
            benchmark::RegisterBenchmark(name.c_str(),
                [compressor, layer](benchmark::State& state) { Run(state, compressor, 30, layer); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
