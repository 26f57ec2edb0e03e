#pragma once
// How many of the cores this process may run on the machine's other work left idle over
// a stretch of time: the cores of the process's affinity mask, each counted by the share
// of the stretch it spent idle, plus the cores the process itself kept busy over it (its
// own threads are work it may move, not work that holds cores against it). Measured from
// the kernel's time counters per core, so a core outside the mask that other work keeps
// busy takes nothing from the process, and a machine with more cores than the process
// may use is never counted as busier than it is.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class IdleCoreMeter {
public:
    // The counters of the cores, as /proc/stat gives them, at one moment.
    struct CoreTimes {
        int core = 0;
        std::uint64_t idle = 0;  // idle and waiting for input or output
        std::uint64_t total = 0; // every state
    };
    struct Sample {
        std::vector<CoreTimes> cores;
        double processSeconds = 0.0; // the processor time of every thread of the process
        double wallSeconds = 0.0;    // a steady clock
    };

    // Starts the first stretch.
    IdleCoreMeter();

    // The cores the machine's other work left idle to this process since the last call
    // (or since the meter was made), and starts the next stretch; when the stretch is too
    // short to tell, or the counters cannot be read, the answer of the last stretch, at
    // first every usable core.
    double IdleCores();

    // For a choice made once, with no stretch measured: the machine's online cores less
    // its load (the tasks running or waiting for a core, averaged over the last minute),
    // at most the usable cores, at least 0; the usable cores when the load is unknown.
    static double IdleNow();

    // The per-core lines of /proc/stat's text; none when it has none.
    static std::vector<CoreTimes> ParseCoreTimes(const std::string& procStat);
    // The idle cores between two samples for a process that may run on `usable` cores
    // (numbers as /proc/stat gives them); none when the stretch is too short to tell or
    // the samples hold none of those cores.
    static std::optional<double> IdleBetween(const Sample& before, const Sample& after, const std::vector<int>& usable);

    // Below this stretch the kernel's counters (a hundredth of a second each) tell too
    // little.
    static constexpr double kShortestStretchSeconds = 0.05;

private:
    static Sample Take();

    Sample m_last;
    std::vector<int> m_usable;
    double m_idle;
};

} // namespace platform
