/*
 * Gives the path window tests a frame and panel to live in, builds paths from coordinate lists,
 * and turns what a view draws into an image whose pixels can be checked. SetUp creates the frame
 * hidden and ShowFrame shows it, while RenderView draws through a memory DC into a bitmap of its
 * own.
 */
#include "paths/PathsFixture.h"

#include "paths/CBezierPathEditorView.h"

#include <wx/app.h>
#include <wx/dcmemory.h>

#include <cstdlib>

namespace paths_test {

void WindowTest::SetUp()
{
    test::WxSuiteTest::SetUp();
    // A skip or fatal failure in the base returns from the base function alone, so it is asked for
    // here. The frame then stays null, which TearDown checks.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_frame = new wxFrame(nullptr, wxID_ANY, "Paths", wxPoint(20, 20), wxSize(600, 560));
    m_panel = new wxPanel(m_frame);
}

void WindowTest::TearDown()
{
    if (m_frame) {
        // The views go at once: the paths they edit belong to the test body, which has
        // ended, and a paint event while the frame waits for its deferred destruction
        // would draw a freed path.
        m_panel->DestroyChildren();
        DestroyAndWait(m_frame);
    }
}

CBezierPathEditorView* WindowTest::MakeView(CBezierPath* path, int unit)
{
    auto* view = new CBezierPathEditorView(path);
    EXPECT_TRUE(view->Create(m_panel, wxID_ANY, wxRect(wxPoint(10, 10), CBezierPathEditorView::SizeForUnit(unit))));
    return view;
}

void WindowTest::ShowFrame()
{
    m_frame->Show();
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
    Settle();
}

std::unique_ptr<CBezierPath> PathOf(std::initializer_list<std::pair<double, double>> points, int type)
{
    auto path = std::make_unique<CBezierPath>();
    path->SetPathType(0);
    for (const auto& [x, y] : points) {
        auto* point = new CBezierControlPoint;
        point->SetPoint(x, y, 0.0);
        point->SetPointType(type);
        path->AddPointToList(point);
    }
    path->ClearAllSelectedPoints();
    path->CalculateTotalLength();
    return path;
}

wxImage RenderView(CBezierPathEditorView& view)
{
    const int w = static_cast<int>(view.GetUnit());
    const int h = static_cast<int>(view.GetViewHeight());
    wxBitmap bitmap(w, h, 24);
    {
        // The inner scope ends the DC, which releases the bitmap before it is converted.
        wxMemoryDC dc(bitmap);
        view.OnDraw(dc);
    }
    return bitmap.ConvertToImage();
}

bool Dark(const wxImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    // Grey 127 sums to 381 and is dark; grey 128 sums to 384 and is not.
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

int DarkCount(const wxImage& image, int x, int y, int w, int h)
{
    int count = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            count += Dark(image, i, j) ? 1 : 0;
    return count;
}

void Settle()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

} // namespace paths_test
