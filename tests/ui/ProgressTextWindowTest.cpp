// The progress window under the X display: its layout follows its texts, the bar shows
// the position, and a real click on Cancel reaches the caller's flag while the caller
// keeps writing progress.
#include "support/SerialTest.h"
#include "support/WxSuiteTest.h"
#include "ui/CProgressTextWindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using test::PumpUntil;

namespace {

// Paints into a bitmap, as the window paints itself on screen.
class PaintableProgressWindow : public CProgressTextWindow {
public:
    // Draws the background first and the texts over it, through the window's own paint steps, so a
    // test can read the pixels without capturing the screen.
    wxImage PaintToImage() const
    {
        const wxSize size = GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        PaintBackground(dc);
        PaintTexts(dc);
        // The bitmap is taken out of the DC before it is read, since it should not be converted
        // while still selected.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    Layout CurrentLayout() const { return ComputeLayout(); }
};

// Builds a frame holding a panel holding the progress window, and looks up the bar and the button
// by their ids. The frame owns the whole tree, so destroying it also frees m_window, which must
// not be deleted separately.
class ProgressTextWindowTest : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        // The base set-up may skip or fail the test. m_frame then stays null, which TearDown
        // checks for.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "Progress", wxPoint(0, 0), wxSize(800, 120));
        // The window sits on a bar of its parent, as it does on a status bar.
        auto* bar = new wxPanel(m_frame, wxID_ANY);
        m_window = new PaintableProgressWindow;
        ASSERT_TRUE(m_window->Create(bar, 101, wxRect(0, 0, 300, 24), wxBORDER_SIMPLE));
        m_frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return m_window->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        if (m_frame) {
            m_frame->Destroy();
            // Destroying a top-level window is deferred until events are processed, so the loop
            // runs until none is left and the next test does not meet this frame.
            PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        }
    }

    // Measures in the font of the window's parent, the one the expected layout widths are based
    // on. The desktop's font may vary, so the tests add fixed gaps to these widths instead of
    // using absolute positions.
    int TextWidth(const std::string& text) const
    {
        const wxFont font = m_window->GetParent()->GetFont();
        int w = 0, h = 0;
        m_frame->GetTextExtent(wxString::FromUTF8(text.c_str()), &w, &h, nullptr, nullptr, &font);
        return w;
    }
    wxGauge* Bar() const { return static_cast<wxGauge*>(m_window->FindWindow(CProgressTextWindow::progressControlId)); }
    wxButton* Cancel() const { return static_cast<wxButton*>(m_window->FindWindow(CProgressTextWindow::cancelButtonId)); }

    wxFrame* m_frame = nullptr;
    PaintableProgressWindow* m_window = nullptr;
};

} // namespace

TEST_F(ProgressTextWindowTest, CreatesItsBarVisibleAndItsCancelButtonHidden)
{
    ASSERT_NE(Bar(), nullptr);
    ASSERT_NE(Cancel(), nullptr);
    EXPECT_TRUE(Bar()->IsShown());
    EXPECT_FALSE(Cancel()->IsShown());
    EXPECT_EQ(Cancel()->GetLabel(), "Cancel");
    // SetUp asked for wxBORDER_SIMPLE, so this shows that Create does not keep the caller's
    // border.
    EXPECT_EQ(m_window->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_NONE));
    EXPECT_EQ(m_window->GetDisplayText(), "");
}

