// The program's start-up, from launch to its main window shown and idle, against the
// floor: a minimal program on the same toolkit that shows one frame with a GL canvas
// (bench/floor). A second row sets the start with the stock library against the start
// with an empty one. The two sides of each row are started in turn, once each an
// iteration and each first in every other one, so that both run under the same load,
// after one untimed start of each.
//
// The library is installed as a user installs it (scripts/install-library, which runs
// the program's own "/ga" job) into a private home; the start-up tip is off, no document
// is opened. A start is idle once its main window is shown and its main thread has run
// no more for kQuiet: the idle moment is the later of the window's showing and the
// thread's last run. The processor time counted for a side is the whole process's up to
// that moment (every thread). Needs an X display (DISPLAY).
#include "Alternation.h"

#include <benchmark/benchmark.h>

// After the benchmark library: Xlib defines macros that clash with other names.
#include "ProgramProcess.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long the main thread must stay asleep for a start to count as idle.
constexpr auto kQuiet = std::chrono::milliseconds(150);
constexpr auto kStartLimit = std::chrono::seconds(60);

// The run time of one thread in nanoseconds (its schedstat's first field); -1 when the
// thread is gone.
long long ThreadRunTime(pid_t pid, const std::string& task)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + task + "/schedstat");
    long long nanoseconds = -1;
    file >> nanoseconds;
    return file ? nanoseconds : -1;
}

// The run time of every thread of the process, in seconds.
double ProcessRunTime(pid_t pid)
{
    double seconds = 0.0;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* tasks = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.')
                if (const long long run = ThreadRunTime(pid, entry->d_name); run > 0)
                    seconds += 1e-9 * double(run);
        closedir(tasks);
    }
    return seconds;
}

struct Start {
    bool idle = false;
    double seconds = 0.0; // launch to idle
    double cpu = 0.0;     // processor time of the whole process up to idle
};

