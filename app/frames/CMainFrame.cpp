#include "frames/CMainFrame.h"

#include "bars/BarDocking.h"
#include "frames/EditKeysToDocument.h"
#include "properties/CAnimationPropertyBar.h"
#include "timeline/CAnimationToolbar.h"
#include "bars/CameraToolbar.h"
#include "bars/CKVControlBar.h"
#include "bars/CKVToolBar.h"
#include "bars/CMainStatusBar.h"
#include "bars/CPreviewStatusBar.h"
#include "properties/CommonPropertyBar.h"
#include "bars/DockLayoutChanged.h"
#include "bars/LightingToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "controls/CImageButton.h"
#include "controls/ControlNotify.h"
#include "document/CKorvaneDoc.h"
#include "frames/CFrameEdgeWnd.h"
#include "frames/CKVDocManager.h"
#include "frames/ContextHelpMode.h"
#include "frames/DroppedFilesTarget.h"
#include "frames/FrontDocumentBars.h"
#include "frames/MainFrameDocumentBars.h"
#include "frames/MainFrameMenus.h"
#include "frames/SetupSheet.h"
#include "frames/ThemeFadeHold.h"
#include "library/CAnimationPaletteBar.h"
#include "library/CMaterialPaletteBar.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "picture/CPreviewPropertyBar.h"
#include "resources/AppStrings.h"
#include "program/ApplicationServices.h"
#include "program/MenuCommandIds.h"
#include "program/ProgramGlobals.h"
#include "system/ToolkitFunction.h"
#include "views/CKorvaneView.h"

#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/simplebook.h>
#include <wx/wupdlock.h>

#include <utility>

namespace {

CMainFrame* g_mainFrame = nullptr;

// The tab texts of the three modes.
constexpr unsigned kModeTabTexts[] = {1720, 1721, 1722};

// The smallest docking area, in either direction, that the frame lays its bars out in.
constexpr int kSmallestDockArea = 100;

// The Caps Lock and Num Lock panes, which the frame fills itself.
constexpr int kIndicatorCaps = 59137;
constexpr int kIndicatorNum = 59138;

} // namespace

CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

int CMainFrame::ScreenHeight()
{
    return wxDisplay().GetGeometry().GetHeight();
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // The bars go with the frame: they follow no document from here on.
    m_frontBars.reset();
    if (m_dockManager.GetManagedWindow())
        m_dockManager.UnInit();
    // The frame deletes the menu bar it shows; the others are the frame's to delete.
    wxMenuBar* shown = GetMenuBar();
    for (wxMenuBar*& bar : m_menuBars)
        if (bar != shown)
            delete bar;
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    m_documentBars.reset();
}

bool CMainFrame::Create(wxDocManager* manager, const wxString& title, const wxPoint& pos, const wxSize& size)
{
    if (!wxDocParentFrame::Create(manager, nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE))
        return false;
    g_mainFrame = this;
    m_documentBars = std::make_unique<MainFrameDocumentBars>(*this);
    m_frontBars = std::make_unique<FrontDocumentBars>(*this);
    m_programTitle = title;
    // The window's first showing settles in one layout and drawing: the controls take
    // their look at once instead of fading into it frame by frame (see ThemeFadeHold).
    m_firstShowFades = std::make_unique<ThemeFadeHold>();

    // Each kind of menu bar is built when it is first attached (UpdateFrameMenu): a
    // start without a document shows only the main one. The menu bar is attached once
    // the window shows: attached to a frame before it is maximised and shown, the
    // toolkit lays the items out in less than their width when a window manager first
    // sizes the frame, and warns.

    // The mode tabs cover the client area; the frame edge and the docking area lie over
    // the tabs' page area, the docking area inside the edge.
    m_modeTabs = new wxNotebook(this, wxID_ANY);
    for (unsigned text : kModeTabTexts)
        m_modeTabs->AddPage(new wxPanel(m_modeTabs), wxString::FromUTF8(LoadAppString(text)));
    m_frameEdge = new CFrameEdgeWnd;
    m_frameEdge->Create(0, wxRect(0, 0, 1, 1), this);
    m_dockHost = new wxPanel(this, wxID_ANY);
    m_dockManager.SetManagedWindow(m_dockHost);
    m_dockManager.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_HINT_FADE |
                           wxAUI_MGR_NO_VENETIAN_BLINDS_FADE | wxAUI_MGR_LIVE_RESIZE);
    m_documentArea = new wxAuiNotebook(m_dockHost, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                           wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
    m_dockManager.AddPane(m_documentArea, wxAuiPaneInfo().Name("DocumentArea").CenterPane().PaneBorder(false));

    if (!CreateToolBars() || !CreateStatusBars())
        return false;
    CreateDockingBars();
    if (g_lightBarFont.IsOk())
        m_modeTabs->SetFont(g_lightBarFont);

    BindCommands();
    SetDropTarget(new DroppedFilesTarget(this, manager));
    // The docking area takes its size before the first-start layouts are built, so that
    // the rows of docked bars are measured at their real size.
    RecalcLayout();
    LoadBarLayouts();
    RecalcLayout();
    return true;
}