TEST_F(ProgressTextWindowTest, LayoutFollowsTheTextsAndTheCancelButton)
{
    const std::string main = "Constructing text geometry:";
    const std::string second = "12 of 40";
    const int mainWidth = TextWidth(main), secondWidth = TextWidth(second);
    ASSERT_GT(mainWidth, 0);

    m_window->SetDisplayText(main);
    EXPECT_EQ(m_window->GetDisplayText(), main);
    // With a main text 150 pixels wide the window is 364 wide: the bar starts at 158, takes 200
    // pixels, and 6 more follow it.
    EXPECT_EQ(m_window->GetSize().x, mainWidth + 214); // an empty second text still leaves the bar's room
    EXPECT_EQ(Bar()->GetPosition().x, mainWidth + 8);
    EXPECT_EQ(m_window->GetSize().y, 24);
    EXPECT_EQ(m_window->GetPosition(), wxPoint(0, 0));

    m_window->SetSecondaryDisplayText(second);
    // The second text adds just its own width, because the gaps around it were already counted
    // while it was empty.
    EXPECT_EQ(m_window->GetSize().x, mainWidth + secondWidth + 214);
    EXPECT_EQ(m_window->CurrentLayout().secondaryX, mainWidth + 8 + 200 + 4);

    // Starts at a value other than 0, so that the reset by ShowCancelButton can be seen.
    int flag = 7;
    m_window->ShowCancelButton(&flag);
    EXPECT_EQ(flag, 0); // reset before the button shows
    EXPECT_TRUE(Cancel()->IsShown());
    m_window->UpdateControlPositions();
    // The button adds 105 pixels to the total width and to the bar's left (8 becomes 113), but the
    // main text moves by 103, from 4 to 107.
    EXPECT_EQ(m_window->GetSize().x, mainWidth + secondWidth + 319);
    EXPECT_EQ(Bar()->GetPosition().x, mainWidth + 113);
    EXPECT_EQ(m_window->CurrentLayout().textX, 107);
    EXPECT_EQ(Cancel()->GetRect(), wxRect(0, 0, 100, 24));

    // With the bar hidden the second text takes its place, instead of starting 204 pixels further
    // right.
    m_window->HideProgressControl();
    EXPECT_EQ(m_window->CurrentLayout().secondaryX, mainWidth + 113); // at the bar's left
    m_window->HideCancelButton();
    m_window->ShowProgressControl();
    m_window->UpdateControlPositions();
    EXPECT_EQ(Bar()->GetPosition().x, mainWidth + 8);
    EXPECT_EQ(m_window->CurrentLayout().textX, 4);
}

TEST_F(ProgressTextWindowTest, BarIsCentredAndTakesFullHeightInALowWindow)
{
    // In a window 24 high the 14-pixel bar sits at y 6, one below the exact centre.
    EXPECT_EQ(Bar()->GetSize(), wxSize(200, 14));
    EXPECT_EQ(Bar()->GetPosition().y, (24 - 14) / 2 + 1);
    // Lower than the bar's usual 14 pixels: the centring sum would give -1 here, so the bar starts
    // at 0 and shrinks to the window's height. The button is resized too, although it is hidden.
    m_window->SetSize(wxSize(300, 10));
    EXPECT_EQ(Bar()->GetPosition().y, 0);
    EXPECT_EQ(Bar()->GetSize(), wxSize(200, 10));
    EXPECT_EQ(Cancel()->GetSize(), wxSize(100, 10));
}

TEST_F(ProgressTextWindowTest, PositionMovesWithinTheRange)
{
    // The gauge counts from 0, so the range 10 to 30 becomes 0 to 20 and position 20 shows as 10.
    // Positions outside the range stop at its ends: 45 shows as 20, and 0 as 0.
    m_window->SetProgressRange(10, 30);
    const struct {
        int position, value;
    } cases[] = {{10, 0}, {20, 10}, {30, 20}, {45, 20}, {0, 0}};
    for (const auto& c : cases) {
        m_window->SetProgressPosition(c.position);
        EXPECT_EQ(Bar()->GetValue(), c.value) << c.position;
    }
    EXPECT_EQ(Bar()->GetRange(), 20);
}

