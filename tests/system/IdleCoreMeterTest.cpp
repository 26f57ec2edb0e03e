// The cores the machine's other work leaves idle to the process: counted on the cores
// the process may run on, with the process's own work given back.
#include "system/IdleCoreMeter.h"
#include "system/UsableCores.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using platform::IdleCoreMeter;

namespace {

// A sample of four cores whose counters stand at `idle` of `total` ticks each, the process
// having used `process` seconds at `wall`.
IdleCoreMeter::Sample Sample(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& idleTotal, double process,
                             double wall)
{
    IdleCoreMeter::Sample sample;
    for (std::size_t core = 0; core < idleTotal.size(); ++core)
        sample.cores.push_back({int(core), idleTotal[core].first, idleTotal[core].second});
    sample.processSeconds = process;
    sample.wallSeconds = wall;
    return sample;
}

} // namespace

TEST(IdleCoreMeter, ReadsEachCoresIdleAndTotalTicks)
{
    const std::string stat = "cpu  900 10 300 5000 40 0 6 0 0 0\n"
                             "cpu0 100 1 50 1000 10 0 3 2 7 0\n"
                             "cpu1 200 2 60 900 5 1 1 0\n"
                             "cpu12 5 0 5 90\n"
                             "intr 123456 1 2 3\n"
                             "cpufreq 1 2 3 4 5\n"
                             "ctxt 999\n";
    const std::vector<IdleCoreMeter::CoreTimes> cores = IdleCoreMeter::ParseCoreTimes(stat);
    ASSERT_EQ(cores.size(), 3u);
    EXPECT_EQ(cores[0].core, 0);
    EXPECT_EQ(cores[0].idle, 1010u) << "idle and waiting for input or output";
    EXPECT_EQ(cores[0].total, 1166u) << "guest time is within user time already";
    EXPECT_EQ(cores[1].core, 1);
    EXPECT_EQ(cores[1].idle, 905u);
    EXPECT_EQ(cores[1].total, 1169u);
    EXPECT_EQ(cores[2].core, 12);
    EXPECT_EQ(cores[2].idle, 90u);
    EXPECT_EQ(cores[2].total, 100u);
    EXPECT_TRUE(IdleCoreMeter::ParseCoreTimes("").empty());

    // The system's own counters hold every core this process may run on.
    std::ifstream file("/proc/stat");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_GE(IdleCoreMeter::ParseCoreTimes(text).size(), platform::UsableCores());
}

// One second of four cores, each 100 ticks.
TEST(IdleCoreMeter, CountsIdleSharesOfTheUsableCoresAndGivesBackTheProcesssOwnWork)
{
    const IdleCoreMeter::Sample before = Sample({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 10.0, 100.0);
    const struct {
        const char* what;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> after; // idle, total per core
        double processSeconds;                                     // used over the second
        std::vector<int> usable;
        double idle;
    } cases[] = {
        {"a quiet machine", {{100, 100}, {100, 100}, {100, 100}, {100, 100}}, 0.0, {0, 1, 2, 3}, 4.0},
        {"the process's own drawing on two cores",
         {{0, 100}, {0, 100}, {100, 100}, {100, 100}},
         2.0,
         {0, 1, 2, 3},
         4.0},
        {"other work on three cores, the process on half a core",
         {{0, 100}, {0, 100}, {50, 100}, {0, 100}},
         0.5,
         {0, 1, 2, 3},
         1.0},
        {"other work fills every core", {{0, 100}, {0, 100}, {0, 100}, {0, 100}}, 0.0, {0, 1, 2, 3}, 0.0},
        {"other work on the cores the process may not use",
         {{0, 100}, {0, 100}, {100, 100}, {100, 100}},
         0.0,
         {2, 3},
         2.0},
        {"the process's work is never more than its cores",
         {{0, 100}, {0, 100}, {100, 100}, {100, 100}},
         6.0,
         {2, 3},
         2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> idle =
            IdleCoreMeter::IdleBetween(before, Sample(c.after, 10.0 + c.processSeconds, 101.0), c.usable);
        ASSERT_TRUE(idle.has_value());
        EXPECT_NEAR(*idle, c.idle, 1e-9);
    }
}

TEST(IdleCoreMeter, AShortStretchOrCountersWithoutTheUsableCoresTellNothing)
{
    const IdleCoreMeter::Sample before = Sample({{0, 0}, {0, 0}}, 0.0, 100.0);
    const IdleCoreMeter::Sample after = Sample({{100, 100}, {100, 100}}, 0.0, 101.0);
    EXPECT_FALSE(IdleCoreMeter::IdleBetween(before, Sample({{1, 1}, {1, 1}}, 0.0, 100.01), {0, 1}));
    EXPECT_FALSE(IdleCoreMeter::IdleBetween(before, after, {5, 6})) << "no counters of the usable cores";
    EXPECT_FALSE(IdleCoreMeter::IdleBetween(Sample({}, 0.0, 100.0), Sample({}, 0.0, 101.0), {0, 1}))
        << "counters unreadable";

    // The meter itself answers at once with every usable core before a stretch has passed,
    // and never more than those.
    IdleCoreMeter meter;
    const double idle = meter.IdleCores();
    EXPECT_GE(idle, 0.0);
    EXPECT_LE(idle, double(platform::UsableCores()));
}
