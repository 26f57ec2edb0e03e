// Docking bars and tool bars in a plain frame under a wxAuiManager: minimum sizes in every
// layout, the Move and Close only pane, the layout-changed signal and command updates of
// the bar's controls.
#include "BarsFixture.h"

#include "bars/BarDocking.h"
#include "bars/CKVControlBar.h"
#include "bars/CKVToolBar.h"
#include "bars/DockLayoutChanged.h"
#include "controls/CImageButton.h"

#include <wx/artprov.h>
#include <wx/aui/aui.h>
#include <wx/button.h>
#include <wx/wx.h>

namespace {

using bars_test::FrameTest;
using bars_test::Settle;

// A derived bar sets its minimum before it creates itself, as the program's bars do.
class MinimumBar : public CKVControlBar {
public:
    MinimumBar() : CKVControlBar("Scene Tools") {}
    bool Create(wxWindow* parent, const wxRect& rect, wxWindowID id, int minWidth, int minHeight)
    {
        m_minWidth = minWidth;
        m_minHeight = minHeight;
        // The base Create takes the alignment before the id, while this one takes the id third and
        // supplies the alignment itself.
        return CKVControlBar::Create(parent, rect, bars::alignAny, id);
    }
};

// Vetoes its own creation, whatever style it is handed.
class RefusingBar : public CKVControlBar {
protected:
    bool PreCreateWindow(long&) override { return false; }
};

class ControlBarTest : public FrameTest {
protected:
    void TearDown() override
    {
        // The manager hooks its event handler into the frame, so it has to let go before the base
        // TearDown destroys that frame.
        if (m_manager) {
            m_manager->UnInit();
            m_manager.reset();
        }
        FrameTest::TearDown();
    }
    // Docks a 150 x 80 bar with a 200 x 100 minimum on the left of a centre panel. A positive
    // paneBestWidth replaces the pane's best size with that width by 80, so a test can ask for
    // less than the minimum; 0 keeps the size PaneInfo() gives. The frame owns the returned bar.
    MinimumBar* DockMinimumBar(int paneBestWidth)
    {
        auto* bar = new MinimumBar;
        EXPECT_TRUE(bar->Create(m_frame, wxRect(0, 0, 150, 80), 0xE822, 200, 100));
        // PaneInfo() reports the sides enabled so far, so this has to come before it.
        bar->EnableDocking(bars::alignAny);
        m_manager = std::make_unique<wxAuiManager>(m_frame);
        wxAuiPaneInfo pane = bar->PaneInfo();
        if (paneBestWidth > 0)
            pane.BestSize(paneBestWidth, 80);
        m_manager->AddPane(bar, pane.Left());
        m_manager->AddPane(new wxPanel(m_frame), wxAuiPaneInfo().CenterPane().Name("centre"));
        // AddPane only records a pane; the windows are placed by Update().
        m_manager->Update();
        return bar;
    }