bool CMainFrame::CreateToolBars()
{
    // The tool bars of the animation and picture editors are made on demand.
    return CreateToolBar(ID_SCENE_TOOLBAR);
}

bool CMainFrame::CreateToolBar(int barId)
{
    struct ToolBarSpec {
        CKVToolBar* CMainFrame::*member;
        int id;
        unsigned resource;
        const char* caption;
    };
    static const ToolBarSpec specs[] = {
        {&CMainFrame::m_sceneToolBar, ID_SCENE_TOOLBAR, 128, "Toolbar"},
        {&CMainFrame::m_animationToolBar, ID_ANIMATION_TOOLBAR, 222, "Animation Toolbar"},
        {&CMainFrame::m_animationPlayToolBar, ID_ANIMATION_PLAY_TOOLBAR, 224, "Animation Play Toolbar"},
        {&CMainFrame::m_previewToolBar, ID_PICTURE_TOOLBAR, 223, "Preview Toolbar"},
    };
    for (const ToolBarSpec& spec : specs) {
        if (spec.id != barId)
            continue;
        auto* bar = new CKVToolBar;
        this->*spec.member = bar;
        if (!bar->Create(m_dockHost, spec.id, wxDefaultPosition, wxDefaultSize,
                         wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER) ||
            !mainframe::LoadToolBar(bar, spec.resource))
            return false;
        bar->SetLabel(spec.caption);
        bar->EnableDocking(bars::alignAny);
        AddPane(bar, bar->PaneInfo().Hide());
        return true;
    }
    return false;
}

bool CMainFrame::CreateStatusBars()
{
    m_mainStatusBar = new CMainStatusBar;
    if (!m_mainStatusBar->Create(this, ID_MAIN_STATUS_BAR) || !m_mainStatusBar->SetDefaultIndicators())
        return false;
    m_previewStatusBar = new CPreviewStatusBar;
    if (!m_previewStatusBar->Create(this, ID_PICTURE_STATUS_BAR) || !m_previewStatusBar->SetDefaultIndicators())
        return false;
    // Both status bars are plain children of the frame, laid out at its bottom edge by
    // RecalcLayout, so that switching between them never takes a window out of the
    // toolkit's frame layout.
    m_previewStatusBar->Hide();
    return true;
}

void CMainFrame::AddBarPane(CKVControlBar* bar, long docking, unsigned titleId)
{
    if (titleId)
        bar->SetLabel(wxString::FromUTF8(LoadAppString(titleId)));
    bar->EnableDocking(docking);
    AddPane(bar, bar->PaneInfo().Hide());
}

int CMainFrame::ToolWindowSide()
{
    // The tool windows take a seventh of the screen's height, 200 pixels at the most.
    return std::min(ScreenHeight() / 7, 200) - 10;
}

long CMainFrame::GallerySides()
{
    return bars::alignLeft | bars::alignRight | bars::alignBottom;
}

