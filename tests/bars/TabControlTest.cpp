// The property bars' tab strip: row layout against captions and widths, notifications,
// keys, and the base line that opens under the current tab.
#include "BarsFixture.h"

#include "bars/TabControl.h"
#include "support/ScreenCapture.h"

#include <wx/panel.h>

#include <vector>

using bars_test::FrameTest;
using bars_test::Near;
using bars_test::PixelAt;

namespace {

// The strip's parent: records the notifications and refuses changes when told to.
class StripParent : public wxPanel {
public:
    explicit StripParent(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(600, 300))
    {
        Bind(KV_EVT_TAB_NOTIFY, [this](wxNotifyEvent& event) {
            codes.push_back(event.GetInt());
            if (event.GetInt() == TabControl::kTabSelChanging && refuse)
                event.Veto();
        });
    }
    std::vector<int> codes;
    bool refuse = false;
};

class TabControlTest : public FrameTest {
protected:
    void MakeStrip(int width, const std::vector<std::string>& captions)
    {
        m_parent = new StripParent(m_frame);
        m_strip = new TabControl;
        ASSERT_TRUE(m_strip->Create(m_parent, 12320, wxRect(0, 0, 100, 10)));
        for (const auto& caption : captions)
            m_strip->AddTab(caption);
        m_strip->SetSize(0, 0, width, 0);
    }
    wxRect Rect(int i) const { return m_strip->GetTab(i).m_rect; }

    StripParent* m_parent = nullptr;
    TabControl* m_strip = nullptr;
};

TEST_F(TabControlTest, RowsHeightsAndRectanglesFollowCaptionsAndWidth)
{
    // Two short captions: one row, unstretched, tab height + 4 high.
    MakeStrip(400, {"View", "Scene"});
    const int tabHeight = m_strip->TabHeight();
    const int fw0 = m_strip->GetTab(0).m_fullWidth;
    const int fw1 = m_strip->GetTab(1).m_fullWidth;
    EXPECT_GT(fw0, 2 * TabControl::kTextPadX);
    EXPECT_EQ(m_strip->GetStripHeight(), tabHeight + 4);
    EXPECT_EQ(m_strip->GetSize().y, tabHeight + 4);
    EXPECT_EQ(Rect(0), wxRect(2, 4, fw0, tabHeight));
    EXPECT_EQ(Rect(1), wxRect(2 + fw0 + 2, 4, fw1, tabHeight));
    m_frame->Destroy();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Bars", wxPoint(0, 0), wxSize(640, 400));

    // Six equal captions (digits are of one width), two to a row: three rows, spare
    // width 11 in each row, shared 5 and 5 with the remainder of 11 modulo 5 to the last.
    MakeStrip(100, {"Page 1", "Page 2", "Page 3", "Page 4", "Page 5", "Page 6"});
    const int fw = m_strip->GetTab(0).m_fullWidth;
    for (int i = 1; i < 6; ++i)
        ASSERT_EQ(m_strip->GetTab(i).m_fullWidth, fw);
    const int width = 2 * fw + 6 + 12;
    m_strip->SetSize(0, 0, width, 0);
    const int pitch = m_strip->RowPitch();
    const int h = m_strip->TabHeight();
    EXPECT_EQ(m_strip->GetStripHeight(), 3 * pitch + 2);
    struct Case {
        int select;
        int rowTop[3]; // the top of the rows of tabs 0-1, 2-3 and 4-5
    };
    const Case cases[] = {
        {0, {2 * pitch + 4, pitch + 4, 4}},  // tab 0's row at the bottom
        {4, {pitch + 4, 4, 2 * pitch + 4}},  // a top-row tab moves its row to the bottom
        {1, {2 * pitch + 4, pitch + 4, 4}},  // and back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        EXPECT_EQ(m_strip->SetCurSel(c.select), 1);
        EXPECT_EQ(m_strip->GetCurSel(), c.select);
        for (int row = 0; row < 3; ++row) {
            // Flush right: the last tab of a row ends 3 pixels inside the strip.
            EXPECT_EQ(Rect(2 * row), wxRect(2, c.rowTop[row], fw + 5, h));
            EXPECT_EQ(Rect(2 * row + 1), wxRect(2 + fw + 2 + 5, c.rowTop[row], fw + 5 + 1, h));
            EXPECT_EQ(Rect(2 * row + 1).GetRight() + 1, width - 3);
        }
    }
}

TEST_F(TabControlTest, SelectionNotifiesRefusesWrapsAndSurvivesRemoval)
{
    MakeStrip(400, {"View", "Scene", "Text"});
    m_parent->codes.clear();
    // The current tab sends nothing.
    EXPECT_EQ(m_strip->SetCurSel(0), 1);
    EXPECT_TRUE(m_parent->codes.empty());
    EXPECT_EQ(m_strip->SetCurSel(1), 1);
    EXPECT_EQ(m_parent->codes, (std::vector<int>{1, 2}));

    // A refusal keeps the tab.
    m_parent->codes.clear();
    m_parent->refuse = true;
    EXPECT_EQ(m_strip->SetCurSel(2), 0);
    EXPECT_EQ(m_strip->GetCurSel(), 1);
    EXPECT_EQ(m_parent->codes, (std::vector<int>{1}));
    m_parent->refuse = false;

    // Arrow keys wrap at both ends.
    const auto press = [&](int key) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetEventObject(m_strip);
        m_strip->GetEventHandler()->ProcessEvent(event);
    };
    m_strip->SetCurSel(0);
    press(WXK_LEFT);
    EXPECT_EQ(m_strip->GetCurSel(), 2);
    press(WXK_RIGHT);
    EXPECT_EQ(m_strip->GetCurSel(), 0);
    press(WXK_RIGHT);
    EXPECT_EQ(m_strip->GetCurSel(), 1);

