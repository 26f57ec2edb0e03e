// The main window in-process: its editor modes by tab and by frame activation, the
// layouts it captures and keeps, the bar toggles, the status bars with their progress and
// prompts, and the menus.
#include "MainFrameFixture.h"
#include "support/ScreenCapture.h"
#include "support/WxSession.h"

#include "bars/CKVControlBar.h"
#include "bars/CMainStatusBar.h"
#include "properties/CommonPropertyBar.h"
#include "bars/CPreviewStatusBar.h"
#include "bars/DockLayoutChanged.h"
#include "bars/SceneToolbar.h"
#include "document/CKorvaneDoc.h"
#include "frames/MainFrameMenus.h"
#include "library/CMaterialPaletteBar.h"
#include "program/MenuCommandIds.h"
#include "ui/CProgressTextWindow.h"
#include "views/ViewBars.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/simplebook.h>

#include <gtest/gtest.h>


namespace {

using Ids = std::vector<std::uint32_t>;

class MainFrameTest : public test::MainFrameFixture {
protected:
    // A bar is sized, as when the user drags its edge.
    static void SizeBar(wxWindow* bar)
    {
        wxSizeEvent event(bar->GetSize() + wxSize(0, 1), bar->GetId());
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }
    bool Shown(int barId) const { return m_frame->IsControlBarVisible(m_frame->FindBar(barId)); }
    // The ids of a dock bar of a mode's saved layout.
    Ids DockBarIds(int mode, std::uint32_t dockBar) const
    {
        const CModeDockState::BarRecord* record = m_frame->GetModeLayout(mode)->FindRecord(dockBar);
        return record ? record->ids : Ids{};
    }
    void Command(int id, bool throughMenuItem = false)
    {
        wxCommandEvent event(wxEVT_MENU, throughMenuItem ? menuids::MenuIdOf(id) : id);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }
    bool Checked(int id)
    {
        wxUpdateUIEvent event(menuids::MenuIdOf(id));
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
        return event.GetChecked();
    }
    static wxButton* CancelButton(CKVStatusBar& bar)
    {
        return dynamic_cast<wxButton*>(bar.GetProgressWindow()->FindWindow(CProgressTextWindow::cancelButtonId));
    }
};

TEST_F(MainFrameTest, TabsSwitchModesWithTheirBarsAndStatusBarsAndTheCurrentTabDoesNothing)
{
    ASSERT_EQ(m_frame->GetEditorMode(), CMainFrame::modeScene);
    // The first start on this tall screen: the scene editor's bars show.
    EXPECT_TRUE(Shown(CMainFrame::ID_PROPERTY_BAR));
    EXPECT_TRUE(Shown(CMainFrame::ID_SCENE_TOOLBAR));
    EXPECT_TRUE(Shown(CMainFrame::ID_SCENE_BAR));
    EXPECT_FALSE(Shown(CMainFrame::ID_ANIMATION_PROPERTY_BAR));
    EXPECT_EQ(m_frame->GetMessageBar(), m_frame->GetMainStatusBar());

    ClickModeTab(CMainFrame::modeAnimation);
    EXPECT_EQ(m_frame->GetEditorMode(), CMainFrame::modeAnimation);
    EXPECT_EQ(m_frame->GetModeTabs()->GetSelection(), CMainFrame::modeAnimation);
    EXPECT_TRUE(Shown(CMainFrame::ID_ANIMATION_PROPERTY_BAR));
    EXPECT_TRUE(Shown(CMainFrame::ID_ANIMATION_TIME_LINE_BAR));
    EXPECT_FALSE(Shown(CMainFrame::ID_PROPERTY_BAR));
    EXPECT_FALSE(Shown(CMainFrame::ID_SCENE_BAR));

    ClickModeTab(CMainFrame::modePicture);
    EXPECT_TRUE(Shown(CMainFrame::ID_PICTURE_PROPERTY_BAR));
    EXPECT_TRUE(Shown(CMainFrame::ID_ANIMATION_REEL));
    EXPECT_FALSE(Shown(CMainFrame::ID_ANIMATION_PROPERTY_BAR));
    EXPECT_EQ(m_frame->GetMessageBar(), m_frame->GetPreviewStatusBar());
    EXPECT_FALSE(m_frame->GetMainStatusBar()->IsShown());

    // The tab of the current mode: nothing is captured or applied, even after a bar
    // was sized.
    const std::string before = m_frame->GetModeLayout(CMainFrame::modePicture)->GetPerspective();
    m_frame->ShowControlBar(m_frame->FindBar(CMainFrame::ID_ANIMATION_REEL), false);
    SizeBar(m_frame->FindBar(CMainFrame::ID_PICTURE_PROPERTY_BAR));
    ClickModeTab(CMainFrame::modePicture);
    EXPECT_EQ(m_frame->GetModeLayout(CMainFrame::modePicture)->GetPerspective(), before);
    EXPECT_FALSE(Shown(CMainFrame::ID_ANIMATION_REEL));
    EXPECT_EQ(m_frame->SetEditorMode(7), 0);

    ClickModeTab(CMainFrame::modeScene);
    EXPECT_EQ(m_frame->GetMessageBar(), m_frame->GetMainStatusBar());
    EXPECT_TRUE(Shown(CMainFrame::ID_PROPERTY_BAR));

    // The tab strip's pages are empty; lying over the bars and documents they would take
    // the mouse from them (the toolkit raises a page it shows above its siblings).
    const wxWindow* dockHost = m_frame->FindBar(CMainFrame::ID_PROPERTY_BAR)->GetParent();
    EXPECT_FALSE(m_frame->GetModeTabs()->GetRect().Intersects(dockHost->GetRect()));
}

// A layout of the main window draws nothing while it runs: the docking manager and the
// tool bars ask for the window to be drawn at once as they place the bars, which drew the
// half-done layout (and the bars' OpenGL windows) several times over. The window is drawn
// once the layout is done.
TEST_F(MainFrameTest, ALayoutDrawsTheBarsOnlyOnceItIsDone)
{
    wxWindow* bar = m_frame->FindBar(CMainFrame::ID_PROPERTY_BAR);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(m_frame->IsControlBarVisible(bar));
    int paints = 0;
    bar->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    for (const wxSize size : {wxSize(1000, 700), wxSize(900, 640)}) {
        SCOPED_TRACE(size.x);
        m_frame->SetSize(size);
        test::Settle(std::chrono::milliseconds(200));
        paints = 0;
        m_frame->RecalcLayout();
        EXPECT_EQ(paints, 0);
        EXPECT_FALSE(m_frame->IsFrozen());
        EXPECT_TRUE(test::PumpUntil([&paints] { return paints > 0; }));
    }
}

TEST_F(MainFrameTest, LayoutsAreCapturedOnlyAfterABarWasSizedAndWithoutPlaceholders)
{
    // The first-start layout keeps the places of the bars it hid (the animation reel's
    // among them).
    const Ids left = DockBarIds(CMainFrame::modeScene, CModeDockState::dockBarLeft);
    ASSERT_EQ(left, (Ids{CModeDockState::kPlaceholder | CMainFrame::ID_ANIMATION_REEL, 0, CMainFrame::ID_SELECTED_BAR,
                         CMainFrame::ID_CAMERA_BAR, 0}));

    // Hidden without any sizing: leaving the mode keeps the saved layout, and coming back
    // shows the bar again.
    g_dockLayoutChanged = 0;
    m_frame->GetDockManager().GetPane(m_frame->FindBar(CMainFrame::ID_CAMERA_BAR)).Hide();
    ClickModeTab(CMainFrame::modeAnimation);
    EXPECT_EQ(DockBarIds(CMainFrame::modeScene, CModeDockState::dockBarLeft), left);
    ClickModeTab(CMainFrame::modeScene);
    EXPECT_TRUE(Shown(CMainFrame::ID_CAMERA_BAR));

    // Hidden after a bar was sized: the switch captures the arrangement, and the hidden
    // bar's place is not kept.
    m_frame->ShowControlBar(m_frame->FindBar(CMainFrame::ID_CAMERA_BAR), false);
    SizeBar(m_frame->FindBar(CMainFrame::ID_SCENE_BAR));
    ClickModeTab(CMainFrame::modeAnimation);
    EXPECT_EQ(DockBarIds(CMainFrame::modeScene, CModeDockState::dockBarLeft), (Ids{0, CMainFrame::ID_SELECTED_BAR, 0}));
    EXPECT_EQ(g_dockLayoutChanged, 0);
    ClickModeTab(CMainFrame::modeScene);
    EXPECT_FALSE(Shown(CMainFrame::ID_CAMERA_BAR));
    EXPECT_TRUE(Shown(CMainFrame::ID_SELECTED_BAR));
}

TEST_F(MainFrameTest, LayoutsAreWrittenWhenTheWindowGoesAndReadBackByTheNextOne)
{
    ClickModeTab(CMainFrame::modeAnimation);
    m_frame->ShowControlBar(m_frame->FindBar(CMainFrame::ID_ANIMATION_GALLERY), false);
    m_frame->ShowControlBar(m_frame->FindBar(CMainFrame::ID_SCENE_BAR), true);
    SizeBar(m_frame->FindBar(CMainFrame::ID_SCENE_BAR));
    std::vector<std::vector<CModeDockState::BarRecord>> left;
    DestroyFrame();
    const platform::Profile file = Reread();
    for (const char* section : {"Toolbars\\Animation\\Bars", "Toolbars\\Edit\\Bars", "Toolbars\\Preview\\Bars"})
        EXPECT_NE(file.GetProfileString(section, "Layout"), "") << section;

    // Captured when the window went: the gallery is gone from the bottom row, the scene
    // bar floats shown where the first start put it.
    CModeDockState animation;
    animation.LoadState("Toolbars\\Animation\\Bars");
    ASSERT_FALSE(animation.IsEmpty());
    EXPECT_EQ(animation.FindRecord(CModeDockState::dockBarBottom)->ids, (Ids{CMainFrame::ID_ANIMATION_TIME_LINE_BAR, 0}));
    const CModeDockState::BarRecord* scene = animation.FindRecord(CMainFrame::ID_SCENE_BAR);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->visible);
    EXPECT_EQ(scene->floatX, 100);
    EXPECT_EQ(scene->floatY, 100);

