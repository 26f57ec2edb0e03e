#pragma once
// The program's main window. It owns every docking bar of the program, a tab strip of the
// three editor modes along the top of its client area, the document area (a tab per open
// document, each holding a book of the document's three frames, one per mode) and one
// saved bar layout per mode. Switching the mode (by a mode tab, or by a document's frame
// of another mode becoming active) shows every document's frame of that mode and swaps
// the whole bar arrangement: the current arrangement is captured into the old mode's
// layout and the new mode's layout is applied. The layouts are read from the profile
// when the frame is made and written back when it is destroyed; a layout never saved
// is built for the screen height. The frame also offers status-bar progress to the
// document and the tool windows, in whichever of its two status bars is shown.
#include "bars/ActiveViewRoute.h"
#include "frames/CModeDockState.h"
#include "views/ViewBars.h"

#include <wx/aui/framemanager.h>
#include <wx/docview.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAnimationPaletteBar;
class CAnimationPropertyBar;
class CAnimationToolbar;
class CFrameEdgeWnd;
class CKVControlBar;
class CKVStatusBar;
class CKVToolBar;
class ContextHelpMode;
class ThemeFadeHold;
class CKorvaneDoc;
class CMainStatusBar;
class CMaterialPaletteBar;
class CPreviewAnimationToolbar;
class CPreviewPropertyBar;
class CPreviewStatusBar;
class CameraToolbar;
class CommonPropertyBar;
class LightingToolbar;
class FrontDocumentBars;
class MainFrameDocumentBars;
class SceneToolbar;
class SelectedToolbar;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxBookCtrlEvent;
class wxMenuBar;
class wxMenuEvent;
class wxNotebook;
class wxSimplebook;

class CMainFrame : public wxDocParentFrame, public ActiveViewRoute, public ViewBars {
public:
    // The least size of the window, with its border: the first layout's docked bars
    // (a column of tool windows, the property bar, a row of tool windows and galleries)
    // around a view of a few hundred pixels.
    static constexpr int kLeastWidth = 1024;
    static constexpr int kLeastHeight = 768;

    // The editor modes, which are also the pages of a document's book of frames.
    enum EditorMode : int { modeScene = 0, modeAnimation = 1, modePicture = 2 };

    // Bar ids: each bar's pane in the dock layout is named after its id.
    enum : int {
        ID_SCENE_TOOLBAR = 0xE800,
        ID_MAIN_STATUS_BAR = 0xE801,
        ID_PROPERTY_BAR = 0xE821,
        ID_SCENE_BAR = 0xE822,
        ID_SELECTED_BAR = 0xE823,
        ID_LIGHTING_BAR = 0xE824,
        ID_CAMERA_BAR = 0xE825,
        ID_ANIMATION_TIME_LINE_BAR = 0xE827,
        ID_ANIMATION_TOOLBAR = 0xE83C,
        ID_ANIMATION_PROPERTY_BAR = 0xE83D,
        ID_ANIMATION_GALLERY = 0xE83E,
        ID_PICTURE_PROPERTY_BAR = 0xE83F,
        ID_PICTURE_TOOLBAR = 0xE840,
        ID_PICTURE_STATUS_BAR = 0xE841,
        ID_MATERIAL_GALLERY = 0xE842,
        ID_ANIMATION_PLAY_TOOLBAR = 0xE843,
        ID_ANIMATION_REEL = 0xE844,
        ID_MODE_TABS = 100,
    };

