// Status bars on a plain frame: indicator panes from string ids, and the progress window
// that covers the bar while a long operation reports its progress.
#include "BarsFixture.h"
#include "support/ScreenCapture.h"

#include "bars/CKVControlBar.h"
#include "bars/CKVStatusBar.h"
#include "bars/CPreviewStatusBar.h"
#include "resources/AppStrings.h"
#include "ui/CProgressTextWindow.h"

#include <wx/aui/aui.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/wx.h>

#include <iterator>

namespace {

using bars_test::FrameTest;
using bars_test::Settle;

class StatusBarTest : public FrameTest {
protected:
    // The frame is the bar's parent and deletes it, so the tests hold plain pointers.
    template <class Bar>
    Bar* MakeBar()
    {
        auto* bar = new Bar;
        EXPECT_TRUE(bar->Create(m_frame, 0xE841));
        m_frame->SetStatusBar(bar);
        return bar;
    }
    // Looked up by id inside the progress window; the cast gives null if that child is missing or
    // of another class.
    static wxGauge* Gauge(CKVStatusBar& bar)
    {
        return dynamic_cast<wxGauge*>(bar.GetProgressWindow()->FindWindow(CProgressTextWindow::progressControlId));
    }
    static wxButton* CancelButton(CKVStatusBar& bar)
    {
        return dynamic_cast<wxButton*>(bar.GetProgressWindow()->FindWindow(CProgressTextWindow::cancelButtonId));
    }
    // Delivers the click to the button directly, so it needs neither the mouse nor a visible
    // button.
    static void ClickCancel(CKVStatusBar& bar)
    {
        wxCommandEvent click(wxEVT_BUTTON, CProgressTextWindow::cancelButtonId);
        click.SetEventObject(CancelButton(bar));
        CancelButton(bar)->ProcessWindowEvent(click);
    }
};

TEST_F(StatusBarTest, ThePictureBarMakesItsEightPanesFromStringIds)
{
    auto* bar = MakeBar<CPreviewStatusBar>();
    ASSERT_TRUE(bar->SetDefaultIndicators());
    // Id 0 is the message pane, which has no string and is skipped in the text checks. The others
    // are not in numeric order, so an index cannot be computed from an id: 59151 sits in pane 4.
    const unsigned ids[] = {0, 59155, 59156, 59159, 59151, 59152, 59153, 59157};
    ASSERT_EQ(bar->GetFieldsCount(), 8);
    // The message pane takes what is left; every indicator fits its string.
    EXPECT_EQ(bar->GetStatusWidth(0), -1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bar->GetItemID(i), ids[i]);
        EXPECT_EQ(bar->CommandToIndex(ids[i]), i);
        if (i == 0)
            continue;
        const std::string& text = LoadAppString(ids[i]);
        ASSERT_FALSE(text.empty()) << ids[i];
        int width = 0, height = 0;
        bar->GetTextExtent(wxString::FromUTF8(text.c_str()), &width, &height);
        EXPECT_GT(bar->GetStatusWidth(i), width) << text;
    }
    EXPECT_EQ(LoadAppString(59155), "RGB: XXX, XXX, XXX");
    EXPECT_EQ(LoadAppString(59151), "W: XXXX pels (XXXX pels)");
    // An id that no pane has gives -1. An index past the last pane, here 8 where 7 is the last,
    // gives 0, the same value as the message pane.
    EXPECT_EQ(bar->CommandToIndex(59150), -1);
    EXPECT_EQ(bar->GetItemID(8), 0u);
}

TEST_F(StatusBarTest, IndicatorsWithoutIdsOrStringsLeaveThePanesAsTheyWere)
{
    auto* bar = MakeBar<CKVStatusBar>();
    // The plain bar has no indicators of its own, unlike the picture bar, so this reports false.
    EXPECT_FALSE(bar->SetDefaultIndicators());
    const unsigned two[] = {0, 59159};
    ASSERT_TRUE(bar->SetIndicators(two, 2));
    bar->SetStatusText("kept", 0);

    // The first two entries are good and only the last, 59999, has no string. The bar must still
    // show its two old panes afterwards, so a list has to be checked whole before any pane is
    // changed.
    const unsigned missing[] = {0, 59159, 59999};
    EXPECT_FALSE(bar->SetIndicators(nullptr, 3));
    EXPECT_FALSE(bar->SetIndicators(two, 0));
    EXPECT_FALSE(bar->SetIndicators(missing, 3));
    EXPECT_EQ(bar->GetFieldsCount(), 2);
    EXPECT_EQ(bar->GetItemID(1), 59159u);
    EXPECT_EQ(bar->GetStatusText(0), "kept");
}

