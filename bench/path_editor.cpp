// One drag step of the path editor against plain drawing of the same lines, alternated
// in one run. The step moves 200 selected points by one canvas unit through the view's
// own mouse handling and repaints the view at 400 percent (segments, markers, unit
// square) into a picture of the view's size; the plain side clears a wxMemoryDC of the
// same size and draws the same 199 x 30 line pieces, at the same window coordinates,
// with the same pen. The "ratio" counter is the step's mean time over the plain side's.
#include "path/CBezierPath.h"
#include "paths/CBezierPathEditorView.h"
#include "paths/PathEditorIds.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kUnit = 300;
constexpr int kPoints = 200;

void SendMouse(CBezierPathEditorView& view, wxEventType type, const wxPoint& at)
{
    wxMouseEvent event(type);
    event.m_x = at.x;
    event.m_y = at.y;
    event.SetEventObject(&view);
    view.GetEventHandler()->ProcessEvent(event);
}

// The window coordinates of every segment's 31 samples, as the view draws them.
std::vector<std::vector<wxPoint>> SegmentLines(CBezierPath& path, const CBezierPathEditorView& view)
{
    std::vector<std::vector<wxPoint>> lines;
    for (int i = 1; i <= path.GetSegmentCount(); ++i) {
        const CMatrix c = path.GetSegment(i).GetBezierCurveCoefficents();
        std::vector<wxPoint> line;
        for (int k = 0; k <= CBezierPathSegment::samples; ++k) {
            const CVector p = CBezierPathSegment::Evaluate(c, static_cast<double>(k) / CBezierPathSegment::samples);
            line.emplace_back(view.CanvasToWindowX(std::trunc(p.x)), view.CanvasToWindowY(std::trunc(p.y)));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void DragStepAgainstPlainLines(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(500, 500));
    auto* panel = new wxPanel(frame);
    // A zigzag of 200 points across the middle of the unit square (in path units).
    CBezierPath path;
    path.SetPathType(0);
    for (int i = 0; i < kPoints; ++i) {
        auto* point = new CBezierControlPoint;
        point->SetPoint(0.4 + 0.2 * i / (kPoints - 1), -0.45 - 0.1 * (i % 2), 0.0);
        path.AddPointToList(point);
    }
    auto* view = new CBezierPathEditorView(&path);
    view->Create(panel, wxID_ANY, wxRect(wxPoint(0, 0), CBezierPathEditorView::SizeForUnit(kUnit)));
    frame->Show();
    view->ZoomToLevel(ID_PATH_ZOOM_400);
    view->RunCommand(ID_PATH_SELECT_ALL);
    wxBitmap viewPicture(kUnit, kUnit, 24);
    wxBitmap plainPicture(kUnit, kUnit, 24);
    {
        wxMemoryDC dc(viewPicture);
        view->OnDraw(dc); // lays out the scroll bars at 400 percent
    }
    // Press on the first point, then move one canvas unit (4 pixels) back and forth.
    const CVector first = path.GetBCPList()->GetHead()->GetPoint();
    const wxPoint press(view->CanvasToWindowX(first.x), view->CanvasToWindowY(first.y));
    SendMouse(*view, wxEVT_LEFT_DOWN, press);
    const std::vector<std::vector<wxPoint>> lines = SegmentLines(path, *view);
    const wxPen pen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT), 1, wxPENSTYLE_SOLID);
    const wxBrush background(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));

    double viewSeconds = 0.0;
    double plainSeconds = 0.0;
    int step = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SendMouse(*view, wxEVT_MOTION, press + wxPoint((step % 2 == 0) ? 4 : 0, 0));
        {
            wxMemoryDC dc(viewPicture);
            view->OnDraw(dc);
        }
        auto middle = std::chrono::steady_clock::now();
        {
            wxMemoryDC dc(plainPicture);
            dc.SetBackground(background);
            dc.Clear();
            dc.SetPen(pen);
            for (const std::vector<wxPoint>& line : lines)
                dc.DrawLines(static_cast<int>(line.size()), line.data());
        }
        auto end = std::chrono::steady_clock::now();
        viewSeconds += std::chrono::duration<double>(middle - start).count();
        plainSeconds += std::chrono::duration<double>(end - middle).count();
        ++step;
    }
    SendMouse(*view, wxEVT_LEFT_UP, press);
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["step_ms"] = 1000.0 * viewSeconds / n;
        state.counters["plain_ms"] = 1000.0 * plainSeconds / n;
        state.counters["ratio"] = viewSeconds / plainSeconds;
    }
    state.counters["line_pieces"] = static_cast<double>(lines.size() * CBezierPathSegment::samples);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char name[] = "bench_path_editor";
    char* wxArgv[] = {name, nullptr};
    if (!wxEntryStart(wxArgc, wxArgv))
        return 1;
    benchmark::RegisterBenchmark("PathEditor/DragStepAgainstPlainLines", DragStepAgainstPlainLines)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
