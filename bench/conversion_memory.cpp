// The memory the picture conversions take at their peak: the anti-aliasing shrink, the
// reduction to 256 colours with each palette, and the saving of the finished picture.
// Each step runs in a child process of its own (test::ChildPeakGrowth); the counter
// "peak_bytes_per_pixel" is the growth at the peak over the pixels of the step's larger
// picture, the figure the picture limits model.
#include <benchmark/benchmark.h>

#include "imaging/Bitmap.h"
#include "imaging/ColorReduction.h"
#include "imaging/PictureFile.h"
#include "imaging/Transform.h"

#include "support/PeakMemory.h"

#include <cstdint>
#include <vector>

namespace {

using test::ChildPeakGrowth;
using test::ManyColourPicture;

void Report(benchmark::State& state, std::uint64_t growth, double pixels)
{
    state.counters["peak_MB"] = double(growth) / (1 << 20);
    state.counters["peak_bytes_per_pixel"] = double(growth) / pixels;
}

// The shrink from an enlarged rendering of `side` pixels square by the factor n + 1.
void BM_AntiAliasingShrink(benchmark::State& state)
{
    const int side = int(state.range(0));
    const int factor = int(state.range(1));
    for (auto _ : state)
        Report(state,
               ChildPeakGrowth([&] { return ManyColourPicture(side, side, 24); },
                               [&](platform::Bitmap& b) { return platform::Resize(b, side / factor, side / factor); }),
               double(side) * side);
}
BENCHMARK(BM_AntiAliasingShrink)
    ->ArgsProduct({{1000, 2000, 4000, 6000}, {2, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The reduction of a 24-bit picture to 8 bits with error diffusion; range(1) 0 is the
// optimized palette, 1 the fixed one.
void BM_ReduceTo256Colours(benchmark::State& state)
{
    const int side = int(state.range(0));
    const auto choice = state.range(1) == 0 ? platform::PaletteChoice::Optimized : platform::PaletteChoice::Fixed;
    for (auto _ : state)
        Report(state, ChildPeakGrowth([&] { return ManyColourPicture(side, side, 24); },
                                      [&](platform::Bitmap& b) {
                                          return platform::ReduceColors(b, b, 8, choice,
                                                                        platform::DitherMethod::ErrorDiffusion);
                                      }),
               double(side) * side);
}
BENCHMARK(BM_ReduceTo256Colours)
    ->ArgsProduct({{1000, 2000, 4000, 6000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The saving of the finished picture: an 8-bit GIF, a 24-bit JPEG, a 32-bit PNG.
void BM_SavePicture(benchmark::State& state)
{
    const int side = int(state.range(0));
    const int kind = int(state.range(1));
    const int bits = kind == 0 ? 8 : kind == 1 ? 24 : 32;
    const platform::PictureFormat format = kind == 0   ? platform::PictureFormat::Gif
                                           : kind == 1 ? platform::PictureFormat::Jpeg
                                                       : platform::PictureFormat::Png;
    auto prepare = [&] {
        platform::Bitmap bitmap = ManyColourPicture(side, side, bits == 8 ? 24 : bits);
        if (bits == 8)
            platform::ReduceColors(bitmap, bitmap, 8, platform::PaletteChoice::Fixed, platform::DitherMethod::None);
        return bitmap;
    };
    for (auto _ : state)
        Report(state, ChildPeakGrowth(prepare,
                                      [&](platform::Bitmap& b) {
                                          std::vector<std::uint8_t> out;
                                          return platform::SavePictureToMemory(b, format, bits, 75, out);
                                      }),
               double(side) * side);
}
BENCHMARK(BM_SavePicture)->ArgsProduct({{1000, 2000, 4000}, {0, 1, 2}})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
