// The font services and contour flattening: enumeration of the installed
// faces, making a construction font, reading one outline, flattening it.
#include "font/FontList.h"
#include "fonts/Font.h"
#include "glyph/TTPolyGlyph.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Gives null when no installed face has this name, so the benchmarks below need DejaVu Sans on the
// machine.
CFontData* Face(const char* name)
{
    // The lookup searches the shared list, so the list must be filled first.
    CreateFontList(0, nullptr);
    CFontDataList* list = GetFontDataList();
    POSITION pos = list->FindName(name);
    return pos ? list->GetAt(pos) : nullptr;
}

std::vector<unsigned char> Outline(const platform::Font& font, char32_t code)
{
    // With no buffer the call only reports the byte count; the second call then fills a buffer of
    // exactly that size.
    const DWORD size = font.GetGlyphOutline(code, nullptr, 0, nullptr);
    std::vector<unsigned char> buffer(size);
    font.GetGlyphOutline(code, nullptr, size, buffer.data());
    return buffer;
}

void BM_CreateFontList(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CreateFontList(0, nullptr));  // the list is full after the first: enumeration only
    state.counters["faces"] = static_cast<double>(GetFontDataList()->GetCount());
}
BENCHMARK(BM_CreateFontList)->Unit(benchmark::kMillisecond);

void BM_CreateConstructionFont(benchmark::State& state)
{
    // Found before the loop, so enumeration and lookup stay out of the timing.
    CFontData* face = Face("DejaVu Sans");
    for (auto _ : state)
        benchmark::DoNotOptimize(face->CreateConstructionFont());
}
BENCHMARK(BM_CreateConstructionFont)->Unit(benchmark::kMicrosecond);

void BM_GlyphOutline(benchmark::State& state)
{
    auto font = Face("DejaVu Sans")->CreateConstructionFont();
    // Each iteration times both outline calls and the buffer's allocation, but not making the
    // font.
    for (auto _ : state)
        benchmark::DoNotOptimize(Outline(*font, U'g'));
}
BENCHMARK(BM_GlyphOutline)->Unit(benchmark::kMicrosecond);

void BM_ParseAndFlatten(benchmark::State& state)
{
    auto font = Face("DejaVu Sans")->CreateConstructionFont();
    // Read once up front, so the loop times parsing and flattening alone.
    const auto buffer = Outline(*font, U'g');
    for (auto _ : state) {
        TTGlyph parsed;
        // The benchmark's argument is narrowed to a byte here, so values above 255 would wrap.
        parsed.FromGlyphOutline(buffer.data(), static_cast<unsigned long>(buffer.size()),
                                static_cast<unsigned char>(state.range(0)));
        TTPolyGlyph glyph;
        glyph.FromTTGlyph(parsed, 2048.0f);
        benchmark::DoNotOptimize(glyph.GetTotalPointCount());
    }
}
// Runs twice, passing 4 and then 16 as the parser's last argument.
BENCHMARK(BM_ParseAndFlatten)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
