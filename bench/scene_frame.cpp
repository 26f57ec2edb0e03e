// One 1920 x 1080 frame of a lit scene rendered off-screen through the camera, against an
// empty frame of the same size, in the same memory surface and the same run.
//
// The scene: a bevelled text casting its shadow onto the shadow plane, the scene's two
// default lights, a checkered background. The frame is anti-aliased 2x by drawing it
// twice with the view window jittered by a quarter pixel each way and averaging the two
// passes in the accumulation buffer. The empty frame clears colour and depth and reads
// the picture back. Both read the picture back into the surface's bitmap.
#include "font/FontList.h"
#include "render/CCameraObject.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CDrawingParameters.h"
#include "scene/CSceneObject.h"
#include "text/CStringObject.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A quarter pixel either way along the diagonal: the two samples of 2x anti-aliasing.
constexpr double kJitter[2][2] = {{-0.25, -0.25}, {0.25, 0.25}};

struct Stage {
    CSceneObject scene;
    CCameraObject camera;
    CGLMemoryDIB dib;
    bool ready = false;

    Stage()
    {
        CreateFontList(0, nullptr);
        const POSITION face = GetFontDataList()->FindName("Liberation Serif");
        if (!face)
            return;
        auto* text = new CStringObject;
        text->SetFontData(GetFontDataList()->GetAt(face));
        text->SetName("Korvane 3D");
        text->SetSize(CVector(1.0, 1.0, 0.3));
        text->SetCornerDepth(0.04f);
        text->SetShadowObject();
        if (text->ConstructObjectGeometry(nullptr) != 1) {
            delete text;
            return;
        }
        scene.AddChild(text);
        scene.SetCheckeredBackground();
        camera.AttachScene(&scene);
        camera.SetScaledSize(kWidth, kHeight);
        camera.ZoomExtents(0.0);
        // One band of the whole picture.
        ready = dib.Create(camera.GetProjection(), 24, 1) && dib.GetBandingRows() == 1.0 &&
                dib.GetBandingColumns() == 1.0;
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void EmptyFrame(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready || !stage.dib.MakeCurrent()) {
        state.SkipWithError("no off-screen surface or scene");
        return;
    }
    for (auto _ : state) {
        stage.dib.MakeCurrent();
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        benchmark::DoNotOptimize(stage.dib.GetRenderingDIBBits());
    }
    state.counters["pixels"] = kWidth * kHeight;
}

void SceneFrameAntialiased(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no off-screen surface or scene");
        return;
    }
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            CDrawingParameters parameters;
            parameters.SetFlags(stage.camera.GetStandardDrawingFlags() | CDrawingParameters::NoTerminate);
            parameters.SetColorResolution(24);
            stage.dib.PrepareNextBand(0, 0, &parameters);
            CProjection jittered = stage.dib.GetProjection();
            jittered.SetViewOffset(kJitter[pass][0], kJitter[pass][1]);
            parameters.SetProjection(&jittered);
            if (stage.camera.Draw(&parameters) != 1) {
                state.SkipWithError("the frame was not drawn");
                return;
            }
            glAccum(pass == 0 ? GL_LOAD : GL_ACCUM, 0.5f);
        }
        glAccum(GL_RETURN, 1.0f);
        glFinish();
        benchmark::DoNotOptimize(stage.dib.GetRenderingDIBBits());
    }
    state.counters["pixels"] = kWidth * kHeight;
}

} // namespace

BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneFrameAntialiased)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
