// The playback worker on a fake clock: which slots are presented in which order, the
// sleeps between them, and the thread's start, stop and end.
#include "picture/PlaybackThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A clock whose time moves only by the sleeps and by the time a presentation is said to
// take; the stop event can be raised during a chosen sleep.
class FakeClock : public picture::PlaybackClock {
public:
    std::uint32_t Ticks() override { return m_now; }
    void Sleep(std::uint32_t ms) override
    {
        sleeps.push_back(ms);
        m_now += ms;
        if (stopAtSleep == int(sleeps.size()) && stop)
            stop->Set();
    }
    void Advance(std::uint32_t ms) { m_now += ms; }
    std::vector<std::uint32_t> sleeps;
    int stopAtSleep = -1;
    platform::Event* stop = nullptr;

private:
    std::uint32_t m_now = 1000;
};

struct PlayCase {
    const char* name;
    int count;
    int current;
    bool cyclic;
    int delay;            // of every slot
    std::uint32_t paint;  // ms each presentation takes
    int stopAtSleep;      // the stop comes during this sleep (1-based); -1 never
    std::vector<int> presented;
    std::vector<std::uint32_t> sleeps;
    int last;
};

TEST(PlayFrames, TheEdgeCasesOfPlayback)
{
    const PlayCase cases[] = {
        // The last slot of a non-cyclic animation is current: it starts over at slot 1
        // and stops after the last slot.
        {"non-cyclic from the end", 4, 3, false, 200, 0, -1, {1, 2, 3}, {200, 200, 200}, 3},
        // A cyclic animation never shows its last slot, which repeats the first, and goes
        // round until stopped.
        {"cyclic until stopped", 4, 0, true, 200, 0, 5, {1, 2, 0, 1, 2}, {200, 200, 200, 200, 200}, 2},
        // Painting longer than the delay: no sleep.
        {"slow painting", 3, 0, false, 50, 80, -1, {1, 2}, {}, 2},
        // Painting time is taken off the delay.
        {"painting counted", 3, 0, false, 50, 30, -1, {1, 2}, {20, 20}, 2},
        // Stop while sleeping: the sleep ends and the worker stops after that frame.
        {"stop while sleeping", 6, 0, false, 100, 0, 2, {1, 2}, {100, 100}, 2},
        // A delay of 0 plays at 100 ms.
        {"delay 0", 3, 0, false, 0, 10, -1, {1, 2}, {90, 90}, 2},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Event stop(platform::Event::Mode::autoReset);
        FakeClock clock;
        clock.stop = &stop;
        clock.stopAtSleep = c.stopAtSleep;
        std::vector<int> presented;
        const int last = picture::PlayFrames(
            c.count, c.current, c.cyclic, [&](int) { return c.delay; },
            [&](int slot) {
                presented.push_back(slot);
                clock.Advance(c.paint);
            },
            clock, stop);
        EXPECT_EQ(presented, c.presented);
        EXPECT_EQ(clock.sleeps, c.sleeps);
        EXPECT_EQ(last, c.last);
    }
}

TEST(PlaybackThread, StartsStopsAndEnds)
{
    using namespace std::chrono_literals;
    std::atomic<bool> ready{false};
    std::atomic<int> plays{0};
    std::atomic<int> done{-1};
    platform::Event finished(platform::Event::Mode::autoReset);
    auto thread = std::make_unique<picture::PlaybackThread>();
    ASSERT_TRUE(thread->Run({[&] { return ready.load(); },
                             [&] {
                                 ++plays;
                                 // Plays until stopped.
                                 while (!thread->StopEvent().WaitFor(1ms)) {
                                 }
                                 return 7;
                             },
                             [&](int last) {
                                 done = last;
                                 finished.Set();
                             }}));
    EXPECT_TRUE(thread->IsIdle());
    // Without frames a start runs one empty cycle: no playback, no report, idle again.
    thread->Start();
    std::this_thread::sleep_for(20ms);
    for (int i = 0; i < 500 && !thread->IsIdle(); ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(thread->IsIdle());
    EXPECT_EQ(plays.load(), 0);
    EXPECT_EQ(done.load(), -1);

    ready = true;
    thread->Start();
    for (int i = 0; i < 2000 && !thread->IsPlaying(); ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(thread->IsPlaying());
    EXPECT_FALSE(thread->IsIdle());
    thread->Stop();
    EXPECT_TRUE(thread->IsIdle());
    EXPECT_FALSE(thread->IsPlaying());
    EXPECT_TRUE(finished.WaitFor(1s));
    EXPECT_EQ(done.load(), 7);
    EXPECT_EQ(plays.load(), 1);
    // Ended while idle: the start releases its wait, the quit is seen, the result is 1.
    EXPECT_EQ(thread->Quit(), 1);
    EXPECT_FALSE(thread->IsRunning());
    EXPECT_EQ(thread->Quit(), 0);
}

} // namespace
