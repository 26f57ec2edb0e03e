// The colour tool bar in a test frame (no frame of the program shows it), and one real
// drag through the X server from a palette cell onto a colour well.
#include "colors/ColorsFixture.h"

#include "colors/CColorSwatchWnd.h"
#include "colors/CPaletteGridWnd.h"
#include "bars/ColorToolbar.h"
#include "color/CNamedColorGroup.h"
#include "colors/PaletteButton.h"
#include "colors/RGBAColorButton.h"
#include "controls/CImageButton.h"
#include "colors/CColorPalette.h"
#include "program/ProgramGlobals.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <gtest/gtest.h>
#include <wx/choice.h>


namespace {

// Checks the colour tool bar's two modes, palettes and colour groups, and then one drag made by a
// real pointer. The bar reads g_currentPalette and g_currentMaterialGroup while it is created, so
// a test sets them before Make. Afterwards a choice in one of the bar's lists is written back to
// the same globals, and the tests compare the lists, the grid and the palette button with them.
// The drag test uses no bar: it joins a palette button and a colour well on the host window.
class Toolbar : public colors_test::ColorsTest {
protected:
    ColorToolbar* Make()
    {
        auto* bar = new ColorToolbar;
        EXPECT_TRUE(bar->Create(m_host, 190, 0, 59440));
        return bar;
    }
    static bool GridTakesEdits(const ColorToolbar& bar)
    {
        // Cell 0 stands for the whole grid. GridTakesEdits needs both flags set and GridTakesNone
        // needs both clear, so a cell with just one of them fails either check.
        const unsigned flags = bar.GetGrid()->GetCell(0)->m_flags;
        return (flags & CColorSwatchWnd::editOnDoubleClick) && (flags & CColorSwatchWnd::acceptsDrops);
    }
    static bool GridTakesNone(const ColorToolbar& bar)
    {
        const unsigned flags = bar.GetGrid()->GetCell(0)->m_flags;
        return !(flags & (CColorSwatchWnd::editOnDoubleClick | CColorSwatchWnd::acceptsDrops));
    }
};

TEST_F(Toolbar, PaletteIndexBeyondTheListShowsTheFirstPaletteInTheBarOnly)
{
    g_currentPalette = 40;
    ColorToolbar* bar = Make();
    EXPECT_EQ(bar->GetTitle(), "Color Tools");
    EXPECT_EQ(bar->GetPaletteIndex(), 0);
    EXPECT_EQ(bar->GetShownPalette(), g_colorPalettes[0]);
    EXPECT_EQ(bar->GetPaletteButton()->GetPalette(), g_colorPalettes[0]);
    EXPECT_EQ(bar->GetPaletteList()->GetSelection(), 0);
    EXPECT_EQ(g_currentPalette, 40) << "the library's choice changes only when the user picks one";

    bar->GetPaletteList()->SetSelection(3);
    // Setting a wxChoice's selection from code sends no event, so the handler is called by hand.
    bar->OnPaletteChange();
    EXPECT_EQ(g_currentPalette, 3);
    EXPECT_EQ(bar->GetShownPalette(), g_colorPalettes[3]);
}

TEST_F(Toolbar, NoPalettesShowNoPaletteAndAnEmptyList)
{
    std::vector<CColorPalette*> kept;
    // Empties the global list while `kept` holds the pointers. The second swap puts them back
    // before UpdatePalettes is asked to find them.
    kept.swap(g_colorPalettes);
    ColorToolbar* bar = Make();
    EXPECT_EQ(bar->GetPaletteIndex(), -1);
    EXPECT_EQ(bar->GetShownPalette(), nullptr);
    EXPECT_EQ(bar->GetPaletteList()->GetCount(), 0u);
    kept.swap(g_colorPalettes);
    EXPECT_EQ(bar->UpdatePalettes(), 1);
    EXPECT_EQ(bar->GetShownPalette(), g_colorPalettes[0]);
    // A bar without Create has no controls to fill, so the call returns 0 where the created bar
    // returned 1.
    EXPECT_EQ(ColorToolbar().UpdatePalettes(), 0) << "before creation";
}

TEST_F(Toolbar, OnlyTheUserGroupTakesEditsAndDrops)
{
    g_currentMaterialGroup = g_userColorGroupIndex;
    ColorToolbar* bar = Make();
    EXPECT_EQ(bar->GetGroupList()->GetCount(), g_colorGroups.size());
    EXPECT_TRUE(GridTakesEdits(*bar));
    bar->GetGroupList()->SetSelection(1);
    bar->OnGroupChange();
    EXPECT_EQ(g_currentMaterialGroup, 1);
    // The cast compares addresses as the base array type: the grid works on the group itself, so
    // edits in the grid reach the library.
    EXPECT_EQ(bar->GetGrid()->GetColorArray(), static_cast<CNamedColorArray*>(g_colorGroups[1]));
    EXPECT_TRUE(GridTakesNone(*bar));
}

SERIAL_TEST_F(Toolbar, TogglingTwiceReturnsToTheSameGroupWithRealInput)
{
    g_currentMaterialGroup = 2;
    ColorToolbar* bar = Make();
    ShowFrame();
    EXPECT_TRUE(bar->GetGrid()->IsShown());
    EXPECT_FALSE(bar->GetPaletteButton()->IsShown());
    colors_test::ClickAt(bar->GetToggle(), {10, 10});
    EXPECT_EQ(bar->GetPaletteMode(), 1);
    EXPECT_TRUE(bar->GetPaletteButton()->IsShown());
    EXPECT_FALSE(bar->GetGrid()->IsShown());
    EXPECT_EQ(bar->GetToggle()->GetCheck(), 1) << "shown pressed in palette mode";
    test::CaptureWindow(*bar, "color-toolbar-palettes.png");
    colors_test::ClickAt(bar->GetToggle(), {10, 10});
    EXPECT_EQ(bar->GetPaletteMode(), 0);
    EXPECT_TRUE(bar->GetGrid()->IsShown());
    // The trip through palette mode must leave the group as it was set before creation, both in
    // the list and in the grid.
    EXPECT_EQ(bar->GetGroupList()->GetSelection(), 2);
    EXPECT_EQ(bar->GetGrid()->GetColorArray(), static_cast<CNamedColorArray*>(g_colorGroups[2]));
    EXPECT_EQ(bar->GetToggle()->GetCheck(), 0);
}

class RealDrag : public colors_test::ColorsTest {};

// xdotool presses, moves and releases from another process while this one runs the drag.
SERIAL_TEST_F(RealDrag, PaletteCellOntoAColourWellWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    CColorPalette red(256, "Reds");
    // Cell i holds red i with no green or blue, so the colour that arrives tells which cell was
    // dragged.
    for (int i = 0; i < 256; ++i)
        red.SetColor(static_cast<COLORREF>(i), i);
    auto* button = new PaletteButton;
    ASSERT_TRUE(button->Create("palette", 0, wxRect(10, 10, 160, 160), m_host, 32969, 16, 16));
    button->SetPalette(&red);
    auto* well = new RGBAColorButton;
    ASSERT_TRUE(well->Create("well", 0, wxRect(300, 40, 80, 50), m_host, 106));
    // Red starts at 0 and blue at full, so the values expected after the drop, red 100 and blue 0,
    // cannot be there already.
    well->SetColor(CColor(0.0f, 0.0f, 1.0f, 0.0f, 0.6f));
    colors_test::NotifyRecorder recorder(m_frame);
    ShowFrame();

    // Cell 255 (the last column's last row) holds red 255.
    const wxPoint from = button->ClientToScreen(wxPoint(155, 155));
    const wxPoint to = well->ClientToScreen(wxPoint(40, 25));
    test::RealDrag drag(from, to, 6);
    // Events have to be processed here while the other process moves the pointer. Red 255 reads as
    // 100 percent; the neighbouring 254 would give about 99.6 and never satisfy the wait.
    const bool changed = test::PumpUntil([&] { return well->GetRedPercent() == 100.0f; });
    // Comes before the ASSERT, which would leave the test at once, so the drag is finished whether
    // or not the colour arrived.
    drag.Finish();
    ASSERT_TRUE(changed) << "the well took the dropped colour; " << ::testing::PrintToString(recorder.Codes());
    EXPECT_FLOAT_EQ(well->GetBluePercent(), 0.0f);
    EXPECT_FLOAT_EQ(well->GetAlphaPercent(), 40.0f) << "and kept its alpha";
    // Searches for two codes instead of comparing the whole list, so other notifications and their
    // order do not matter.
    const std::vector<int> codes = recorder.Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), 0x41E), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), 0x419), codes.end()) << "the drag's end";
}

} // namespace