    // Made by DockMinimumBar and null in tests that need no layout.
    std::unique_ptr<wxAuiManager> m_manager;
};

TEST_F(ControlBarTest, LayoutsNeverGoBelowTheMinimumSize)
{
    // A bar on the stack leaves its parent when the test body ends, before TearDown destroys the
    // frame, so the frame does not delete it a second time.
    MinimumBar bar;
    ASSERT_TRUE(bar.Create(m_frame, wxRect(0, 0, 150, 80), 0xE822, 200, 100));
    struct Case {
        wxSize offered;
        wxSize expected;
    };
    // Width and height are raised separately: 250 x 50 is short only in height and gives 250 x
    // 100, while 320 x 240 passes unchanged. Zero and negative offers end at the full minimum.
    const Case cases[] = {
        {{150, 80}, {200, 100}}, {{0, 0}, {200, 100}},   {{250, 50}, {250, 100}},
        {{10, 300}, {200, 300}}, {{320, 240}, {320, 240}}, {{-5, -5}, {200, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar.CalcDynamicLayout(c.offered), c.expected) << c.offered.x << " x " << c.offered.y;

    // The created size is kept for docking and floating, and the pane takes it raised
    // to the minimum.
    EXPECT_EQ(bar.GetDockedSize(), wxSize(150, 80));
    EXPECT_EQ(bar.GetFloatingSize(), wxSize(150, 80));
    const wxAuiPaneInfo pane = bar.PaneInfo();
    EXPECT_EQ(pane.best_size, wxSize(200, 100));
    EXPECT_EQ(pane.floating_size, wxSize(200, 100));
    EXPECT_EQ(pane.min_size, wxSize(200, 100));
    // The pane name is "Bar" and the id in decimal: 0xE822 is 59426. Saved layouts find a pane by
    // its name, so a new scheme would orphan the old ones.
    EXPECT_EQ(pane.name, "Bar59426");
    EXPECT_EQ(pane.caption, "Scene Tools");
    EXPECT_EQ(bar.GetLabel(), "Scene Tools");
    EXPECT_EQ(bar.GetBarId(), 0xE822);
    EXPECT_EQ(bar.GetBarStyle(), bars::alignAny);
    EXPECT_TRUE(bar.IsKindOf(wxCLASSINFO(CKVControlBar)));
}

TEST_F(ControlBarTest, DockingFollowsTheEnabledSides)
{
    MinimumBar bar;
    ASSERT_TRUE(bar.Create(m_frame, wxRect(0, 0, 100, 100), 0xE83E, 0, 0));
    struct Case {
        long alignment;
        bool left, top, right, bottom;
    };
    const Case cases[] = {
        {0, false, false, false, false},
        {bars::alignAny, true, true, true, true},
        {bars::alignLeft | bars::alignRight | bars::alignBottom, true, false, true, true},
        {bars::alignRight, false, false, true, false},
        {bars::alignBottom, false, false, false, true},
    };
    for (const Case& c : cases) {
        // One bar serves all the cases, so each call has to replace the sides set before and not
        // add to them: the third case must lose the top side that alignAny gave it.
        bar.EnableDocking(c.alignment);
        const wxAuiPaneInfo pane = bar.PaneInfo();
        EXPECT_EQ(pane.IsLeftDockable(), c.left) << std::hex << c.alignment;
        EXPECT_EQ(pane.IsTopDockable(), c.top) << std::hex << c.alignment;
        EXPECT_EQ(pane.IsRightDockable(), c.right) << std::hex << c.alignment;
        EXPECT_EQ(pane.IsBottomDockable(), c.bottom) << std::hex << c.alignment;
        // Floating does not depend on the sides: a bar with alignment 0 docks nowhere but may
        // still float.
        EXPECT_TRUE(pane.IsFloatable());
    }
}

TEST_F(ControlBarTest, ADockedBarKeepsItsMinimumWhenThePaneIsShrunk)
{
    // The pane asks for 50 x 80, below the 200 x 100 minimum in both directions, so the sizes
    // checked here cannot come from the pane's wish.
    MinimumBar* bar = DockMinimumBar(50);
    ShowFrame();
    EXPECT_GE(bar->GetSize().x, 200);
    EXPECT_GE(bar->GetSize().y, 100);

    // The frame shrinks and the pane is asked to be narrower still.
    m_manager->GetPane(bar).BestSize(20, 20);
    m_frame->SetSize(420, 300);
    m_manager->Update();
    Settle();
    EXPECT_GE(bar->GetSize().x, 200);
    EXPECT_GE(bar->GetSize().y, 100);
}

TEST_F(ControlBarTest, AFloatingBarOffersOnlyMoveAndClose)
{
    MinimumBar* bar = DockMinimumBar(0);
    ShowFrame();
    const wxAuiPaneInfo& docked = m_manager->GetPane(bar);
    EXPECT_TRUE(docked.HasCloseButton());
    EXPECT_TRUE(docked.IsMovable());
    EXPECT_FALSE(docked.HasMaximizeButton());
    EXPECT_FALSE(docked.HasMinimizeButton());
    EXPECT_FALSE(docked.HasPinButton());
    EXPECT_FALSE(docked.IsDestroyOnClose());

    // Float() only changes the pane's state. Update() moves the bar into a floating frame, so its
    // parent is read after that.
    m_manager->GetPane(bar).Float();
    m_manager->Update();
    Settle();
    wxWindow* floating = bar->GetParent();
    // These checks are fatal because the style and sizing checks below would otherwise look at the
    // main frame and prove nothing.
    ASSERT_NE(floating, m_frame);
    ASSERT_TRUE(floating->IsTopLevel());
    const long style = floating->GetWindowStyleFlag();
    EXPECT_FALSE(style & wxMAXIMIZE_BOX);
    EXPECT_FALSE(style & wxMINIMIZE_BOX);

    // Its window cannot be made smaller than the bar's minimum either.
    floating->SetSize(60, 40);
    Settle();
    EXPECT_GE(bar->GetSize().x, 200);
    EXPECT_GE(bar->GetSize().y, 100);
}

TEST_F(ControlBarTest, SizingABarOrAToolBarRaisesTheLayoutSignalUntilTheReaderLowersIt)
{
    MinimumBar* bar = DockMinimumBar(0);
    auto* tools = new CKVToolBar;
    ASSERT_TRUE(tools->Create(m_frame, 0xE800));
    tools->AddTool(1, "One", wxArtProvider::GetBitmap(wxART_NEW, wxART_TOOLBAR));
    // Realize() lays out the added tools and gives the bar its size, so it comes before the pane
    // is made.
    tools->Realize();
    tools->EnableDocking(bars::alignAny);
    m_manager->AddPane(tools, tools->PaneInfo().Top());
    m_manager->Update();
    ShowFrame();

    // The reader captures the layout and lowers the flag; nothing moves afterwards.
    const wxString layout = m_manager->SavePerspective();
    EXPECT_NE(layout.Find("Bar59426"), wxNOT_FOUND);
    EXPECT_NE(layout.Find("Bar59392"), wxNOT_FOUND);
    // Bars only raise this flag and the reader lowers it. Creating and showing the bars sized
    // them, so the test starts from 0 and lets events run to see that no late sizing raises it
    // again.
    g_dockLayoutChanged = 0;
    Settle();
    EXPECT_EQ(g_dockLayoutChanged, 0);

    // The docked bar grows.
    m_manager->GetPane(bar).BestSize(260, 100);
    m_manager->GetPane(bar).dock_proportion = 0;
    // The left dock runs along the frame's height, so the taller frame stretches the bar as well.
    m_frame->SetSize(700, 420);
    m_manager->Update();
    ASSERT_TRUE(test::PumpUntil([&] { return g_dockLayoutChanged != 0; }));

    // A tool bar sized by itself.
    g_dockLayoutChanged = 0;
    // The manager takes no part here. Ten pixels are added to the present width so that the size
    // really changes, whatever the layout made it.
    tools->SetSize(tools->GetSize() + wxSize(10, 0));
    ASSERT_TRUE(test::PumpUntil([&] { return g_dockLayoutChanged != 0; }));
}

TEST_F(ControlBarTest, CreationFailsWhenPreCreateWindowRefuses)
{
    RefusingBar bar;
    // This is the base Create, with the style before the id. After a refusal the bar has no window
    // and has not taken over the 150 x 80 either: both sizes stay at wxDefaultSize.
    EXPECT_FALSE(bar.Create(m_frame, wxRect(0, 0, 150, 80), bars::alignAny, 0xE823));
    EXPECT_EQ(bar.GetHandle(), nullptr);
    EXPECT_EQ(bar.GetDockedSize(), wxDefaultSize);
    EXPECT_EQ(bar.GetFloatingSize(), wxDefaultSize);
}

TEST_F(ControlBarTest, CommandUpdatesOfTheFrameDriveTheBarsControls)
{
    MinimumBar* bar = new MinimumBar;
    ASSERT_TRUE(bar->Create(m_frame, wxRect(0, 0, 300, 80), 0xE821, 0, 0));
    auto* handled = new wxButton(bar, 500, "Handled", wxPoint(0, 0));
    auto* unhandled = new wxButton(bar, 501, "Unhandled", wxPoint(100, 0));
    auto* anonymous = new wxButton(bar, wxID_ANY, "No id", wxPoint(200, 0));
    // A control inside a group of the bar follows the frame too.
    auto* group = new wxPanel(bar, wxID_ANY, wxPoint(0, 40), wxSize(300, 40));
    auto* nested = new wxCheckBox(group, 502, "Nested");
    m_frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); event.SetText("Off"); }, 500);
    m_frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(true); }, 502);

    // With false, a control whose command nobody answers keeps its state, so 501 stays enabled.
    // The frame's answers reach 500 and also 502, one level further down.
    bar->OnUpdateCmdUI(m_frame, false);
    EXPECT_FALSE(handled->IsEnabled());
    EXPECT_EQ(handled->GetLabel(), "Off");
    EXPECT_TRUE(unhandled->IsEnabled());
    EXPECT_TRUE(nested->GetValue());

    // With true, a command without a handler disables its control, so 501 goes grey. The wxID_ANY
    // button carries no command and is passed over. For 502 the handler only sets the check mark,
    // but that counts as an answer and keeps it enabled.
    bar->OnUpdateCmdUI(m_frame, true);
    EXPECT_FALSE(unhandled->IsEnabled());
    EXPECT_TRUE(anonymous->IsEnabled());
    EXPECT_TRUE(nested->IsEnabled());
}