void CMainFrame::CreateDockingBars()
{
    m_propertyBar = new CommonPropertyBar(CommonPropertyBar::kCaptionId, nullptr, 0);
    if (m_propertyBar->Create(m_dockHost, 0x4100, ID_PROPERTY_BAR)) {
        AddBarPane(m_propertyBar, bars::alignRight, 0);
        m_propertyBar->SetFontList(TheApplication().GetFontDataList());
        // The light font of the bars' labels and the mode tabs.
        wxFont font = m_propertyBar->GetFont();
        if (font.IsOk()) {
            font.SetWeight(wxFONTWEIGHT_LIGHT);
            g_lightBarFont = font;
        }
    }
    const int side = ToolWindowSide();
    m_sceneBar = new SceneToolbar;
    if (m_sceneBar->Create(m_dockHost, side, bars::alignAny, ID_SCENE_BAR))
        AddBarPane(m_sceneBar, bars::alignAny, 157);
    m_selectedBar = new SelectedToolbar;
    if (m_selectedBar->Create(m_dockHost, side, bars::alignAny, ID_SELECTED_BAR))
        AddBarPane(m_selectedBar, bars::alignAny, 158);
    m_lightingBar = new LightingToolbar;
    if (m_lightingBar->Create(m_dockHost, side, bars::alignAny, ID_LIGHTING_BAR))
        AddBarPane(m_lightingBar, bars::alignAny, 147);
    m_cameraBar = new CameraToolbar;
    if (m_cameraBar->Create(m_dockHost, side, bars::alignAny, ID_CAMERA_BAR))
        AddBarPane(m_cameraBar, bars::alignAny, 1105);
    m_materialGallery = new CMaterialPaletteBar;
    if (m_materialGallery->Create(m_dockHost, side, bars::alignAny, ID_MATERIAL_GALLERY))
        AddBarPane(m_materialGallery, GallerySides(), 1120);
}

// ---- Destruction ----

bool CMainFrame::Destroy()
{
    if (!m_destroying) {
        m_destroying = true;
        CaptureCurrentLayout();
        SaveBarLayouts();
        if (m_dockManager.GetManagedWindow())
            m_dockManager.UnInit();
    }
    return wxDocParentFrame::Destroy();
}

// ---- Editor modes ----

CKorvaneDoc* CMainFrame::DocumentOfPage(wxWindow* page) const
{
    wxDocManager* manager = GetDocumentManager();
    if (!page || !manager)
        return nullptr;
    for (wxDocument* doc : manager->GetDocumentsVector()) {
        for (wxView* view : doc->GetViewsVector()) {
            for (wxWindow* window = view->GetFrame(); window; window = window->GetParent()) {
                if (window == page)
                    return dynamic_cast<CKorvaneDoc*>(doc);
                if (window->IsTopLevel())
                    break;
            }
        }
    }
    return nullptr;
}

void CMainFrame::BringDocumentToFront(CKorvaneDoc* doc)
{
    if (m_frontBars)
        m_frontBars->Follow(doc);
}

CKorvaneDoc* CMainFrame::GetFrontDocument() const
{
    return m_frontBars ? m_frontBars->GetDocument() : nullptr;
}

CKorvaneDoc* CMainFrame::GetActiveKorvaneDocument() const
{
    return m_documentArea ? DocumentOfPage(m_documentArea->GetCurrentPage()) : nullptr;
}

int CMainFrame::SetEditorMode(int mode)
{
    if (mode == m_editorMode)
        return 1;
    CKorvaneDoc* active = GetActiveKorvaneDocument();
    if (m_busyDocument && (!active || active == m_busyDocument))
        return 1;
    CaptureCurrentLayout();
    m_editorMode = mode;
    CModeDockState* layout = GetModeLayout(mode);
    if (!layout)
        return 0;
    // Every document shows its frame of the new mode, so that going to another document
    // stays in the mode.
    for (size_t i = 0; i < m_documentArea->GetPageCount(); ++i)
        if (auto* book = dynamic_cast<wxSimplebook*>(m_documentArea->GetPage(i)))
            if (static_cast<int>(book->GetPageCount()) > mode)
                book->ChangeSelection(static_cast<size_t>(mode));
    if (active) {
        if (mode == modeScene)
            active->ActivateEditFrame();
        else if (mode == modeAnimation)
            active->ActivateAnimationFrame();
        else
            active->ActivatePreviewFrame();
    }
    SetDockState(*layout);
    // Applying the layout sized the bars: the layout is as it was saved.
    g_dockLayoutChanged = 0;
    m_modeTabs->ChangeSelection(static_cast<size_t>(mode));
    UpdateFrameMenu();
    return 1;
}

