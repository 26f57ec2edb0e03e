// The animation reel: thumbnails sized and placed in their cells, the cells painted on the
// screen, the scroll bar, the selection rules clicked with the real mouse and the
// notifications the parent hears, and the bar that holds the reel.
#include "bars/BarsFixture.h"

#include "controls/ControlNotify.h"
#include "imaging/Bitmap.h"
#include "picture/CAnimationFrameStrip.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "picture/FrameCellPictures.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <set>
#include <vector>

namespace {

using bars_test::FrameTest;

// Checks a vertical strip of frame thumbnails, and the tool bar around it, by pixels, positions
// and events. A test builds the strip through MakeStrip, sets a count, then hands in solid
// pictures; the captured client area is compared with cells that ExpectedCell draws without the
// strip's own code. The selection is read back as a set through the strip's own iteration, and
// notifications are gathered by a handler on the parent panel. Order matters: a thumbnail index is
// refused unless the count covers it, and the frame is shown before a capture or real mouse input.
// The last test builds the bar instead and reaches the strip through it.
platform::Bitmap SolidPicture(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    platform::Bitmap picture;
    // An EXPECT is used because gtest's ASSERT macros return without a value, which a function
    // that returns a picture cannot do.
    EXPECT_TRUE(picture.Create(width, height, 24));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            // Each pixel is three bytes in the order blue, green, red, so the colour arguments are
            // stored in reverse.
            row[3 * x] = blue;
            row[3 * x + 1] = green;
            row[3 * x + 2] = red;
        }
    }
    return picture;
}

// The strip's client area as the screen shows it.
wxImage CaptureClient(CAnimationFrameStrip& strip, const std::string& pngName = {})
{
    const wxImage whole = test::CaptureWindow(strip, pngName);
    // The capture covers the whole window with its borders and scroll bar. The distance from the
    // window's corner to the client's corner locates the client inside that picture, so that cell
    // tops can be given in client coordinates.
    const wxPoint origin = strip.ClientToScreen(wxPoint(0, 0)) - strip.GetScreenPosition();
    const wxSize client = strip.GetClientSize();
    return whole.GetSubImage(wxRect(origin, client));
}

// A cell as it should look, drawn here: the cell picture, the caption centred at the top
// and a solid thumbnail at `thumb`.
wxImage ExpectedCell(const wxString& caption, bool selected, const wxRect& thumb, const wxColour& colour)
{
    wxBitmap cell(kFrameCellWidth, kFrameCellHeight, 24);
    wxMemoryDC dc(cell);
    dc.DrawBitmap(LoadFrameCellPicture(selected ? IDB_FRAME_CELL_SELECTED : IDB_FRAME_CELL), 0, 0);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_LIGHT);
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The caption starts one pixel right of the centred margin but never left of x = 26: a margin
    // of 40 draws at 41, a margin of 20 draws at 26. The font, the weight and this rule must agree
    // with the strip's own painting, or the zero-difference checks fail.
    const int margin = (kFrameCellWidth - dc.GetTextExtent(caption).x) / 2;
    dc.DrawText(caption, margin < 25 ? 26 : margin + 1, 4);
    // Without a pen the rectangle has no outline, which would otherwise put pixels of another
    // colour around the thumbnail.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(thumb);
    // The bitmap is taken out of the device context before it is read, as wxWidgets expects of a
    // bitmap still selected for drawing.
    dc.SelectObject(wxNullBitmap);
    return cell.ConvertToImage();
}

// Pixels of the cell at `top` in the client picture that differ from the expected cell.
int DifferingPixels(const wxImage& client, int top, const wxImage& expected)
{
    int differing = 0;
    // Only the columns that both pictures have are compared. The height is not limited in the same
    // way, so the cell at `top` must lie wholly inside the client picture.
    const int width = std::min(client.GetWidth(), expected.GetWidth());
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (int x = 0; x < width; ++x)
            if (client.GetRed(x, top + y) != expected.GetRed(x, y) ||
                client.GetGreen(x, top + y) != expected.GetGreen(x, y) ||
                client.GetBlue(x, top + y) != expected.GetBlue(x, y))
                ++differing;
    return differing;
}

