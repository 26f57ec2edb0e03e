// The animation editor's time line and rotation ball. One bar-drag step on a 20-row time
// line in a 1200 x 300 window (the bar moved and the window painted at once) against a
// plain repaint of the same window; and one paint of the Rotation page's ball previewing
// a 200-character text against CGLMemoryDIB's off-screen render of the same text at the
// ball's size. The benchmarks run interleaved in one process, so that each ratio
// compares like with like under the same load. Needs an X display (DISPLAY).
#include "BenchWindows.h"
#include "timeline/CAnimationTimeLine.h"
#include "controls/CRotationBall.h"
#include "document/CKorvaneDoc.h"
#include "views/CKVEditView.h"

#include "animation/CAnimationParameters.h"
#include "animation/CAnimationSet.h"
#include "scene/CRotationAnimation.h"
#include "font/FontList.h"
#include "scene/CCameraObject.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CSceneObject.h"
#include "text/CStringObject.h"
#include "text/CTextObject.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTimeLineWidth = 1200;
constexpr int kTimeLineHeight = 300;
constexpr int kRows = 20;
constexpr int kBall = 150;
constexpr int kLines = 4;
constexpr int kCharactersPerLine = 50;

using benchwindows::FrameTemplate;
using benchwindows::Pump;

struct Stage {
    CKorvaneDoc* doc = nullptr;
    wxFrame* frame = nullptr;
    CAnimationTimeLine* timeLine = nullptr;
    CRotationBall* ball = nullptr;
    C3DObject rows;
    CAnimationParameters parameters;
    CRotationAnimation rotation;
    CGLMemoryDIB dib;
    bool ready = false;

    Stage()
    {
        FrameTemplate* docTemplate = nullptr;
        doc = benchwindows::NewBenchDocument(docTemplate);
        CFontData* face = doc ? benchwindows::BenchFace() : nullptr;
        if (!face)
            return;
        // 200 bevelled characters in one string object: four lines of fifty.
        std::string text;
        for (int line = 0; line < kLines; ++line)
            text += (line ? "\r\n" : "") + benchwindows::BenchLine(line, kCharactersPerLine);
        CStringObject* string = benchwindows::BevelledText(face, text);
        if (!string)
            return;
        doc->GetScene()->AddChild(string);

        // The time line: a 20-second run at 5 frames a second, 1000 pixels on a wider axis.
        parameters.SetFrameRate(5);
        parameters.SetTotalTime(20.0);
        for (int i = 0; i < kRows; ++i) {
            auto* animation = new CRotationAnimation;
            animation->SetStartTime(0.02 * i);
            animation->SetEndTime(0.3 + 0.02 * i);
            rows.GetAnimationSet().AddAnimation(animation);
        }
        frame = new wxFrame(nullptr, wxID_ANY, "Animation editing bench");
        frame->SetClientSize(kTimeLineWidth + 80, kTimeLineHeight + kBall + 80);
        auto* panel = new wxPanel(frame);
        timeLine = new CAnimationTimeLine;
        const int bar = CAnimationTimeLine::ScrollBarThickness();
        timeLine->Create(panel, wxRect(0, 0, kTimeLineWidth + bar, kTimeLineHeight + bar));
        ball = new CRotationBall("ball", 0, wxRect(0, kTimeLineHeight + 30, kBall + 4, kBall + 4), panel, 100);
        frame->Show();
        for (int i = 0; i < 200 && !(timeLine->IsShownOnScreen() && ball->IsShownOnScreen()); ++i)
            Pump(10);
        Pump(100);
        timeLine->SetAnimationParameters(&parameters, 0.0);
        timeLine->SetObject(&rows);
        timeLine->SelectRow(kRows / 2);

        CCameraObject* camera = doc->GetCamera();
        camera->SetScaledSize(kBall, kBall);
        camera->ZoomExtents(0.0);
        ball->SetCameraAndObject(camera, string);
        ball->SetAnimation(&rotation);
        CProjection small = camera->GetProjection();
        small.SetScaledSize(kBall, kBall);
        ready = timeLine->GetRowCount() == kRows && benchwindows::CreateOneBandPicture(dib, small);
        CGLMemoryDIB::MakeNotCurrent();
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void BarDragStep(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    int side = 1;
    for (auto _ : state) {
        side = -side;
        stage.timeLine->MoveBar(side * 5);
        stage.timeLine->Update();
    }
    state.counters["rows"] = kRows;
}

void TimeLineRepaint(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    for (auto _ : state) {
        stage.timeLine->wxWindow::Refresh(false);
        stage.timeLine->Update();
    }
}

void BallPaint(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    for (auto _ : state) {
        stage.ball->SpinTick();
        stage.ball->PaintBall();
        if (stage.ball->MakeCurrent()) {
            glFinish();
            CGLWnd::ReleaseCurrent();
        }
    }
    state.counters["characters"] = kLines * kCharactersPerLine;
    state.counters["side"] = kBall;
}

void MemoryDIBRender(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    for (auto _ : state) {
        CDrawingParameters parameters;
        parameters.SetFlags(CAnimationBall::kDrawingFlags | CDrawingParameters::ShowObject);
        stage.dib.PrepareNextBand(0, 0, &parameters);
        stage.doc->GetCamera()->Draw(&parameters);
        glFinish();
        benchmark::DoNotOptimize(stage.dib.GetRenderingDIBBits());
    }
    CGLMemoryDIB::MakeNotCurrent();
    state.counters["side"] = kBall;
}

} // namespace

BENCHMARK(BarDragStep)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(TimeLineRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BallPaint)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(MemoryDIBRender)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char name[] = "bench_animation_editing";
    char* wxArgv[] = {name, nullptr};
    const bool gui = std::getenv("DISPLAY") && wxEntryStart(wxArgc, wxArgv);
    // The benchmarks take turns, so that each ratio compares runs under the same load.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(interleave);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gui)
        wxEntryCleanup();
    return 0;
}
