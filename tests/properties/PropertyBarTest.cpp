// The property bar and its pages under the X display: Apply follows the modified pages,
// pages hide and show, the layout around narrow and wide pages, the bar's keys pressed
// for real, and what loading, leaving and applying write.
#include "PropertyBarFixture.h"

#include "properties/ButtonPressedLook.h"
#include "bars/TabControl.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

using bars_test::PropertyBarTest;
using bars_test::TestPage;

namespace {

// Clicks the middle of a window with the real mouse.
void ClickOn(wxWindow* window)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    bars_test::Settle(50);
    mouse.MouseClick();
    bars_test::Settle(150);
}

void Key(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
    bars_test::Settle(150);
}

SERIAL_TEST_F(PropertyBarTest, ApplyFollowsTheModifiedPagesWithRealInput)
{
    MakeBar({"One", "Two", "Three"});
    wxButton* apply = m_bar->GetApplyButton();
    EXPECT_FALSE(apply->IsEnabled());
    EXPECT_EQ(m_bar->GetTabControl()->GetTabCount(), 3);

    // A click on a check box of the page marks it modified: Apply comes on.
    ClickOn(Control(0, TestPage::kCheckId));
    EXPECT_TRUE(Page(0)->IsModified());
    EXPECT_TRUE(apply->IsEnabled());
    // Apply Now reaches the bar's owner.
    ClickOn(apply);
    EXPECT_EQ(m_applyNow, 1);
    // Another modified page keeps Apply on until the last one is clear.
    Page(1)->SetModified(true);
    Page(0)->SetModified(false);
    EXPECT_TRUE(apply->IsEnabled());
    Page(1)->SetModified(false);
    EXPECT_FALSE(apply->IsEnabled());
    // A hidden page's flag does not count.
    Page(2)->SetModified(true);
    m_bar->HidePage(Page(2));
    EXPECT_FALSE(apply->IsEnabled());
    m_bar->ShowPage(Page(2));
    EXPECT_TRUE(apply->IsEnabled());
}

TEST_F(PropertyBarTest, HidingTheCurrentPageShowsTheNextOrFirstAndShowingAppends)
{
    MakeBar({"One", "Two", "Three"});
    TabControl* strip = m_bar->GetTabControl();
    // The current page hides: the next one takes over.
    m_bar->HidePage(0);
    EXPECT_EQ(m_bar->GetActivePage(), Page(1));
    EXPECT_EQ(strip->GetCurSel(), 0);
    EXPECT_TRUE(Page(1)->IsShown());
    EXPECT_FALSE(Page(0)->IsShown());
    // The last page hides while current: the first takes over.
    strip->SetCurSel(1);
    EXPECT_EQ(m_bar->GetActivePage(), Page(2));
    m_bar->HidePage(Page(2));
    EXPECT_EQ(m_bar->GetActivePage(), Page(1));
    EXPECT_EQ(m_bar->GetPageCount(), 1);
    // Showing appends, whatever the earlier place; pages not hidden are ignored.
    m_bar->ShowPage(Page(0));
    m_bar->ShowPage(Page(0));
    m_bar->ShowPage(Page(2));
    ASSERT_EQ(strip->GetTabCount(), 3);
    EXPECT_EQ(strip->GetTab(0).m_caption, "Two");
    EXPECT_EQ(strip->GetTab(1).m_caption, "One");
    EXPECT_EQ(strip->GetTab(2).m_caption, "Three");
    EXPECT_EQ(m_bar->GetPageIndex(Page(2)), 2);
    // A hidden page that is not current leaves the current one where it is.
    strip->SetCurSel(2);
    m_bar->HidePage(Page(1));
    EXPECT_EQ(m_bar->GetActivePage(), Page(2));
    EXPECT_EQ(strip->GetCurSel(), 1);
}