// Fixture that adds a strip and a record of its notifications to the frame of FrameTest. MakeStrip
// has to run first in a test, since the strip is null until then.
class FrameStrip : public FrameTest {
protected:
    // A strip in the frame whose client is `clientHeight` high and wide enough for a cell.
    CAnimationFrameStrip* MakeStrip(int clientHeight)
    {
        m_frame->SetClientSize(400, clientHeight + 60);
        auto* panel = new wxPanel(m_frame);
        m_strip = new CAnimationFrameStrip;
        EXPECT_TRUE(m_strip->Create(0, wxRect(10, 10, 200, clientHeight), panel, 33104));
        // The rectangle given to Create is the outer size. Setting the client size afterwards
        // makes the client exactly one cell wide, whatever borders and scroll bar take, so that
        // expected and captured cells line up.
        m_strip->SetClientSize(kFrameCellWidth, clientHeight);
        // Bound on the panel, so it hears what the strip sends to its parent. The clicked index is
        // read while the event is handled, which shows that the strip has stored the click before
        // it tells the parent.
        panel->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& event) {
            m_heard.push_back({event.GetId(), event.GetInt(), m_strip->GetClickedIndex()});
        });
        return m_strip;
    }

    // One notification as the parent saw it. The defaulted comparison lets a test compare whole
    // vectors, and so the number and order of notifications too.
    struct Heard {
        int id;
        int code;
        int clicked;
        bool operator==(const Heard&) const = default;
    };

    CAnimationFrameStrip* m_strip = nullptr;
    std::vector<Heard> m_heard;
};

std::set<int> Selection(const CAnimationFrameStrip& strip)
{
    std::set<int> selected;
    // A negative index ends the walk. An empty selection gives one at once, so the loop body does
    // not run.
    for (int i = strip.GetFirstSelected(); i >= 0; i = strip.GetNextSelected(i))
        selected.insert(i);
    // Cross-checks the strip's count against the walk, so every test that reads the selection also
    // tests that the two agree.
    EXPECT_EQ(int(selected.size()), strip.GetSelectedCount());
    return selected;
}

TEST_F(FrameStrip, ThumbnailsAreFittedToTheirAreaAndPaintedInTheirCells)
{
    CAnimationFrameStrip& strip = *MakeStrip(3 * kFrameCellHeight);
    ShowFrame();
    EXPECT_EQ(strip.SetCount(3), 1);
    EXPECT_EQ(strip.SetThumbnail(0, SolidPicture(640, 480, 200, 30, 30), false), 1);
    EXPECT_EQ(strip.SetThumbnail(1, SolidPicture(100, 400, 30, 160, 40), false), 1);
    // The last argument selects the thumbnail as it is set, which is why the selection below is
    // {2}.
    EXPECT_EQ(strip.SetThumbnail(2, SolidPicture(300, 300, 40, 60, 220), true), 1);
    // With three cells the valid indices are 0 to 2; 3 and -1 are refused with 0.
    EXPECT_EQ(strip.SetThumbnail(3, SolidPicture(10, 10, 0, 0, 0), false), 0);
    EXPECT_EQ(strip.SetThumbnail(-1, SolidPicture(10, 10, 0, 0, 0), false), 0);

    const platform::Bitmap& wide = strip.GetThumbnail(0)->GetBitmap();
    // Pictures are fitted into an area of 116 x 98 with their proportions kept. For 640 x 480 the
    // width is the limit: 116 * 480 / 640 = 87.
    EXPECT_EQ(wide.Width(), 116);
    EXPECT_EQ(wide.Height(), 87);
    const platform::Bitmap& tall = strip.GetThumbnail(1)->GetBitmap();
    // Here the height is the limit: 98 * 100 / 400 = 24.5, cut to 24.
    EXPECT_EQ(tall.Width(), 24);
    EXPECT_EQ(tall.Height(), 98);
    EXPECT_EQ(Selection(strip), (std::set<int>{2}));
    EXPECT_EQ(strip.GetScrollPosition(), 0);

    const wxImage client = CaptureClient(strip, "frame_strip_cells.png");
    // The thumbnail is centred in the area that starts at (14, 19). The wide one has 98 - 87 = 11
    // rows to spare, 5 of them above, so its top is 24; the tall one starts at 14 + (116 - 24) / 2
    // = 60.
    EXPECT_EQ(DifferingPixels(client, 0, ExpectedCell("Frame: 1", false, wxRect(14, 24, 116, 87), wxColour(200, 30, 30))), 0);
    EXPECT_EQ(DifferingPixels(client, 120, ExpectedCell("Frame: 2", false, wxRect(60, 19, 24, 98), wxColour(30, 160, 40))), 0);
    // The square picture is 98 x 98, the selected cell's background behind it.
    EXPECT_EQ(DifferingPixels(client, 240, ExpectedCell("Frame: 3", true, wxRect(23, 19, 98, 98), wxColour(40, 60, 220))), 0);
    // A caption for another number would not match.
    EXPECT_GT(DifferingPixels(client, 240, ExpectedCell("Frame: 8", true, wxRect(23, 19, 98, 98), wxColour(40, 60, 220))), 0);
}

