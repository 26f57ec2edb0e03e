// The palette grid of the Edit Color dialog (3 x 5 cells) scrolling one column through a
// colour group: the 15 cells take their new colours and each renders its sphere in the
// shared off-screen surface, reads it back and draws it. Against it, 15 bare clears and
// read-backs of an off-screen surface of the same size: what is left is the spheres and
// the drawing. The two run interleaved in one process, so the ratio compares like with
// like under the same load. Needs an X display (DISPLAY).
#include "BenchMain.h"
#include "color/CNamedColorGroup.h"
#include "colors/CColorSwatchWnd.h"
#include "colors/CPaletteGridWnd.h"
#include "render/CGLMemoryDIB.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Stage {
    wxFrame* frame = nullptr;
    CPaletteGridWnd* grid = nullptr;
    wxBitmap target{300, 200};
    bool ready = false;

    Stage()
    {
        if (!std::getenv("DISPLAY"))
            return;
        theApp.InitializeColors();
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(400, 300));
        grid = new CPaletteGridWnd;
        grid->Create("grid", 0, wxRect(0, 0, 200, 136), frame, 125, 3, 5);
        grid->SetColorArray(g_colorGroups[0]);
        frame->Show();
        ready = grid->GetSurface()->GetDIBWidth() > 0;
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void GridScroll(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display");
        return;
    }
    wxMemoryDC dc(stage.target);
    bool right = true;
    for (auto _ : state) {
        stage.grid->ScrollStep(right ? wxEVT_SCROLL_LINEDOWN : wxEVT_SCROLL_LINEUP, 0);
        right = !right;
        for (int k = 0; k < stage.grid->GetCellCount(); ++k) {
            CColorSwatchWnd* cell = stage.grid->GetCell(k);
            const wxImage picture = cell->RenderPicture();
            dc.DrawBitmap(wxBitmap(picture), cell->GetPosition());
        }
    }
    state.counters["cells"] = stage.grid->GetCellCount();
}

void BareSurface(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display");
        return;
    }
    CGLMemoryDIB dib;
    dib.Create(static_cast<int>(stage.grid->GetSurface()->GetDIBWidth()),
               static_cast<int>(stage.grid->GetSurface()->GetDIBHeight()), 0);
    for (auto _ : state) {
        for (int k = 0; k < stage.grid->GetCellCount(); ++k) {
            dib.MakeCurrent();
            glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            benchmark::DoNotOptimize(dib.GetRenderingDIBBits());
            CGLMemoryDIB::MakeNotCurrent();
        }
    }
    state.counters["cells"] = stage.grid->GetCellCount();
}

} // namespace

BENCHMARK(GridScroll)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BareSurface)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    return benchmain::RunInterleaved("bench_colors", argc, argv, [] {
        if (TheStage().frame)
            TheStage().frame->Destroy();
        theApp.FreeColors();
    });
}