TEST_F(PropertyBarTest, LayoutAroundNarrowAndWidePages)
{
    for (int editWidth : {40, 400}) {
        SCOPED_TRACE(editWidth);
        MakeBar({"Page"}, editWidth);
        PropertyPage* page = m_bar->GetActivePage();
        const wxSize unit = page->ConvertDialogToPixels(wxSize(4, 4));
        const wxSize button = page->ConvertDialogToPixels(wxSize(48, 14));
        const int W = page->GetSize().x;
        const int mx = unit.x, my = unit.y, gap = unit.x;
        const int T = m_bar->GetTabControl()->GetSize().y;
        const int clientWidth = std::max(gap + 2 * button.x + 2 * mx, W + 2 * mx + 3);
        EXPECT_EQ(m_bar->GetClientSize().x, clientWidth);
        EXPECT_EQ(m_bar->GetClientSize().y, button.y + T + 3 * my + page->GetSize().y + 4);
        EXPECT_EQ(page->GetPosition(), wxPoint(mx + 1, T + my));
        EXPECT_EQ(m_bar->GetTabControl()->GetPosition(), wxPoint(mx, my));
        const wxRect apply = m_bar->GetApplyButton()->GetRect();
        const wxRect help = m_bar->GetHelpButton()->GetRect();
        const int bw = (W - gap) / 2 > button.x ? (W - gap) / 2 : button.x;
        EXPECT_EQ(apply.width, bw);
        EXPECT_EQ(help.width, bw);
        EXPECT_EQ(help.x, apply.x + bw + gap);
        EXPECT_EQ(apply.x, (clientWidth - gap) / 2 - bw);
        EXPECT_EQ(apply.y, m_bar->GetClientSize().y - my - button.y);
        if (editWidth == 400)
            EXPECT_GT(bw, button.x) << "a wide page stretches both buttons";
        else
            EXPECT_EQ(bw, button.x);
        EXPECT_EQ(m_bar->CalcFixedLayout(), m_bar->GetSize());
        EXPECT_EQ(m_bar->PaneInfo().min_size, m_bar->GetSize());
        EXPECT_EQ(m_bar->PaneInfo().max_size, m_bar->GetSize());
        m_bar->Destroy();
    }
}

// A bar destroyed while a control of its page has the keyboard focus hands the focus
// back to the window it sat in, so that typing goes on reaching that window.
SERIAL_TEST_F(PropertyBarTest, DestroyedBarHandsTheFocusBackToItsWindowWithRealInput)
{
    MakeBar({"One"});
    auto* edit = static_cast<wxTextCtrl*>(Control(0, TestPage::kEditId));
    edit->SetFocus();
    bars_test::Settle(100);
    ASSERT_EQ(wxWindow::FindFocus(), edit);
    std::vector<int> keys;
    m_frame->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
        keys.push_back(event.GetKeyCode());
        event.Skip();
    });
    ASSERT_TRUE(m_bar->Destroy());
    m_bar = nullptr;
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetChildren().size() == 1; })) << "the bar has gone";
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == m_frame || m_frame->IsDescendant(focus));
    Key('k');
    EXPECT_EQ(keys, std::vector<int>{'K'}) << "a key still reaches the window";
}

SERIAL_TEST_F(PropertyBarTest, KeysRouteThroughTheBarWithRealInput)
{
    MakeBar({"One", "Two", "Three"});
    auto* edit = static_cast<wxTextCtrl*>(Control(0, TestPage::kEditId));
    auto* check = static_cast<wxCheckBox*>(Control(0, TestPage::kCheckId));
    wxWindow* go = Control(0, TestPage::kGoId);
    TabControl* strip = m_bar->GetTabControl();

    // Alt+letter presses the button of that mnemonic: drawn pressed for a moment, then
    // clicked; and the check box of its own.
    edit->SetFocus();
    bars_test::Settle(100);
    wxUIActionSimulator keyboard;
    keyboard.Char('g', wxMOD_ALT);
    ASSERT_TRUE(test::PumpUntil([&] { return IsButtonShownPressed(go) || Page(0)->goClicks > 0; }));
    EXPECT_TRUE(IsButtonShownPressed(go)) << "the button is drawn pressed before it clicks";
    EXPECT_EQ(Page(0)->goClicks, 0);
    EXPECT_TRUE(test::PumpUntil([&] { return Page(0)->goClicks > 0; }));
    EXPECT_EQ(Page(0)->goClicks, 1);
    EXPECT_FALSE(IsButtonShownPressed(go)) << "and released as it clicks";
    Key('b', wxMOD_ALT);
    EXPECT_TRUE(check->GetValue());
    EXPECT_TRUE(Page(0)->IsModified());
    // A label's mnemonic gives the focus to the control after it.
    Key('n', wxMOD_ALT);
    EXPECT_EQ(wxWindow::FindFocus(), edit);

    // Esc clears the page's modified flag; Apply follows once the bar is idle.
    Key(WXK_ESCAPE);
    EXPECT_FALSE(Page(0)->IsModified());
    EXPECT_FALSE(m_bar->GetApplyButton()->IsEnabled());

    // Tab on the page's last control leaves the page for the strip (Apply is off and
    // Help has no book here); Shift+Tab comes back to it.
    go->SetFocus();
    bars_test::Settle(100);
    Key(WXK_TAB);
    const bool helpOn = m_bar->GetHelpButton()->IsEnabled();
    EXPECT_EQ(wxWindow::FindFocus(), helpOn ? static_cast<wxWindow*>(m_bar->GetHelpButton()) : strip);
    Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), go);
    // With Apply on, Tab from the last control goes to Apply; Shift+Tab on the first
    // control of the page goes to the strip.
    Page(0)->SetModified(true);
    Key(WXK_TAB);
    EXPECT_EQ(wxWindow::FindFocus(), m_bar->GetApplyButton());
    // Enter clicks the focused button.
    Key(WXK_RETURN);
    EXPECT_EQ(m_applyNow, 1);
    edit->SetFocus();
    bars_test::Settle(100);
    Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(wxWindow::FindFocus(), strip);

    // Ctrl+Tab moves through the tabs and wraps; Ctrl+Shift+Tab goes back.
    Key(WXK_TAB, wxMOD_CONTROL);
    EXPECT_EQ(m_bar->GetActivePage(), Page(1));
    Key(WXK_TAB, wxMOD_CONTROL);
    Key(WXK_TAB, wxMOD_CONTROL);
    EXPECT_EQ(m_bar->GetActivePage(), Page(0));
    EXPECT_EQ(wxWindow::FindFocus(), strip);
    Key(WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(m_bar->GetActivePage(), Page(2));
    EXPECT_TRUE(Page(2)->IsShown());
    EXPECT_FALSE(Page(0)->IsShown());
}

