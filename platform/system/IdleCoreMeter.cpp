/*
 * Estimates how many cores this process could use by comparing two samples of per-core ticks,
 * process CPU time and a steady clock. The constructor takes the first sample; IdleCores takes
 * another, has IdleBetween compare the two and then keeps the newer. These calls change m_last and
 * m_idle without a lock, so calls on one meter must not overlap. IdleNow needs no earlier sample
 * and works from the load average.
 */
#include "system/IdleCoreMeter.h"

#include "system/UsableCores.h"

#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {

namespace {

// Empty when the call fails; IdleBetween then counts no core, and IdleCores keeps its starting
// value.
std::vector<int> AffinityCores()
{
    std::vector<int> cores;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int core = 0; core < CPU_SETSIZE; ++core)
            if (CPU_ISSET(core, &set))
                cores.push_back(core);
    return cores;
}

} // namespace

IdleCoreMeter::IdleCoreMeter() : m_last(Take()), m_usable(AffinityCores()), m_idle(double(UsableCores())) {}

double IdleCoreMeter::IdleCores()
{
    Sample now = Take();
    // m_last stays as it is here, so the stretch grows over frequent calls until it is long enough
    // to measure.
    if (now.wallSeconds - m_last.wallSeconds < kShortestStretchSeconds)
        return m_idle;
    if (const std::optional<double> idle = IdleBetween(m_last, now, m_usable))
        m_idle = *idle;
    m_last = std::move(now);
    return m_idle;
}

double IdleCoreMeter::IdleNow()
{
    const double usable = double(UsableCores());
    double load = 0.0;
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (online <= 0 || getloadavg(&load, 1) != 1)
        return usable;
    // With 8 cores online, a load of 3.2 and 4 usable, 4.8 is cut to 4.
    return std::clamp(double(online) - load, 0.0, usable);
}

std::vector<IdleCoreMeter::CoreTimes> IdleCoreMeter::ParseCoreTimes(const std::string& procStat)
{
    std::vector<CoreTimes> cores;
    std::istringstream lines(procStat);
    std::string line;
    while (std::getline(lines, line)) {
        // "cpuN user nice system idle iowait irq softirq steal guest guest_nice": the
        // guest times are counted in user and nice already.
        if (line.size() < 4 || line.compare(0, 3, "cpu") != 0 || line[3] < '0' || line[3] > '9')
            continue;
        std::istringstream fields(line.substr(3));
        CoreTimes times;
        if (!(fields >> times.core))
            continue;
        std::uint64_t value[8] = {};
        int read = 0;
        while (read < 8 && fields >> value[read])
            ++read;
        // Idle is the fourth value, so a line with fewer says nothing useful.
        if (read < 4)
            continue;
        for (int i = 0; i < read; ++i)
            times.total += value[i];
        // Waiting for I/O counts as idle: "cpu0 10 0 5 80 5" gives a total of 100 and 85 idle.
        times.idle = value[3] + (read > 4 ? value[4] : 0);
        cores.push_back(times);
    }
    return cores;
}

std::optional<double> IdleCoreMeter::IdleBetween(const Sample& before, const Sample& after,
                                                 const std::vector<int>& usable)
{
    const double wall = after.wallSeconds - before.wallSeconds;
    if (wall < kShortestStretchSeconds)
        return std::nullopt;
    double idle = 0.0;
    int counted = 0;
    for (const int core : usable) {
        const auto find = [core](const std::vector<CoreTimes>& cores) {
            return std::find_if(cores.begin(), cores.end(), [core](const CoreTimes& t) { return t.core == core; });
        };
        const auto from = find(before.cores);
        const auto to = find(after.cores);
        // Skips cores missing from either sample, and those whose total didn't advance, which
        // would mean dividing by zero or wrapping.
        if (from == before.cores.end() || to == after.cores.end() || to->total <= from->total)
            continue;
        const double total = double(to->total - from->total);
        const double idleTicks = to->idle >= from->idle ? double(to->idle - from->idle) : 0.0;
        idle += std::min(idleTicks / total, 1.0);
        ++counted;
    }
    if (counted == 0)
        return std::nullopt;
    // The process's own use is added back, since it already holds that share. Two cores 50% and
    // 25% idle, with 1 s of CPU time in 2 s, give 0.75 + 0.5 = 1.25.
    const double own = std::max(after.processSeconds - before.processSeconds, 0.0) / wall;
    return std::clamp(idle + own, 0.0, double(counted));
}

IdleCoreMeter::Sample IdleCoreMeter::Take()
{
    Sample sample;
    timespec process{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
    sample.processSeconds = double(process.tv_sec) + 1e-9 * double(process.tv_nsec);
    sample.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::ifstream file("/proc/stat");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    sample.cores = ParseCoreTimes(text);
    return sample;
}

} // namespace platform
