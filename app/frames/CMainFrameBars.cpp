// The main window's bars of the animation and picture editors, made the first time they
// are needed, and the order of the bars' panes in the docking manager.
#include "frames/CMainFrame.h"

#include "bars/BarDocking.h"
#include "properties/CAnimationPropertyBar.h"
#include "timeline/CAnimationToolbar.h"
#include "bars/CKVToolBar.h"
#include "bars/DockLayoutChanged.h"
#include "library/CAnimationPaletteBar.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "picture/CPreviewPropertyBar.h"

#include <algorithm>
#include <iterator>

namespace {

// The captions of the animation and picture property bars.
constexpr unsigned kAnimationPropertyCaption = 186;
constexpr unsigned kPicturePropertyCaption = 188;

// Every bar in the order the frame has always added their panes: a layout lists the
// panes in this order.
constexpr int kPaneOrder[] = {
    CMainFrame::ID_SCENE_TOOLBAR,
    CMainFrame::ID_ANIMATION_TOOLBAR,
    CMainFrame::ID_ANIMATION_PLAY_TOOLBAR,
    CMainFrame::ID_PICTURE_TOOLBAR,
    CMainFrame::ID_PROPERTY_BAR,
    CMainFrame::ID_ANIMATION_PROPERTY_BAR,
    CMainFrame::ID_PICTURE_PROPERTY_BAR,
    CMainFrame::ID_SCENE_BAR,
    CMainFrame::ID_SELECTED_BAR,
    CMainFrame::ID_LIGHTING_BAR,
    CMainFrame::ID_CAMERA_BAR,
    CMainFrame::ID_ANIMATION_TIME_LINE_BAR,
    CMainFrame::ID_ANIMATION_GALLERY,
    CMainFrame::ID_MATERIAL_GALLERY,
    CMainFrame::ID_ANIMATION_REEL,
};

// The bars made on demand: those of the animation and picture editors.
constexpr int kMadeOnDemand[] = {
    CMainFrame::ID_ANIMATION_TOOLBAR,      CMainFrame::ID_ANIMATION_PLAY_TOOLBAR,  CMainFrame::ID_PICTURE_TOOLBAR,
    CMainFrame::ID_ANIMATION_PROPERTY_BAR, CMainFrame::ID_PICTURE_PROPERTY_BAR,    CMainFrame::ID_ANIMATION_TIME_LINE_BAR,
    CMainFrame::ID_ANIMATION_GALLERY,      CMainFrame::ID_ANIMATION_REEL,
};

// A pane's place in kPaneOrder: the document area first, panes of no bar last.
int PaneRank(const wxAuiPaneInfo& pane)
{
    unsigned long id = 0;
    if (!pane.name.StartsWith("Bar") || !pane.name.Mid(3).ToULong(&id))
        return pane.dock_direction == wxAUI_DOCK_CENTER ? -1 : static_cast<int>(std::size(kPaneOrder));
    const int* found = std::find(std::begin(kPaneOrder), std::end(kPaneOrder), static_cast<int>(id));
    return static_cast<int>(found - std::begin(kPaneOrder));
}

int ComparePanes(wxAuiPaneInfo** a, wxAuiPaneInfo** b)
{
    return PaneRank(**a) - PaneRank(**b);
}

} // namespace

bool CMainFrame::IsMadeOnDemand(int barId)
{
    return std::find(std::begin(kMadeOnDemand), std::end(kMadeOnDemand), barId) != std::end(kMadeOnDemand);
}

void CMainFrame::AddPane(wxWindow* bar, const wxAuiPaneInfo& pane)
{
    m_dockManager.AddPane(bar, pane);
    // The array holds pointers to the panes: sorting moves no pane the manager points at.
    m_dockManager.GetAllPanes().Sort(ComparePanes);
}