TEST_F(ControlBarTest, ControlsWithCommandsBeyondWindowIdsAreFoundByTheirCommand)
{
    MinimumBar* bar = new MinimumBar;
    ASSERT_TRUE(bar->Create(m_frame, wxRect(0, 0, 300, 80), 0xE821, 0, 0));
    // Image buttons of commands that wx cannot take as window ids, as the tool windows
    // have them: one answered by the frame, one by the bar itself, one nobody answers.
    auto makeButton = [&](int command, int x) {
        auto* button = new CImageButton;
        EXPECT_TRUE(button->Create("PERSPECTIVE", 2, wxRect(x, 0, 24, 22), bar, command));
        // The command is kept apart from the window id, and updates go by this number instead of
        // GetId().
        bar->SetControlCommand(button, command);
        return button;
    };
    CImageButton* byFrame = makeButton(33000, 0);
    CImageButton* byBar = makeButton(33001, 30);
    CImageButton* byNobody = makeButton(33002, 60);
    // Ids that wx generates are negative, so this shows that 33000 did not become the window id.
    ASSERT_LE(byFrame->GetId(), 0) << "wx chose the window id";
    EXPECT_EQ(bar->GetControlCommand(byFrame), 33000);
    m_frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(true); event.Enable(false); }, 33000);
    // Frame and bar answer 33001 with opposite check marks, so the button's final state tells
    // whose handler was used.
    m_frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(false); }, 33001);
    bar->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Check(true); }, 33001);

    // The bar's handler does not call Skip(), so the update for 33001 ends there. For 33002
    // neither answers, and true disables the button.
    bar->OnUpdateCmdUI(m_frame, true);
    EXPECT_EQ(byFrame->GetCheck(), 1);
    EXPECT_FALSE(byFrame->IsEnabled());
    EXPECT_EQ(byBar->GetCheck(), 1) << "the bar's own handler comes before the frame's";
    EXPECT_TRUE(byBar->IsEnabled());
    EXPECT_FALSE(byNobody->IsEnabled());
}

} // namespace