TEST_F(FrameStrip, ACellWithoutAPictureShowsAnEmptyWindowNotABlackOne)
{
    CAnimationFrameStrip& strip = *MakeStrip(2 * kFrameCellHeight);
    ShowFrame();
    EXPECT_EQ(strip.SetCount(2), 1);
    // This picture has exactly the size of the area, so both cells can be compared using the same
    // rectangle.
    EXPECT_EQ(strip.SetThumbnail(1, SolidPicture(116, 98, 200, 30, 30), false), 1);
    const wxImage client = CaptureClient(strip, "frame_strip_empty_cell.png");
    const wxRect window(14, 19, 116, 98);
    EXPECT_EQ(DifferingPixels(client, 0, ExpectedCell("Frame: 1", false, window, EmptyCellWindowColour())), 0);
    EXPECT_NE(EmptyCellWindowColour(), *wxBLACK);
    EXPECT_EQ(DifferingPixels(client, 120, ExpectedCell("Frame: 2", false, window, wxColour(200, 30, 30))), 0);
}

TEST_F(FrameStrip, CellsThatFitAreCentredWithTheScrollBarDisabled)
{
    CAnimationFrameStrip& strip = *MakeStrip(400);
    ShowFrame();
    strip.SetCount(3);
    for (int i = 0; i < 3; ++i)
        strip.SetThumbnail(i, SolidPicture(64, 48, 90, 90, 90), false);
    // Three cells take 360 of the 400 pixels. The position is (360 - 400) / 2 = -20, and a
    // negative position means a margin of that size above the first cell.
    EXPECT_EQ(strip.GetScrollPosition(), -20);
    EXPECT_FALSE(strip.IsScrollBarEnabled());
    EXPECT_EQ(strip.GetCellRect(0), wxRect(0, 20, strip.GetClientSize().x, 120));
    // The cells cover y from 20 to 379. The margins on both sides belong to no cell and give -1.
    EXPECT_EQ(strip.HitTest(19), -1);
    EXPECT_EQ(strip.HitTest(20), 0);
    EXPECT_EQ(strip.HitTest(379), 2);
    EXPECT_EQ(strip.HitTest(380), -1);
    const wxImage client = CaptureClient(strip, "frame_strip_centred.png");
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_TRUE(bars_test::Near(bars_test::PixelAt(client, 70, 10), face, 0));
    EXPECT_TRUE(bars_test::Near(bars_test::PixelAt(client, 70, 390), face, 0));
    // A picture smaller than the area is enlarged: 64 x 48 becomes 116 x 87, centred like the wide
    // picture above.
    EXPECT_EQ(DifferingPixels(client, 20, ExpectedCell("Frame: 1", false, wxRect(14, 19 + 5, 116, 87), wxColour(90, 90, 90))), 0);
}

