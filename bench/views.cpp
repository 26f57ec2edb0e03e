// The scene editor's view on a 2,000-character bevelled scene at 1280 x 800: one paint
// and one pick in the window, against CGLMemoryDIB's off-screen render of the same
// scene at the same size; and a redraw of the marks alone against a full paint. The
// benchmarks run interleaved in one process, so that each ratio compares like with like
// under the same load. Needs an X display (DISPLAY).
#include "BenchMain.h"
#include "BenchWindows.h"
#include "document/CKorvaneDoc.h"
#include "views/CKVEditView.h"

#include "font/FontList.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "text/CStringObject.h"
#include "text/CTextObject.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kLines = 40;
constexpr int kCharactersPerLine = 50;

using benchwindows::FrameTemplate;
using benchwindows::Pump;

struct Stage {
    CKorvaneDoc* doc = nullptr;
    CKVEditView* view = nullptr;
    CGLMemoryDIB dib;
    C3DObject* first = nullptr;
    bool ready = false;

    Stage()
    {
        FrameTemplate* docTemplate = nullptr;
        doc = benchwindows::NewBenchDocument(docTemplate);
        CFontData* face = doc ? benchwindows::BenchFace() : nullptr;
        if (!face)
            return;
        // 2,000 bevelled characters: forty lines of fifty.
        first = benchwindows::AddBevelledLines(doc, face, kLines, kCharactersPerLine);
        if (!first)
            return;
        view = benchwindows::ShowEditView(docTemplate, doc, "Views bench", kWidth, kHeight);
        if (!view)
            return;
        CCameraObject* camera = doc->GetCamera();
        view->RenderScene();
        ready = view->GetRenderCount() == 1 &&
                benchwindows::CreateOneBandPicture(dib, camera->GetProjection());
        CGLMemoryDIB::MakeNotCurrent();
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void ViewPaint(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    for (auto _ : state)
        stage.view->RenderScene();
    state.counters["characters"] = kLines * kCharactersPerLine;
}

void ViewPick(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    for (auto _ : state) {
        stage.view->PickAtPoint(kWidth / 2, kHeight / 2);
        benchmark::DoNotOptimize(stage.view->GetHitObject());
    }
}

void MemoryDIBRender(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    for (auto _ : state) {
        CDrawingParameters parameters;
        parameters.SetFlags(stage.view->GetDrawingFlags());
        stage.dib.PrepareNextBand(0, 0, &parameters);
        stage.doc->GetCamera()->Draw(&parameters);
        glFinish();
        benchmark::DoNotOptimize(stage.dib.GetRenderingDIBBits());
    }
    CGLMemoryDIB::MakeNotCurrent();
}

void OverlayRedraw(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    stage.view->RenderScene();
    const unsigned long renders = stage.view->GetRenderCount();
    for (auto _ : state)
        stage.view->DrawExtentsBox(stage.first); // drawn, then taken away, each a redraw of the marks
    if (stage.view->GetRenderCount() != renders)
        state.SkipWithError("a change of marks rendered the scene");
}

} // namespace

BENCHMARK(ViewPaint)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ViewPick)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(MemoryDIBRender)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(OverlayRedraw)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    return benchmain::RunInterleaved("bench_views", argc, argv);
}
