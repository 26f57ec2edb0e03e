#pragma once
// Two sides of a ratio measured in turn, once each an iteration, so that both run under
// the same load; and what the figures were measured on: the cores this process may run
// on and the machine's load beside each figure.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace alternation {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The calling thread's processor time: the work alone, without the time a loaded machine
// keeps the thread waiting.
inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// The whole process's processor time, its renderer threads included.
inline double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

struct Pair {
    double ours = 0.0, peer = 0.0;
    double oursCpu = 0.0, peerCpu = 0.0; // on the calling thread's processor clock
};

// Runs both sides in turn once an iteration, each timed on its own; `prepare` runs
// untimed before them.
template <typename Prepare, typename Ours, typename Peer>
Pair Alternate(benchmark::State& state, Prepare prepare, Ours ours, Peer peer)
{
    Pair seconds;
    for (auto _ : state) {
        prepare();
        double cpu = ThreadSeconds();
        auto start = Clock::now();
        ours();
        const double oursNow = Seconds(start);
        const double oursCpu = ThreadSeconds() - cpu;
        cpu = ThreadSeconds();
        start = Clock::now();
        peer();
        const double peerNow = Seconds(start);
        seconds.peerCpu += ThreadSeconds() - cpu;
        seconds.oursCpu += oursCpu;
        seconds.ours += oursNow;
        seconds.peer += peerNow;
        state.SetIterationTime(oursNow + peerNow);
    }
    return seconds;
}

// The machine's load over the last minute, as /proc/loadavg gives it; -1 when unknown.
inline double LoadAverage()
{
    double load = -1.0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1.0;
        std::fclose(file);
    }
    return load;
}

// Times per iteration of both sides, their ratio on the wall clock and on the processor
// clock (ours per unit of work over the peer's), and the load they ran under.
inline void Report(benchmark::State& state, const Pair& seconds, double oursPerPeerWork)
{
    const double n = double(state.iterations());
    state.counters["ours_ms"] = 1e3 * seconds.ours / n;
    state.counters["peer_ms"] = 1e3 * seconds.peer / n;
    state.counters["ratio"] = seconds.ours / seconds.peer * oursPerPeerWork;
    state.counters["cpu_ratio"] = seconds.oursCpu / seconds.peerCpu * oursPerPeerWork;
    state.counters["load"] = LoadAverage();
}

// The cores this process may run on, as the header of the benchmark's report says.
inline void NoteCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    benchmark::AddCustomContext("usable_cores", std::to_string(cores));
    benchmark::AddCustomContext("load_at_start", std::to_string(LoadAverage()));
}

// The main() of a benchmark program that needs no toolkit: notes the cores and the load,
// then runs the benchmarks the arguments choose.
inline int RunBenchmarks(int argc, char** argv)
{
    NoteCores();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace alternation
