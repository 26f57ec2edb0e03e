// The character picker: its grid from the client size, scrolling by rows, picking a
// code, the closing requests its owner hears, and its use from the Text page.
#include "TextPagesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/StringPropertyPage.h"
#include "properties/TextPropertyPage.h"
#include "controls/CCharacterGridWnd.h"
#include "controls/CFontComboBox.h"
#include "controls/CImageButton.h"
#include "controls/ControlNotify.h"
#include "font/FontList.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "support/ScreenCapture.h"
#include "support/WxSession.h"
#include "text/CStringObject.h"

#include <wx/panel.h>
#include <wx/textctrl.h>

#include <vector>

using namespace bars_test;

namespace {

// The fixture puts a plain panel in the place of the picker's owner and stores the int of each
// command that panel receives. Tests read m_notes to see what the picker reported, with no
// property page involved.
class CharacterPickerTest : public TextPagesTest {
protected:
    void SetUp() override
    {
        TextPagesTest::SetUp();
        // A return from the base SetUp does not stop this one, so a skipped or failed base has to
        // be caught here before m_frame is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_fonts = Fonts();
        m_owner = new wxPanel(m_frame);
        m_owner->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& event) { m_notes.push_back(event.GetInt()); });
        ShowFrame();
    }
    void TearDown() override
    {
        // Stays null in tests that never call Open, such as those below where the Text page makes
        // its own picker.
        if (m_picker)
            m_picker->Destroy();
        TextPagesTest::TearDown();
    }
    // A picker whose grid's client area has this size.
    void Open(wxSize client)
    {
        m_picker = new CCharacterGridWnd;
        ASSERT_TRUE(m_picker->Create(0, wxRect(200, 100, 200, 120), m_owner, 199));
        m_picker->LayOut(client);
    }

    CFontDataList* m_fonts = nullptr;
    wxPanel* m_owner = nullptr;
    CCharacterGridWnd* m_picker = nullptr;
    std::vector<int> m_notes;
};

TEST_F(CharacterPickerTest, GridFollowsTheClientSize)
{
    Open(wxSize(200, 120));
    // Rows come from the height in steps of 40, and the cell height shares out what is left over.
    // Columns then come from the width divided by that cell height. For 196 x 118: 118 / 40 gives
    // 2 rows of 59, 196 / 59 gives 3 columns, and 196 / 3 gives a width of 65. The division drops
    // the remainder, so a pixel or so may stay unused at the edge.
    const struct {
        wxSize client;
        int rows, height, columns, width;
    } cases[] = {
        {{200, 120}, 3, 40, 5, 40}, {{196, 118}, 2, 59, 3, 65}, {{300, 40}, 1, 40, 7, 42},
        {{100, 200}, 5, 40, 2, 50}, {{200, 79}, 1, 79, 2, 100},
        // Smaller than one row or one cell: still one of each, no division by zero.
        {{30, 20}, 1, 20, 1, 30}, {{10, 100}, 2, 50, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.client.x) + " x " + testing::PrintToString(c.client.y));
        m_picker->LayOut(c.client);
        EXPECT_EQ(m_picker->GetRows(), c.rows);
        EXPECT_EQ(m_picker->GetCellHeight(), c.height);
        EXPECT_EQ(m_picker->GetColumns(), c.columns);
        EXPECT_EQ(m_picker->GetCellWidth(), c.width);
        EXPECT_EQ(m_picker->GetScrollRow(), 0);
    }
}

