// The program's start-up, from launch to its main window shown on the X display, with
// the full stock material library against an empty library, alternated in one run. The
// stock library (twelve categories) is written once by the program's own "/ga" job
// into a private home. Each run starts the real program, waits until its main window
// is mapped, then closes it the way a window manager does and waits for the program to
// end; only the time to the shown window is measured.
//
// The "ratio" counter of the stock-library run is its mean time over the empty-library
// run just before it. Needs an X display (DISPLAY).
#include <benchmark/benchmark.h>

// After the benchmark library: Xlib defines macros that clash with other names.
#include "ProgramProcess.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double g_emptyMean = 0.0;

// Starts the program on a home of its own.
std::unique_ptr<programtest::Program> Start(const fs::path& home, const std::vector<std::string>& arguments)
{
    setenv("KORVANE_HOME", home.c_str(), 1);
    return std::make_unique<programtest::Program>(KORVANE_PROGRAM, arguments);
}

// Two private homes: one with the stock library, one empty; the start-up tip is off in
// both, so that nothing waits for an answer.
struct Homes {
    fs::path stock;
    fs::path empty;
    Display* display = nullptr;

    Homes()
    {
        const fs::path base = fs::temp_directory_path() / ("korvane-bench-startup-" + std::to_string(getpid()));
        stock = base / "stock";
        empty = base / "empty";
        for (const fs::path& home : {stock, empty}) {
            setenv("KORVANE_HOME", home.c_str(), 1);
            programtest::TurnOffStartupTip();
        }
        // The materials' previews draw with the shapes font, as in a real library.
        fs::create_directories(stock / "data" / "Fonts");
        fs::copy_file(KORVANE_SHAPES_FONT, stock / "data" / "Fonts" / "KVNShapes.ttf");
        Start(stock, {"/ga"})->WaitForExit(std::chrono::minutes(20));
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

void StartToShownWindow(benchmark::State& state, bool stock)
{
    Homes& homes = GetHomes();
    if (!homes.display) {
        state.SkipWithError("no X display");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        const std::unique_ptr<programtest::Program> program = Start(stock ? homes.stock : homes.empty, {});
        std::vector<Window> windows;
        while ((windows = programtest::FindShownWindows(homes.display, "Korvane", program->Pid())).empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        programtest::SendDeleteWindow(homes.display, windows.front());
        program->WaitForExit(std::chrono::minutes(2));
    }
    if (state.iterations() == 0)
        return;
    const double mean = seconds / static_cast<double>(state.iterations());
    if (!stock)
        g_emptyMean = mean;
    else if (g_emptyMean > 0)
        state.counters["ratio"] = mean / g_emptyMean;
}

void BM_StartWithEmptyLibrary(benchmark::State& state)
{
    StartToShownWindow(state, false);
}

void BM_StartWithStockLibrary(benchmark::State& state)
{
    StartToShownWindow(state, true);
}

// Alternates the two, each stock run with the empty run just before it.
void RegisterPairs()
{
    for (int pair = 0; pair < 3; ++pair) {
        benchmark::RegisterBenchmark("StartWithEmptyLibrary", BM_StartWithEmptyLibrary)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("StartWithStockLibrary", BM_StartWithStockLibrary)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    RegisterPairs();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