TEST_F(FrameStrip, ScrollBarLimitsThePositionAndKeepsSelectedCellsInView)
{
    CAnimationFrameStrip& strip = *MakeStrip(400);
    ShowFrame();
    strip.SetCount(10);
    EXPECT_TRUE(strip.IsScrollBarEnabled());
    EXPECT_EQ(strip.GetScrollPosition(), 0);
    // The scroll range is the height of all cells, 10 * 120, and the thumb is the height of the
    // client, so the last position is 1200 - 400 = 800.
    EXPECT_EQ(strip.GetScrollRange(wxVERTICAL), 1200);
    EXPECT_EQ(strip.GetScrollThumb(wxVERTICAL), 400);
    // Cell 8 is centred as far as the end allows: 60 + 960 - 200 is limited to 1200 - 400.
    strip.SelectOnly(8);
    EXPECT_EQ(strip.GetScrollPosition(), 800);
    EXPECT_EQ(strip.GetCellRect(8).y, 160);
    EXPECT_EQ(strip.HitTest(160), 8);
    // Cell 4 lies above the client: centred, 60 + 480 - 200.
    strip.SelectOnly(4);
    EXPECT_EQ(strip.GetScrollPosition(), 340);
    // A cell in view moves nothing.
    strip.SelectOnly(5);
    // At position 340 cell 5 spans 600 - 340 = 260 to 380, inside the 400 pixels of the client.
    EXPECT_EQ(strip.GetScrollPosition(), 340);

    // A taller client shows every cell: the position is brought within the new end.
    strip.SetClientSize(kFrameCellWidth, 1000);
    bars_test::Settle();
    EXPECT_TRUE(strip.IsScrollBarEnabled());
    // The last position is now 1200 - 1000 = 200, so 340 is pulled back to it. The bar stays
    // enabled because 200 pixels still do not fit.
    EXPECT_EQ(strip.GetScrollPosition(), 200);
}

TEST_F(FrameStrip, SelectionRules)
{
    CAnimationFrameStrip& strip = *MakeStrip(400);
    strip.SetCount(8);
    struct Case {
        std::set<int> before;
        int (CAnimationFrameStrip::*change)(int);
        int index;
        int result;
        std::set<int> after;
    };
    // SelectOnly reports 1 even when nothing changes, while the other calls report 0 then.
    // SelectRange runs from the nearest selected thumbnail before the index, or, if there is none,
    // up to the one after it; selections outside the run are dropped, as 1 and 7 are in {1, 3, 7}.
    const Case cases[] = {
        {{2, 6}, &CAnimationFrameStrip::SelectOnly, 4, 1, {4}},
        {{4}, &CAnimationFrameStrip::SelectOnly, 4, 1, {4}},
        {{}, &CAnimationFrameStrip::SelectOnly, 8, 0, {}},
        {{2, 6}, &CAnimationFrameStrip::SelectRange, 4, 1, {2, 3, 4}},
        {{6}, &CAnimationFrameStrip::SelectRange, 4, 1, {4, 5, 6}},
        {{}, &CAnimationFrameStrip::SelectRange, 3, 1, {3}},
        {{1, 3, 7}, &CAnimationFrameStrip::SelectRange, 5, 1, {3, 4, 5}},
        // The run reaches back only to the nearest selection before the thumbnail.
        {{3, 4, 5}, &CAnimationFrameStrip::SelectRange, 5, 1, {4, 5}},
        {{4, 5}, &CAnimationFrameStrip::SelectRange, 5, 0, {4, 5}},
        {{2}, &CAnimationFrameStrip::AddToSelection, 5, 1, {2, 5}},
        {{2}, &CAnimationFrameStrip::AddToSelection, 2, 0, {2}},
        {{2, 5}, &CAnimationFrameStrip::Deselect, 5, 1, {2}},
        {{2}, &CAnimationFrameStrip::Deselect, 5, 0, {2}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 8; ++i)
            strip.Deselect(i);
        for (int i : c.before)
            strip.AddToSelection(i);
        EXPECT_EQ((strip.*c.change)(c.index), c.result) << c.index;
        EXPECT_EQ(Selection(strip), c.after) << c.index;
    }
    // Relies on the last case of the table, which leaves {2}.
    EXPECT_EQ(strip.GetFirstSelected(), 2);
    EXPECT_EQ(strip.GetNextSelected(2), -1);
}

