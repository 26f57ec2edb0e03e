// The document's off-screen picture rendering.
//
// RenderPicture: one 1920 x 1080 picture of a bevelled text through the document (bands
// of the engine's off-screen target copied into the document's full-size picture, with
// its progress calls), against the engine's CGLMemoryDIB rendering the same scene with
// the same projection and drawing parameters band by band into a picture of its own.
// Both sides run alternately in one run (random interleaving of repetitions).
//
// PeakMemory: one 10000 x 10000 picture at 24 bits (the largest side a picture may have)
// rendered through the document into a picture as the picture view asks for it, against
// the engine's CGLMemoryDIB drawing the same bands alone (no picture kept). Each side runs
// in a process of its own, once at 10000 x 10000 and once at 16 x 16, and gives its peak
// resident memory; a side's figure is its big process over its small one, the document's
// less the picture's own bytes. Counters: document_MiB, engine_MiB, their difference
// excess_MiB (the document's extra copies), own_picture_MiB (the document rendering into
// its own picture, none asked for), picture_MiB, and the cores and the load.
#include "document/CKorvaneDoc.h"

#include "font/FontList.h"
#include "image/CMemoryMappedDIB.h"
#include "render/CGLMemoryDIB.h"
#include "text/CStringObject.h"

#include "Alternation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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

// The process's peak resident memory in bytes, as the kernel counts it (VmHWM); 0 when
// unknown.
double PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return 1024.0 * std::strtod(line.c_str() + 6, nullptr);
    return 0.0;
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

constexpr const char* kPeakChildFlag = "--peak-child=";
constexpr int kPeakSide = 10000;
constexpr int kSmallSide = 16;

// One side of the peak-memory figure, run in a process of its own: a picture of side x
// side pixels through the document (`document`) or through the engine's bands alone
// (`engine`). Prints the process's peak resident bytes and the picture's bytes; false
// when the picture could not be made.
bool RunPeakChild(const std::string& which, int side)
{
    std::unique_ptr<CKorvaneDoc> doc = MakeDocument(side, side);
    if (!doc)
        return false;
    double pictureBytes = 0.0;
    if (which == "document") {
        // As the picture view renders: into a picture of its own.
        platform::Bitmap picture;
        if (!doc->PrepareRendering() || !doc->RenderPicture(0.0, &picture, 1))
            return false;
        pictureBytes = double(picture.ImageSize());
    } else if (which == "own") {
        // Into the document's own picture, as an animation's blur frames are.
        if (!doc->PrepareRendering() || !doc->RenderPicture(0.0, nullptr, 1))
            return false;
        pictureBytes = double(doc->GetOutputPicture()->GetImageSize());
    } else if (which == "engine") {
        doc->ResetRenderFlags();
        CDrawingParameters parameters = *doc->GetRenderParameters();
        CProjection projection = doc->GetCamera()->GetProjection();
        const CSize size = doc->GetPictureSizeInPixels();
        projection.SetScale(1.0, 1.0);
        projection.SetScaledSize(size.cx, size.cy);
        CGLMemoryDIB bands;
        if (!bands.Create(projection, 24, 0))
            return false;
        for (double row = 0; row < bands.GetBandingRows(); ++row)
            for (double column = 0; column < bands.GetBandingColumns(); ++column) {
                bands.PrepareNextBand(row, column, &parameters);
                doc->GetCamera()->Draw(&parameters);
                benchmark::DoNotOptimize(bands.GetRenderingDIBBits());
            }
    } else {
        return false;
    }
    std::printf("%.0f %.0f\n", PeakResidentBytes(), pictureBytes);
    return true;
}

struct PeakFigure {
    double peak = 0.0;
    double picture = 0.0;
};

// Runs one side in a new process of this program; false when it failed.
bool MeasurePeak(const char* which, int side, PeakFigure* figure)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return false;
    const std::string command =
        "'" + program.string() + "' " + std::string(kPeakChildFlag) + which + ":" + std::to_string(side);
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    const bool read = std::fscanf(child, "%lf %lf", &figure->peak, &figure->picture) == 2;
    return pclose(child) == 0 && read;
}

void PeakMemory(benchmark::State& state)
{
    PeakFigure document, documentSmall, own, ownSmall, engine, engineSmall;
    for (auto _ : state) {
        if (!MeasurePeak("document", kPeakSide, &document) || !MeasurePeak("engine", kPeakSide, &engine) ||
            !MeasurePeak("own", kPeakSide, &own) || !MeasurePeak("document", kSmallSide, &documentSmall) ||
            !MeasurePeak("engine", kSmallSide, &engineSmall) || !MeasurePeak("own", kSmallSide, &ownSmall)) {
            state.SkipWithError("a picture could not be rendered");
            return;
        }
    }
    const double documentOver = document.peak - documentSmall.peak - (document.picture - documentSmall.picture);
    const double ownOver = own.peak - ownSmall.peak - (own.picture - ownSmall.picture);
    const double engineOver = engine.peak - engineSmall.peak;
    state.counters["document_MiB"] = documentOver / kMiB;
    state.counters["engine_MiB"] = engineOver / kMiB;
    state.counters["excess_MiB"] = (documentOver - engineOver) / kMiB;
    state.counters["own_picture_MiB"] = ownOver / kMiB;
    state.counters["picture_MiB"] = document.picture / kMiB;
    state.counters["load"] = alternation::LoadAverage();
}

} // namespace

BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(RenderPicture)->Unit(benchmark::kMillisecond)->Repetitions(6);
BENCHMARK(BareMemoryDIB)->Unit(benchmark::kMillisecond)->Repetitions(6);

int main(int argc, char** argv)
{
    // A side of the peak-memory figure, run by PeakMemory in a process of its own.
    if (argc == 2 && std::strncmp(argv[1], kPeakChildFlag, std::strlen(kPeakChildFlag)) == 0) {
        const std::string side = argv[1] + std::strlen(kPeakChildFlag);
        const std::size_t colon = side.find(':');
        if (colon == std::string::npos)
            return 2;
        return RunPeakChild(side.substr(0, colon), std::atoi(side.c_str() + colon + 1)) ? 0 : 1;
    }
    alternation::NoteCores();
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
