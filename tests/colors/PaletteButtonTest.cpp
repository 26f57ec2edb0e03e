// The palette button: its cells on painted pixels, HitTest, and what a built-in and a
// user palette take, through real clicks and drops.
#include "colors/ColorsFixture.h"

#include "colors/ColorDragData.h"
#include "colors/PaletteButton.h"
#include "colors/SystemColorDialog.h"
#include "colors/CColorPalette.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

using colors_test::Pixel;
using colors_test::PixelAt;

// Checks a palette button by painted pixels, hit-test numbers, clicks and drops. Cells run down
// the columns: inside the 2-pixel frame of a 164-pixel button each cell is 10 pixels wide and
// high, so a point belongs to cell ((x - 2) / 10) * 16 + (y - 2) / 10. Each test builds its own
// CColorPalette, hands its address to a button from Make, and calls ShowFrame before it captures
// pixels or clicks. Edits and drops act on that same palette object, so the tests read their
// results from it directly.
class PaletteButtonTest : public colors_test::ColorsTest {
protected:
    PaletteButton* Make(CColorPalette* palette)
    {
        auto* button = new PaletteButton;
        // A failed Create is reported but does not stop the helper, because gtest's ASSERT macros
        // cannot be used in a function that returns a value. Nothing here deletes the button: a wx
        // parent destroys its child windows.
        EXPECT_TRUE(button->Create("palette", 0, wxRect(10, 10, 164, 164), m_host, 32969, 16, 16));
        button->SetPalette(palette);
        return button;
    }
};

TEST_F(PaletteButtonTest, TenColoursLeave246WhiteCells)
{
    CColorPalette palette(10, "Ten");
    // The colours differ in red and share green 64: i = 0 gives 0x004010 with red 16, i = 9 gives
    // 0x0040A0 with red 160. None is white, so they stay apart from the cells counted below.
    for (int i = 0; i < 10; ++i)
        palette.SetColor(0x000010u * static_cast<unsigned>(i + 1) | 0x004000u, i);
    PaletteButton* button = Make(&palette);
    ShowFrame();
    const wxImage picture = test::CaptureWindow(*button, "palette-button-ten.png");
    int white = 0;
    for (int cell = 0; cell < 256; ++cell) {
        // Cell 35 is column 2, row 3, so its centre is sampled at x = 2 + 20 + 5 = 27, y = 2 + 30
        // + 5 = 37.
        const int column = cell / 16, row = cell % 16;
        const Pixel centre = PixelAt(picture, 2 + column * 10 + 5, 2 + row * 10 + 5);
        if (cell < 10) {
            const COLORREF c = palette.GetColor(cell);
            EXPECT_EQ(centre, (Pixel{int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)})) << cell;
        } else if (centre == Pixel{255, 255, 255}) {
            ++white;
        }
    }
    EXPECT_EQ(white, 246);
    EXPECT_EQ(PixelAt(picture, 12, 7), (Pixel{0, 0, 0})) << "cells are outlined in black";
    // The cells lie inside the sunken frame of 2 pixels: the last column and row keep
    // their outer outline.
    EXPECT_EQ(PixelAt(picture, 161, 7), (Pixel{0, 0, 0})) << "the last column lost its right edge";
    EXPECT_EQ(PixelAt(picture, 7, 161), (Pixel{0, 0, 0})) << "the last row lost its bottom edge";

    button->SetPalette(nullptr);
    const Pixel none = PixelAt(test::CaptureWindow(*button), 80, 80);
    EXPECT_EQ(none, (Pixel{192, 192, 192})) << "no palette: a light grey face";
}

TEST_F(PaletteButtonTest, HitTestCountsDownColumnsWithoutLimit)
{
    CColorPalette palette(4, "Four");
    PaletteButton* button = Make(&palette);
    // The point (27, 37) gives column 25 / 10 = 2 and row 35 / 10 = 3, cell 35. At x = 167 the
    // column is 16, one too many, and the result runs on to 16 * 16 + 0 = 256 instead of being
    // clamped.
    const struct {
        int x, y, cell;
    } cases[] = {{2, 2, 0}, {11, 11, 0}, {2, 12, 1}, {12, 2, 16}, {27, 37, 35}, {161, 161, 255}, {167, 7, 256}};
    for (const auto& c : cases)
        EXPECT_EQ(button->HitTest(c.x, c.y), c.cell) << c.x << "," << c.y;
}