TEST_F(CharacterPickerTest, ScrollRequestsMoveByRows)
{
    Open(wxSize(200, 120));
    m_picker->SetFont(Face("DejaVu Sans"));
    const int first = m_picker->GetFirstCharacter();
    const int total = m_picker->GetTotalRows();
    // The count is divided by the five columns and rounded up, so a partly filled last row counts
    // as a row: 11 characters make (11 + 4) / 5 = 3 rows.
    ASSERT_EQ(total, (m_picker->GetCharacterCount() + 4) / 5);
    // The steps below drag to row 7 and page on to the end, so the face needs at least ten rows:
    // ten rows with three on show make row 7 the last scroll position.
    ASSERT_GT(total, 9);
    const int last = total - 3;
    // The steps run on one picker, each starting from the row the one before left. A page is the
    // three visible rows: 1 + 3 = 4, back to 1, then 1 - 3 stops at 0. Thumb release, top and
    // bottom leave row 7 as it is, and a page down from last - 1 stops at last.
    const struct {
        wxEventType request;
        int thumb;
        int row;
    } steps[] = {
        {wxEVT_SCROLLWIN_LINEUP, 0, 0},   {wxEVT_SCROLLWIN_LINEDOWN, 0, 1}, {wxEVT_SCROLLWIN_PAGEDOWN, 0, 4},
        {wxEVT_SCROLLWIN_PAGEUP, 0, 1},   {wxEVT_SCROLLWIN_PAGEUP, 0, 0},   {wxEVT_SCROLLWIN_THUMBTRACK, 7, 7},
        {wxEVT_SCROLLWIN_THUMBRELEASE, 2, 7}, {wxEVT_SCROLLWIN_TOP, 0, 7}, {wxEVT_SCROLLWIN_BOTTOM, 0, 7},
        {wxEVT_SCROLLWIN_THUMBTRACK, last - 1, last - 1}, {wxEVT_SCROLLWIN_PAGEDOWN, 0, last},
        {wxEVT_SCROLLWIN_LINEDOWN, 0, last}, {wxEVT_SCROLLWIN_PAGEDOWN, 0, last},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.row);
        EXPECT_EQ(m_picker->ScrollRequest(step.request, step.thumb), step.row);
        // A row holds five codes, so at row 4 the first cell shows the face's first code plus 20.
        EXPECT_EQ(m_picker->GetFirstShown(), first + 5 * step.row);
    }
}

TEST_F(CharacterPickerTest, PicksCodesInsideTheFaceOnly)
{
    Open(wxSize(200, 120));
    // Without a face nothing is picked.
    EXPECT_FALSE(m_picker->PickAt(wxPoint(5, 5)));
    m_picker->SetFont(Face("DejaVu Sans"));
    const int first = m_picker->GetFirstCharacter();
    const int last = m_picker->GetLastCharacter();
    EXPECT_LE(last, 255);
    // One below the face's first code stands for "nothing picked", a value no cell can have.
    EXPECT_EQ(m_picker->GetSelectedCharacter(), first - 1);
    // With 40 x 40 cells the point falls in column 45 / 40 = 1 and row 85 / 40 = 2, which is cell
    // 2 * 5 + 1 = 11 counted from the first code.
    EXPECT_TRUE(m_picker->PickAt(wxPoint(45, 85)));
    EXPECT_EQ(m_picker->GetSelectedCharacter(), first + 2 * 5 + 1);
    EXPECT_EQ(m_notes, std::vector<int>{CCharacterGridWnd::kPicked});
    // Past the last character: nothing.
    m_picker->ScrollRequest(wxEVT_SCROLLWIN_THUMBTRACK, m_picker->GetTotalRows() - 1);
    // The remainder is the number of characters in the last row. Whenever it is not 0 the fifth
    // column of that row is blank, and x = 165 falls in it. With a remainder of 0 the row is full
    // and there is no blank cell to press.
    const int pastLast = m_picker->GetCharacterCount() % 5;
    if (pastLast != 0) {
        EXPECT_FALSE(m_picker->PickAt(wxPoint(4 * 40 + 5, 5)));
        // Still the one note from the earlier pick: a refused pick must not reach the owner.
        EXPECT_EQ(m_notes.size(), 1u);
    }
    // A new face regrids from the top with nothing picked.
    m_picker->SetFont(Face("Liberation Mono"));
    EXPECT_EQ(m_picker->GetScrollRow(), 0);
    EXPECT_EQ(m_picker->GetSelectedCharacter(), m_picker->GetFirstCharacter() - 1);
}