int CMainFrame::EnableModeTabs(bool enable)
{
    if (!m_modeTabs)
        return 0;
    m_modeTabs->Enable(enable);
    return 1;
}

void CMainFrame::OnModeTabChanged(wxBookCtrlEvent& event)
{
    if (event.GetEventObject() != m_modeTabs) {
        event.Skip();
        return;
    }
    SetEditorMode(event.GetSelection());
}

void CMainFrame::OnDocumentTabChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    auto* book = dynamic_cast<wxSimplebook*>(m_documentArea->GetCurrentPage());
    if (!book)
        return;
    // The document's frame that shows becomes the active frame and reports its mode.
    SetEditorMode(book->GetSelection());
    if (CKorvaneDoc* doc = GetActiveKorvaneDocument()) {
        if (doc != m_busyDocument) {
            if (m_editorMode == modeScene)
                doc->ActivateEditFrame();
            else if (m_editorMode == modeAnimation)
                doc->ActivateAnimationFrame();
            else
                doc->ActivatePreviewFrame();
        }
    }
    UpdateFrameMenu();
}

bool CMainFrame::RouteToActiveView(wxEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    wxView* view = manager ? manager->GetCurrentView() : nullptr;
    if (!view)
        if (CKorvaneDoc* doc = GetActiveKorvaneDocument())
            view = doc->GetFirstView();
    return view && view->ProcessEventLocally(event);
}

void CMainFrame::OnBarButton(wxCommandEvent& event)
{
    if (!dynamic_cast<CImageButton*>(event.GetEventObject())) {
        event.Skip();
        return;
    }
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(event.GetEventObject());
    if (!RouteToActiveView(command))
        event.Skip();
}

void CMainFrame::OnBarNotify(wxCommandEvent& event)
{
    if (!RouteToActiveView(event))
        event.Skip();
}

void CMainFrame::OnNextWindow(wxCommandEvent&)
{
    if (m_documentArea->GetPageCount() > 1)
        m_documentArea->AdvanceSelection(true);
}

// ---- Layout ----

void CMainFrame::RecalcLayout()
{
    if (!m_modeTabs || !m_dockHost || m_destroying)
        return;
    if (m_updatingDocking) {
        if (!std::exchange(m_layoutAfterDocking, true))
            CallAfter([this] {
                m_layoutAfterDocking = false;
                RecalcLayout();
            });
        return;
    }
    wxSize client = GetClientSize();
    CKVStatusBar* bar = GetMessageBar();
    const int statusHeight = bar ? bar->GetBestSize().y : 0;
    // The height the tabs take above their pages.
    const wxSize extra = m_modeTabs->CalcSizeFromPage(wxSize(100, 100)) - wxSize(100, 100);
    const int tabs = std::max(20, extra.y - extra.x / 2);
    // While a window manager decorates and maximises the frame, a size event can report
    // a client area a few pixels wide. Laid out in it, the tabs, the bars and their
    // controls would be given less than their smallest size, which the toolkit refuses
    // with a warning for each; the layout waits for the real size instead.
    if (client.x < kSmallestDockArea + 20 || client.y < statusHeight + tabs + kSmallestDockArea + 20)
        return;
    // The window is drawn once the layout is done. While the docking manager places the
    // bars, it and the tool bars ask for the window to be drawn at once, each time
    // drawing what the layout has moved so far (the whole window, then the document area,
    // then the docking area again) and the bars' OpenGL windows with it.
    const wxWindowUpdateLocker drawnAfterLayout(this);
    if (bar) {
        bar->SetSize(0, client.y - statusHeight, client.x, statusHeight);
        client.y -= statusHeight;
    }
    // The tab strip alone: its empty pages must not lie over the bars and documents,
    // where the toolkit would give them the mouse.
    m_modeTabs->SetSize(0, 0, client.x, tabs + 2);
    m_frameEdge->SetSize(8, tabs + 9, client.x - 16, client.y - tabs - 17);
    m_dockHost->SetSize(10, tabs + 10, client.x - 20, client.y - tabs - 20);
    UpdateDocking();
}

