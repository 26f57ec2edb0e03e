// Where the user waits, each figure against its floor measured in turn in the same run:
// the scene editor's live frame on forty bevelled lines of twenty letters at 1280 x 800,
// turned 2 degrees a frame, against the same frame drawn as it was before: the meshes
// sent one call per corner and the frame sent whole. Needs an X display (DISPLAY).
#include "Alternation.h"
#include "BenchMain.h"
#include "BenchWindows.h"
#include "document/CKorvaneDoc.h"
#include "views/CKVEditView.h"

#include "font/FontList.h"
#include "glyph/GlyphCache.h"
#include "mesh/CMeshObject.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kLines = 40;
constexpr int kCharactersPerLine = 20;

using benchwindows::FrameTemplate;
using benchwindows::Pump;

struct ViewStage {
    CKorvaneDoc* doc = nullptr;
    CKVEditView* view = nullptr;
    bool ready = false;

    ViewStage()
    {
        FrameTemplate* docTemplate = nullptr;
        doc = benchwindows::NewBenchDocument(docTemplate);
        CFontData* face = doc ? benchwindows::BenchFace() : nullptr;
        if (!face || !benchwindows::AddBevelledLines(doc, face, kLines, kCharactersPerLine))
            return;
        view = benchwindows::ShowEditView(docTemplate, doc, "Waiting bench", kWidth, kHeight);
        if (!view)
            return;
        view->RenderScene();
        ready = view->GetRenderCount() == 1;
    }

    // One frame of the scene turned 2 degrees further.
    void Frame()
    {
        doc->GetScene()->Rotate(2.0, CVector(0.0, 1.0, 0.0));
        view->RenderScene(); // reads the frame back, so it waits for the drawing
    }
};

// Every mesh under the node draws from arrays or one call per corner.
void DrawFromArrays(C3DObject* node, bool arrays)
{
    if (auto* mesh = dynamic_cast<CMeshObject*>(node))
        mesh->SetDrawFromArrays(arrays);
    for (POSITION p = node->GetChildren().GetHeadPosition(); p;)
        DrawFromArrays(node->GetChildren().GetNext(p), arrays);
}

ViewStage& TheViewStage()
{
    static ViewStage stage;
    return stage;
}

// The frame with the meshes sent from arrays, in bands at once where the view can (ours),
// against the same frame sent
// one call per corner and whole (peer), the way every frame was drawn before.
void LiveViewFrame(benchmark::State& state)
{
    ViewStage& stage = TheViewStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    C3DObject* scene = stage.doc->GetScene();
    const int trianglesPerFlush = stage.view->GetTrianglesPerFlush();
    const alternation::Pair seconds = alternation::Alternate(
        state, [] {},
        [&] {
            DrawFromArrays(scene, true);
            stage.view->SetTrianglesPerFlush(trianglesPerFlush);
            stage.view->SetBandsAllowed(true);
            stage.Frame();
        },
        [&] {
            DrawFromArrays(scene, false);
            stage.view->SetTrianglesPerFlush(0);
            stage.view->SetBandsAllowed(false);
            stage.Frame();
        });
    DrawFromArrays(scene, true);
    stage.view->SetTrianglesPerFlush(trianglesPerFlush);
    stage.view->SetBandsAllowed(true);
    alternation::Report(state, seconds, 1.0);
}

// A bevelled text of `state.range(0)` letters built with the engine's default threads
// (ours) against the same build on this thread alone (peer); with the glyphs kept from
// the last build when `state.range(1)` is 1, else with none kept.
void StringBuild(benchmark::State& state)
{
    CFontData* face = benchwindows::BenchFace();
    if (!face) {
        state.SkipWithError("Liberation Serif not installed");
        return;
    }
    const bool cached = state.range(1) != 0;
    std::unique_ptr<CStringObject> text(benchwindows::BevelledText(face, benchwindows::BenchLine(3, int(state.range(0)))));
    if (!text) {
        state.SkipWithError("the text was not built");
        return;
    }
    const auto build = [&](unsigned threads) {
        text->SetConstructionThreads(threads);
        text->SetGeometryInvalid();
        text->ConstructObjectGeometry(nullptr);
    };
    const alternation::Pair seconds = alternation::Alternate(
        state,
        [&] {
            if (!cached)
                GetFontDataList()->GetGlyphCache().Clear();
        },
        [&] { build(0); },
        [&] {
            if (!cached)
                GetFontDataList()->GetGlyphCache().Clear();
            build(1);
        });
    alternation::Report(state, seconds, 1.0);
}

} // namespace

BENCHMARK(StringBuild)
    ->ArgNames({"letters", "glyphs_kept"})
    ->ArgsProduct({{4, 20, 60, 200}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(LiveViewFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    alternation::NoteCores();
    return benchmain::RunInterleaved("bench_waiting", argc, argv);
}