TEST_F(CharacterPickerTest, ThePickedCellIsLightGrey)
{
    Open(wxSize(200, 120));
    m_picker->SetFont(Face("DejaVu Sans"));
    // The capture needs a window that is really on screen, so wait for it before picking and
    // painting.
    ASSERT_TRUE(test::PumpUntil([&] { return m_picker->IsShownOnScreen(); }));
    ASSERT_TRUE(m_picker->PickAt(wxPoint(5, 5)));
    // Paints the pending change now; otherwise the capture could still show the grid from before
    // the pick.
    m_picker->GetGrid()->Update();
    const wxImage grid = test::CaptureWindow(*m_picker->GetGrid(), "character-picker.png");
    ASSERT_TRUE(grid.IsOk());
    const int w = m_picker->GetCellWidth();
    auto at = [&](int x, int y) { return wxColour(grid.GetRed(x, y), grid.GetGreen(x, y), grid.GetBlue(x, y)); };
    // Both samples lie two pixels in from a cell's top left corner, where the background shows
    // rather than the character: first the picked cell, then its right neighbour.
    EXPECT_EQ(at(2, 2), wxColour(192, 192, 192));
    EXPECT_EQ(at(w + 2, 2), *wxWHITE);
}

TEST_F(CharacterPickerTest, EscapeAsksTheOwnerToClose)
{
    Open(wxSize(200, 120));
    // The key goes straight to the picker's event handler, so the test does not depend on which
    // window has the keyboard focus.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    m_picker->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(m_notes, std::vector<int>{CCharacterGridWnd::kCloseRequest});
}

TEST_F(CharacterPickerTest, CharactersAreWindows1252Codes)
{
    // 0x80 tells Windows-1252 from Latin-1: here it is the euro sign, three bytes in UTF-8, where
    // Latin-1 has a control code. Codes 0 and 256 lie just outside the usable range and give empty
    // text.
    const struct {
        int code;
        const char* utf8;
    } cases[] = {{'A', "A"}, {0x80, "\xE2\x82\xAC"}, {0xE9, "\xC3\xA9"}, {0xFF, "\xC3\xBF"}, {0, ""}, {256, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CCharacterGridWnd::CharacterText(c.code), c.utf8) << c.code;
}

// The picker opened from the Text page: a pick goes in after the selection's end and
// closes the picker; the picked cell shows light grey until then.
class TextPagePickerTest : public CharacterPickerTest {
protected:
    void SetUp() override
    {
        CharacterPickerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_text.SetFontData(Face("DejaVu Sans"));
        m_text.SetName("Hello");
        m_text.SetDefined();
        m_bar = new CommonPropertyBar(CommonPropertyBar::kCaptionId, m_frame, 0);
        ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59425));
        m_bar->Move(300, 0);
        m_bar->SetFontList(m_fonts);
        m_bar->SetSelection(&m_text);
    }
    void TearDown() override
    {
        // The bar's pages work on m_text, so they let go of it before the base takes the windows
        // down.
        if (m_bar)
            m_bar->DetachAll();
        CharacterPickerTest::TearDown();
    }
    TextPropertyPage* Page() { return m_bar->GetTextPage(); }

    CStringObject m_text;
    CommonPropertyBar* m_bar = nullptr;
};