    // The next window reads all three back and starts in the scene editor with its
    // layout; the animation editor then shows what was left.
    ASSERT_NE(MakeFrame(), nullptr);
    EXPECT_EQ(m_frame->GetEditorMode(), CMainFrame::modeScene);
    EXPECT_EQ(m_frame->GetModeLayout(CMainFrame::modeAnimation)->GetRecords(), animation.GetRecords());
    ClickModeTab(CMainFrame::modeAnimation);
    EXPECT_FALSE(Shown(CMainFrame::ID_ANIMATION_GALLERY));
    EXPECT_TRUE(Shown(CMainFrame::ID_SCENE_BAR));
    EXPECT_TRUE(Shown(CMainFrame::ID_ANIMATION_TIME_LINE_BAR));
}

TEST_F(MainFrameTest, AStartMakesTheOtherModesBarsOnlyWhenALayoutShowsThemAndTheyKeepTheirPlaces)
{
    const int madeOnDemand[] = {
        CMainFrame::ID_ANIMATION_TOOLBAR,      CMainFrame::ID_ANIMATION_PLAY_TOOLBAR, CMainFrame::ID_PICTURE_TOOLBAR,
        CMainFrame::ID_ANIMATION_PROPERTY_BAR, CMainFrame::ID_PICTURE_PROPERTY_BAR,   CMainFrame::ID_ANIMATION_TIME_LINE_BAR,
        CMainFrame::ID_ANIMATION_GALLERY,      CMainFrame::ID_ANIMATION_REEL};
    // The first start: its layouts place every bar. The gallery is hidden in the
    // animation editor's layout.
    ClickModeTab(CMainFrame::modeAnimation);
    m_frame->ShowControlBar(m_frame->FindBar(CMainFrame::ID_ANIMATION_GALLERY), false);
    SizeBar(m_frame->FindBar(CMainFrame::ID_ANIMATION_TIME_LINE_BAR));
    ClickModeTab(CMainFrame::modeScene);
    const std::string gallery =
        m_frame->GetModeLayout(CMainFrame::modeAnimation)->GetPaneText(CMainFrame::ID_ANIMATION_GALLERY);
    ASSERT_NE(gallery.find("dir=3;"), std::string::npos) << gallery;

    // The next start, in the scene editor, makes none of the other modes' bars.
    ASSERT_NE(MakeFrame(), nullptr);
    for (int barId : madeOnDemand)
        EXPECT_EQ(m_frame->FindMadeBar(barId), nullptr) << barId;
    EXPECT_TRUE(m_frame->IsControlBarVisible(m_frame->FindMadeBar(CMainFrame::ID_SCENE_BAR)));

    // The animation editor makes the bars its layout shows, where the layout puts them;
    // the hidden gallery waits.
    ClickModeTab(CMainFrame::modeAnimation);
    for (int barId : {CMainFrame::ID_ANIMATION_TOOLBAR, CMainFrame::ID_ANIMATION_PLAY_TOOLBAR,
                      CMainFrame::ID_ANIMATION_PROPERTY_BAR, CMainFrame::ID_ANIMATION_TIME_LINE_BAR})
        EXPECT_TRUE(m_frame->IsControlBarVisible(m_frame->FindMadeBar(barId))) << barId;
    EXPECT_EQ(DockBarIds(CMainFrame::modeAnimation, CModeDockState::dockBarBottom),
              (Ids{CMainFrame::ID_ANIMATION_TIME_LINE_BAR, 0}));
    EXPECT_EQ(m_frame->FindMadeBar(CMainFrame::ID_ANIMATION_GALLERY), nullptr);
    EXPECT_EQ(m_frame->FindMadeBar(CMainFrame::ID_PICTURE_PROPERTY_BAR), nullptr);
    EXPECT_FALSE(Checked(CMainFrame::ID_TOGGLE_ANIMATION_GALLERY));

    // The arrangement captured while the gallery was never made keeps its place.
    SizeBar(m_frame->FindBar(CMainFrame::ID_ANIMATION_TIME_LINE_BAR));
    ClickModeTab(CMainFrame::modeScene);
    EXPECT_EQ(m_frame->GetModeLayout(CMainFrame::modeAnimation)->GetPaneText(CMainFrame::ID_ANIMATION_GALLERY),
              gallery);

    // Shown from the menu, it comes back in the time line's row, after it.
    ClickModeTab(CMainFrame::modeAnimation);
    Command(CMainFrame::ID_TOGGLE_ANIMATION_GALLERY);
    EXPECT_TRUE(Shown(CMainFrame::ID_ANIMATION_GALLERY));
    const wxAuiPaneInfo& timeLine =
        m_frame->GetDockManager().GetPane(m_frame->FindMadeBar(CMainFrame::ID_ANIMATION_TIME_LINE_BAR));
    const wxAuiPaneInfo& shown =
        m_frame->GetDockManager().GetPane(m_frame->FindMadeBar(CMainFrame::ID_ANIMATION_GALLERY));
    EXPECT_EQ(shown.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_EQ(shown.dock_row, timeLine.dock_row);
    EXPECT_GT(shown.dock_pos, timeLine.dock_pos);

    // Every getter makes its bar.
    EXPECT_NE(m_frame->GetPreviewPropertyBar(), nullptr);
    EXPECT_NE(m_frame->GetAnimationReel(), nullptr);
    EXPECT_NE(m_frame->GetPreviewToolBar(), nullptr);
    for (int barId : madeOnDemand)
        EXPECT_NE(m_frame->FindMadeBar(barId), nullptr) << barId;
}

TEST_F(MainFrameTest, ADocumentsSelectionMakesNoBarOfAnotherMode)
{
    // A start with the layouts of the one before: none of the animation editor's bars.
    ClickModeTab(CMainFrame::modeAnimation);
    SizeBar(m_frame->FindBar(CMainFrame::ID_ANIMATION_TIME_LINE_BAR));
    ClickModeTab(CMainFrame::modeScene);
    ASSERT_NE(MakeFrame(), nullptr);
    ASSERT_EQ(m_frame->FindMadeBar(CMainFrame::ID_ANIMATION_TIME_LINE_BAR), nullptr);

    // A document read there hands its selection to the bars, as reading a file does.
    CKorvaneDoc* doc = OpenDocument();
    doc->UpdateSelectionBars(0);
    EXPECT_EQ(m_frame->FindMadeBar(CMainFrame::ID_ANIMATION_TIME_LINE_BAR), nullptr);
    EXPECT_EQ(m_frame->FindMadeBar(CMainFrame::ID_ANIMATION_PROPERTY_BAR), nullptr);
}

TEST_F(MainFrameTest, OpeningADocumentStaysInTheSceneEditorAndFramesSwitchModesWhenActivated)
{
    ClickModeTab(CMainFrame::modePicture);
    CKorvaneDoc* first = OpenDocument();
    // Its three frames became active one after another: the mode stayed where the open
    // put it.
    EXPECT_EQ(m_frame->GetEditorMode(), CMainFrame::modeScene);
    EXPECT_EQ(m_frame->GetActiveKorvaneDocument(), first);
    EXPECT_EQ(BookOf(first)->GetSelection(), 0);
    m_frame->UpdateFrameMenu();
    EXPECT_NE(m_frame->GetMenuBar()->FindMenu("&Edit"), wxNOT_FOUND);

    // A frame of another mode becoming active switches every document to that mode.
    CKorvaneDoc* second = OpenDocument();
    ActivateFrame(second, CMainFrame::modeAnimation);
    EXPECT_EQ(m_frame->GetEditorMode(), CMainFrame::modeAnimation);
    EXPECT_EQ(m_frame->GetModeTabs()->GetSelection(), CMainFrame::modeAnimation);
    EXPECT_EQ(BookOf(first)->GetSelection(), CMainFrame::modeAnimation);
    EXPECT_EQ(BookOf(second)->GetSelection(), CMainFrame::modeAnimation);
    m_frame->UpdateFrameMenu();
    EXPECT_NE(m_frame->GetMenuBar()->FindMenu("&Animation"), wxNOT_FOUND);

    // Going to the other document stays in the mode.
    m_frame->GetDocumentArea()->SetSelection(0);
    EXPECT_EQ(m_frame->GetActiveKorvaneDocument(), first);
    EXPECT_EQ(m_frame->GetEditorMode(), CMainFrame::modeAnimation);

    // While a document is busy, its frames' activations change nothing.
    m_frame->SetBusyDocument(first);
    ActivateFrame(first, CMainFrame::modePicture);
    EXPECT_EQ(m_frame->GetEditorMode(), CMainFrame::modeAnimation);
    m_frame->SetBusyDocument(nullptr);
    ActivateFrame(first, CMainFrame::modePicture);
    EXPECT_EQ(m_frame->GetEditorMode(), CMainFrame::modePicture);
    EXPECT_EQ(BookOf(second)->GetSelection(), CMainFrame::modePicture);
}

TEST_F(MainFrameTest, EachToggleHidesAVisibleBarAndShowsAHiddenOneAndIsCheckedWhileItShows)
{
    struct Toggle {
        int command;
        int barId;
    };
    const Toggle toggles[] = {
        {32779, CMainFrame::ID_PROPERTY_BAR},           {32829, CMainFrame::ID_LIGHTING_BAR},
        {32821, CMainFrame::ID_CAMERA_BAR},             {32786, CMainFrame::ID_SCENE_BAR},
        {32787, CMainFrame::ID_SELECTED_BAR},           {33015, CMainFrame::ID_ANIMATION_TIME_LINE_BAR},
        {33017, CMainFrame::ID_ANIMATION_PROPERTY_BAR}, {33041, CMainFrame::ID_ANIMATION_GALLERY},
        {33016, CMainFrame::ID_ANIMATION_TOOLBAR},      {33062, CMainFrame::ID_PICTURE_PROPERTY_BAR},
        {33084, CMainFrame::ID_MATERIAL_GALLERY},       {33087, CMainFrame::ID_ANIMATION_PLAY_TOOLBAR},
        {33105, CMainFrame::ID_ANIMATION_REEL},
    };
    for (const Toggle& toggle : toggles) {
        const bool shown = Shown(toggle.barId);
        EXPECT_EQ(Checked(toggle.command), shown) << toggle.command;
        // Once as the program's command, once through its menu item.
        Command(toggle.command);
        EXPECT_EQ(Shown(toggle.barId), !shown) << toggle.command;
        EXPECT_EQ(Checked(toggle.command), !shown) << toggle.command;
        Command(toggle.command, true);
        EXPECT_EQ(Shown(toggle.barId), shown) << toggle.command;
    }
}

TEST_F(MainFrameTest, TheMainStatusBarHasItsThirteenPanesInEveryMode)
{
    const Ids expected = {0, 59159, 59160, 59144, 59145, 59146, 59147, 59150, 59148, 59149, 180, 59137, 59138};
    CMainStatusBar* bar = m_frame->GetMainStatusBar();
    for (int mode : {2, 1, 0}) {
        ClickModeTab(mode);
        ASSERT_EQ(bar->GetFieldsCount(), 13);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(bar->GetItemID(i), expected[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(m_frame->GetPreviewStatusBar()->GetFieldsCount(), 8);
}

TEST_F(MainFrameTest, ProgressKeepsItsFirstCancelBindingAndPromptsNeverOverwriteIt)
{
    CKVStatusBar* bar = m_frame->GetMessageBar();
    ASSERT_NE(bar, nullptr);
    // Ending progress that never began changes nothing.
    bar->SetStatusText("Ready", 0);
    m_frame->EndProgress();
    EXPECT_FALSE(bar->IsProgressShown());
    EXPECT_EQ(bar->GetStatusText(0), "Ready");

    int first = 5, second = 5;
    m_frame->BeginProgress(true, &first);
    m_frame->SetProgressText("Building");
    m_frame->BeginProgress(true, &second);
    EXPECT_TRUE(bar->IsProgressShown());
    wxCommandEvent click(wxEVT_BUTTON, CProgressTextWindow::cancelButtonId);
    click.SetEventObject(CancelButton(*bar));
    CancelButton(*bar)->ProcessWindowEvent(click);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 5);

    // Menu prompts while the progress shows leave its text and the panes alone.
    m_frame->DoGiveHelp("Create a new document", true);
    EXPECT_EQ(bar->GetProgressWindow()->GetDisplayText(), "Building");
    EXPECT_EQ(bar->GetStatusText(0), "Ready");
    m_frame->EndProgress();
    EXPECT_FALSE(bar->IsProgressShown());
    m_frame->DoGiveHelp("Create a new document", true);
    EXPECT_EQ(bar->GetStatusText(0), "Create a new document");

    // In the picture editor the progress shows in its own status bar.
    ClickModeTab(CMainFrame::modePicture);
    m_frame->BeginProgress(false, nullptr);
    EXPECT_TRUE(m_frame->GetPreviewStatusBar()->IsProgressShown());
    EXPECT_FALSE(m_frame->GetMainStatusBar()->IsProgressShown());
    m_frame->EndProgress();
    EXPECT_FALSE(m_frame->GetPreviewStatusBar()->IsProgressShown());
}

TEST_F(MainFrameTest, AnOpenMenuWidensTheFirstPaneUntilItCloses)
{
    CMainStatusBar* bar = m_frame->GetMainStatusBar();
    const int width = bar->GetStatusWidth(0);
    const int style = bar->GetStatusStyle(0);
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, m_frame->GetMenuBar()->GetMenu(0));
    m_frame->ProcessWindowEvent(open);
    EXPECT_EQ(bar->GetStatusWidth(0), 16384);
    EXPECT_EQ(bar->GetStatusStyle(0), wxSB_FLAT);
    // A submenu opening inside the open menu saves nothing more.
    m_frame->ProcessWindowEvent(open);
    wxMenuEvent close(wxEVT_MENU_CLOSE, 0, m_frame->GetMenuBar()->GetMenu(0));
    m_frame->ProcessWindowEvent(close);
    EXPECT_EQ(bar->GetStatusWidth(0), width);
    EXPECT_EQ(bar->GetStatusStyle(0), style);
    EXPECT_FALSE(m_frame->IsMenuTracking());
}

TEST_F(MainFrameTest, TheHelpMenuOffersTipOfTheDayOnceAndModeTabsCanBeDisabled)
{
    wxMenuBar* bar = m_frame->GetMenuBar();
    EXPECT_FALSE(mainframe::AddTipOfTheDay(bar));
    wxMenu* help = bar->GetMenu(static_cast<size_t>(bar->FindMenu("&Help")));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->FindItemByPosition(2)->GetKind(), wxITEM_SEPARATOR);
    EXPECT_EQ(help->FindItemByPosition(3)->GetItemLabel(), "Ti&p of the Day...");
    EXPECT_EQ(help->FindItemByPosition(4)->GetKind(), wxITEM_SEPARATOR);
    int tips = 0;
    for (size_t i = 0; i < help->GetMenuItemCount(); ++i)
        tips += help->FindItemByPosition(i)->GetId() == 118;
    EXPECT_EQ(tips, 1);

    EXPECT_EQ(m_frame->EnableModeTabs(false), 1);
    EXPECT_FALSE(m_frame->GetModeTabs()->IsEnabled());
    EXPECT_EQ(m_frame->EnableModeTabs(true), 1);
    EXPECT_TRUE(m_frame->GetModeTabs()->IsEnabled());
}

TEST_F(MainFrameTest, TheViewsReachTheBarsAndTheDocumentTheProgressOfTheMainWindow)
{
    CKorvaneDoc* doc = OpenDocument();
    // Each view finds the main window's bars from its frame, and keeps them while the
    // frame goes; a frame in another window has none.
    for (wxView* view : doc->GetViewsVector()) {
        ViewBarsLink link;
        ViewBars& bars = link.Of(view->GetFrame());
        EXPECT_EQ(static_cast<wxWindow*>(bars.GetSceneBar()), m_frame->FindBar(CMainFrame::ID_SCENE_BAR));
        EXPECT_EQ(static_cast<wxWindow*>(bars.GetPropertyBar()), m_frame->FindBar(CMainFrame::ID_PROPERTY_BAR));
        EXPECT_EQ(bars.GetAnimationReel(), m_frame->GetAnimationReel());
        EXPECT_EQ(link.Of(nullptr).GetSceneBar(), m_frame->GetSceneBar());
    }
    auto* elsewhere = new wxFrame(nullptr, wxID_ANY, "elsewhere");
    ViewBarsLink link;
    EXPECT_EQ(link.Of(elsewhere).GetPropertyBar(), nullptr);
    EXPECT_EQ(link.Of(elsewhere).GetAnimationTimeLineBar(), nullptr);
    elsewhere->Destroy();
    EXPECT_EQ(doc->BeginProgress(), 1);
    EXPECT_EQ(doc->SetProgressText("Rebuilding"), 1);
    EXPECT_EQ(doc->GetProgressWindow(), m_frame->GetMainStatusBar()->GetProgressWindow());
    EXPECT_EQ(m_frame->GetMainStatusBar()->GetProgressWindow()->GetDisplayText(), "Rebuilding");
    EXPECT_EQ(doc->EndProgress(), 1);
    EXPECT_FALSE(m_frame->GetMainStatusBar()->IsProgressShown());
}

} // namespace