    // Removing the last tab while it is current makes tab 0 current; removing a tab
    // before the current one moves the current index down.
    m_strip->SetCurSel(2);
    m_strip->RemoveTab(2);
    EXPECT_EQ(m_strip->GetCurSel(), 0);
    m_strip->SetCurSel(1);
    m_strip->RemoveTab(0);
    EXPECT_EQ(m_strip->GetCurSel(), 0);
    EXPECT_EQ(m_strip->GetTab(0).m_caption, "Scene");
}

TEST_F(TabControlTest, BaseLineOpensUnderTheCurrentTabOnly)
{
    MakeStrip(400, {"View", "Background", "Text"});
    m_strip->SetCurSel(1);
    ShowFrame();
    const wxImage picture = test::CaptureWindow(*m_strip, "tab-strip.png");
    const int baseY = m_strip->GetSize().y - 1;
    const wxColour highlight = TabPens::Highlight();
    const wxColour face = m_parent->GetBackgroundColour();
    ASSERT_FALSE(Near(highlight, face, 4)) << "the theme's highlight is its button face";
    for (int i = 0; i < 3; ++i) {
        const int x = Rect(i).GetLeft() + Rect(i).GetWidth() / 2;
        SCOPED_TRACE(i);
        if (i == 1)
            EXPECT_TRUE(Near(PixelAt(picture, x, baseY), face)) << "the line runs under the current tab";
        else
            EXPECT_TRUE(Near(PixelAt(picture, x, baseY), highlight));
    }
    // The raised tab's top edge lies 2 pixels above the others'.
    const int x = Rect(1).GetLeft() + Rect(1).GetWidth() / 2;
    EXPECT_TRUE(Near(PixelAt(picture, x, Rect(1).GetTop() - 2), highlight));
    EXPECT_TRUE(Near(PixelAt(picture, Rect(0).GetLeft() + 10, Rect(0).GetTop()), highlight));
}

} // namespace
