// The document's off-screen picture rendering.
//
// RenderPicture: one 1920 x 1080 picture of a bevelled text through the document (bands
// of the engine's off-screen target copied into the document's full-size picture, with
// its progress calls), against the engine's CGLMemoryDIB rendering the same scene with
// the same projection and drawing parameters band by band into a picture of its own.
// Both sides run alternately in one run (random interleaving of repetitions).
//
// PeakMemory: one 16000 x 16000 picture at 24 bits through the document; the counters
// give the process's peak resident memory beside the picture's own bytes.
#include "document/CKorvaneDoc.h"

#include "font/FontList.h"
#include "image/CMemoryMappedDIB.h"
#include "render/CGLMemoryDIB.h"
#include "text/CStringObject.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// A document with a bevelled text in front of its camera, at a size in pixels.
std::unique_ptr<CKorvaneDoc> MakeDocument(int width, int height)
{
    CreateFontList(0, nullptr);
    const POSITION face = GetFontDataList()->FindName("Liberation Serif");
    if (!face)
        return nullptr;
    auto doc = std::make_unique<CKorvaneDoc>();
    auto* text = new CStringObject;
    text->SetFontData(GetFontDataList()->GetAt(face));
    text->SetName("Korvane 3D");
    text->SetSize(CVector(1.0, 1.0, 0.3));
    text->SetCornerStyle(CTextObject::BevelCorners);
    text->SetCornerDepth(0.04f);
    if (text->ConstructObjectGeometry(nullptr) != 1) {
        delete text;
        return nullptr;
    }
    doc->GetScene()->AddChild(text);
    ExtentObject extents = doc->GetExtents();
    extents.SetDefinedExtents(CSVector2D(float(width), float(height)));
    extents.CalculatePixelExtents();
    doc->SetExtents(extents);
    doc->GetCamera()->SetScaledSize(width, height);
    doc->GetCamera()->ZoomExtents(0.0);
    CBitmapData& settings = *doc->GetBitmapData();
    settings.m_colorDepth = 24;
    settings.m_antiAliasing = 0;
    settings.m_solidBackground = 0;
    settings.m_customResolution = 72;
    return doc;
}

long PeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

struct Stage {
    std::unique_ptr<CKorvaneDoc> doc = MakeDocument(1920, 1080);
    CGLMemoryDIB bare;
    platform::Bitmap barePicture;
    platform::MemoryDC bareDC;
    bool ready = false;

    Stage()
    {
        if (!doc || !doc->PrepareRendering())
            return;
        ready = bare.Create(doc->GetRenderTarget()->GetProjection(), 24, 0) && barePicture.Create(1920, 1080, 24);
        bareDC.SelectBitmap(&barePicture);
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void RenderPicture(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no scene or no off-screen target");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(stage.doc->RenderPicture(0.0, nullptr, 1));
    state.counters["bands"] = stage.doc->GetRenderTarget()->GetBandingRows() *
                              stage.doc->GetRenderTarget()->GetBandingColumns();
}

void BareMemoryDIB(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no scene or no off-screen target");
        return;
    }
    CDrawingParameters parameters = *stage.doc->GetRenderParameters();
    for (auto _ : state) {
        for (double row = 0; row < stage.bare.GetBandingRows(); ++row)
            for (double column = 0; column < stage.bare.GetBandingColumns(); ++column) {
                stage.bare.PrepareNextBand(row, column, &parameters);
                stage.doc->GetCamera()->Draw(&parameters);
                stage.bare.CopyBand(&stage.bareDC, 0, 0, row, column);
            }
        benchmark::DoNotOptimize(stage.barePicture.Bits());
    }
    state.counters["bands"] = stage.bare.GetBandingRows() * stage.bare.GetBandingColumns();
}

void PeakMemory(benchmark::State& state)
{
    constexpr int kSide = 16000;
    std::unique_ptr<CKorvaneDoc> doc = MakeDocument(kSide, kSide);
    if (!doc) {
        state.SkipWithError("no scene");
        return;
    }
    const long before = PeakResidentBytes();
    double pictureBytes = 0.0;
    for (auto _ : state) {
        if (!doc->PrepareRendering() || !doc->RenderPicture(0.0, nullptr, 1)) {
            state.SkipWithError("the picture could not be rendered");
            return;
        }
        pictureBytes = double(doc->GetOutputPicture()->GetImageSize());
        doc->FreeRendering();
    }
    const double peak = double(PeakResidentBytes());
    state.counters["picture_MiB"] = pictureBytes / kMiB;
    state.counters["peak_rss_MiB"] = peak / kMiB;
    state.counters["peak_before_MiB"] = double(before) / kMiB;
    state.counters["over_picture_MiB"] = (peak - pictureBytes) / kMiB;
}

} // namespace

// The peak-memory picture first, so that the process's peak belongs to it alone.
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(RenderPicture)->Unit(benchmark::kMillisecond)->Repetitions(6);
BENCHMARK(BareMemoryDIB)->Unit(benchmark::kMillisecond)->Repetitions(6);

int main(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
