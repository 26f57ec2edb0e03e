// Where the user waits, each figure against its floor measured in turn in the same run:
//   LiveViewFrame  the scene editor's live frame at 1280 x 800, turned 2 degrees a frame,
//                  as the view draws it (in bands where that pays, meshes from arrays)
//                  against the reference drawing of the view before its speed work
//                  (ReferenceDrawing.h: whole, meshes one call per corner), for forty
//                  bevelled lines of twenty letters, one bevelled title of twenty letters
//                  and an empty document;
//   ApplyText      Apply of a bevelled text of 200 letters until the view has repainted
//                  against the text's geometry build alone plus one repaint of the view
//                  drawn whole;
//   StringBuild    a text built with the engine's default threads against one thread.
// Needs an X display (DISPLAY).
#include "Alternation.h"
#include "BenchMain.h"
#include "BenchWindows.h"
#include "ReferenceDrawing.h"
#include "document/CKorvaneDoc.h"
#include "views/CKVEditView.h"

#include "font/FontList.h"
#include "glyph/GlyphCache.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

using benchwindows::FrameTemplate;
using benchwindows::Pump;

// A document of `lines` bevelled lines of `perLine` letters in a scene editor view of its
// own, 1280 x 800.
struct ViewStage {
    CKorvaneDoc* doc = nullptr;
    CKVEditView* view = nullptr;
    CStringObject* first = nullptr; // the first line, none for an empty document
    bool ready = false;

    ViewStage(int lines, int perLine)
    {
        FrameTemplate* docTemplate = nullptr;
        doc = benchwindows::NewBenchDocument(docTemplate);
        CFontData* face = doc ? benchwindows::BenchFace() : nullptr;
        if (!face)
            return;
        if (lines > 0 && !(first = benchwindows::AddBevelledLines(doc, face, lines, perLine)))
            return;
        view = benchwindows::ShowEditView(docTemplate, doc, "Waiting bench", kWidth, kHeight);
        if (!view)
            return;
        view->RenderScene();
        ready = view->GetRenderCount() == 1;
    }

    // Turns the scene 2 degrees further.
    void Turn() { doc->GetScene()->Rotate(2.0, CVector(0.0, 1.0, 0.0)); }
};

// The stages by their lines and letters, made once each.
ViewStage& Stage(int lines, int perLine)
{
    static std::map<std::pair<int, int>, std::unique_ptr<ViewStage>> stages;
    std::unique_ptr<ViewStage>& stage = stages[{lines, perLine}];
    if (!stage)
        stage = std::make_unique<ViewStage>(lines, perLine);
    return *stage;
}

// The live frame of `state.range(0)` lines of `state.range(1)` letters as the view draws
// it (ours) against the reference drawing (peer), the scene turned 2 degrees before each.
void LiveViewFrame(benchmark::State& state)
{
    ViewStage& stage = Stage(int(state.range(0)), int(state.range(1)));
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    std::vector<std::uint8_t> kept;
    const unsigned long bandedBefore = stage.view->GetBandedRenderCount();
    const unsigned long renderedBefore = stage.view->GetRenderCount();
    const alternation::Pair seconds = alternation::Alternate(
        state, [] {},
        [&] {
            stage.Turn();
            stage.view->RenderScene(); // reads the frame back, so it waits for the drawing
        },
        [&] {
            stage.Turn();
            referencedrawing::RenderScene(*stage.view, kept);
        });
    alternation::Report(state, seconds, 1.0);
    const double frames = double(stage.view->GetRenderCount() - renderedBefore);
    state.counters["banded_share"] = frames > 0 ? double(stage.view->GetBandedRenderCount() - bandedBefore) / frames : 0.0;
}

// Apply of a 200-letter bevelled text, from the click until the view has repainted
// (ours: Apply, the events it left, and the repaint it asked for as the window's paint
// handler draws it), against the text's geometry build alone plus one repaint of the view drawn
// whole (peer). Each side builds a text other than the one standing.
void ApplyText(benchmark::State& state)
{
    constexpr int kLetters = 200;
    ViewStage& stage = Stage(1, kLetters);
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    CStringObject* text = stage.first;
    stage.doc->SelectObject(text);
    // The window in front, so that its repaint is not held back behind another stage's.
    wxGetTopLevelParent(stage.view->GetCanvas())->Raise();
    Pump(100);
    int turn = 0;
    // A text of the same length whose letters differ from the last one's.
    const auto next = [&] {
        ++turn;
        text->SetName(benchwindows::BenchLine(turn, kLetters));
        text->SetGeometryInvalid();
    };
    bool repainted = true;
    const alternation::Pair seconds = alternation::Alternate(
        state, [] {},
        [&] {
            next();
            const unsigned long before = stage.view->GetRenderCount();
            stage.doc->ApplySceneSettings();
            // The events Apply left are handled; the repaint it asked for is then drawn
            // as the window's paint handler draws it.
            while (wxTheApp->Pending())
                wxTheApp->Dispatch();
            if (stage.view->GetRenderCount() == before)
                stage.view->OnDraw(nullptr);
            repainted = repainted && stage.view->GetRenderCount() > before;
        },
        [&] {
            next();
            text->ConstructObjectGeometry(nullptr);
            stage.view->SetBandedDrawing(CKorvaneView::BandedDrawing::never);
            stage.view->RenderScene();
            stage.view->SetBandedDrawing(CKorvaneView::BandedDrawing::whenItPays);
        });
    if (!repainted)
        state.SkipWithError("the view did not repaint after Apply");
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
BENCHMARK(LiveViewFrame)
    ->ArgNames({"lines", "letters"})
    ->Args({40, 20})
    ->Args({1, 20})
    ->Args({0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(ApplyText)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    alternation::NoteCores();
    return benchmain::RunInterleaved("bench_waiting", argc, argv);
}
