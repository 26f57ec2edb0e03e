/*
 * Has ffprobe decode the first video stream of a file and parses the key=value lines it prints
 * into a ProbedVideo. Its error messages come through the same pipe and so are kept in the output
 * text. When the pipe cannot be opened, the result keeps its defaults.
 */
#include "support/VideoProbe.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace test {

ProbedVideo ProbeVideo(const std::filesystem::path& file)
{
    ProbedVideo video;
    const std::string command = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                "stream=codec_name,nb_read_frames,r_frame_rate,width,height -of default=nw=1 '" +
                                file.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return video;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        video.output.append(buffer, n);
    ::pclose(pipe);
    std::istringstream lines(video.output);
    for (std::string line; std::getline(lines, line);) {
        // A line such as width=640 splits at its first equals sign; lines without one are passed
        // over.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        // A frame count of N/A becomes -1, because atoi would make it 0, like a real count of no
        // frames.
        const std::string value = line.substr(equals + 1);
        if (key == "codec_name")
            video.codec = value;
        else if (key == "width")
            video.width = std::atoi(value.c_str());
        else if (key == "height")
            video.height = std::atoi(value.c_str());
        else if (key == "nb_read_frames")
            video.frames = value == "N/A" ? -1 : std::atoi(value.c_str());
        else if (key == "r_frame_rate")
            video.frameRate = value;
    }
    return video;
}

} // namespace test