TEST_F(StatusBarTest, ProgressShowsOverTheBarAndCancelSetsTheCallersFlag)
{
    auto* bar = MakeBar<CPreviewStatusBar>();
    ASSERT_TRUE(bar->SetDefaultIndicators());
    ShowFrame();
    CProgressTextWindow* progress = bar->GetProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetId(), CKVStatusBar::progressWindowId);
    EXPECT_FALSE(progress->IsShown());
    EXPECT_EQ(Gauge(*bar)->GetRange(), 100);
    EXPECT_EQ(Gauge(*bar)->GetValue(), 0);

    // Ending what never began changes nothing.
    bar->EndProgress();
    EXPECT_FALSE(bar->IsProgressShown());

    // Begin sets the flag to 0, and 7 makes that visible. The bar writes to this variable again
    // when Cancel is clicked, so it has to live until EndProgress.
    int cancel = 7;
    bar->BeginProgress(true, &cancel);
    EXPECT_TRUE(bar->IsProgressShown());
    EXPECT_TRUE(progress->IsShown());
    EXPECT_TRUE(Gauge(*bar)->IsShown());
    EXPECT_TRUE(CancelButton(*bar)->IsShown());
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(progress->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(progress->GetSize().y, bar->GetClientSize().y);

    bar->SetProgressText("Rendering");
    bar->SetSecondaryText("Frame 3 of 10");
    // The gauge counts from 0, so the range 10 to 20 becomes 0 to 10 and position 15 becomes 15 -
    // 10 = 5.
    bar->SetProgressRange(10, 20);
    bar->SetProgressPosition(15);
    EXPECT_EQ(progress->GetDisplayText(), "Rendering");
    EXPECT_EQ(progress->GetSecondaryDisplayText(), "Frame 3 of 10");
    EXPECT_EQ(Gauge(*bar)->GetRange(), 10);
    EXPECT_EQ(Gauge(*bar)->GetValue(), 5);
    bar->HideProgressControl();
    EXPECT_FALSE(Gauge(*bar)->IsShown());
    bar->ShowProgressControl();
    EXPECT_TRUE(Gauge(*bar)->IsShown());

    // A second begin keeps the first binding.
    int other = 5;
    bar->BeginProgress(false, &other);
    // Both arguments of the second call are ignored while progress is shown: Cancel stays although
    // false was passed, and the click sets `cancel` and not `other`.
    EXPECT_TRUE(CancelButton(*bar)->IsShown());
    ClickCancel(*bar);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(other, 5);

    // One end is enough after two begins, as the calls are not counted, and a further end does
    // nothing.
    bar->EndProgress();
    EXPECT_FALSE(bar->IsProgressShown());
    EXPECT_FALSE(progress->IsShown());
    bar->EndProgress();
    EXPECT_FALSE(bar->IsProgressShown());

    // Begun again without Cancel: the button is gone and the second text is cleared.
    bar->BeginProgress(false, &other);
    EXPECT_FALSE(CancelButton(*bar)->IsShown());
    EXPECT_EQ(progress->GetSecondaryDisplayText(), "");
    // Without Cancel the flag is not even reset: it keeps its 5, where `cancel` went to 0 at the
    // start.
    EXPECT_EQ(other, 5);
}

TEST_F(StatusBarTest, GrowingTheBarStretchesTheProgressWindow)
{
    auto* bar = MakeBar<CPreviewStatusBar>();
    ASSERT_TRUE(bar->SetDefaultIndicators());
    ShowFrame();
    // A null flag will do when no Cancel button is asked for.
    bar->BeginProgress(false, nullptr);
    // The texts narrow the window to what they need.
    bar->SetProgressText("Saving");
    // Needed for the last check to mean something: only a window narrower than the bar can be seen
    // to stretch.
    ASSERT_LT(bar->GetProgressWindow()->GetSize().x, bar->GetSize().x);

    m_frame->SetSize(760, 420);
    // The frame was 640 wide, so a bar wider than 700 shows that the new size has arrived.
    ASSERT_TRUE(test::PumpUntil([&] { return bar->GetSize().x > 700; }));
    Settle();
    // Resizing gives the window the bar's full width again and not the width its texts need.
    EXPECT_EQ(bar->GetProgressWindow()->GetRect(), wxRect(0, 0, bar->GetSize().x, bar->GetClientSize().y));
}

