#pragma once
// A video file as ffprobe reads it: the first video stream's codec, size, frame rate and
// the number of frames it decodes.
#include <filesystem>
#include <string>

namespace test {

struct ProbedVideo {
    std::string codec;     // empty when ffprobe found no video stream
    int width = 0;
    int height = 0;
    int frames = -1;       // frames decoded
    std::string frameRate; // "5/1"
    std::string output;    // ffprobe's whole answer, for failure messages
};

ProbedVideo ProbeVideo(const std::filesystem::path& file);

} // namespace test
