#include "frames/CMainFrame.h"

#include "bars/BarDocking.h"
#include "bars/CKVControlBar.h"
#include "bars/CKVToolBar.h"
#include "bars/CMainStatusBar.h"
#include "bars/CPreviewStatusBar.h"
#include "bars/CommonPropertyBar.h"
#include "bars/DockLayoutChanged.h"
#include "document/CKorvaneDoc.h"
#include "frames/CFrameEdgeWnd.h"
#include "frames/MainFrameMenus.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "resources/AppStrings.h"
#include "shell/MenuCommandIds.h"
#include "shell/ProgramGlobals.h"

#include <wx/aui/auibook.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/simplebook.h>

namespace {

CMainFrame* g_mainFrame = nullptr;

// The tab texts of the three modes.
constexpr unsigned kModeTabTexts[] = {1720, 1721, 1722};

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
    if (m_dockManager.GetManagedWindow())
        m_dockManager.UnInit();
    // The frame deletes the menu bar it shows; the others are the frame's to delete.
    wxMenuBar* shown = GetMenuBar();
    for (wxMenuBar*& bar : m_menuBars)
        if (bar != shown)
            delete bar;
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
}

bool CMainFrame::Create(wxDocManager* manager, const wxString& title, const wxPoint& pos, const wxSize& size)
{
    if (!wxDocParentFrame::Create(manager, nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE))
        return false;
    g_mainFrame = this;

    for (int kind = 0; kind < 4; ++kind)
        m_menuBars[static_cast<size_t>(kind)] = mainframe::CreateMenuBar(static_cast<mainframe::MenuKind>(kind));
    SetMenuBar(m_menuBars[mainframe::menuMain]);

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
    LoadBarLayouts();
    RecalcLayout();
    return true;
}

bool CMainFrame::CreateToolBars()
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
        {&CMainFrame::m_pictureToolBar, ID_PICTURE_TOOLBAR, 223, "Preview Toolbar"},
    };
    for (const ToolBarSpec& spec : specs) {
        auto* bar = new CKVToolBar;
        this->*spec.member = bar;
        if (!bar->Create(m_dockHost, spec.id, wxDefaultPosition, wxDefaultSize,
                         wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER) ||
            !mainframe::LoadToolBar(bar, spec.resource))
            return false;
        bar->SetLabel(spec.caption);
        bar->EnableDocking(bars::alignAny);
        m_dockManager.AddPane(bar, bar->PaneInfo().Hide());
    }
    return true;
}

bool CMainFrame::CreateStatusBars()
{
    m_mainStatusBar = new CMainStatusBar;
    if (!m_mainStatusBar->Create(this, ID_MAIN_STATUS_BAR) || !m_mainStatusBar->SetDefaultIndicators())
        return false;
    m_pictureStatusBar = new CPreviewStatusBar;
    if (!m_pictureStatusBar->Create(this, ID_PICTURE_STATUS_BAR) || !m_pictureStatusBar->SetDefaultIndicators())
        return false;
    m_pictureStatusBar->Hide();
    SetStatusBar(m_mainStatusBar);
    return true;
}

void CMainFrame::CreateDockingBars()
{
    m_propertyBar = new CommonPropertyBar(CommonPropertyBar::kCaptionId, nullptr, 0);
    if (m_propertyBar->Create(m_dockHost, 0x4100, ID_PROPERTY_BAR)) {
        m_propertyBar->EnableDocking(bars::alignRight);
        m_dockManager.AddPane(m_propertyBar, m_propertyBar->PaneInfo().Hide());
        // The light font of the bars' labels and the mode tabs.
        wxFont font = m_propertyBar->GetFont();
        if (font.IsOk()) {
            font.SetWeight(wxFONTWEIGHT_LIGHT);
            g_lightBarFont = font;
        }
    }

    m_animationReel = new CPreviewAnimationToolbar;
    if (m_animationReel->Create(m_dockHost, bars::alignAny, ID_ANIMATION_REEL)) {
        m_animationReel->SetLabel(wxString::FromUTF8(LoadAppString(1130)));
        m_animationReel->EnableDocking(bars::alignLeft | bars::alignRight | bars::alignBottom);
        m_dockManager.AddPane(m_animationReel, m_animationReel->PaneInfo().Hide());
    }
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

void CMainFrame::OnNextWindow(wxCommandEvent&)
{
    if (m_documentArea->GetPageCount() > 1)
        m_documentArea->AdvanceSelection(true);
}

// ---- Layout ----

void CMainFrame::RecalcLayout()
{
    if (!m_modeTabs || !m_dockHost)
        return;
    const wxSize client = GetClientSize();
    m_modeTabs->SetSize(0, 0, client.x, client.y);
    // The height the tabs take above their pages.
    const wxSize extra = m_modeTabs->CalcSizeFromPage(wxSize(100, 100)) - wxSize(100, 100);
    const int tabs = std::max(20, extra.y - extra.x / 2);
    m_frameEdge->SetSize(8, tabs + 9, std::max(0, client.x - 16), std::max(0, client.y - tabs - 17));
    m_dockHost->SetSize(10, tabs + 10, std::max(0, client.x - 20), std::max(0, client.y - tabs - 20));
    m_dockManager.Update();
}

void CMainFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
    RecalcLayout();
}