// A frame with a docked bar and the status bar showing progress, as a person sees it.
TEST_F(StatusBarTest, PictureOfAFrameWithADockedBarAndProgress)
{
    wxAuiManager manager(m_frame);
    auto* tools = new CKVControlBar("Scene Tools");
    ASSERT_TRUE(tools->Create(m_frame, wxRect(0, 0, 160, 200), 0xF000, 0xE822));
    new wxStaticText(tools, wxID_ANY, "Scene Tools", wxPoint(8, 8));
    tools->EnableDocking(0xF000);
    manager.AddPane(tools, tools->PaneInfo().Left());
    auto* centre = new wxPanel(m_frame);
    centre->SetBackgroundColour(*wxWHITE);
    manager.AddPane(centre, wxAuiPaneInfo().CenterPane());
    manager.Update();

    auto* bar = MakeBar<CPreviewStatusBar>();
    ASSERT_TRUE(bar->SetDefaultIndicators());
    bar->SetStatusText("Ready", 0);
    ShowFrame();
    // Taken before progress begins, as the picture to compare the covered bar with.
    const wxImage before = test::CaptureWindow(*bar);

    int cancel = 0;
    bar->BeginProgress(true, &cancel);
    bar->SetProgressText("Rendering Frame");
    bar->SetSecondaryText("3 of 10");
    // The range is still 0 to 100, so the gauge is filled to just under a third.
    bar->SetProgressPosition(30);
    const wxImage frame = test::CaptureWindow(*m_frame, "frame-docked-bar-progress.png");
    const wxImage during = test::CaptureWindow(*bar);
    // The pictures are taken, so the layout is no longer needed. The manager lets go of the frame
    // before the fatal checks below, which could leave the test early.
    manager.UnInit();

    // The bar's right end showed the last indicator's borders before; in simple mode it
    // is one plain pane of the bar's face colour.
    ASSERT_EQ(during.GetWidth(), bar->GetSize().x);
    const int right = bar->GetSize().x - 1;
    // The strip to the right of the progress window, kept clear of both edges. With a bar of 640
    // and a window of 300, it starts at 302 and is 639 - 300 - 4 = 335 wide.
    const wxRect rest(bar->GetProgressWindow()->GetSize().x + 2, 0,
                      right - bar->GetProgressWindow()->GetSize().x - 4, during.GetHeight());
    ASSERT_GT(rest.width, 100);
    // The face colour is read from the middle of the strip, so no theme colour is fixed in the
    // test.
    const wxColour face = bars_test::PixelAt(during, rest.x + rest.width / 2, during.GetHeight() / 2);
    int differing = 0, differingBefore = 0;
    for (int y = 0; y < during.GetHeight(); ++y)
        for (int x = rest.x; x < rest.GetRight(); ++x) {
            differing += !bars_test::Near(bars_test::PixelAt(during, x, y), face, 4);
            // The same strip in the earlier picture must show differences; otherwise finding none
            // during progress would prove nothing.
            differingBefore += !bars_test::Near(bars_test::PixelAt(before, x, y), face, 4);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(differingBefore, 0);

    // The progress window draws a partly filled bar and its text over the status bar:
    // its left end differs from its right end, and the text leaves marks between the
    // Cancel button and the bar.
    const wxPoint origin = bar->GetScreenPosition();
    // The gauge lies inside the progress window, so its place in the bar's picture is worked out
    // from screen positions.
    const wxRect gauge(Gauge(*bar)->GetScreenPosition() - origin, Gauge(*bar)->GetSize());
    int filled = 0;
    // Compares two pixels in every row of the gauge, five in from each end. At 30 of 100 the left
    // one lies in the filled part and the right one does not; the tolerance of 40 passes over mere
    // shading.
    for (int y = gauge.y; y <= gauge.GetBottom(); ++y)
        filled += !bars_test::Near(bars_test::PixelAt(during, gauge.x + 5, y),
                                   bars_test::PixelAt(during, gauge.GetRight() - 5, y), 40);
    EXPECT_GT(filled, 0) << "the bar shows no progress";
    // Counts pixels off the face colour between the Cancel button and the gauge. The margins of 4
    // and 2 keep their borders out, and the limit of 20 below keeps a few stray pixels from
    // passing as text.
    int textPixels = 0;
    for (int y = 0; y < during.GetHeight(); ++y)
        for (int x = CProgressTextWindow::cancelButtonWidth + 4; x < gauge.x - 2; ++x)
            textPixels += !bars_test::Near(bars_test::PixelAt(during, x, y), face, 4);
    EXPECT_GT(textPixels, 20);
    EXPECT_EQ(frame.GetWidth(), m_frame->GetSize().x);
}

} // namespace
