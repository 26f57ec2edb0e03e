#pragma once
// A frame on the X display for the bar suites: the wx session lives for the suite, the
// frame for each test.
#include "support/WxSession.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <string>

namespace bars_test {

class FrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Shows the frame and waits until it is on the screen and laid out.
    void ShowFrame();

    static inline test::WxSession* s_session = nullptr;
    wxFrame* m_frame = nullptr;
};

// Runs pending events for a short while, so that sizing and painting settle.
void Settle(int milliseconds = 200);

// The colour at (x, y) of the picture.
wxColour PixelAt(const wxImage& image, int x, int y);

// True when the two colours differ by at most `tolerance` in every channel.
bool Near(const wxColour& a, const wxColour& b, int tolerance = 8);

} // namespace bars_test
