// A frame drawn in bands: each band's thread draws with its context current and the
// scissor test over its rows, and the frame put together holds each band's rows; the
// threads end with the frame.
#include "gl/BandedFrame.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

namespace {

// The threads of this process.
std::size_t ThreadCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

} // namespace

TEST(BandedFrame, EachBandDrawsItsOwnRowsOnItsOwnThread)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    // The renderer keeps threads of its own once its first context is made.
    {
        platform::BandedFrame first(1);
        std::vector<std::uint8_t> pixels;
        ASSERT_TRUE(first.Draw(4, 4, [](unsigned) { glClear(GL_COLOR_BUFFER_BIT); }, pixels));
    }
    const std::size_t before = ThreadCount();
    {
        platform::BandedFrame frame(3);
        ASSERT_EQ(frame.Bands(), 3u);
        // Sizes whose rows do not split evenly, one after the other in the same contexts.
        for (const auto& [width, height] : std::vector<std::array<int, 2>>{{37, 29}, {64, 4}, {5, 61}}) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            std::vector<std::thread::id> threads(3);
            std::vector<std::uint8_t> pixels;
            ASSERT_TRUE(frame.Draw(
                width, height,
                [&](unsigned band) {
                    threads[band] = std::this_thread::get_id();
                    // A clear of the whole buffer, then a quad over all of it: both keep
                    // to the band's rows.
                    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                    glColor3ub(GLubyte(40 + 80 * band), 200, 7);
                    glRectf(-1.0f, -0.5f, 1.0f, 1.0f);
                },
                pixels));
            ASSERT_EQ(pixels.size(), std::size_t(width) * height * 4);
            EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()).size(), 3u);
            EXPECT_EQ(threads[0] == std::this_thread::get_id(), false);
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
        EXPECT_GE(ThreadCount(), before + 3) << "a thread for each band";
    }
    EXPECT_EQ(ThreadCount(), before) << "ending the frame ends every thread it started";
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