void CMainFrame::UpdateDocking()
{
    if (m_updatingDocking)
        return;
    m_updatingDocking = true;
    struct Done {
        bool& updating;
        ~Done() { updating = false; }
    } done{m_updatingDocking};
    m_dockManager.Update();
}

void CMainFrame::SetRestoredSize(const wxRect& workArea)
{
    const wxSize least(std::min(kLeastWidth, workArea.width), std::min(kLeastHeight, workArea.height));
    SetMinSize(least);
    wxSize restored = workArea.GetSize() * 3 / 4;
    restored.IncTo(least);
    SetSize(wxRect(workArea.GetPosition() + (workArea.GetSize() - restored) / 2, restored));
}

void CMainFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The menu bar goes on at the first size the frame has on the screen, so that the
    // bars are laid out and drawn once below it rather than again when the idle update
    // adds it.
    UpdateFrameMenu();
    RecalcLayout();
}

// ---- Bars ----

wxWindow* CMainFrame::FindBar(int barId)
{
    if (IsMadeOnDemand(barId))
        MakeBar(barId);
    return FindMadeBar(barId);
}

wxWindow* CMainFrame::FindMadeBar(int barId) const
{
    switch (barId) {
    case ID_SCENE_TOOLBAR:
        return m_sceneToolBar;
    case ID_MAIN_STATUS_BAR:
        return m_mainStatusBar;
    case ID_ANIMATION_TOOLBAR:
        return m_animationToolBar;
    case ID_ANIMATION_PLAY_TOOLBAR:
        return m_animationPlayToolBar;
    case ID_PICTURE_TOOLBAR:
        return m_previewToolBar;
    case ID_PICTURE_STATUS_BAR:
        return m_previewStatusBar;
    case ID_PROPERTY_BAR:
        return m_propertyBar;
    case ID_ANIMATION_REEL:
        return m_animationReel;
    case ID_SCENE_BAR:
        return m_sceneBar;
    case ID_SELECTED_BAR:
        return m_selectedBar;
    case ID_LIGHTING_BAR:
        return m_lightingBar;
    case ID_CAMERA_BAR:
        return m_cameraBar;
    case ID_ANIMATION_TIME_LINE_BAR:
        return m_animationTimeLineBar;
    case ID_ANIMATION_GALLERY:
        return m_animationGallery;
    case ID_ANIMATION_PROPERTY_BAR:
        return m_animationPropertyBar;
    case ID_PICTURE_PROPERTY_BAR:
        return m_previewPropertyBar;
    case ID_MATERIAL_GALLERY:
        return m_materialGallery;
    default:
        return nullptr;
    }
}

wxAuiPaneInfo& CMainFrame::PaneOf(wxWindow* bar)
{
    return m_dockManager.GetPane(bar);
}

bool CMainFrame::IsControlBarVisible(wxWindow* bar) const
{
    if (!bar)
        return false;
    if (bar == m_mainStatusBar || bar == m_previewStatusBar)
        return bar->IsShown();
    const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_dockManager).GetPane(bar);
    return pane.IsOk() && pane.IsShown();
}

void CMainFrame::ShowControlBar(wxWindow* bar, bool show)
{
    if (!bar)
        return;
    if (bar == m_mainStatusBar || bar == m_previewStatusBar) {
        bar->Show(show);
        RecalcLayout();
        return;
    }
    wxAuiPaneInfo& pane = PaneOf(bar);
    if (!pane.IsOk())
        return;
    pane.Show(show);
    UpdateDocking();
}

CKVStatusBar* CMainFrame::GetMessageBar() const
{
    if (m_mainStatusBar && m_mainStatusBar->IsShown())
        return m_mainStatusBar;
    if (m_previewStatusBar && m_previewStatusBar->IsShown())
        return m_previewStatusBar;
    return nullptr;
}

// ---- Menus and commands ----

