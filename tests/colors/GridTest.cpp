// The palette grid: scrolling through a group as a table of cases, and its notifications
// through real clicks on its cells.
#include "colors/ColorsFixture.h"

#include "color/CNamedColorGroup.h"
#include "colors/CColorSwatchWnd.h"
#include "colors/CEditColorDlg.h"
#include "colors/CPaletteGridWnd.h"
#include "colors/ColorDragData.h"
#include "render/CGLMemoryDIB.h"
#include "program/DialogIds.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <gtest/gtest.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

namespace {

class Grid : public colors_test::ColorsTest {
protected:
    void Fill(int count)
    {
        // Starts from an empty group, so a second call replaces the colours. The names carry their
        // index, which lets a cell's tip tell which entry it shows.
        m_colors.RemoveAll();
        for (int i = 0; i < count; ++i) {
            CNamedColor color("Color " + std::to_string(i));
            m_colors.Add(color);
        }
    }
    // Makes a grid of 15 cells, three to a column in five columns, whose notifications carry the
    // id 125. The panel owns the grid as its parent, so tests never delete it.
    CPaletteGridWnd* Make()
    {
        auto* grid = new CPaletteGridWnd;
        EXPECT_TRUE(grid->Create("grid", 0, wxRect(10, 10, 250, 166), m_host, 125, 3, 5));
        return grid;
    }
    // The names the cells show, "Undefined" for an empty one.
    static std::vector<std::string> Tips(const CPaletteGridWnd& grid)
    {
        std::vector<std::string> tips;
        for (int k = 0; k < grid.GetCellCount(); ++k)
            tips.push_back(grid.GetCellTip(k));
        return tips;
    }
    // Builds the tips of the 15 cells when the first cell shows entry first. With first 3 and
    // count 15, cells 0 to 11 show Color 3 to Color 14 and the last three are undefined.
    static std::vector<std::string> Expected(int first, int count)
    {
        std::vector<std::string> tips;
        for (int k = 0; k < 15; ++k)
            tips.push_back(first + k < count ? "Color " + std::to_string(first + k) : "Undefined");
        return tips;
    }