SERIAL_TEST_F(FrameStrip, TheSameCountAgainEmptiesTheThumbnailsAndKeepsPositionAndClickWithRealInput)
{
    CAnimationFrameStrip& strip = *MakeStrip(400);
    ShowFrame();
    EXPECT_EQ(strip.SetCount(6), 1);
    for (int i = 0; i < 6; ++i)
        strip.SetThumbnail(i, SolidPicture(64, 48, 90, 90, 90), false);
    // Scrolls to the end: six cells take 720 pixels, so the position is 720 - 400 = 320. Cell 4
    // then spans 160 to 280 and can be clicked at its middle.
    strip.SelectOnly(5);
    wxUIActionSimulator mouse;
    mouse.MouseMove(strip.ClientToScreen(wxPoint(60, strip.GetCellRect(4).y + 60)));
    mouse.MouseClick();
    ASSERT_TRUE(test::PumpUntil([&] { return strip.GetClickedIndex() == 4; }));
    const int position = strip.GetScrollPosition();
    EXPECT_GT(position, 0);

    // An unchanged count returns 0 but still drops pictures and selection; position and clicked
    // index survive. A different count, below, resets the clicked index and centres the two cells
    // at -80.
    EXPECT_EQ(strip.SetCount(6), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(strip.GetThumbnail(i)->IsAllocated()) << i;
    EXPECT_EQ(strip.GetSelectedCount(), 0);
    EXPECT_EQ(strip.GetScrollPosition(), position);
    EXPECT_EQ(strip.GetClickedIndex(), 4);

    EXPECT_EQ(strip.SetCount(2), 1);
    EXPECT_EQ(strip.GetClickedIndex(), -1);
    EXPECT_EQ(strip.GetScrollPosition(), (240 - 400) / 2);
    EXPECT_EQ(strip.FreeThumbnails(), 1);
}

SERIAL_TEST_F(FrameStrip, ClicksSelectAndTellTheParentWithRealInput)
{
    // Eight cells with 20 pixels to spare, so every cell is visible and no selection scrolls a
    // cell away from under the pointer.
    CAnimationFrameStrip& strip = *MakeStrip(8 * kFrameCellHeight + 20);
    ShowFrame();
    strip.SetCount(8);
    for (int i = 0; i < 7; ++i) // the last thumbnail has no picture
        strip.SetThumbnail(i, SolidPicture(64, 48, 90, 90, 90), false);
    ASSERT_FALSE(strip.IsScrollBarEnabled());

    enum Keys { plain, shift, ctrl };
    struct Case {
        std::set<int> before;
        Keys keys;
        int index;
        std::set<int> after;
        std::vector<int> codes;
    };
    // The codes follow from the effect of the click: 0x41F for a plain click, 0x420 when Shift or
    // Ctrl adds to the selection, 0x421 when Ctrl removes from it. A Shift click that leaves the
    // selection as it was sends nothing.
    const Case cases[] = {
        {{}, plain, 3, {3}, {0x41F}},
        {{2, 6}, plain, 3, {3}, {0x41F}},
        {{2, 6}, shift, 4, {2, 3, 4}, {0x420}},
        {{6}, shift, 4, {4, 5, 6}, {0x420}},
        {{3}, shift, 3, {3}, {}},
        {{2, 4}, ctrl, 4, {2}, {0x421}},
        {{2}, ctrl, 5, {2, 5}, {0x420}},
        {{2}, plain, 7, {2}, {}}, // no picture: nothing but the click
    };
    wxUIActionSimulator input;
    for (const Case& c : cases) {
        for (int i = 0; i < 8; ++i)
            strip.Deselect(i);
        for (int i : c.before)
            strip.AddToSelection(i);
        m_heard.clear();
        input.MouseMove(strip.ClientToScreen(wxPoint(70, strip.GetCellRect(c.index).y + 60)));
        bars_test::Settle(50);
        if (c.keys == shift)
            input.KeyDown(WXK_SHIFT);
        if (c.keys == ctrl)
            input.KeyDown(WXK_CONTROL);
        input.MouseClick();
        if (c.keys == shift)
            input.KeyUp(WXK_SHIFT);
        if (c.keys == ctrl)
            input.KeyUp(WXK_CONTROL);
        // Waits for the click and, where a code is expected, for a first notification too. The
        // index alone is not enough: the second case clicks cell 3 again, so it already matches
        // before the mouse is pressed.
        test::PumpUntil([&] { return strip.GetClickedIndex() == c.index && !c.codes.empty() == !m_heard.empty(); });
        // Leaves time for a surplus notification to arrive, which the comparison below would then
        // report.
        bars_test::Settle(100);
        EXPECT_EQ(strip.GetClickedIndex(), c.index);
        EXPECT_EQ(Selection(strip), c.after) << c.index;
        std::vector<Heard> expected;
        for (int code : c.codes)
            expected.push_back({33104, code, c.index});
        EXPECT_EQ(m_heard, expected) << c.index;
        strip.SetThumbnail(0, SolidPicture(64, 48, 90, 90, 90), false); // any left-over press is harmless
    }
    CaptureClient(strip, "frame_strip_clicked.png");
}

TEST_F(FrameTest, PreviewAnimationBarHoldsButtonsAndStripAndSizesTheStrip)
{
    auto* bar = new CPreviewAnimationToolbar;
    ASSERT_TRUE(bar->Create(m_frame, 0xF000, 59460));
    const int c = CAnimationFrameStrip::GetNaturalWidth();
    // The strip's natural width leaves room for the scroll bar beside a full cell.
    EXPECT_EQ(c, kFrameCellWidth + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X));
    // The buttons take the strip's width, or their widest caption's where that is wider:
    // every caption shows whole.
    int width = c;
    for (int i = 0; i < 3; ++i)
        width = std::max(width, bar->GetButton(i)->GetBestSize().x);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(bar->GetButton(i)->GetSize().x, bar->GetButton(i)->GetBestSize().x) << i;
    EXPECT_EQ(bar->GetSize(), wxSize(width + 12, c + 93));
    EXPECT_EQ(bar->CalcDynamicLayout(wxSize(0, 0)), wxSize(width + 12, c + 93));
    EXPECT_EQ(bar->GetBarStyle() & 0x0430, 0x0430);
    EXPECT_EQ(bar->GetButton(0)->GetLabel(), "Generate Animation Reel");
    EXPECT_EQ(bar->GetButton(1)->GetRect(), wxRect(5, 31, width, 24));
    EXPECT_EQ(bar->GetButton(2)->GetLabel(), "Set working frame");
    CAnimationFrameStrip& strip = bar->GetStrip();
    EXPECT_EQ(strip.GetControlId(), 33104);
    EXPECT_EQ(strip.GetRect(), wxRect(5, 86, c, 3 * c));
    EXPECT_EQ(strip.GetToolTipText(), "Animation Reel");
    EXPECT_FALSE(strip.IsEnabled());
    EXPECT_FALSE(bar->GetButton(0)->IsEnabled());

    bar->SetSize(width + 12, 700);
    bars_test::Settle();
    // The strip follows the bar's height: 86 pixels above it and 5 below make the 91.
    EXPECT_EQ(strip.GetSize().y, 700 - 91);
    EXPECT_EQ(strip.GetPosition(), wxPoint(5, 86));

    // The strip is enabled only while there are frames: a count of 4 switches it on, and 0
    // switches it off again.
    bar->SetFrameCount(4);
    EXPECT_TRUE(strip.IsEnabled());
    EXPECT_TRUE(bar->GetButton(1)->IsEnabled());
    EXPECT_EQ(strip.GetCount(), 4);
    bar->SetFrameCount(0);
    EXPECT_FALSE(strip.IsEnabled());
    EXPECT_EQ(strip.GetCount(), 0);

    // A button's command climbs to the frame as a menu command.
    int command = 0;
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { command = event.GetId(); });
    // The count was just set to 0, so the controls are switched on before the click is sent.
    bar->EnableControls(true);
    wxCommandEvent click(wxEVT_BUTTON, bar->GetButton(1)->GetId());
    click.SetEventObject(bar->GetButton(1));
    // The event is handed straight to the button's handler and processed before the call returns,
    // so the command can be checked without pumping events.
    bar->GetButton(1)->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(command, CPreviewAnimationToolbar::ID_SHOW_WORKING_FRAME);
}

} // namespace
