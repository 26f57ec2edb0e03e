// A frame drawn in bands: each band's thread draws with its context current and the
// scissor test over its rows, and the frame put together holds each band's rows; the
// threads end with the frame.
#include "gl/BandedFrame.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Whether the thread of this system id is one of this process's threads.
bool IsThreadOfThisProcess(pid_t id)
{
    return std::filesystem::exists("/proc/self/task/" + std::to_string(id));
}

} // namespace

// The threads counted are the frame's own, by the ids it records: the toolkit, the
// renderer and the system may start and end threads of their own at any time.
TEST(BandedFrame, EachBandDrawsItsOwnRowsOnItsOwnThread)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    std::vector<pid_t> started;
    {
        platform::BandedFrame frame(3);
        ASSERT_EQ(frame.Bands(), 3u);
        // Sizes whose rows do not split evenly, one after the other in the same contexts.
        for (const auto& [width, height] : std::vector<std::array<int, 2>>{{37, 29}, {64, 4}, {5, 61}}) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            std::vector<pid_t> threads(3);
            std::vector<std::uint8_t> pixels;
            ASSERT_TRUE(frame.Draw(
                width, height,
                [&](unsigned band) {
                    threads[band] = gettid();
                    // A clear of the whole buffer, then a quad over all of it: both keep
                    // to the band's rows.
                    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                    glColor3ub(GLubyte(40 + 80 * band), 200, 7);
                    glRectf(-1.0f, -0.5f, 1.0f, 1.0f);
                },
                pixels));
            ASSERT_EQ(pixels.size(), std::size_t(width) * height * 4);
            // Each band drew on the thread the frame started for it, none on the caller's.
            EXPECT_EQ(threads, frame.ThreadIds());
            EXPECT_EQ(std::set<pid_t>(threads.begin(), threads.end()).size(), 3u);
            EXPECT_EQ(std::count(threads.begin(), threads.end(), gettid()), 0);
            EXPECT_GT(frame.LongestBandSeconds(), 0.0);
            for (unsigned band = 0; band < 3; ++band) {
                int first = 0, end = 0;
                frame.BandRows(band, height, first, end);
                EXPECT_EQ(first, band == 0 ? 0 : int(height * band / 3));
                for (int y = first; y < end; ++y) {
                    // The quad covers the rows from a quarter of the height up.
                    const bool covered = (y + 0.5) >= height * 0.25;
                    const std::uint8_t* p = &pixels[(std::size_t(y) * width + width / 2) * 4];
                    // BGRA
                    EXPECT_EQ(p[2], covered ? 40 + 80 * band : 0) << "row " << y;
                    EXPECT_EQ(p[1], covered ? 200 : 0) << "row " << y;
                    EXPECT_EQ(p[0], covered ? 7 : 0) << "row " << y;
                }
            }
        }
        started = frame.ThreadIds();
        for (const pid_t id : started)
            EXPECT_TRUE(IsThreadOfThisProcess(id)) << "thread " << id << " runs while the frame lives";
    }
    // Ending the frame ends every thread it started. A joined thread may still be listed
    // for a moment while the system takes it away.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto anyLeft = [&] { return std::any_of(started.begin(), started.end(), IsThreadOfThisProcess); };
    while (anyLeft() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(anyLeft()) << "ending the frame ends every thread it started";
}

TEST(BandedFrame, AnEmptyFrameDrawsNothing)
{
    platform::BandedFrame frame(2);
    std::atomic<int> calls = 0;
    std::vector<std::uint8_t> pixels;
    EXPECT_FALSE(frame.Draw(0, 10, [&](unsigned) { ++calls; }, pixels));
    EXPECT_FALSE(frame.Draw(10, -1, [&](unsigned) { ++calls; }, pixels));
    EXPECT_EQ(calls, 0);
}
