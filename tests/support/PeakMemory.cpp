/*
 * Forks a child that prepares a picture, runs the step on it and sends its growth back through a
 * pipe as one 64-bit number. The parent reads that number, then collects the exit status, and
 * accepts the result only when both are good.
 */
#include "support/PeakMemory.h"

#include "imaging/ImagingSetup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace test {

namespace {

// A field of /proc/self/status in bytes.
std::uint64_t StatusBytes(const char* field)
{
    // The field name includes its colon. A line with 2048 kB gives 2048 * 1024 = 2097152, as
    // stoull skips the blanks and stops at the unit. A missing field gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::stoull(line.substr(length + 1)) * 1024;
    return 0;
}

} // namespace

bool CanMeasurePeakGrowth()
{
    // Opening the file is enough to test access; nothing is written, so the mark stays as it was.
    return std::ofstream("/proc/self/clear_refs").good() && StatusBytes("VmHWM:") > 0;
}

std::uint64_t ChildPeakGrowth(const std::function<platform::Bitmap()>& prepare,
                              const std::function<bool(platform::Bitmap&)>& step)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return 0;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The imaging library starts in the child: its threads do not survive a fork.
        ::close(channel[0]);
        platform::InitImaging();
        platform::Bitmap bitmap = prepare();
        // Taken after prepare, so the picture's own memory does not count as growth.
        const std::uint64_t before = StatusBytes("VmRSS:");
        // The temporary stream closes at the end of this statement, which delivers the 5 before
        // the step starts.
        std::ofstream("/proc/self/clear_refs") << "5";
        const bool done = step(bitmap);
        const std::uint64_t peak = StatusBytes("VmHWM:");
        // The values are unsigned, so a peak below the start would wrap to a huge number.
        const std::uint64_t growth = peak > before ? peak - before : 0;
        // The parent notices a short write by its read count. _exit then skips the exit handlers
        // inherited from the test program.
        [[maybe_unused]] const auto written = ::write(channel[1], &growth, sizeof growth);
        ::_exit(done ? 0 : 1);
    }
    ::close(channel[1]);
    std::uint64_t growth = 0;
    const auto read = ::read(channel[0], &growth, sizeof growth);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (read != ssize_t(sizeof growth) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the measured step failed";
        return 0;
    }
    return growth;
}

platform::Bitmap ManyColourPicture(int width, int height, int bitsPerPixel)
{
    platform::Bitmap bitmap;
    bitmap.Create(width, height, bitsPerPixel);
    const int bytes = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap.RowFromTop(y);
        // At 100 x 100, the pixel (10, 20) gets 70, 60 and 50 times 255 / 200, so 89, 76 and 63.
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < bytes; ++k)
                row[x * bytes + k] = std::uint8_t((x * (k + 1) + y * (3 - k)) * 255 / (width + height));
    }
    return bitmap;
}

} // namespace test