void CMainFrame::BindCommands()
{
    Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
    m_modeTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CMainFrame::OnModeTabChanged, this);
    m_documentArea->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CMainFrame::OnDocumentTabChanged, this);
    Bind(wxEVT_MENU_OPEN, &CMainFrame::OnMenuOpen, this);
    Bind(wxEVT_MENU_CLOSE, &CMainFrame::OnMenuClose, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &CMainFrame::OnMenuHighlight, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    // Exit and the window's close box: every question about unsaved changes is asked
    // before any document closes (the framework's close asks and closes one at a time).
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        auto* manager = dynamic_cast<CKVDocManager*>(GetDocumentManager());
        if (event.CanVeto() && manager && !manager->QueryCloseAll()) {
            event.Veto();
            return;
        }
        event.Skip();
    });
    // Menu and tool items of commands above wx's id range carry stand-in ids: their
    // events go on under the command's own id.
    menuids::ForwardStandIns(this);
    RouteEditKeysToMenu(this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowSetupSheet(kSetupColors); }, ID_SETUP_COLORS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowSetupSheet(kSetupMaterials); }, ID_SETUP_MATERIALS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowSetupSheet(kSetupTemplates); }, ID_SETUP_TEMPLATES);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowSetupSheet(kSetupPalettes); }, ID_SETUP_PALETTES);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowSetupSheet(kSetupPaths); }, ID_SETUP_PATHS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowSetupSheet(kSetupAnimations); }, ID_SETUP_ANIMATIONS);
    Bind(wxEVT_MENU, &CMainFrame::OnNextWindow, this, ID_NEXT_WINDOW);
    BindWindowCommands();
    // The Help menu's commands belong to the application.
    TheApplication().BindHelpCommands(this);
    BindHelpCommands();
    Bind(wxEVT_BUTTON, &CMainFrame::OnBarButton, this);
    Bind(KV_EVT_COMMAND, &CMainFrame::OnBarNotify, this);
    // The lighting tool bar changed the lights of the active document's scene.
    Bind(
        KV_EVT_COMMAND,
        [this](wxCommandEvent& event) {
            CKorvaneDoc* doc = GetActiveKorvaneDocument();
            if (event.GetInt() == LightingToolbar::kNotifyLightsChanged && doc)
                doc->LightsChanged();
            else
                event.Skip();
        },
        ID_LIGHTING_BAR);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_documentArea->GetPageCount() > 0); },
        ID_NEXT_WINDOW);

    struct Toggle {
        int command;
        int barId;
    };
    static const Toggle toggles[] = {
        {ID_TOGGLE_PROPERTY_BAR, ID_PROPERTY_BAR},
        {ID_TOGGLE_LIGHTING_BAR, ID_LIGHTING_BAR},
        {ID_TOGGLE_CAMERA_BAR, ID_CAMERA_BAR},
        {ID_TOGGLE_SCENE_BAR, ID_SCENE_BAR},
        {ID_TOGGLE_SELECTED_BAR, ID_SELECTED_BAR},
        {ID_TOGGLE_ANIMATION_TIME_LINE_BAR, ID_ANIMATION_TIME_LINE_BAR},
        {ID_TOGGLE_ANIMATION_PROPERTY_BAR, ID_ANIMATION_PROPERTY_BAR},
        {ID_TOGGLE_ANIMATION_GALLERY, ID_ANIMATION_GALLERY},
        {ID_TOGGLE_ANIMATION_TOOLBAR, ID_ANIMATION_TOOLBAR},
        {ID_TOGGLE_PICTURE_PROPERTY_BAR, ID_PICTURE_PROPERTY_BAR},
        {ID_TOGGLE_MATERIAL_GALLERY, ID_MATERIAL_GALLERY},
        {ID_TOGGLE_ANIMATION_PLAY_TOOLBAR, ID_ANIMATION_PLAY_TOOLBAR},
        {ID_TOGGLE_ANIMATION_REEL, ID_ANIMATION_REEL},
    };
    for (const Toggle& toggle : toggles) {
        const int barId = toggle.barId;
        Bind(
            wxEVT_MENU,
            [this, barId](wxCommandEvent&) {
                wxWindow* bar = FindBar(barId);
                ShowControlBar(bar, !IsControlBarVisible(bar));
            },
            toggle.command);
        Bind(
            wxEVT_UPDATE_UI,
            [this, barId](wxUpdateUIEvent& event) {
                // A bar not made yet is not shown; showing it makes it.
                wxWindow* bar = FindMadeBar(barId);
                event.Enable(bar != nullptr || IsMadeOnDemand(barId));
                event.Check(IsControlBarVisible(bar));
            },
            toggle.command);
    }
}

