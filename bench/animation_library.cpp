// The animation library's previews: one tick of a playing 84 x 84 preview (the next
// frame rendered off-screen and drawn in the window) against CGLMemoryDIB's render of the
// same scene at the same size read back alone; and showing a category of 48 sets in the
// gallery against copying the 48 sets alone. The benchmarks take turns in one process,
// so that each ratio compares runs under the same load. Needs an X display (DISPLAY) and
// the sample face (KORVANE_FUTURIST_FONT).
#include "BenchMain.h"
#include "BenchWindows.h"

#include "animation/CAnimationSetList.h"
#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "library/CAnimationPaletteWnd.h"
#include "library/CAnimationPreviewWnd.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CRotationAnimation.h"
#include "text/CStringObject.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kSets = 48;

CAnimationSet* Spin(const std::string& name)
{
    auto* set = new CAnimationSet;
    set->SetName(name);
    set->SetDisplayName(name);
    auto* rotation = new CRotationAnimation;
    rotation->SetStartTime(0.0);
    rotation->SetEndTime(1.0);
    set->AddAnimation(rotation);
    return set;
}

struct Stage {
    wxFrame* frame = nullptr;
    CAnimationPreviewWnd* preview = nullptr;
    CAnimationPaletteWnd* gallery = nullptr;
    CAnimationSetList categories[2];
    std::unique_ptr<CAnimationSet> shown;
    CGLMemoryDIB dib;
    bool ready = false;

    Stage()
    {
        if (!std::getenv("DISPLAY") || platform::AddFontResource(KORVANE_FUTURIST_FONT) <= 0)
            return;
        CreateFontList(0, nullptr);
        frame = new wxFrame(nullptr, wxID_ANY, "Animation library bench", wxPoint(0, 0), wxSize(700, 700));
        preview = new CAnimationPreviewWnd;
        preview->Create("preview", 0, wxRect(0, 0, 84, 84), frame, 200);
        shown.reset(Spin("Spin"));
        gallery = new CAnimationPaletteWnd;
        gallery->Create("gallery", 0, wxRect(100, 0, 560, 600), frame, wxID_ANY);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kSets; ++i)
                categories[c].AddTail(Spin("Set " + std::to_string(c) + "/" + std::to_string(i)));
        frame->Show();
        benchwindows::Pump(300);
        ready = preview->SetAnimationSet(shown.get(), 0) == 1;
        preview->StartAnimation();
        gallery->SetCategory(&categories[0]);
        dib.Create(preview->GetClientSize().x, preview->GetClientSize().y, 24);
        CGLMemoryDIB::MakeNotCurrent();
    }
    // Before the toolkit shuts down: the windows go, then the sets they showed.
    void Close()
    {
        if (frame)
            frame->Destroy();
        frame = nullptr;
        benchwindows::Pump(50);
        for (CAnimationSetList& category : categories)
            category.RemoveAndDeleteAll();
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void BM_PreviewTick(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display or no sample face");
        return;
    }
    // The timer's step, then what its paint does: the frame rendered and drawn in the
    // window (a window that is not exposed would skip its paint).
    for (auto _ : state) {
        stage.preview->Tick();
        wxClientDC dc(stage.preview);
        dc.DrawBitmap(wxBitmap(stage.preview->RenderPicture()), 0, 0);
    }
}
BENCHMARK(BM_PreviewTick)->Unit(benchmark::kMicrosecond);

// The same scene through the same camera at the same size, rendered off-screen and read
// back, with nothing drawn in a window.
void BM_OffscreenRenderSameSize(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display or no sample face");
        return;
    }
    CDrawingParameters parameters;
    parameters.SetFlags(stage.preview->GetDrawingParameters().GetFlags());
    double time = 0.0;
    for (auto _ : state) {
        time = time >= 0.975 ? 0.0 : time + 0.025;
        parameters.SetCurrentAnimationTime(time);
        stage.dib.MakeCurrent();
        CAnimationPreviewWnd::GetSampleText()->AttachAuxiliaryAnimationSet(stage.shown.get());
        stage.preview->GetCamera().Draw(&parameters);
        CAnimationPreviewWnd::GetSampleText()->DetachAuxiliaryAnimationSet();
        glFinish();
        benchmark::DoNotOptimize(stage.dib.GetRenderingDIBBits());
        CGLMemoryDIB::MakeNotCurrent();
    }
}
BENCHMARK(BM_OffscreenRenderSameSize)->Unit(benchmark::kMicrosecond);

void BM_GalleryShowsFortyEightSets(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display or no sample face");
        return;
    }
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        stage.gallery->SetCategory(&stage.categories[which]);
    }
}
BENCHMARK(BM_GalleryShowsFortyEightSets)->Unit(benchmark::kMicrosecond);

void BM_CopyFortyEightSets(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display or no sample face");
        return;
    }
    std::vector<CAnimationSet> copies(kSets);
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        int i = 0;
        for (POSITION pos = stage.categories[which].GetHeadPosition(); pos; ++i)
            copies[std::size_t(i)] = *stage.categories[which].GetNext(pos);
        benchmark::DoNotOptimize(copies.data());
    }
}
BENCHMARK(BM_CopyFortyEightSets)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchmain::RunInterleaved("bench_animation_library", argc, argv, [] { TheStage().Close(); });
}
