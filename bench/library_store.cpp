// Loading the material library at start-up against listing its files, side by side in
// one run. The library is the full stock library (twelve categories, 310 materials with
// their previews), written once into a private library folder by the stock generators.
// Loading lists the same files, preloads every material and checks that its file reads;
// the ratio of the two is what loading costs beyond finding the files.
//
// The "ratio" counter of each loading run is its mean time over the listing run just
// before it.
#include "fonts/PrivateFonts.h"
#include "font/FontList.h"
#include "library/StockMaterials.h"
#include "material/CMaterialCategoryList.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

double g_listingMean = 0.0;

// The stock library in a folder of its own, made on first use and removed at the end.
struct StockLibrary {
    std::filesystem::path home;
    int files = 0;

    StockLibrary()
    {
        home = std::filesystem::temp_directory_path() / ("korvane-bench-library-" + std::to_string(getpid()));
        setenv("KORVANE_HOME", home.c_str(), 1);
        platform::AddFontResource(KORVANE_SHAPES_FONT);
        CreateFontList(0, nullptr);
        theApp.InitializeFolders();
        theApp.InitializeColors();
        CMaterial::InitializePreview();
        GenerateAllStockMaterials(nullptr);
        CMaterial::DestroyPreview();
        std::vector<std::string> list;
        files = theApp.ListFiles(g_materialsFolder, "", "kvm", list);
    }
    ~StockLibrary()
    {
        theApp.FreeColors();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
};

StockLibrary& Library()
{
    static StockLibrary library;
    return library;
}

// What loading does to find the files: the category folders, then each one's files.
int ListLibrary()
{
    std::vector<std::string> categories;
    theApp.ListSubfolders(g_materialsFolder, "", categories, 0);
    int count = 0;
    for (const std::string& category : categories) {
        std::vector<std::string> files;
        count += theApp.ListFiles(g_materialsFolder + "/" + category, "", "kvm", files);
    }
    return count;
}

void Listing(benchmark::State& state)
{
    const int expected = Library().files;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int count = ListLibrary();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (count != expected) {
            state.SkipWithError("the listing missed files");
            break;
        }
    }
    state.counters["files"] = expected;
    if (state.iterations() > 0)
        g_listingMean = seconds / static_cast<double>(state.iterations());
}

void LoadMaterials(benchmark::State& state)
{
    const int expected = Library().files;
    double seconds = 0;
    int loaded = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        theApp.LoadMaterials();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        loaded = 0;
        for (POSITION pos = g_materialCategories->GetHeadPosition(); pos;)
            loaded += g_materialCategories->GetNext(pos)->GetCount();
        theApp.FreeMaterials();
        state.ResumeTiming();
        // The library adds its default material to the files.
        if (loaded != expected + 1) {
            state.SkipWithError("the library missed materials");
            break;
        }
    }
    state.counters["materials"] = loaded;
    if (state.iterations() > 0 && g_listingMean > 0)
        state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / g_listingMean;
}

} // namespace

int main(int argc, char** argv)
{
    // Listing and loading alternate, so that each ratio compares neighbours in time on a
    // machine whose load may drift.
    for (int round = 1; round <= 3; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("ListMaterialFiles" + suffix).c_str(), Listing)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("LoadMaterials" + suffix).c_str(), LoadMaterials)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
