#pragma once
// The main() of the benchmarks that drive the program's windows: starts the toolkit when
// there is a display, runs the benchmarks taking turns (random interleaving), so that each
// ratio compares runs made under the same load, and shuts the toolkit down again.
#include "system/FreedHeap.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace benchmain {

// `cleanup` runs after the benchmarks and before the toolkit shuts down, and only when the
// toolkit started. Benchmarks that need a window skip themselves without one.
inline int RunInterleaved(const char* name, int argc, char** argv, const std::function<void()>& cleanup = {})
{
    // As the program does at its start: without it the frames of one side of a ratio
    // decide how much freed memory the allocator keeps for the other's.
    platform::KeepFreedHeap();
    setenv("GSETTINGS_BACKEND", "memory", 1);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    std::vector<char> programName(name, name + std::char_traits<char>::length(name) + 1);
    char* wxArgv[] = {programName.data(), nullptr};
    const bool gui = std::getenv("DISPLAY") && wxEntryStart(wxArgc, wxArgv);
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gui) {
        if (cleanup)
            cleanup();
        wxEntryCleanup();
    }
    return 0;
}

} // namespace benchmain