SERIAL_TEST_F(PaletteButtonTest, BuiltInPaletteDragsButTakesNoEditOrDropWithRealInput)
{
    CColorPalette palette(256, "Built In");
    PaletteButton* button = Make(&palette);
    colors_test::NotifyRecorder recorder(m_frame);
    bool dialogOpened = false;
    SetColorDialogAnswerer([&](std::uint32_t, std::uint32_t*) { return dialogOpened = true; });
    ShowFrame();

    EXPECT_EQ(button->DropEffectFor(PaletteColorDragFormat()), wxDragNone);
    EXPECT_FALSE(button->DropPayload(PaletteColorDragFormat(), StorePaletteColorPayload(0x123456), {5, 5}));
    colors_test::ClickAt(button, {15, 15});
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x419})) << "the press's drag ends, taking the release";
    EXPECT_EQ(recorder.Ids(), (std::vector<int>{32969})) << "its control id lies beyond wx's window ids";

    recorder.Clear();
    colors_test::DoubleClickAt(button, {15, 15});
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x419, 5, 0}));
}

SERIAL_TEST_F(PaletteButtonTest, UserPaletteTakesEditsAndDropsWithRealInput)
{
    CColorPalette palette(10, "Mine");
    palette.SetEditable(1);
    PaletteButton* button = Make(&palette);
    colors_test::NotifyRecorder recorder(m_frame);
    // Starts at 1, so the 0 expected below can only have been written by the answerer.
    std::uint32_t offered = 1;
    SetColorDialogAnswerer([&](std::uint32_t initial, std::uint32_t* chosen) {
        offered = initial;
        *chosen = 0x00FF8800u;
        return true;
    });
    ShowFrame();

    colors_test::DoubleClickAt(button, {15, 15}); // column 1, row 1: cell 17, past the count
    EXPECT_EQ(offered, 0u) << "a cell past the count starts the dialog at black";
    EXPECT_EQ(button->GetLastDoubleClickedCell(), 17);
    EXPECT_EQ(palette.GetColor(17), 0u) << "and takes nothing";
    colors_test::DoubleClickAt(button, {5, 25});
    EXPECT_EQ(palette.GetColor(2), 0x00FF8800u);
    // A COLORREF keeps red in its low byte: 0x00FF8800 is red 0x00, green 0x88, blue 0xFF.
    EXPECT_EQ(PixelAt(test::CaptureWindow(*button), 5, 25), (Pixel{0x00, 0x88, 0xFF}));

    recorder.Clear();
    EXPECT_EQ(button->DropEffectFor(PaletteColorDragFormat()), wxDragCopy);
    EXPECT_EQ(button->DropEffectFor(ColorDragFormat()), wxDragNone);
    ASSERT_TRUE(button->DropPayload(PaletteColorDragFormat(), StorePaletteColorPayload(0x000000FFu), {5, 35}));
    EXPECT_EQ(palette.GetColor(3), 0x000000FFu);
    // The point (150, 150) is column 14, row 14, so cell 238, past the count of 10. The drop still
    // returns true, and only this copy shows that neither count nor colours moved.
    const CColorPalette before = palette;
    ASSERT_TRUE(button->DropPayload(PaletteColorDragFormat(), StorePaletteColorPayload(0x0000FF00u), {150, 150}));
    EXPECT_EQ(palette.GetCount(), before.GetCount());
    for (int i = 0; i < palette.GetCount(); ++i)
        EXPECT_EQ(palette.GetColor(i), before.GetColor(i)) << i;
    EXPECT_FALSE(button->DropPayload(PaletteColorDragFormat(), {1, 2, 3}, {5, 5})) << "a damaged payload";
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x41A, 0x41A}));
}

} // namespace