    // Bar toggles and the Setup commands of the menus.
    enum : int {
        ID_TOGGLE_PROPERTY_BAR = 32779,
        ID_TOGGLE_LIGHTING_BAR = 32829,
        ID_TOGGLE_CAMERA_BAR = 32821,
        ID_TOGGLE_SCENE_BAR = 32786,
        ID_TOGGLE_SELECTED_BAR = 32787,
        ID_TOGGLE_ANIMATION_TIME_LINE_BAR = 33015,
        ID_TOGGLE_ANIMATION_PROPERTY_BAR = 33017,
        ID_TOGGLE_ANIMATION_GALLERY = 33041,
        ID_TOGGLE_ANIMATION_TOOLBAR = 33016,
        ID_TOGGLE_PICTURE_PROPERTY_BAR = 33062,
        ID_TOGGLE_MATERIAL_GALLERY = 33084,
        ID_TOGGLE_ANIMATION_PLAY_TOOLBAR = 33087,
        ID_TOGGLE_ANIMATION_REEL = 33105,
        ID_NEXT_WINDOW = 57663,
        ID_WINDOW_MERGE_TABS = 57650,
        ID_WINDOW_TILE_SIDE_BY_SIDE = 57652,
        ID_SETUP_ANIMATIONS = 33110,
        ID_SETUP_COLORS = 33111,
        ID_SETUP_MATERIALS = 33112,
        ID_SETUP_PALETTES = 33113,
        ID_SETUP_PATHS = 33114,
        ID_SETUP_TEMPLATES = 33115,
        ID_TIP_OF_THE_DAY = 118,
        // The framework's help commands.
        ID_HELP_FINDER = 57667,
        ID_CONTEXT_HELP = 57669,
        ID_HELP = 57670,
        ID_DEFAULT_HELP = 57671,
    };