TEST_F(TextPagePickerTest, APickGoesInAfterTheCaretWhichStays)
{
    wxTextCtrl* box = Page()->GetTextBox();
    box->SetSelection(3, 3);
    Page()->ToggleCharacterPicker();
    long from = -1, to = -1;
    box->GetSelection(&from, &to);
    EXPECT_EQ(from, 3);
    CCharacterGridWnd* picker = Page()->GetCharacterPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Page()->GetButton(TextPropertyPage::kCharacterSelectId)->GetCheck(), 1);
    EXPECT_EQ(picker->GetFace(), Face("DejaVu Sans"));
    const wxRect boxRect = box->GetScreenRect();
    // GetRight is the last pixel inside the rectangle, so a difference of 3 leaves a gap of two
    // pixels between picker and text box.
    EXPECT_EQ(picker->GetScreenRect().GetRight(), boxRect.GetLeft() - 3);
    EXPECT_EQ(picker->GetSize(), wxSize(200, 3 * boxRect.height));
    // A new face regrids the open picker.
    CFontComboBox* fonts = Page()->GetFontBox();
    ChooseItem(fonts, fonts->FindFace(Face("DejaVu Serif")));
    EXPECT_EQ(picker->GetFace(), Face("DejaVu Serif"));

    // Pick the code 0xE9 ("é"): scroll its row into view and press its cell.
    const int code = 0xE9;
    // If the face began at code 32 and the grid had 5 columns, the offset would be 233 - 32 = 201,
    // which is row 40, column 1.
    const int offset = code - picker->GetFirstCharacter();
    const int columns = picker->GetColumns();
    picker->ScrollRequest(wxEVT_SCROLLWIN_THUMBTRACK, offset / columns);
    // Counted again from the first code on show, so the cell is right even if the scroll stopped
    // at another row than the one asked for.
    const int cell = code - picker->GetFirstShown();
    const wxPoint at((cell % columns) * picker->GetCellWidth() + 2, (cell / columns) * picker->GetCellHeight() + 2);
    ASSERT_TRUE(picker->PickAt(at));
    // The page forgets the picker during the pick itself, while the window is deleted later. The
    // local pointer must not be used from here on.
    EXPECT_EQ(Page()->GetCharacterPicker(), nullptr);
    EXPECT_EQ(Page()->GetButton(TextPropertyPage::kCharacterSelectId)->GetCheck(), 0);
    EXPECT_EQ(box->GetValue().utf8_string(), "Hel\xC3\xA9lo");
    box->GetSelection(&from, &to);
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 3);
    EXPECT_EQ(StringPropertyPage::WorkingText().GetName(), "Hel\xC3\xA9lo");
    EXPECT_TRUE(Page()->IsModified());
    // The picker goes once its own handling has ended.
    EXPECT_TRUE(test::PumpUntil([] { return wxTopLevelWindows.GetCount() == 1; }));
}

TEST_F(TextPagePickerTest, CloseRequestsCloseThePickerThroughThePage)
{
    Page()->ToggleCharacterPicker();
    CCharacterGridWnd* picker = Page()->GetCharacterPicker();
    ASSERT_NE(picker, nullptr);
    // Esc asks the page, which closes the picker and unchecks its button.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    picker->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(Page()->GetCharacterPicker(), nullptr);
    EXPECT_EQ(Page()->GetButton(TextPropertyPage::kCharacterSelectId)->GetCheck(), 0);
    // The button opens it again, and closes it.
    Page()->ToggleCharacterPicker();
    // The toggle goes by whether a picker is open, so this also shows that Esc cleared the page's
    // state: had it not, this press would have closed instead of opened.
    EXPECT_NE(Page()->GetCharacterPicker(), nullptr);
    Page()->ToggleCharacterPicker();
    EXPECT_EQ(Page()->GetCharacterPicker(), nullptr);
}

// Run under the sanitizer build, the leak checker sees what these rounds leave behind.
TEST_F(TextPagePickerTest, PickerAndSampleWindowOpenAndClose100Times)
{
    // The rounds do not pump events between them, so closed windows may wait for deletion
    // together. The count of 1 after the loop is the frame alone.
    for (int round = 0; round < 100; ++round) {
        Page()->ToggleCharacterPicker();
        ASSERT_NE(Page()->GetCharacterPicker(), nullptr) << round;
        Page()->OpenFontSample();
        ASSERT_NE(Page()->GetFontSample(), nullptr) << round;
        Page()->CloseFontSample();
        EXPECT_EQ(Page()->GetFontSample(), nullptr) << round;
        Page()->ToggleCharacterPicker();
        EXPECT_EQ(Page()->GetCharacterPicker(), nullptr) << round;
    }
    // Every picker and sample window has gone once its own handling ended.
    EXPECT_TRUE(test::PumpUntil([] { return wxTopLevelWindows.GetCount() == 1; }));
}

} // namespace