TEST_F(PropertyBarTest, LoadingLeavingAndApplyingWriteOnlyTheWorkingCopy)
{
    MakeBar({"One", "Two"});
    TestPage* one = Page(0);
    auto* edit = static_cast<wxTextCtrl*>(Control(0, TestPage::kEditId));
    // Values put in while loading leave the page unmodified.
    one->workingText = "loaded";
    one->LoadControls();
    EXPECT_EQ(edit->GetValue(), "loaded");
    EXPECT_FALSE(one->IsModified());
    // A change afterwards marks it.
    edit->SetValue("typed");
    EXPECT_TRUE(one->IsModified());
    // Leaving the page writes the working copy and commits nothing.
    ClickOn(m_bar->GetTabControl());
    m_bar->GetTabControl()->SetCurSel(1);
    EXPECT_EQ(one->workingText, "typed");
    EXPECT_EQ(one->commits, 0);
    EXPECT_TRUE(one->IsModified()) << "leaving writes, it does not clear";
    // Coming back loads it from the working copy.
    m_bar->GetTabControl()->SetCurSel(0);
    EXPECT_EQ(edit->GetValue(), "typed");
    // Apply's writing: every shown page's OnOK.
    edit->SetValue("applied");
    m_bar->ApplyPages();
    EXPECT_EQ(one->workingText, "applied");
    EXPECT_EQ(one->commits, 0);
}

TEST_F(PropertyBarTest, CaptionsFromTheStringTableOrTheLayoutTitle)
{
    new wxPanel(m_frame, wxID_ANY, wxPoint(600, 0), wxSize(10, 10));
    m_bar = new bars_test::TestBar(m_frame);
    m_bar->Add("Layout Title", 0);
    m_bar->Add("Ignored Title", 20003);
    ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59425));
    EXPECT_EQ(m_bar->GetTabControl()->GetTab(0).m_caption, "Layout Title");
    EXPECT_EQ(m_bar->GetTabControl()->GetTab(1).m_caption, "Apply");
    EXPECT_EQ(m_bar->GetLabel(), "Property Tools");
}

TEST_F(PropertyBarTest, ThreeRowsOfTabsOnScreen)
{
    MakeBar({"Text", "Styles", "Sizing", "Material", "View", "Background", "Lighting", "Camera", "Scene"}, 300);
    m_bar->GetTabControl()->SetCurSel(1);
    m_frame->SetClientSize(m_bar->GetSize() + wxSize(20, 20));
    bars_test::Settle(200);
    const int rows = (m_bar->GetTabControl()->GetStripHeight() - 2) / m_bar->GetTabControl()->RowPitch();
    EXPECT_EQ(rows, 3);
    const wxImage shot = test::CaptureWindow(*m_bar, "property-bar-three-rows.png");
    EXPECT_EQ(shot.GetSize(), m_bar->GetSize());
}

} // namespace