    // A member of the fixture and not a local, because the grid keeps pointing to it until
    // TearDown destroys the controls.
    CNamedColorGroup m_colors{1000, "User Defined Colors"};
};

TEST_F(Grid, ScrollsAsATableOfCases)
{
    CPaletteGridWnd* grid = Make();
    // Cell ids start at 100, apart from the grid's own id of 125.
    EXPECT_EQ(grid->GetCell(4)->GetId(), 104);
    EXPECT_EQ(grid->GetCell(3)->GetPosition().x, 50) << "cells run down each column, then across";
    EXPECT_EQ(grid->GetCell(4)->GetSwatchClientSize(),
              wxSize(static_cast<int>(grid->GetSurface()->GetDIBWidth()),
                     static_cast<int>(grid->GetSurface()->GetDIBHeight())))
        << "the shared surface is a cell's rendered area";

    // A scroll event, its position (used by the thumb steps) and the index the first cell must
    // show afterwards.
    struct Step {
        wxEventType type;
        int position;
        int first;
    };
    struct Case {
        int colours;
        bool scrolls;
        int maximum;
        std::vector<Step> steps;
    };
    // Scrolling moves by whole columns of three and always leaves an empty cell reachable at the
    // end: 14 colours leave one free without scrolling, 15 need a maximum of 3, and 30 need 18.
    // With 30, two page steps go 0, 15, then stop at 18 instead of 30; a page up gives 3, and a
    // thumb at 17 falls back to 15.
    const Case cases[] = {
        {14, false, 0, {{wxEVT_SCROLL_LINEDOWN, 0, 0}}},
        {15, true, 3, {{wxEVT_SCROLL_LINEDOWN, 0, 3}, {wxEVT_SCROLL_LINEDOWN, 0, 3}, {wxEVT_SCROLL_LINEUP, 0, 0}}},
        {15, true, 3, {{wxEVT_SCROLL_THUMBTRACK, 5, 3}, {wxEVT_SCROLL_PAGEUP, 0, 0}}},
        {30, true, 18, {{wxEVT_SCROLL_PAGEDOWN, 0, 15}, {wxEVT_SCROLL_PAGEDOWN, 0, 18}, {wxEVT_SCROLL_PAGEUP, 0, 3},
                        {wxEVT_SCROLL_THUMBTRACK, 17, 15}, {wxEVT_SCROLL_LINEUP, 0, 12}}},
    };
    for (const Case& c : cases) {
        Fill(c.colours);
        // The group is the same object in all cases, so the null in between makes each case a real
        // change of array and not the same pointer set again.
        grid->SetColorArray(nullptr);
        grid->SetColorArray(&m_colors);
        EXPECT_EQ(grid->GetScrollBar()->IsEnabled(), c.scrolls) << c.colours;
        EXPECT_EQ(grid->GetScrollMaximum(), c.maximum) << c.colours;
        EXPECT_EQ(Tips(*grid), Expected(0, c.colours)) << c.colours;
        for (const Step& step : c.steps) {
            grid->ScrollStep(step.type, step.position);
            EXPECT_EQ(grid->GetFirstVisible(), step.first) << c.colours;
            EXPECT_EQ(Tips(*grid), Expected(step.first, c.colours)) << c.colours;
            // The flag must follow the tip, so a cell that scrolls past the last colour has to
            // lose it again.
            for (int k = 0; k < 15; ++k)
                EXPECT_EQ((grid->GetCell(k)->m_flags & CColorSwatchWnd::holdsColor) != 0, step.first + k < c.colours)
                    << c.colours << " cell " << k;
        }
    }
}

SERIAL_TEST_F(Grid, CellClicksChooseAndEditingAnEmptyCellAppendsWithRealInput)
{
    // Fourteen colours fill cells 0 to 13, which leaves cell 14 as the only empty one.
    Fill(14);
    CPaletteGridWnd* grid = Make();
    grid->SetColorArray(&m_colors);
    colors_test::NotifyRecorder recorder(m_frame);
    // No group can have this size, so it would show that 0x409 never came.
    int sizeWhenNotified = -1;
    recorder.m_onNotify = [&](int code) {
        if (code == 0x409)
            sizeWhenNotified = m_colors.GetSize();
    };
    ShowFrame();

    colors_test::ClickAt(grid->GetCell(4), {20, 20});
    // A single code is expected, and it comes under the grid's id 125 instead of the clicked
    // cell's 104.
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x407}));
    EXPECT_EQ(recorder.Ids(), (std::vector<int>{125}));
    EXPECT_EQ(grid->GetSelectedIndex(), 4);

    recorder.Clear();
    colors_test::ClickAt(grid->GetCell(14), {20, 20});
    EXPECT_TRUE(recorder.Codes().empty()) << "an empty cell sends nothing";
    // The click on the empty cell is silent but still clears the selection of cell 4 made above.
    EXPECT_EQ(grid->GetSelectedIndex(), -1);

    grid->EnableCellEditing();
    // Must be armed before the double click, since the dialog it opens runs its own modal loop and
    // nothing after the click could press OK.
    colors_test::WhenDialogOpens<CEditColorDlg>([&](CEditColorDlg& dialog) {
        dialog.GetNameEdit()->ChangeValue("Appended");
        colors_test::PressButton(&dialog, kIdOk);
    });
    colors_test::DoubleClickAt(grid->GetCell(14), {20, 20});
    // The append follows the closing of the dialog, so the test pumps events until the new size
    // appears instead of reading it at once.
    ASSERT_TRUE(test::PumpUntil([&] { return m_colors.GetSize() == 15; }));
    ASSERT_FALSE(recorder.Codes().empty());
    // Only the first code is fixed here; others may follow it.
    EXPECT_EQ(recorder.Codes().front(), 0x409);
    EXPECT_EQ(sizeWhenNotified, 14) << "0x409 comes before the colour is appended";
    EXPECT_EQ(m_colors.GetAt(14).GetName(), "Appended");
    EXPECT_EQ(grid->GetCellTip(14), "Appended");
    EXPECT_TRUE(grid->GetScrollBar()->IsEnabled()) << "the grid refreshed with 15 colours";
}

TEST_F(Grid, ReplacingACellNotifiesBeforeTheEntryChanges)
{
    Fill(4);
    CPaletteGridWnd* grid = Make();
    grid->SetColorArray(&m_colors);
    grid->EnableCellDrop();
    colors_test::NotifyRecorder recorder(m_frame);
    std::string nameWhenNotified;
    // Reads the entry while the notification is being handled, which is how the test sees the
    // order: a listener must still find the old colour there.
    recorder.m_onNotify = [&](int) { nameWhenNotified = m_colors.GetAt(2).GetName(); };
    CNamedColor dropped("Dropped");
    // The payload is handed to the cell directly, so this test needs neither a shown frame nor the
    // mouse.
    ASSERT_TRUE(grid->GetCell(2)->DropPayload(ColorDragFormat(), StoreColorPayload(dropped)));
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{0x408}));
    EXPECT_EQ(nameWhenNotified, "Color 2");
    EXPECT_EQ(m_colors.GetAt(2).GetName(), "Dropped");
    // A drop also selects the cell it lands on.
    EXPECT_EQ(grid->GetSelectedIndex(), 2);

    grid->DisableCellDrop();
    // Asks what a drop would do without making one; a cell with dropping turned off must offer no
    // effect even for a format it took before.
    EXPECT_EQ(grid->GetCell(2)->DropEffectFor(ColorDragFormat()), wxDragNone);
}

} // namespace