// ---- Bars ----

wxWindow* CMainFrame::FindBar(int barId) const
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
        return m_pictureToolBar;
    case ID_PICTURE_STATUS_BAR:
        return m_pictureStatusBar;
    case ID_PROPERTY_BAR:
        return m_propertyBar;
    case ID_ANIMATION_REEL:
        return m_animationReel;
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
    if (bar == m_mainStatusBar || bar == m_pictureStatusBar)
        return bar->IsShown();
    const wxAuiPaneInfo& pane = const_cast<wxAuiManager&>(m_dockManager).GetPane(bar);
    return pane.IsOk() && pane.IsShown();
}

void CMainFrame::ShowControlBar(wxWindow* bar, bool show)
{
    if (!bar)
        return;
    if (bar == m_mainStatusBar || bar == m_pictureStatusBar) {
        bar->Show(show);
        wxStatusBar* other = bar == m_mainStatusBar ? static_cast<wxStatusBar*>(m_pictureStatusBar)
                                                    : static_cast<wxStatusBar*>(m_mainStatusBar);
        if (show)
            SetStatusBar(static_cast<wxStatusBar*>(bar));
        else if (GetStatusBar() == bar)
            SetStatusBar(other->IsShown() ? other : nullptr);
        SendSizeEvent();
        return;
    }
    wxAuiPaneInfo& pane = PaneOf(bar);
    if (!pane.IsOk())
        return;
    pane.Show(show);
    m_dockManager.Update();
}

CKVStatusBar* CMainFrame::GetMessageBar() const
{
    if (m_mainStatusBar && m_mainStatusBar->IsShown())
        return m_mainStatusBar;
    if (m_pictureStatusBar && m_pictureStatusBar->IsShown())
        return m_pictureStatusBar;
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
    // Menu and tool items of commands above wx's id range carry stand-in ids: their
    // events go on under the command's own id.
    const int firstStandIn = menuids::kFirstStandIn;
    const int lastStandIn = menuids::kFirstStandIn + menuids::kStandInCount - 1;
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            wxCommandEvent command(wxEVT_MENU, menuids::CommandOf(event.GetId()));
            command.SetEventObject(event.GetEventObject());
            command.SetInt(event.GetInt());
            command.SetString(event.GetString());
            ProcessWindowEvent(command);
        },
        firstStandIn, lastStandIn);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) {
            wxUpdateUIEvent update(menuids::CommandOf(event.GetId()));
            update.SetEventObject(event.GetEventObject());
            if (!ProcessWindowEvent(update))
                return;
            if (update.GetSetEnabled())
                event.Enable(update.GetEnabled());
            if (update.GetSetChecked())
                event.Check(update.GetChecked());
            if (update.GetSetText())
                event.SetText(update.GetText());
        },
        firstStandIn, lastStandIn);
    Bind(wxEVT_MENU, &CMainFrame::OnNextWindow, this, ID_NEXT_WINDOW);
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
                wxWindow* bar = FindBar(barId);
                event.Enable(bar != nullptr);
                event.Check(IsControlBarVisible(bar));
            },
            toggle.command);
    }
}

void CMainFrame::UpdateFrameMenu()
{
    const size_t kind = m_documentArea && m_documentArea->GetPageCount() > 0 ? static_cast<size_t>(m_editorMode) + 1
                                                                            : size_t{mainframe::menuMain};
    if (kind < m_menuBars.size() && GetMenuBar() != m_menuBars[kind]) {
        SetMenuBar(m_menuBars[kind]);
        // The Help menu offers Tip of the Day once, whichever menu bar shows.
        mainframe::AddTipOfTheDay(m_menuBars[kind]);
    }
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_destroying)
        return;
    UpdateFrameMenu();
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
    wxDocParentFrame::DoGiveHelp(text, show);
}

void CMainFrame::ShowSetupSheet(int)
{
}
