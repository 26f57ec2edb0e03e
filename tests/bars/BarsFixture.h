#pragma once
// A frame on the X display for the bar suites: the wx session lives for the suite, the
// frame for each test.
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>

namespace bars_test {

class FrameTest : public test::WxSuiteTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Shows the frame and waits until it is on the screen and laid out.
    void ShowFrame();

    wxFrame* m_frame = nullptr;
};

// Runs pending events for a short while, so that sizing and painting settle.
void Settle(int milliseconds = 200);

// The colour at (x, y) of the picture.
wxColour PixelAt(const wxImage& image, int x, int y);

// True when the two colours differ by at most `tolerance` in every channel.
bool Near(const wxColour& a, const wxColour& b, int tolerance = 8);

} // namespace bars_test
