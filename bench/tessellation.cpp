// Tessellating the faces of a full alphabet (A-Z, a-z) of a TrueType face, glyph by
// glyph under the library-wide tessellation mutex, as the text geometry does.
#include "font/FontList.h"
#include "glyph/CGlyph.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Parsed outlines and the face's EM in font units; no outlines means the face could not be loaded.
struct Alphabet {
    std::vector<TTGlyph> outlines;
    float em = 0;
};

// Runs before the timed loop, so reading and parsing outlines stays out of the figures. A face
// that is not listed or cannot be opened gives an empty alphabet.
Alphabet LoadAlphabet(const char* fullName)
{
    Alphabet alphabet;
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName(fullName);
    if (!position)
        return alphabet;
    const CFontData* face = GetFontDataList()->GetAt(position);
    const auto font = face->CreateConstructionFont();
    if (!font)
        return alphabet;
    alphabet.em = float(face->GetEMSquare());
    for (const char* letters : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"})
        for (const char* c = letters; *c; ++c) {
            // With a null buffer the call returns the byte count, which sizes the buffer for the
            // second call.
            const DWORD size = font->GetGlyphOutline(char32_t(*c), nullptr, 0, nullptr);
            std::vector<unsigned char> buffer(size);
            font->GetGlyphOutline(char32_t(*c), nullptr, size, buffer.data());
            TTGlyph outline;
            outline.FromGlyphOutline(buffer.data(), size, 4);
            alphabet.outlines.push_back(outline);
        }
    return alphabet;
}

void TessellateAlphabet(benchmark::State& state, const char* fullName)
{
    const Alphabet alphabet = LoadAlphabet(fullName);
    if (alphabet.outlines.empty()) {
        state.SkipWithError("font not installed");
        return;
    }
    std::size_t polygons = 0;
    for (auto _ : state) {
        for (const TTGlyph& outline : alphabet.outlines) {
            // A new glyph for each outline, so no polygons carry over; making and destroying it is
            // timed too.
            CGlyph glyph(0, platform::GLYPHMETRICS{});
            glyph.ConstructGlyph(outline, alphabet.em);
            polygons += std::size_t(glyph.GetFacePolygons().GetSize());
            benchmark::DoNotOptimize(glyph.GetFacePolygons().GetData());
        }
    }
    // kIsRate divides by the measured time: 100 iterations of 52 letters count 5200 glyphs, which
    // over 2 s report 2600.
    state.counters["glyphs/s"] =
        benchmark::Counter(double(state.iterations() * alphabet.outlines.size()), benchmark::Counter::kIsRate);
    // The sum spans all iterations, so dividing gives one alphabet's polygons.
    state.counters["polygons/alphabet"] = double(polygons) / double(state.iterations());
}

} // namespace

// The second argument only labels the benchmark; the quoted name is the one looked up.
BENCHMARK_CAPTURE(TessellateAlphabet, DejaVuSans, "DejaVu Sans")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TessellateAlphabet, LiberationSerif, "Liberation Serif")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
