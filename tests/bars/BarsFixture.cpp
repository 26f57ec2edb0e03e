/*
 * Gives each bar test its own top-level frame inside a wx session shared by the suite, with
 * helpers that let events run and compare picture colours.
 */
#include "BarsFixture.h"

#include "support/ScreenCapture.h"

#include <wx/wx.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace bars_test {

void FrameTest::SetUpTestSuite()
{
    test::WxSuiteTest::SetUpTestSuite();
    if (s_session && s_session->Ok())
        wxInitAllImageHandlers();
}

void FrameTest::SetUp()
{
    test::WxSuiteTest::SetUp();
    // A skipped or failed base set-up leaves m_frame null, which TearDown allows for.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_frame = new wxFrame(nullptr, wxID_ANY, "Bars", wxPoint(0, 0), wxSize(640, 400));
}

void FrameTest::TearDown()
{
    if (m_frame) {
        // Destroy() only queues a top-level window for deletion, so events run until it is gone
        // and cannot reach into the next test.
        m_frame->Destroy();
        test::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
}

void FrameTest::ShowFrame()
{
    m_frame->Show();
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
    Settle();
}

void Settle(int milliseconds)
{
    test::Settle(std::chrono::milliseconds(milliseconds));
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool Near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance
        && std::abs(a.Blue() - b.Blue()) <= tolerance;
}

} // namespace bars_test