void CMainFrame::UpdateFrameMenu()
{
    // No menu bar before the window is on the screen (see Create). Under a window manager
    // the toolkit shows a frame only once the manager has told the size of its frame
    // borders, while the frame counts as shown at once: a menu bar attached in between is
    // laid out in the few pixels the hidden window has, and the toolkit complains.
    if (!IsShownOnScreen() || !IsMapped())
        return;
    const size_t kind = m_documentArea && m_documentArea->GetPageCount() > 0 ? static_cast<size_t>(m_editorMode) + 1
                                                                            : size_t{mainframe::menuMain};
    if (kind >= m_menuBars.size())
        return;
    if (!m_menuBars[kind])
        m_menuBars[kind] = mainframe::CreateMenuBar(static_cast<mainframe::MenuKind>(kind));
    if (GetMenuBar() != m_menuBars[kind]) {
        SetMenuBar(m_menuBars[kind]);
        // The Help menu offers Tip of the Day once, whichever menu bar shows.
        mainframe::AddTipOfTheDay(m_menuBars[kind]);
    }
}

bool CMainFrame::IsMapped() const
{
    using GetMapped = int(void* widget);
    static GetMapped* const getMapped = platform::ToolkitFunction<GetMapped>("gtk_widget_get_mapped");
    return !getMapped || !GetHandle() || getMapped(GetHandle()) != 0;
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_destroying)
        return;
    UpdateFrameMenu();
    UpdateStatusPanes();
    UpdateTitle();
}

void CMainFrame::UpdateTitle()
{
    wxString title = m_programTitle;
    if (const CKorvaneDoc* doc = GetActiveKorvaneDocument())
        title = (doc->IsModified() ? "*" : "") + doc->GetUserReadableName() + " - " + m_programTitle;
    if (GetTitle() != title)
        SetTitle(title);
}

void CMainFrame::UpdateStatusPanes()
{
    CMainStatusBar* bar = m_mainStatusBar;
    if (!bar || !bar->IsShown() || bar->IsProgressShown())
        return;
    CKorvaneDoc* doc = GetActiveKorvaneDocument();
    wxView* shown = !doc                         ? nullptr
                    : m_editorMode == modeScene ? doc->GetEditView()
                    : m_editorMode == modeAnimation ? doc->GetAnimationView()
                                                    : nullptr;
    auto* view = dynamic_cast<CKorvaneView*>(shown);
    for (int index = 1; index < bar->GetFieldsCount(); ++index) {
        const int id = static_cast<int>(bar->GetItemID(static_cast<int>(index)));
        std::string text;
        if (!view || !view->GetPaneText(id, &text)) {
            const bool keyOn = (id == kIndicatorCaps && wxGetKeyState(WXK_CAPITAL)) ||
                               (id == kIndicatorNum && wxGetKeyState(WXK_NUMLOCK));
            text = keyOn ? LoadAppString(static_cast<unsigned>(id)) : std::string();
        }
        const wxString pane = wxString::FromUTF8(text);
        if (bar->GetStatusText(index) != pane)
            bar->SetStatusText(pane, index);
    }
}

void CMainFrame::OnMenuOpen(wxMenuEvent& event)
{
    event.Skip();
    m_menuTracking = 1;
    WidenMessagePane();
}

void CMainFrame::OnMenuHighlight(wxMenuEvent& event)
{
    event.Skip();
    m_menuTracking = 1;
}

void CMainFrame::OnMenuClose(wxMenuEvent& event)
{
    event.Skip();
    RestoreMessagePane();
}

