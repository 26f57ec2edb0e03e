// FFmpeg is loaded by the first call of the video layer that needs it: a process that
// never writes a video does not map its libraries at all.
#include "video/VideoFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Whether a library whose file name holds `name` is mapped into this process.
bool Mapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(VideoLibrary, IsLoadedByTheFirstCallThatNeedsItNotWithTheEngine)
{
    for (const char* library : {"libavformat.so", "libavcodec.so", "libswscale.so"})
        EXPECT_FALSE(Mapped(library)) << library << " mapped before any video call";
    EXPECT_GE(platform::VideoLibraryVersion(), 0x010A0000u);
    for (const char* library : {"libavformat.so", "libavcodec.so", "libswscale.so"})
        EXPECT_TRUE(Mapped(library)) << library;
}