void CMainFrame::MakeBar(int barId)
{
    if (FindMadeBar(barId) || !m_dockHost || m_destroying)
        return;
    // Making a bar is no change the user made to the arrangement.
    const int layoutChanged = g_dockLayoutChanged;
    switch (barId) {
    case ID_ANIMATION_TOOLBAR:
    case ID_ANIMATION_PLAY_TOOLBAR:
    case ID_PICTURE_TOOLBAR:
        if (!CreateToolBar(barId)) {
            // A tool bar without its buttons is no tool bar: the frame goes on without it.
            CKVToolBar*& member = barId == ID_ANIMATION_TOOLBAR        ? m_animationToolBar
                                  : barId == ID_ANIMATION_PLAY_TOOLBAR ? m_animationPlayToolBar
                                                                       : m_previewToolBar;
            if (member) {
                m_dockManager.DetachPane(member);
                member->Destroy();
                member = nullptr;
            }
        }
        break;
    case ID_ANIMATION_PROPERTY_BAR:
        m_animationPropertyBar = new CAnimationPropertyBar(kAnimationPropertyCaption, nullptr, 0);
        if (m_animationPropertyBar->Create(m_dockHost, 0x4100, ID_ANIMATION_PROPERTY_BAR))
            AddBarPane(m_animationPropertyBar, bars::alignRight, 0);
        break;
    case ID_PICTURE_PROPERTY_BAR:
        m_previewPropertyBar = new CPreviewPropertyBar(kPicturePropertyCaption, nullptr, 0);
        if (m_previewPropertyBar->Create(m_dockHost, 0x4100, ID_PICTURE_PROPERTY_BAR))
            AddBarPane(m_previewPropertyBar, bars::alignRight, 0);
        break;
    case ID_ANIMATION_TIME_LINE_BAR:
        // The time line edits the animation property bar's object.
        MakeBar(ID_ANIMATION_PROPERTY_BAR);
        m_animationTimeLineBar = new CAnimationToolbar;
        if (m_animationTimeLineBar->Create(m_dockHost, ToolWindowSide(), bars::alignAny, ID_ANIMATION_TIME_LINE_BAR)) {
            AddBarPane(m_animationTimeLineBar, bars::alignBottom, 1109);
            m_animationTimeLineBar->SetPropertyBar(m_animationPropertyBar);
        }
        break;
    case ID_ANIMATION_GALLERY:
        m_animationGallery = new CAnimationPaletteBar;
        if (m_animationGallery->Create(m_dockHost, ToolWindowSide(), bars::alignAny, ID_ANIMATION_GALLERY))
            AddBarPane(m_animationGallery, GallerySides(), 1110);
        break;
    case ID_ANIMATION_REEL:
        m_animationReel = new CPreviewAnimationToolbar;
        if (m_animationReel->Create(m_dockHost, bars::alignAny, ID_ANIMATION_REEL))
            AddBarPane(m_animationReel, GallerySides(), 1130);
        break;
    default:
        return;
    }
    // The new pane takes the place the current mode's layout keeps for it.
    wxWindow* bar = FindMadeBar(barId);
    const CModeDockState* layout = GetModeLayout(m_editorMode);
    if (bar && layout) {
        const std::string text = layout->GetPaneText(barId);
        if (!text.empty()) {
            wxAuiPaneInfo saved;
            m_dockManager.LoadPaneInfo(wxString::FromUTF8(text), saved);
            PaneOf(bar).SafeSet(saved);
        }
    }
    g_dockLayoutChanged = layoutChanged;
}

void CMainFrame::MakeAllBars()
{
    for (int barId : kMadeOnDemand)
        MakeBar(barId);
}

void CMainFrame::MakeBarsShownBy(const CModeDockState& state)
{
    for (std::uint32_t barId : state.GetShownBarIds())
        if (IsMadeOnDemand(static_cast<int>(barId)))
            MakeBar(static_cast<int>(barId));
}

CKVToolBar* CMainFrame::GetAnimationToolBar()
{
    MakeBar(ID_ANIMATION_TOOLBAR);
    return m_animationToolBar;
}

CKVToolBar* CMainFrame::GetAnimationPlayToolBar()
{
    MakeBar(ID_ANIMATION_PLAY_TOOLBAR);
    return m_animationPlayToolBar;
}

CKVToolBar* CMainFrame::GetPreviewToolBar()
{
    MakeBar(ID_PICTURE_TOOLBAR);
    return m_previewToolBar;
}

CAnimationToolbar* CMainFrame::GetAnimationTimeLineBar()
{
    MakeBar(ID_ANIMATION_TIME_LINE_BAR);
    return m_animationTimeLineBar;
}

CAnimationPaletteBar* CMainFrame::GetAnimationGallery()
{
    MakeBar(ID_ANIMATION_GALLERY);
    return m_animationGallery;
}

CAnimationPropertyBar* CMainFrame::GetAnimationPropertyBar()
{
    MakeBar(ID_ANIMATION_PROPERTY_BAR);
    return m_animationPropertyBar;
}

CPreviewPropertyBar* CMainFrame::GetPreviewPropertyBar()
{
    MakeBar(ID_PICTURE_PROPERTY_BAR);
    return m_previewPropertyBar;
}

CPreviewAnimationToolbar* CMainFrame::GetAnimationReel()
{
    MakeBar(ID_ANIMATION_REEL);
    return m_animationReel;
}
