// Loading a large picture file (4000 x 4000 pixels, a PNG file of some 30 MB) as a texture and as a picture,
// each against the same load preceded by a separate reading of the picture's stated size,
// which is how a texture was loaded before the file was read once: the whole file was
// read and its header decoded to refuse a picture too large, and then read again to
// decode it. Both sides run in turn in one run, so they share the load.
#include "Alternation.h"

#include "image/CImage.h"
#include "imaging/PictureFile.h"
#include "texture/CGLTexture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kSide = 4000;

// The picture in a folder of its own, written on first use and removed at the end: a
// colour gradient with grain, so that it compresses about as a photograph does (some
// 30 MB), not as a flat area.
struct LargePicture {
    std::filesystem::path folder;
    std::filesystem::path file;

    LargePicture()
    {
        folder = std::filesystem::temp_directory_path() / ("korvane-bench-texture-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        file = folder / "large.png";
        platform::Bitmap picture;
        picture.Create(kSide, kSide, 24);
        std::uint32_t grain = 12345;
        for (int y = 0; y < kSide; ++y) {
            std::uint8_t* row = picture.RowFromTop(y);
            for (int x = 0; x < kSide; ++x) {
                grain = grain * 1664525u + 1013904223u;
                const int noise = int(grain >> 27) - 16;
                row[3 * x] = std::uint8_t(std::clamp(x * 200 / kSide + 20 + noise, 0, 255));
                row[3 * x + 1] = std::uint8_t(std::clamp(y * 200 / kSide + 20 + noise / 2, 0, 255));
                row[3 * x + 2] = std::uint8_t(std::clamp(128 + noise * 3, 0, 255));
            }
        }
        platform::SavePicture(file, picture, platform::PictureFormat::Png, 24, platform::kDefaultQuality);
    }
    ~LargePicture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const std::string& PicturePath()
{
    static LargePicture picture;
    static const std::string path = picture.file.string();
    return path;
}

// The separate size reading that came first before.
void ReadStatedSize(const std::string& path)
{
    std::size_t width = 0, height = 0;
    benchmark::DoNotOptimize(platform::ReadPictureSize(path, width, height));
}

// The load against the size reading and the same load, in turn.
template <typename Load>
void AgainstSizeFirst(benchmark::State& state, Load load)
{
    const std::string& path = PicturePath();
    bool loaded = true;
    const alternation::Pair seconds = alternation::Alternate(
        state, [] {}, [&] { loaded = load(path) && loaded; },
        [&] {
            ReadStatedSize(path);
            loaded = load(path) && loaded;
        });
    if (!loaded)
        state.SkipWithError("the picture did not load");
    alternation::Report(state, seconds, 1.0);
}

void TextureFromFile(benchmark::State& state)
{
    AgainstSizeFirst(state, [](const std::string& path) { return CGLTexture().CreateFromFile(path.c_str()) == 1; });
}

void PictureFromFile(benchmark::State& state)
{
    AgainstSizeFirst(state, [](const std::string& path) {
        return CImage().LoadFile(path.c_str(), 24, CGLTexture::kMostPicturePixels) == 1;
    });
}

// The size reading alone: what the load no longer does before it.
void StatedSize(benchmark::State& state)
{
    const std::string& path = PicturePath();
    for (auto _ : state)
        ReadStatedSize(path);
    state.counters["file_mib"] = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    state.counters["load"] = alternation::LoadAverage();
}

} // namespace

BENCHMARK(StatedSize)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(TextureFromFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(PictureFromFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv)
{
    return alternation::RunBenchmarks(argc, argv);
}
