#pragma once
// Windows of the path editor on the X display: the wx session lives for the suite, a
// frame to hold the windows for each test, with helpers to look at drawn pixels.
#include "path/CBezierPath.h"
#include "support/WxSession.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <initializer_list>
#include <memory>
#include <utility>

class CBezierPathEditorView;

namespace paths_test {

class WindowTest : public test::WxSuiteTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A view with a drawing area of `unit` pixels square on the test's frame, editing
    // the path (scaled into canvas units by the view).
    CBezierPathEditorView* MakeView(CBezierPath* path, int unit = 300);
    // Shows the frame and waits until it is on the screen.
    void ShowFrame();

    wxFrame* m_frame = nullptr;
    // The frame's panel, which the windows under test are children of.
    wxPanel* m_panel = nullptr;
};

// A path through points given in path units, each with a point type, added as the editor
// adds them; the points are left unselected.
std::unique_ptr<CBezierPath> PathOf(std::initializer_list<std::pair<double, double>> points, int type = 0);

// What the view draws into a picture of its drawing area.
wxImage RenderView(CBezierPathEditorView& view);

// A pixel drawn in the button-text colour (dark on the white canvas).
bool Dark(const wxImage& image, int x, int y);
// The number of dark pixels in the rectangle.
int DarkCount(const wxImage& image, int x, int y, int w, int h);

// Runs pending events and idle handlers a few times.
void Settle();

} // namespace paths_test