TEST_F(ProgressTextWindowTest, TextsArePaintedWhereTheLayoutPutsThem)
{
    m_window->SetDisplayText("Working");
    // Counts pixels that differ from the button face in columns x0 up to but not including x1,
    // clipped to the image. Any difference counts, however slight.
    const auto inkIn = [](const wxImage& image, int x0, int x1) {
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        int ink = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, image.GetWidth()); ++x)
                if (image.GetRed(x, y) != face.Red() || image.GetGreen(x, y) != face.Green() ||
                    image.GetBlue(x, y) != face.Blue())
                    ++ink;
        return ink;
    };
    // Taken before the second text is set and still valid afterwards, because the bar's place
    // depends on the main text and the button, not on the second text.
    const auto layout = m_window->CurrentLayout();
    wxImage image = m_window->PaintToImage();
    EXPECT_GT(inkIn(image, 4, 4 + TextWidth("Working")), 0);
    EXPECT_EQ(inkIn(image, 0, 3), 0);
    EXPECT_EQ(inkIn(image, layout.barX + 200, image.GetWidth()), 0); // no second text

    // The text reads clearly on the face: its darkest or lightest ink stands far from it.
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    int contrast = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 4; x < 4 + TextWidth("Working"); ++x)
            contrast = std::max(contrast, std::abs(image.GetRed(x, y) - face.Red()) +
                                              std::abs(image.GetGreen(x, y) - face.Green()) +
                                              std::abs(image.GetBlue(x, y) - face.Blue()));
    // The three channel differences are added, so the strongest pixel must differ by more than 384
    // of a possible 765, an average above 128 a channel.
    EXPECT_GT(contrast, 3 * 128);

    m_window->SetSecondaryDisplayText("Next");
    // The image is a snapshot, so the new text needs a fresh one. It starts at barX + 204: the
    // bar's 200 pixels and a gap of 4.
    image = m_window->PaintToImage();
    EXPECT_GT(inkIn(image, layout.barX + 204, layout.barX + 204 + TextWidth("Next")), 0);
}

SERIAL_TEST_F(ProgressTextWindowTest, ClickOnCancelSetsTheFlagWhileWorkReportsProgressWithRealInput)
{
    // Starts at 1 to show that binding the flag clears it. The loops below also rely on that 0, as
    // they run only while the flag is unset.
    int cancel = 1;
    m_window->SetProgressRange(0, 1000);
    m_window->ShowCancelButton(&cancel);
    EXPECT_EQ(cancel, 0);
    m_window->UpdateControlPositions();
    ASSERT_TRUE(PumpUntil([&] { return Cancel()->IsShownOnScreen(); }));

    // The work polls its flag between steps and only writes progress: nothing else
    // runs the event loop. Other suites may open windows on the same display, so a
    // click that lands elsewhere is tried again after raising the frame.
    wxUIActionSimulator mouse;
    int step = 0;
    for (int attempt = 0; attempt < 5 && !cancel; ++attempt) {
        m_frame->Raise();
        // The middle of the button, which is 100 by 24.
        mouse.MouseMove(Cancel()->ClientToScreen(wxPoint(50, 12)));
        mouse.MouseClick();
        // Each attempt gets one second for the click to arrive, so five misses end in a failed
        // expectation rather than an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!cancel && std::chrono::steady_clock::now() < deadline) {
            // The remainder keeps the position between 0 and 999, inside the range, however many
            // steps it takes. The click has to be handled within this call for the flag to change.
            m_window->SetProgressPosition(++step % 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_EQ(cancel, 1);

    // Without a bound flag a press does nothing.
    m_window->HideCancelButton();
    // Cleared again so that a write through the old pointer would show. The event goes straight to
    // the button's handler, so neither the mouse nor the button's visibility matters.
    cancel = 0;
    wxCommandEvent press(wxEVT_BUTTON, CProgressTextWindow::cancelButtonId);
    press.SetEventObject(Cancel());
    Cancel()->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(cancel, 0);
    // A null flag is accepted: the button may be shown with nothing to report to, and a press must
    // then neither crash nor touch the earlier flag.
    m_window->ShowCancelButton(nullptr);
    Cancel()->GetEventHandler()->ProcessEvent(press);
    EXPECT_EQ(cancel, 0);
}
