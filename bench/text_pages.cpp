// The property bar's text pages: switching the selection between two texts in different
// faces (the Text, Styles and Sizing pages loaded from each), and moving the font list's
// highlight by one face (the item drawn, the sample window repainted in the new face);
// each against CGLMemoryDIB's off-screen render of a one-line bevelled text at 640 x 480
// in the same run, the benchmarks interleaved so that each ratio compares like with like
// under the same load. Needs an X display (DISPLAY).
#include "BenchMain.h"
#include "properties/CommonPropertyBar.h"
#include "properties/TextPropertyPage.h"
#include "controls/CFontComboBox.h"
#include "document/CKorvaneDoc.h"
#include "font/FontList.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "controls/CFontSampleWnd.h"
#include "text/CStringObject.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

CFontData* Face(const char* name)
{
    const POSITION at = GetFontDataList()->FindName(name);
    return at ? GetFontDataList()->GetAt(at) : nullptr;
}

CStringObject* MakeText(CFontData* face, const char* string)
{
    auto* text = new CStringObject;
    text->SetFontData(face);
    text->SetName(string);
    text->SetSize(CVector(1.0, 1.0, 0.3));
    text->SetCornerStyle(CTextObject::BevelCorners);
    text->SetCornerDepth(0.04f);
    text->SetDefined();
    return text;
}

struct Stage {
    wxFrame* frame = nullptr;
    CommonPropertyBar* bar = nullptr;
    std::unique_ptr<CStringObject> first;
    std::unique_ptr<CStringObject> second;
    CFontSampleWnd* sample = nullptr;
    wxBitmap item{400, CFontComboBox::kItemHeight, 24};
    // The render side: a document with one line of text.
    CKorvaneDoc doc;
    CGLMemoryDIB dib;
    bool ready = false;

    Stage()
    {
        if (!std::getenv("DISPLAY"))
            return;
        CreateFontList(0, nullptr);
        CFontData* sans = Face("DejaVu Sans");
        CFontData* serif = Face("Liberation Serif");
        if (!sans || !serif)
            return;
        first.reset(MakeText(sans, "Korvane 3D"));
        second.reset(MakeText(serif, "Two faces"));
        frame = new wxFrame(nullptr, wxID_ANY, "Text pages bench", wxPoint(0, 0), wxSize(800, 600));
        bar = new CommonPropertyBar(CommonPropertyBar::kCaptionId, frame, 0);
        if (!bar->Create(frame, 0x4100, 59425))
            return;
        bar->SetFontList(GetFontDataList());
        frame->Show();
        // Every text page's window made once, as a user who visited the tabs.
        bar->SetSelection(first.get());
        for (int i = bar->GetPageCount() - 1; i >= 0; --i)
            bar->SetActivePage(i);
        sample = new CFontSampleWnd;
        if (!sample->Create(0, wxRect(0, 500, 400, 56), frame))
            return;
        sample->SetSampleText("Korvane 3D");
        sample->Show();
        bar->GetTextPage()->GetFontBox()->SetSampleWnd(sample);

        auto* text = MakeText(sans, "Korvane 3D");
        if (text->ConstructObjectGeometry(nullptr) != 1) {
            delete text;
            return;
        }
        doc.GetScene()->AddChild(text);
        CCameraObject* camera = doc.GetCamera();
        camera->SetScaledSize(kWidth, kHeight);
        camera->ZoomExtents(0.0);
        ready = dib.Create(camera->GetProjection(), 24, 1) != 0;
    }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

void SwitchSelection(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display, faces or off-screen target");
        return;
    }
    bool toFirst = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage.bar->SetSelection(toFirst ? stage.first.get() : stage.second.get()));
        toFirst = !toFirst;
    }
}

void MoveHighlight(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display, faces or off-screen target");
        return;
    }
    CFontComboBox* box = stage.bar->GetTextPage()->GetFontBox();
    const int count = static_cast<int>(box->GetCount());
    int index = 0;
    wxMemoryDC dc(stage.item);
    for (auto _ : state) {
        // The item that takes the highlight is drawn; it hands its face to the sample,
        // which repaints at once.
        index = (index + 1) % count;
        box->DrawItem(dc, wxRect(0, 0, 400, CFontComboBox::kItemHeight), index, wxODCB_PAINTING_SELECTED);
        benchmark::DoNotOptimize(stage.sample->GetFontData());
    }
}

void RenderOneLine(benchmark::State& state)
{
    Stage& stage = TheStage();
    if (!stage.ready) {
        state.SkipWithError("no display, faces or off-screen target");
        return;
    }
    for (auto _ : state) {
        CDrawingParameters parameters;
        parameters.SetFlags(CDrawingParameters::Render | CDrawingParameters::ShowObject |
                            CDrawingParameters::ShowChildren);
        stage.dib.PrepareNextBand(0, 0, &parameters);
        stage.doc.GetCamera()->Draw(&parameters);
        glFinish();
        benchmark::DoNotOptimize(stage.dib.GetRenderingDIBBits());
    }
    CGLMemoryDIB::MakeNotCurrent();
}

} // namespace

BENCHMARK(SwitchSelection)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(MoveHighlight)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(RenderOneLine)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    return benchmain::RunInterleaved("bench_text_pages", argc, argv, [] {
        Stage& stage = TheStage();
        if (stage.bar)
            stage.bar->DetachAll();
        if (stage.frame)
            stage.frame->Destroy();
    });
}
