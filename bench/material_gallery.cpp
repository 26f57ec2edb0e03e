// The material gallery's grid, side by side in one run (taking turns):
// - RebuildCells of a category of 48 materials (each swatch copies its material's
//   preview, scales it to fit and is drawn), against the same 48 previews copied and
//   scaled the same way into 48 plain windows placed at the same cells: what is left is
//   the grid's own work.
// - One line of scrolling (down, then up the next time) with its repaint, against a full
//   repaint of the same grid at rest.
// GTK 3 paints windows on its frame clock, not when asked to update, so the repaints are
// drawn the way the paint handlers draw, into a memory picture of the grid's size: the
// grid's names and boxes and each visible cell's picture. Needs an X display (DISPLAY).
#include "BenchMain.h"
#include "BenchWindows.h"
#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "image/CImage.h"
#include "library/CMaterialGridWnd.h"
#include "library/CMaterialSwatchWnd.h"
#include "material/CMaterial.h"
#include "material/CMaterialList.h"
#include "picturedata/PictureImage.h"
#include "shell/CKorvaneApp.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMaterials = 48;

// A plain window showing a picture, as a swatch does without anything else.
class PlainCell : public wxWindow {
public:
    PlainCell(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(84, 84))
    {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (m_picture.IsOk())
                dc.DrawBitmap(m_picture, 0, 0);
        });
    }
    wxBitmap m_picture;
};

struct Stage {
    wxFrame* frame = nullptr;
    CMaterialGridWnd* grid = nullptr;
    wxWindow* plain = nullptr;
    std::vector<PlainCell*> cells;
    CMaterialList category{10};
    // What the repaints draw into: a picture of the grid's client size.
    wxBitmap picture;
    bool ready = false;


    Stage()
    {
        if (!std::getenv("DISPLAY"))
            return;
        platform::AddFontResource(KORVANE_SHAPES_FONT);
        CreateFontList(0, nullptr);
        theApp.InitializeColors();
        CMaterial::InitializePreview();
        for (int i = 0; i < kMaterials; ++i) {
            auto* material = new CMaterial;
            char name[32];
            std::snprintf(name, sizeof name, "M%02d", i + 1);
            material->SetName(name);
            material->SetDisplayName(name);
            material->SetLoaded();
            material->GeneratePreview();
            category.InsertAlphabetically(material);
        }
        // Two side by side: the grid (4 columns, 12 rows, taller than its client) and a
        // panel of plain windows of the same size.
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(820, 600));
        grid = new CMaterialGridWnd;
        grid->Create("grid", 0, wxRect(0, 0, 10, 10), frame, wxID_ANY);
        grid->SetClientSize(380, 560);
        plain = new wxPanel(frame, wxID_ANY, wxPoint(400, 0), wxSize(380, 560));
        for (int i = 0; i < kMaterials; ++i)
            cells.push_back(new PlainCell(plain));
        frame->Show();
        benchwindows::Pump(300);
        grid->SetCategory(&category);
        picture = wxBitmap(grid->GetClientSize());
        ready = grid->GetColumns() == 4 && grid->IsScrollBarEnabled() && grid->GetCellCount() == kMaterials;
    }
    ~Stage() { category.RemoveAndDeleteAll(); }
};

Stage& TheStage()
{
    static Stage stage;
    return stage;
}

// Whether the stage is set up; without a display the run is skipped.
bool Ready(benchmark::State& state)
{
    if (!TheStage().ready)
        state.SkipWithError("no display");
    return TheStage().ready;
}

void GridRebuildCells(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Stage& stage = TheStage();
    for (auto _ : state) {
        stage.grid->RebuildCells();
        stage.grid->Update();
    }
    state.counters["cells"] = stage.grid->GetMaterialCount();
}

// The same previews copied and scaled to the cell (the previews are square, as the cells),
// set into plain windows moved to the grid's places and drawn.
void PlainCellsLayout(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Stage& stage = TheStage();
    const int columns = stage.plain->GetClientSize().x / CMaterialGridWnd::kColumnWidth;
    for (auto _ : state) {
        POSITION pos = stage.category.GetHeadPosition();
        for (int i = 0; i < kMaterials && pos; ++i) {
            PlainCell* cell = stage.cells[std::size_t(i)];
            cell->Move(3 + CMaterialGridWnd::kColumnWidth * (i % columns), 12 + CMaterialGridWnd::kRowHeight * (i / columns));
            cell->Show();
            CImage copy;
            copy.Copy(*stage.category.GetNext(pos)->GetPreviewImage());
            copy.Resize(CMaterialGridWnd::kCellSize, CMaterialGridWnd::kCellSize);
            cell->m_picture = wxBitmap(PictureToImage(copy.GetBitmap().GetBitmap()));
            cell->Refresh();
            cell->Update();
        }
        stage.plain->Update();
    }
    state.counters["cells"] = kMaterials;
}

// What a repaint of the grid draws: its background, the names in their boxes and each
// visible cell's picture, into a memory picture of the grid's client size.
void DrawGrid(Stage& stage, wxMemoryDC& dc)
{
    dc.SetBackground(wxBrush(stage.grid->GetBackgroundColour()));
    dc.Clear();
    stage.grid->Draw(dc);
    const wxRect client(stage.grid->GetClientSize());
    for (int i = 0; i < stage.grid->GetMaterialCount(); ++i) {
        CMaterialSwatchWnd* cell = stage.grid->GetCell(i);
        if (cell->GetPicture().IsOk() && client.Intersects(cell->GetRect()))
            dc.DrawBitmap(cell->GetPicture(), cell->GetPosition() + cell->GetPictureOffset());
    }
}

void GridScrollLine(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Stage& stage = TheStage();
    wxMemoryDC dc(stage.picture);
    bool down = stage.grid->GetScrollPosition() == 0;
    for (auto _ : state) {
        stage.grid->ScrollBy(down ? wxEVT_SCROLLWIN_LINEDOWN : wxEVT_SCROLLWIN_LINEUP);
        DrawGrid(stage, dc);
        down = !down;
    }
}

void GridFullRepaint(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Stage& stage = TheStage();
    wxMemoryDC dc(stage.picture);
    for (auto _ : state)
        DrawGrid(stage, dc);
}

} // namespace

BENCHMARK(GridRebuildCells)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(PlainCellsLayout)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(GridScrollLine)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(GridFullRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(3);

int main(int argc, char** argv)
{
    return benchmain::RunInterleaved("bench_material_gallery", argc, argv, [] {
        if (TheStage().frame)
            TheStage().frame->Destroy();
        theApp.FreeColors();
        CMaterial::DestroyPreview();
    });
}
