// The tool windows on a 2,000-character bevelled scene. One drag step of the Scene
// Tools preview at 150 x 150 (the camera turned by a step and the preview painted)
// against CGLMemoryDIB's off-screen render of the same scene at the same size; and one
// step of the Camera Tools lens slider with the view's redraw against the view's plain
// repaint of the same scene. The benchmarks run interleaved in one process, so that each
// ratio compares like with like under the same load. Needs an X display (DISPLAY).
#include "BenchMain.h"
#include "BenchWindows.h"
#include "bars/CameraToolbar.h"
#include "controls/CObjectPreviewWnd.h"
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

constexpr int kWidth = 800;
constexpr int kHeight = 500;
constexpr int kPreview = 150; // the preview's viewport, inside a 2-pixel margin
constexpr int kLines = 40;
constexpr int kCharactersPerLine = 50;

using benchwindows::FrameTemplate;
using benchwindows::FinishDrawing;
using benchwindows::Pump;
using benchwindows::SendMouse;

struct Stage {
    CKorvaneDoc* doc = nullptr;
    CKVEditView* view = nullptr;
    wxFrame* frame = nullptr;
    CObjectPreviewWnd* preview = nullptr;
    CameraToolbar* cameraBar = nullptr;
    CGLMemoryDIB dib;
    bool ready = false;

    Stage()
    {
        FrameTemplate* docTemplate = nullptr;
        doc = benchwindows::NewBenchDocument(docTemplate);
        CFontData* face = doc ? benchwindows::BenchFace() : nullptr;
        if (!face)
            return;
        // 2,000 bevelled characters: forty lines of fifty.
        if (!benchwindows::AddBevelledLines(doc, face, kLines, kCharactersPerLine))
            return;
        frame = new wxFrame(nullptr, wxID_ANY, "Tool windows bench");
        frame->SetClientSize(kWidth + 400, kHeight);
        docTemplate->m_frame = frame;
        view = static_cast<CKVEditView*>(docTemplate->CreateView(doc, 0));
        view->GetCanvas()->SetSize(0, 0, kWidth, kHeight);
        preview = new CObjectPreviewWnd("preview", 0, wxRect(kWidth + 10, 10, kPreview + 4, kPreview + 4), frame, 32793);
        preview->SetClientSize(kPreview + 4, kPreview + 4);
        cameraBar = new CameraToolbar;
        if (!cameraBar->Create(frame, 150, 0, 59429))
            return;
        cameraBar->Move(kWidth + 200, 0);
        frame->Show();
        for (int i = 0; i < 200 && !(view->GetCanvas()->IsShownOnScreen() && preview->IsShownOnScreen()); ++i)
            Pump(10);
        Pump(100);
        view->UpdateProjection();
        CCameraObject* camera = doc->GetCamera();
        camera->SetScaledSize(kWidth, kHeight);
        camera->ZoomExtents(0.0);
        cameraBar->SetCamera(camera);
        preview->m_rotationStep = 5.0f;
        preview->m_dragFlags = doc->GetMotionDrawingFlags() | CDrawingParameters::FastRender;
        preview->SetObject(camera, camera);
        view->RenderScene();
        // The off-screen picture of the preview's size.
        CProjection small = camera->GetProjection();
        small.SetScaledSize(kPreview, kPreview);
        int viewport[4] = {};
        preview->GetViewport(viewport);
        ready = view->GetRenderCount() == 1 && viewport[2] == kPreview && viewport[3] == kPreview &&
                benchwindows::CreateOneBandPicture(dib, small);
        CGLMemoryDIB::MakeNotCurrent();
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void PreviewDragStep(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    CObjectPreviewWnd* preview = stage.preview;
    const wxSize client = preview->GetClientSize();
    const int cx = client.x / 2, cy = client.y / 2;
    // Each move sweeps about 7 degrees: one step of 5.
    const int offset = int(preview->GetPixelRadius() * 0.12);
    SendMouse(preview, wxEVT_LEFT_DOWN, cx, cy);
    int side = 1;
    int steps = 0;
    for (auto _ : state) {
        side = -side;
        SendMouse(preview, wxEVT_MOTION, cx + side * offset, cy);
        preview->PaintPreview();
        FinishDrawing(preview);
        ++steps;
    }
    SendMouse(preview, wxEVT_LEFT_UP, cx, cy);
    stage.doc->GetCamera()->PopUndo();
    state.counters["characters"] = kLines * kCharactersPerLine;
    state.counters["side"] = kPreview;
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
    state.counters["side"] = kPreview;
}

void LensStepWithRedraw(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    stage.cameraBar->BeginLensChange();
    int position = 48;
    for (auto _ : state) {
        position = position == 48 ? 49 : 48;
        stage.cameraBar->OnLensMoved(position);
        stage.view->RenderScene();
    }
}

void ViewRepaint(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (benchwindows::SkipUnlessReady(state, stage.ready))
        return;
    for (auto _ : state)
        stage.view->RenderScene();
}

} // namespace

BENCHMARK(PreviewDragStep)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(MemoryDIBRender)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(LensStepWithRedraw)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ViewRepaint)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    return benchmain::RunInterleaved("bench_tool_windows", argc, argv);
}