// Starts `program` on `home`, waits until its window titled `title` is shown and the
// program idle, then closes the window as a window manager does and waits for the end.
Start StartToIdle(Display* display, const char* program, const fs::path& home, const std::string& title)
{
    setenv("KORVANE_HOME", home.c_str(), 1);
    Start start;
    const auto begin = Clock::now();
    programtest::Program process(program);
    const std::string mainThread = std::to_string(process.Pid());
    Window window = 0;
    Clock::time_point shown{}, lastRun = begin;
    long long run = -2;
    double cpu = 0.0;
    for (int poll = 0;; ++poll) {
        const auto now = Clock::now();
        if (const long long current = ThreadRunTime(process.Pid(), mainThread); current != run) {
            run = current;
            lastRun = now;
            cpu = ProcessRunTime(process.Pid());
        }
        if (run < 0 || now - begin > kStartLimit)
            return start; // ended or never came to rest
        // Looking for the window asks the X server: not at every poll.
        if (!window && poll % 5 == 0) {
            const std::vector<Window> windows = programtest::FindShownWindows(display, title, process.Pid());
            if (!windows.empty()) {
                window = windows.front();
                shown = Clock::now();
            }
        }
        if (window && now - lastRun >= kQuiet)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    start.idle = true;
    start.seconds = std::chrono::duration<double>(std::max(shown, lastRun) - begin).count();
    start.cpu = cpu;
    programtest::SendDeleteWindow(display, window);
    if (!process.WaitForExit(std::chrono::seconds(30)))
        std::fprintf(stderr, "%s did not end when its window was closed\n", program);
    return start;
}

// Two private homes: one with the library installed, one empty; the start-up tip is off
// in both, so that nothing waits for an answer.
struct Homes {
    fs::path stock;
    fs::path empty;
    Display* display = nullptr;

    Homes()
    {
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
        const fs::path base = fs::temp_directory_path() / ("korvane-bench-startup-" + std::to_string(getpid()));
        stock = base / "stock";
        empty = base / "empty";
        for (const fs::path& home : {stock, empty}) {
            setenv("KORVANE_HOME", home.c_str(), 1);
            programtest::TurnOffStartupTip();
        }
        // The materials' previews draw with the shapes font, which the installer takes
        // from the default build folder; this build's own is put there first.
        fs::create_directories(stock / "data" / "Fonts");
        fs::copy_file(KORVANE_SHAPES_FONT, stock / "data" / "Fonts" / "KVNShapes.ttf");
        setenv("KORVANE_HOME", stock.c_str(), 1);
        const std::string install =
            std::string("'") + KORVANE_SOURCE_DIR + "/scripts/install-library' '" + KORVANE_PROGRAM + "' >/dev/null";
        if (std::system(install.c_str()) != 0)
            std::fprintf(stderr, "the library was not installed: %s\n", install.c_str());
        programtest::IgnoreXErrors();
        display = XOpenDisplay(nullptr);
        if (!display)
            std::fprintf(stderr, "cannot open the display %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(none)");
    }
    ~Homes()
    {
        if (display)
            XCloseDisplay(display);
        std::error_code ignored;
        fs::remove_all(stock.parent_path(), ignored);
    }
};

Homes& GetHomes()
{
    static Homes homes;
    return homes;
}

struct Side {
    const char* program;
    bool stock;
    const char* title;
};

// Starts `ours` and `peer` once an iteration, each first in every other iteration (the
// first start of an iteration finds the machine as the other program's end left it);
// each iteration's time is both starts. Each side starts once untimed before: a first
// start on a home lays the program's bars out and fills the system's caches.
void StartAgainst(benchmark::State& state, const Side& ours, const Side& peer)
{
    Homes& homes = GetHomes();
    if (!homes.display) {
        state.SkipWithError("no X display");
        return;
    }
    const auto start = [&homes](const Side& side) {
        return StartToIdle(homes.display, side.program, side.stock ? homes.stock : homes.empty, side.title);
    };
    if (!start(ours).idle || !start(peer).idle) {
        state.SkipWithError("a start ended or did not come to rest");
        return;
    }
    alternation::Pair seconds;
    bool oursFirst = true;
    for (auto _ : state) {
        Start a, b;
        if (oursFirst) {
            a = start(ours);
            b = start(peer);
        } else {
            b = start(peer);
            a = start(ours);
        }
        oursFirst = !oursFirst;
        if (!a.idle || !b.idle) {
            state.SkipWithError("a start ended or did not come to rest");
            return;
        }
        seconds.ours += a.seconds;
        seconds.peer += b.seconds;
        seconds.oursCpu += a.cpu;
        seconds.peerCpu += b.cpu;
        state.SetIterationTime(a.seconds + b.seconds);
    }
    alternation::Report(state, seconds, 1.0);
    const double n = double(state.iterations());
    state.counters["ours_cpu_ms"] = 1e3 * seconds.oursCpu / n;
    state.counters["peer_cpu_ms"] = 1e3 * seconds.peerCpu / n;
}

// The program started: this build's, or another build's named by KORVANE_BENCH_PROGRAM
// (to set two builds side by side).
const char* Korvane()
{
    const char* other = std::getenv("KORVANE_BENCH_PROGRAM");
    return other && *other ? other : KORVANE_PROGRAM;
}

// The program with the library installed and no document against the floor program.
void StartUp(benchmark::State& state)
{
    StartAgainst(state, {Korvane(), true, "Korvane"}, {KORVANE_FLOOR_PROGRAM, true, "Start-up floor"});
}

// The program with the library installed against the program with an empty library.
void StockLibrary(benchmark::State& state)
{
    StartAgainst(state, {Korvane(), true, "Korvane"}, {Korvane(), false, "Korvane"});
}

// This build's program against another build's, named by KORVANE_BENCH_BASE, both with
// the library installed: skipped when no other build is named.
void AgainstBuild(benchmark::State& state)
{
    const char* base = std::getenv("KORVANE_BENCH_BASE");
    if (!base || !*base) {
        state.SkipWithError("KORVANE_BENCH_BASE names no other build's program");
        return;
    }
    StartAgainst(state, {Korvane(), true, "Korvane"}, {base, true, "Korvane"});
}

} // namespace

BENCHMARK(StartUp)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);
BENCHMARK(StockLibrary)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(AgainstBuild)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return alternation::RunBenchmarks(argc, argv);
}