void CMainFrame::WidenMessagePane()
{
    if (!m_mainStatusBar || m_savedPaneWidth != -1 || !m_menuTracking)
        return;
    const int count = m_mainStatusBar->GetFieldsCount();
    if (count == 0)
        return;
    std::vector<int> widths(static_cast<size_t>(count));
    std::vector<int> styles(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        widths[static_cast<size_t>(i)] = m_mainStatusBar->GetStatusWidth(i);
        styles[static_cast<size_t>(i)] = m_mainStatusBar->GetStatusStyle(i);
    }
    // The pane's width in the bar's terms (-1 stretches); kept apart from the "nothing
    // saved" mark by an offset.
    m_savedPaneWidth = widths[0] + 1;
    m_savedPaneStyle = styles[0];
    widths[0] = 16384;
    styles[0] = wxSB_FLAT;
    m_mainStatusBar->SetStatusWidths(count, widths.data());
    m_mainStatusBar->SetStatusStyles(count, styles.data());
}

void CMainFrame::RestoreMessagePane()
{
    if (m_mainStatusBar && m_savedPaneWidth != -1) {
        const int count = m_mainStatusBar->GetFieldsCount();
        std::vector<int> widths(static_cast<size_t>(count));
        std::vector<int> styles(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            widths[static_cast<size_t>(i)] = m_mainStatusBar->GetStatusWidth(i);
            styles[static_cast<size_t>(i)] = m_mainStatusBar->GetStatusStyle(i);
        }
        widths[0] = m_savedPaneWidth - 1;
        styles[0] = m_savedPaneStyle;
        m_mainStatusBar->SetStatusWidths(count, widths.data());
        m_mainStatusBar->SetStatusStyles(count, styles.data());
        m_savedPaneWidth = -1;
        m_menuTracking = 0;
        return;
    }
    m_menuTracking = 1;
}

// ---- Progress ----

void CMainFrame::BeginProgress(bool showCancel, int* cancelFlag)
{
    if (CKVStatusBar* bar = GetMessageBar())
        bar->BeginProgress(showCancel, cancelFlag);
}

void CMainFrame::EndProgress()
{
    if (CKVStatusBar* bar = GetMessageBar())
        bar->EndProgress();
}

void CMainFrame::ShowProgressControl()
{
    if (CKVStatusBar* bar = GetMessageBar())
        bar->ShowProgressControl();
}

void CMainFrame::HideProgressControl()
{
    if (CKVStatusBar* bar = GetMessageBar())
        bar->HideProgressControl();
}

void CMainFrame::SetProgressText(const std::string& text)
{
    if (CKVStatusBar* bar = GetMessageBar())
        bar->SetProgressText(text);
}

void CMainFrame::SetProgressSecondaryText(const std::string& text)
{
    if (CKVStatusBar* bar = GetMessageBar())
        bar->SetSecondaryText(text);
}

void CMainFrame::SetProgressRange(int low, int high)
{
    if (CKVStatusBar* bar = GetMessageBar())
        bar->SetProgressRange(low, high);
}

void CMainFrame::SetProgressPosition(int position)
{
    if (CKVStatusBar* bar = GetMessageBar())
        bar->SetProgressPosition(position);
}

void CMainFrame::SetMessageText(const wxString& text)
{
    CKVStatusBar* bar = GetMessageBar();
    if (!bar || bar->IsProgressShown())
        return;
    bar->SetStatusText(text, 0);
}

void CMainFrame::DoGiveHelp(const wxString& text, bool show)
{
    CKVStatusBar* bar = GetMessageBar();
    if (!bar || bar->IsProgressShown())
        return;
    // The prompt replaces the pane's text while it shows; the text comes back after.
    if (show) {
        if (!m_showingPrompt)
            m_textBeforePrompt = bar->GetStatusText(0);
        m_showingPrompt = true;
        bar->SetStatusText(text, 0);
    } else if (m_showingPrompt) {
        m_showingPrompt = false;
        bar->SetStatusText(m_textBeforePrompt, 0);
    }
}

void CMainFrame::ShowSetupSheet(int page)
{
    if (RunSetupSheet(this, page) != wxID_OK)
        return;
    // The libraries may have changed: the pages and galleries that show them read again.
    if (m_propertyBar)
        m_propertyBar->RefreshBackgroundAndMaterial();
    if (m_animationGallery)
        m_animationGallery->RefreshCategories();
    if (m_materialGallery)
        m_materialGallery->RefreshCategories();
}
