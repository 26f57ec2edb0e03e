// The Lighting Tools ball at 138 x 138 pixels with the scene's eight lights, one of them
// selected: one drag step (the selected light turned and the ball painted) and one pick
// of the selected light through OpenGL selection, each against CGLMemoryDIB's off-screen
// render of an empty frame of the same size. The benchmarks take turns in one process,
// so that each ratio compares runs under the same load. Needs an X display (DISPLAY).
#include "BenchMain.h"
#include "BenchWindows.h"
#include "controls/CLightingBall.h"

#include "render/CGLMemoryDIB.h"
#include "scene/C3DObjectStack.h"
#include "scene/CCameraObject.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/frame.h>

#include <cstdlib>

namespace {

constexpr int kSide = 138;

using benchwindows::FinishDrawing;
using benchwindows::Pump;
using benchwindows::SendMouse;

struct Stage {
    CSceneObject scene;
    CCameraObject camera;
    C3DObjectStack undo{10};
    wxFrame* frame = nullptr;
    CLightingBall* ball = nullptr;
    CLightObject* light = nullptr;
    CGLMemoryDIB dib;
    wxPoint centre;
    bool ready = false;

    Stage()
    {
        if (!std::getenv("DISPLAY"))
            return;
        scene.AttachExternalUndoStack(&undo);
        camera.AttachExternalUndoStack(&undo);
        camera.AttachScene(&scene);
        // The lights stand as they are, not turned by the camera.
        scene.ClearRotateLightsWithScene();
        // Every light in use; the selected one faces the viewer, at the ball's centre.
        for (int i = 0; i < scene.GetLightCount(); ++i) {
            CLightObject* each = scene.GetLightByIndex(i);
            each->SetInUse();
            each->SetTransform(CTransform());
            each->Rotate(45.0 * i, CVector(0, 1, 0));
        }
        light = scene.GetLightByIndex(0);
        frame = new wxFrame(nullptr, wxID_ANY, "Lighting ball bench");
        ball = new CLightingBall("ball", 0, wxRect(0, 0, kSide, kSide), frame, 32797);
        frame->SetClientSize(kSide, kSide);
        frame->Show();
        for (int i = 0; i < 200 && !ball->IsShownOnScreen(); ++i)
            Pump(10);
        Pump(100);
        ball->SetCamera(&camera);
        ball->SetSelectedLight(light);
        // The off-screen frame is as large as the ball's window.
        const wxSize client = ball->GetClientSize();
        CProjection projection = camera.GetProjection();
        projection.SetScaledSize(client.x, client.y);
        centre = wxPoint(client.x / 2, client.y / 2);
        ready = client.x > 0 && ball->PickLight(centre.x, centre.y) > 0 &&
                ball->GetPickedLight() == light && benchwindows::CreateOneBandPicture(dib, projection);
        CGLMemoryDIB::MakeNotCurrent();
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void BallDragStep(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display or window");
        return;
    }
    CLightingBall* ball = stage.ball;
    const wxPoint c = stage.centre;
    const int offset = int(ball->GetPixelRadius() * 0.12);
    SendMouse(ball, wxEVT_LEFT_DOWN, c.x, c.y);
    int side = 1;
    for (auto _ : state) {
        side = -side;
        SendMouse(ball, wxEVT_MOTION, c.x + side * offset, c.y);
        ball->PaintBall();
        FinishDrawing(ball);
    }
    SendMouse(ball, wxEVT_LEFT_UP, c.x, c.y);
    stage.light->PopUndo();
    Pump(20);
    state.counters["side"] = stage.centre.x * 2;
}

void BallPick(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display or window");
        return;
    }
    // The selected light is found where it shows, wherever the drags left it.
    stage.light->SetTransform(CTransform());
    for (auto _ : state)
        benchmark::DoNotOptimize(stage.ball->PickLight(stage.centre.x, stage.centre.y));
    if (stage.ball->GetPickedLight() != stage.light)
        state.SkipWithError("the pick missed the selected light");
    state.counters["side"] = stage.centre.x * 2;
}

void EmptyFrameRender(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display or window");
        return;
    }
    for (auto _ : state) {
        CDrawingParameters parameters;
        parameters.SetRender();
        stage.dib.PrepareNextBand(0, 0, &parameters);
        stage.camera.Draw(&parameters);
        glFinish();
        benchmark::DoNotOptimize(stage.dib.GetRenderingDIBBits());
    }
    CGLMemoryDIB::MakeNotCurrent();
    state.counters["side"] = stage.centre.x * 2;
}

} // namespace

BENCHMARK(BallDragStep)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BallPick)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(EmptyFrameRender)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    return benchmain::RunInterleaved("bench_lighting_ball", argc, argv, [] {
        Stage& stage = TheStage();
        if (stage.frame)
            stage.frame->Destroy();
        stage.camera.AttachScene(nullptr);
    });
}