    // The height of the screen the first-start layouts are chosen by; the display's
    // unless a test sets it.
    static int ScreenHeight();

    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Makes the window with its menus, bars, status bars, mode tabs and document area,
    // then reads the saved layouts (or builds the first-start ones) and applies the scene
    // editor's. False when the window, a tool bar or a status bar cannot be made.
    bool Create(wxDocManager* manager, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Captures the current layout and writes the three layouts to the profile, then
    // destroys the window.
    bool Destroy() override;

    // ---- Editor modes ----
    // Switches to mode 0, 1 or 2: captures the current layout into the mode being left,
    // shows every document's frame of the new mode, activates the current document's,
    // applies the new mode's layout and selects its tab. The current mode does nothing.
    // While a document is busy (being opened or closed), a switch that its frames cause
    // (it is the current document, or there is none) is refused. 1 when handled, 0 for
    // another value.
    int SetEditorMode(int mode);
    int GetEditorMode() const { return m_editorMode; }
    // The document being opened or closed; its frames' activations change no mode.
    void SetBusyDocument(CKorvaneDoc* doc) { m_busyDocument = doc; }
    CKorvaneDoc* GetBusyDocument() const { return m_busyDocument; }
    // A document came to the front: the bars follow it (and no longer the one they
    // followed) until another comes to the front or it closes.
    void BringDocumentToFront(CKorvaneDoc* doc);
    // The document the bars follow; none before a document came to the front and after
    // it closed.
    CKorvaneDoc* GetFrontDocument() const;
    // The document of the current document tab; none without documents.
    CKorvaneDoc* GetActiveKorvaneDocument() const;
    // Enables or disables the mode tabs (no mode change while a picture renders).
    int EnableModeTabs(bool enable);

    // The tabs of the open documents; each page is a book of one document's three frames.
    wxAuiNotebook* GetDocumentArea() const { return m_documentArea; }
    wxNotebook* GetModeTabs() const { return m_modeTabs; }
    wxAuiManager& GetDockManager() { return m_dockManager; }

    // ---- Layout ----
    // Places the mode tabs, the frame edge and the docking area (the client area below
    // the tabs, inset by 10 pixels) and has the docking area lay out its bars.
    void RecalcLayout();
    // Has the docking area lay out its bars. A bar that the layout shows may run long
    // work that lets the toolkit draw (DrawDuringWork); the size events sent then would
    // lay the bars out inside this layout, which the docking kit cannot do: a
    // RecalcLayout that comes meanwhile runs once the main loop runs again.
    void UpdateDocking();
    // Gives the window, shown maximised, the size it takes when it is restored: most of
    // the work area, centred; and its least size, at which the docked bars and the view
    // have room (the work area, when that is smaller).
    void SetRestoredSize(const wxRect& workArea);
    static wxSize LeastSize() { return wxSize(kLeastWidth, kLeastHeight); }
    // Captures the arrangement of the bars into the current mode's layout, cleaned of
    // placeholders, but only when a bar was sized since the last capture.
    void CaptureCurrentLayout();
    // Reads the three layouts from the profile, builds those never saved for the screen
    // height, then applies the scene editor's.
    void LoadBarLayouts();
    // Writes the three layouts to the profile.
    void SaveBarLayouts() const;
    // The saved layout of a mode; none for another value.
    CModeDockState* GetModeLayout(int mode);

    // ---- Bars ----
    // Shows or hides a bar (its pane, or a status bar) and lays the frame out again.
    void ShowControlBar(wxWindow* bar, bool show);
    bool IsControlBarVisible(wxWindow* bar) const;
    // The status bar that shows prompts: the main one when visible, else the picture
    // editor's when visible; none otherwise.
    CKVStatusBar* GetMessageBar() const;

    // The bars of the scene editor and both status bars are made with the frame. The
    // bars of the animation and picture editors are made the first time a layout shows
    // them or anyone asks for them, so that a start in the scene editor does not pay for
    // them: their getters make them, and never give none while the frame lives.
    // The views of the documents in the frame reach the bars they work with through the
    // ViewBars face.
    CMainStatusBar* GetMainStatusBar() const { return m_mainStatusBar; }
    CPreviewStatusBar* GetPreviewStatusBar() const { return m_previewStatusBar; }
    CKVToolBar* GetSceneToolBar() const { return m_sceneToolBar; }
    CKVToolBar* GetAnimationToolBar();
    CKVToolBar* GetAnimationPlayToolBar();
    CKVToolBar* GetPreviewToolBar();
    CommonPropertyBar* GetPropertyBar() const override { return m_propertyBar; }
    SceneToolbar* GetSceneBar() const override { return m_sceneBar; }
    SelectedToolbar* GetSelectedBar() const override { return m_selectedBar; }
    LightingToolbar* GetLightingBar() const override { return m_lightingBar; }
    CameraToolbar* GetCameraBar() const override { return m_cameraBar; }
    CAnimationToolbar* GetAnimationTimeLineBar() override;
    CAnimationPaletteBar* GetAnimationGallery() override;
    CAnimationPropertyBar* GetAnimationPropertyBar() override;
    CPreviewPropertyBar* GetPreviewPropertyBar() override;
    CMaterialPaletteBar* GetMaterialGallery() const { return m_materialGallery; }
    CPreviewAnimationToolbar* GetAnimationReel() override;
    // The bar window with this bar id, made now if it is one made on demand; none for an
    // unknown id.
    wxWindow* FindBar(int barId);
    // The bar window with this bar id as it stands: none while a bar made on demand has
    // not been made yet.
    wxWindow* FindMadeBar(int barId) const;
    // Whether the bar is one made the first time it is needed.
    static bool IsMadeOnDemand(int barId);

    // ---- Status-bar progress, on the message bar; nothing without one ----
    void BeginProgress(bool showCancel, int* cancelFlag);
    void EndProgress();
    void ShowProgressControl();
    void HideProgressControl();
    void SetProgressText(const std::string& text);
    void SetProgressSecondaryText(const std::string& text);
    void SetProgressRange(int low, int high);
    void SetProgressPosition(int position);

    // Shows a status prompt in pane 0 of the message bar, unless progress shows there.
    void SetMessageText(const wxString& text);

    // The Setup sheet ("Drawing Components") opened on a page; with OK the property bar
    // and both galleries reload what the libraries hold.
    void ShowSetupSheet(int page);
    // Hands a tool window's event to the active view; see ActiveViewRoute.
    bool RouteToActiveView(wxEvent& event) override;

    // ---- Menus ----
    // The menu bar that follows the mode: the main one without documents, else the
    // current mode's; none until the window has been shown.
    void UpdateFrameMenu();
    // Whether the toolkit has put the frame's window on the screen.
    bool IsMapped() const;
    // The main status bar's indicator panes, as the idle update leaves them: the text the
    // active scene or animation view gives a pane, else the frame's own (Caps Lock and
    // Num Lock while they are on; blank for the rest, so the panes are blank without a
    // document). Nothing while the bar is hidden or shows progress.
    void UpdateStatusPanes();
    // The window's title, as the idle update leaves it: the active document's name before
    // the program's ("*" before the name while the document has unsaved changes), or the
    // program's name alone without a document.
    void UpdateTitle();
    // ---- Documents side by side (the Window menu) ----
    // Every document in a tab set of its own, side by side in the document area.
    void TileDocumentsSideBySide();
    // Every document back in one tab set, the active one still shown.
    void MergeDocumentTabs();
    // The Window menu's list of the open documents, a check at the active one; a choice
    // brings its tab forward.
    void UpdateWindowMenu();
    // Every tab strip of the document area brings a tab forward while a drag hovers over
    // it, so that a drag can reach a view of another document.
    void WatchDocumentTabs();
    // The number of tab sets the document area shows.
    int CountDocumentTabSets() const;
    static constexpr int kListedDocuments = 9;

    // Pane 0 of the main status bar takes the whole bar while a menu is open.
    void WidenMessagePane();
    void RestoreMessagePane();
    bool IsMenuTracking() const { return m_menuTracking != 0; }
    // Menu prompts go to pane 0 of the message bar, but never over its progress.
    void DoGiveHelp(const wxString& text, bool show) override;

private:
    bool CreateToolBars();
    // Makes one of the four tool bars (a bar id of one) with its pane, hidden; false
    // when the bar or its buttons cannot be made.
    bool CreateToolBar(int barId);
    bool CreateStatusBars();
    void CreateDockingBars();
    // Makes a bar made on demand, with its pane hidden, unless it exists: the pane
    // takes its place from the current mode's layout when the layout has one for it.
    void MakeBar(int barId);
    // Makes every bar that is made on demand (the first-start layouts place them all).
    void MakeAllBars();
    // Makes the bars that a layout shows.
    void MakeBarsShownBy(const CModeDockState& state);
    // Docks a bar's pane, hidden, on the allowed sides, captioned with a string (0 keeps
    // the bar's own caption).
    void AddBarPane(CKVControlBar* bar, long docking, unsigned titleId);
    // The side of the square tool windows: a seventh of the screen's height less 10, at
    // most 190.
    static int ToolWindowSide();
    // The sides the galleries and the animation reel dock on.
    static long GallerySides();
    // Adds a bar's pane and keeps the panes in the order the bars were always made in,
    // so that a layout written with some bars still unmade lists its panes as before.
    void AddPane(wxWindow* bar, const wxAuiPaneInfo& pane);
    void BindCommands();

    // First-start arrangements of the three modes for a screen height.
    void BuildPictureLayout();
    void BuildAnimationLayout();
    void BuildSceneLayout(int screenHeight);
    // Docks a bar on a side (a side of BarDocking.h; 0 takes the first side it allows),
    // as the last row of that side.
    void DockBar(wxWindow* bar, long side = 0);
    // Docks a bar into the row of another, beside it in the direction (a side of
    // BarDocking.h: left or right before or after it, top or bottom a row nearer or
    // farther from the edge).
    void DockBarBeside(wxWindow* bar, wxWindow* reference, long direction);
    // Floats a bar with its top left at a screen point, laid out vertically (left
    // alignment) or horizontally.
    void FloatBar(wxWindow* bar, const wxPoint& point, long alignment);
    // The same by bar id; nothing for a bar the frame does not have.
    void ShowBarPane(int barId, bool show);
    void DockBarId(int barId, long side);
    void DockBarBesideId(int barId, int referenceId, long direction);
    void FloatBarId(int barId, const wxPoint& point, long alignment);
    // Captures the arrangement into a layout as it stands.
    void GetDockState(CModeDockState& state);
    // Applies a layout: bars, panes and the visible status bar.
    void SetDockState(const CModeDockState& state);
    wxAuiPaneInfo& PaneOf(wxWindow* bar);

    // The document of a page of the document area.
    CKorvaneDoc* DocumentOfPage(wxWindow* page) const;

    void OnSize(wxSizeEvent& event);
    void OnModeTabChanged(wxBookCtrlEvent& event);
    void OnDocumentTabChanged(wxAuiNotebookEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnNextWindow(wxCommandEvent& event);
    void BindWindowCommands();
    // The help finder, F1 and Shift+F1.
    void BindHelpCommands();
    // The help topic of a window (and, on a tool bar, of the button at a screen point):
    // a button's command, the document's frame in the current mode inside the document
    // area, else the main window.
    std::uint32_t HelpContextOf(wxWindow* window, const wxPoint& screenPoint) const;
    // Shows the help of a window: the shown page's on a property bar, else its topic.
    void ShowHelpFor(wxWindow* window, const wxPoint& screenPoint = wxDefaultPosition);
    // The tool windows' image buttons reach the active view as menu commands, their
    // notifications as they are.
    void OnBarButton(wxCommandEvent& event);
    void OnBarNotify(wxCommandEvent& event);

    wxAuiManager m_dockManager;
    // Shift+F1's context help mode.
    std::unique_ptr<ContextHelpMode> m_contextHelp;
    // The theme's fades, held off from the window's making to the user's first input.
    std::unique_ptr<ThemeFadeHold> m_firstShowFades;
    // The window the bars dock in: the client area below the tabs.
    wxWindow* m_dockHost = nullptr;
    wxNotebook* m_modeTabs = nullptr;
    CFrameEdgeWnd* m_frameEdge = nullptr;
    wxAuiNotebook* m_documentArea = nullptr;
    // The ids of the Window menu's document items, in list order; none before the
    // commands are bound.
    std::vector<wxWindowID> m_documentItems;

    CMainStatusBar* m_mainStatusBar = nullptr;
    CKVToolBar* m_sceneToolBar = nullptr;
    CKVToolBar* m_animationToolBar = nullptr;
    CKVToolBar* m_animationPlayToolBar = nullptr;
    CKVToolBar* m_previewToolBar = nullptr;
    CPreviewStatusBar* m_previewStatusBar = nullptr;
    CameraToolbar* m_cameraBar = nullptr;
    LightingToolbar* m_lightingBar = nullptr;
    CommonPropertyBar* m_propertyBar = nullptr;
    SceneToolbar* m_sceneBar = nullptr;
    SelectedToolbar* m_selectedBar = nullptr;
    CAnimationToolbar* m_animationTimeLineBar = nullptr;
    CAnimationPaletteBar* m_animationGallery = nullptr;
    CAnimationPropertyBar* m_animationPropertyBar = nullptr;
    CPreviewPropertyBar* m_previewPropertyBar = nullptr;
    CMaterialPaletteBar* m_materialGallery = nullptr;
    CPreviewAnimationToolbar* m_animationReel = nullptr;

    int m_editorMode = modeScene;
    CKorvaneDoc* m_busyDocument = nullptr;
    // The bars as the documents see them, from the window's making to its end.
    std::unique_ptr<MainFrameDocumentBars> m_documentBars;
    std::unique_ptr<FrontDocumentBars> m_frontBars;
    CModeDockState m_animationLayout;
    CModeDockState m_sceneLayout;
    CModeDockState m_pictureLayout;

    // Pane 0 of the main status bar while a menu is open: its width, -1 when nothing is
    // saved, and its style.
    int m_savedPaneWidth = -1;
    int m_savedPaneStyle = 0;
    int m_menuTracking = 0;
    // The message pane's text while a menu prompt shows in its place.
    wxString m_textBeforePrompt;
    bool m_showingPrompt = false;

    // The menu bars: without documents, and of the three modes.
    std::array<wxMenuBar*, 4> m_menuBars{};
    bool m_destroying = false;
    // Set while the docking area lays out its bars, and when a layout waits for its end.
    bool m_updatingDocking = false;
    bool m_layoutAfterDocking = false;
    // The title the frame was made with: the program's name.
    wxString m_programTitle;
};

// The program's main window; none while it does not exist.
CMainFrame* GetMainFrame();
