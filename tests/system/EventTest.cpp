// The waitable event: manual and automatic reset, waits with and without a limit, and the
// available-memory measurement on given numbers.
#include "system/AvailableMemory.h"
#include "system/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(Event, ManualResetStaysRaisedAutoResetReleasesOneWait)
{
    platform::Event manual(platform::Event::Mode::manualReset, true);
    // The second argument raises the event at construction. Two successful tries in a row show
    // that a wait leaves a manual event raised, so the unlimited Wait below returns at once.
    EXPECT_TRUE(manual.TryWait());
    EXPECT_TRUE(manual.TryWait());
    manual.Wait();
    EXPECT_TRUE(manual.WaitFor(0ms));
    manual.Reset();
    EXPECT_FALSE(manual.TryWait());
    EXPECT_FALSE(manual.WaitFor(5ms));

    platform::Event automatic(platform::Event::Mode::autoReset);
    EXPECT_FALSE(automatic.IsSet());
    automatic.Set();
    // IsSet only looks: the TryWait after it still succeeds, and it is that wait which lowers the
    // event and makes the next one fail.
    EXPECT_TRUE(automatic.IsSet());
    EXPECT_TRUE(automatic.TryWait());
    EXPECT_FALSE(automatic.TryWait());
    automatic.Set();
    // WaitFor and Wait must each use up the signal too, so each gets a fresh Set and a check that
    // nothing is left.
    EXPECT_TRUE(automatic.WaitFor(0ms));
    EXPECT_FALSE(automatic.IsSet());
    automatic.Set();
    automatic.Wait();
    EXPECT_FALSE(automatic.IsSet());
}

TEST(Event, AWaitingThreadIsReleasedBySetFromAnother)
{
    platform::Event start(platform::Event::Mode::autoReset);
    platform::Event done(platform::Event::Mode::manualReset);
    std::atomic<int> rounds{0};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            start.Wait();
            ++rounds;
        }
        done.Set();
    });
    for (int i = 0; i < 3; ++i) {
        // Waiting for the count before the next Set matters: an automatic event holds a single
        // signal, so two quick calls could release just one wait.
        start.Set();
        // Each Set releases exactly one wait: the next round waits for the worker to take it.
        for (int spin = 0; spin < 2000 && rounds.load() <= i; ++spin)
            std::this_thread::sleep_for(1ms);
        EXPECT_EQ(rounds.load(), i + 1);
    }
    EXPECT_TRUE(done.WaitFor(5s));
    worker.join();
    EXPECT_EQ(rounds.load(), 3);
}

TEST(AvailableMemory, TheLesserOfFreeMemoryAndTheAddressSpaceLeft)
{
    const char* meminfo = "MemTotal: 8000000 kB\nMemFree: 100 kB\nMemAvailable: 4000 kB\nSwapTotal: 10 kB\n"
                          "SwapFree: 1000 kB\n";
    const char* status = "Name: korvane\nVmPeak: 9999 kB\nVmSize: 3000 kB\n";
    // 4000 kB available plus 1000 kB of free swap make 5000 kB. A limit of 0 means the address
    // space is not limited.
    EXPECT_EQ(platform::AvailableMemoryFrom(meminfo, status, 0), 5000u * 1024u);
    // 6000 kB less the current VmSize of 3000 kB leaves 3000 kB, which is below 5000; VmPeak plays
    // no part.
    EXPECT_EQ(platform::AvailableMemoryFrom(meminfo, status, 6000u * 1024u), 3000u * 1024u);
    // Here the limit leaves 102400 - 3000 = 99400 kB, so memory decides again.
    EXPECT_EQ(platform::AvailableMemoryFrom(meminfo, status, 100u * 1024u * 1024u), 5000u * 1024u);
    // An address space already used beyond the limit leaves nothing.
    EXPECT_EQ(platform::AvailableMemoryFrom(meminfo, status, 2000u * 1024u), 0u);
    EXPECT_EQ(platform::AvailableMemoryFrom("", "", 0), 0u);
}

} // namespace
