// The main window's bar layouts: the first-start arrangements of the three editor modes,
// capturing the arrangement into a mode's layout and applying a layout.
#include "frames/CMainFrame.h"

#include "bars/BarDocking.h"
#include "bars/CKVControlBar.h"
#include "bars/CKVToolBar.h"
#include "bars/CMainStatusBar.h"
#include "bars/CPreviewStatusBar.h"
#include "bars/DockLayoutChanged.h"
#include "resources/AppStrings.h"

#include <wx/aui/auibook.h>

#include <algorithm>

namespace {

// The profile sections of the animation, scene and picture layouts.
constexpr unsigned kAnimationSection = 5011;
constexpr unsigned kSceneSection = 5012;
constexpr unsigned kPictureSection = 5013;

// A value that is none of the named sides counts as right, so DockBar still has a direction when a
// bar allows none of the four.
int DirectionOfSide(long side)
{
    switch (side) {
    case bars::alignTop:
        return wxAUI_DOCK_TOP;
    case bars::alignBottom:
        return wxAUI_DOCK_BOTTOM;
    case bars::alignLeft:
        return wxAUI_DOCK_LEFT;
    default:
        return wxAUI_DOCK_RIGHT;
    }
}

// The panes of a docking manager, for range loops.
std::vector<wxAuiPaneInfo*> Panes(wxAuiManager& manager)
{
    // The pointers lead into the manager's own array: writing through them changes the layout
    // itself, and they hold only until a pane is added or removed.
    wxAuiPaneInfoArray& all = manager.GetAllPanes();
    std::vector<wxAuiPaneInfo*> panes;
    for (size_t i = 0; i < all.GetCount(); ++i)
        panes.push_back(&all.Item(i));
    return panes;
}

} // namespace

// The result points at the stored layout itself, so CaptureCurrentLayout fills it in place; an
// unknown mode gives nullptr, which the caller must check.
CModeDockState* CMainFrame::GetModeLayout(int mode)
{
    switch (mode) {
    case modeScene:
        return &m_sceneLayout;
    case modeAnimation:
        return &m_animationLayout;
    case modePicture:
        return &m_pictureLayout;
    default:
        return nullptr;
    }
}

// Changes only the pane's record. The bar moves when the manager next updates, so several bars can
// be placed first and laid out together.
void CMainFrame::DockBar(wxWindow* bar, long side)
{
    wxAuiPaneInfo& pane = PaneOf(bar);
    if (!pane.IsOk())
        return;
    if (side == 0) {
        // The first side the bar allows, in the order top, bottom, left, right.
        long allowed = bars::alignAny;
        if (auto* controlBar = dynamic_cast<CKVControlBar*>(bar))
            allowed = controlBar->GetDockingAlignment();
        for (long candidate : {bars::alignTop, bars::alignBottom, bars::alignLeft, bars::alignRight}) {
            if (allowed & candidate) {
                side = candidate;
                break;
            }
        }
    }
    const int direction = DirectionOfSide(side);
    // A row of its own after the rows the side holds.
    int row = 0;
    // Hidden panes count too, so their rows stay theirs. The bar itself is left out, or docking it
    // twice on one side would push it a row further in. With rows 0 and 1 taken, the new row is 2.
    for (const wxAuiPaneInfo* other : Panes(m_dockManager))
        if (other->window != bar && !other->IsFloating() && other->dock_direction == direction && other->dock_layer == 0)
            row = std::max(row, other->dock_row + 1);
    pane.Dock().Direction(direction).Layer(0).Row(row).Position(0);
}

// Docks the bar relative to where the reference stands now, so the reference must be docked first:
// beside a floating or unmanaged one the bar stays as it was.
void CMainFrame::DockBarBeside(wxWindow* bar, wxWindow* reference, long direction)
{
    wxAuiPaneInfo& pane = PaneOf(bar);
    const wxAuiPaneInfo& ref = PaneOf(reference);
    if (!pane.IsOk() || !ref.IsOk() || ref.IsFloating())
        return;
    // Copied before the loops below, which can shift the reference itself when the bar takes its
    // place.
    const int side = ref.dock_direction;
    const int layer = ref.dock_layer;
    const int refRow = ref.dock_row;
    const int refPos = ref.dock_pos;
    const bool horizontalSide = side == wxAUI_DOCK_TOP || side == wxAUI_DOCK_BOTTOM;
    // On a horizontal side left and right run along the row, on a vertical side top and bottom do.
    // Below a reference at the left in row 0, place 0, the bar gets row 0, place 1; to its right
    // it gets row 1.
    const bool alongSide = horizontalSide ? (direction == bars::alignLeft || direction == bars::alignRight)
                                          : (direction == bars::alignTop || direction == bars::alignBottom);
    const bool after = direction == bars::alignRight || direction == bars::alignBottom;
    if (alongSide) {
        // In the reference's row, just before or after it.
        const int pos = after ? refPos + 1 : refPos;
        // Panes from that place on move up by one, or two panes would claim the same place.
        for (wxAuiPaneInfo* other : Panes(m_dockManager))
            if (other->window != bar && !other->IsFloating() && other->dock_direction == side &&
                other->dock_layer == layer && other->dock_row == refRow && other->dock_pos >= pos)
                ++other->dock_pos;
        pane.Dock().Direction(side).Layer(layer).Row(refRow).Position(pos);
        return;
    }
    // A new row next to the reference's: rows count from the frame's edge inwards.
    const bool inwards = (side == wxAUI_DOCK_TOP && direction == bars::alignBottom) ||
                         (side == wxAUI_DOCK_BOTTOM && direction == bars::alignTop) ||
                         (side == wxAUI_DOCK_LEFT && direction == bars::alignRight) ||
                         (side == wxAUI_DOCK_RIGHT && direction == bars::alignLeft);
    // Towards the edge the bar takes the reference's own row number and the loop moves the
    // reference inwards: above a bar in top row 2, the new bar gets 2 and the reference 3.
    const int row = inwards ? refRow + 1 : refRow;
    for (wxAuiPaneInfo* other : Panes(m_dockManager))
        if (other->window != bar && !other->IsFloating() && other->dock_direction == side && other->dock_layer == layer &&
            other->dock_row >= row)
            ++other->dock_row;
    pane.Dock().Direction(side).Layer(layer).Row(row).Position(0);
}

void CMainFrame::FloatBar(wxWindow* bar, const wxPoint& point, long alignment)
{
    wxAuiPaneInfo& pane = PaneOf(bar);
    if (!pane.IsOk())
        return;
    // A bar floating at the left is laid out upright, one at the bottom lying down.
    wxSize size = pane.floating_size;
    // Without a known floating size there is nothing to turn. A size of 300 by 80 at the left
    // becomes 80 by 300; a square already counts as upright.
    if (size.x > 0 && size.y > 0) {
        const bool upright = alignment == bars::alignLeft || alignment == bars::alignRight;
        if (upright != (size.y >= size.x))
            size = wxSize(size.y, size.x);
        pane.FloatingSize(size);
    }
    pane.Float().FloatingPosition(point);
}

void CMainFrame::GetDockState(CModeDockState& state)
{
    std::uint32_t statusBar = 0;
    if (m_mainStatusBar && m_mainStatusBar->IsShown())
        statusBar = ID_MAIN_STATUS_BAR;
    else if (m_previewStatusBar && m_previewStatusBar->IsShown())
        statusBar = ID_PICTURE_STATUS_BAR;
    state.SetLayout(m_dockManager.SavePerspective().utf8_string(), statusBar);
}

void CMainFrame::SetDockState(const CModeDockState& state)
{
    // The layout places only the panes that exist: the bars it shows are made first.
    MakeBarsShownBy(state);
    // With false the manager does not update yet, so the document area can be shown again before
    // UpdateDocking lays everything out. Panes the text does not name end hidden.
    m_dockManager.LoadPerspective(wxString::FromUTF8(state.GetPerspective()), false);
    // The document area is not a bar: it always shows.
    m_dockManager.GetPane(static_cast<wxWindow*>(m_documentArea)).Show();
    UpdateDocking();
    // The status bar of the layout, laid out once the panes are in place.
    m_mainStatusBar->Show(state.GetStatusBarId() == ID_MAIN_STATUS_BAR);
    // Both bars are set from one id, so at most one shows and an id of 0 hides both.
    m_previewStatusBar->Show(state.GetStatusBarId() == ID_PICTURE_STATUS_BAR);
    RecalcLayout();
}

void CMainFrame::CaptureCurrentLayout()
{
    if (!g_dockLayoutChanged)
        return;
    CModeDockState* layout = GetModeLayout(m_editorMode);
    if (!layout)
        return;
    // A copy, because Clear empties the layout before KeepPanesOf needs the old text.
    const std::string earlier = layout->GetPerspective();
    layout->Clear();
    GetDockState(*layout);
    // Bars not made yet keep what the layout held for them.
    layout->KeepPanesOf(earlier);
    // Comes last, since KeepPanesOf may derive the records afresh and bring the placeholders of
    // hidden bars back.
    layout->CleanPlaceholders();
    g_dockLayoutChanged = 0;
}

// Writes the stored layouts only: the arrangement on screen is saved once CaptureCurrentLayout has
// taken it in.
void CMainFrame::SaveBarLayouts() const
{
    m_animationLayout.SaveState(LoadAppString(kAnimationSection));
    m_sceneLayout.SaveState(LoadAppString(kSceneSection));
    m_pictureLayout.SaveState(LoadAppString(kPictureSection));
}

void CMainFrame::LoadBarLayouts()
{
    const int height = ScreenHeight();
    // A section without a usable layout leaves its layout empty, which the tests below take as the
    // first start.
    m_pictureLayout.LoadState(LoadAppString(kPictureSection));
    m_animationLayout.LoadState(LoadAppString(kAnimationSection));
    m_sceneLayout.LoadState(LoadAppString(kSceneSection));
    // The first-start layouts place every bar.
    if (m_pictureLayout.IsEmpty() || m_animationLayout.IsEmpty() || m_sceneLayout.IsEmpty())
        MakeAllBars();
    // Each missing layout is built on the live docking manager and read back from it, so the bars
    // one mode shows are hidden again before the next is built; otherwise they would be captured
    // as shown there too.
    if (m_pictureLayout.IsEmpty()) {
        BuildPictureLayout();
        GetDockState(m_pictureLayout);
        m_previewStatusBar->Show(false);
        // The other two Build methods leave the status bars alone, so the main one must be back
        // before GetDockState reads it for them.
        m_mainStatusBar->Show(true);
        for (int id : {ID_PICTURE_PROPERTY_BAR, ID_ANIMATION_REEL, ID_PICTURE_TOOLBAR})
            ShowBarPane(id, false);
    }
    if (m_animationLayout.IsEmpty()) {
        BuildAnimationLayout();
        GetDockState(m_animationLayout);
        for (int id : {ID_ANIMATION_PROPERTY_BAR, ID_ANIMATION_TIME_LINE_BAR, ID_ANIMATION_GALLERY,
                       ID_ANIMATION_TOOLBAR, ID_ANIMATION_PLAY_TOOLBAR})
            ShowBarPane(id, false);
    }
    if (m_sceneLayout.IsEmpty()) {
        BuildSceneLayout(height);
        GetDockState(m_sceneLayout);
    }
    // The mode and the applied layout must agree, as CaptureCurrentLayout picks the layout to
    // overwrite by the mode.
    m_editorMode = modeScene;
    SetDockState(m_sceneLayout);
    // The moves made here are no change to capture, so the flag starts at 0.
    g_dockLayoutChanged = 0;
}

// Works on the pane's record alone. Like the other forms by id, it passes over a bar that FindBar
// does not find.
void CMainFrame::ShowBarPane(int barId, bool show)
{
    if (wxWindow* bar = FindBar(barId))
        PaneOf(bar).Show(show);
}

void CMainFrame::DockBarId(int barId, long side)
{
    if (wxWindow* bar = FindBar(barId))
        DockBar(bar, side);
}

void CMainFrame::DockBarBesideId(int barId, int referenceId, long direction)
{
    wxWindow* bar = FindBar(barId);
    wxWindow* reference = FindBar(referenceId);
    if (bar && reference)
        DockBarBeside(bar, reference, direction);
}

void CMainFrame::FloatBarId(int barId, const wxPoint& point, long alignment)
{
    if (wxWindow* bar = FindBar(barId))
        FloatBar(bar, point, alignment);
}

// Order counts: docking to a side opens a row after those already there, so of two bars on one
// side the one named first lies nearer the edge.
void CMainFrame::BuildPictureLayout()
{
    DockBarId(ID_PICTURE_TOOLBAR, bars::alignTop);
    ShowBarPane(ID_PICTURE_TOOLBAR, true);
    DockBarId(ID_ANIMATION_REEL, bars::alignLeft);
    ShowBarPane(ID_ANIMATION_REEL, true);
    DockBarId(ID_ANIMATION_TOOLBAR, bars::alignTop);
    DockBarId(ID_ANIMATION_PLAY_TOOLBAR, bars::alignTop);
    ShowBarPane(ID_ANIMATION_TOOLBAR, false);
    ShowBarPane(ID_ANIMATION_PLAY_TOOLBAR, false);
    ShowBarPane(ID_SCENE_TOOLBAR, false);
    DockBarId(ID_PROPERTY_BAR, 0);
    ShowBarPane(ID_PROPERTY_BAR, false);
    DockBarId(ID_ANIMATION_PROPERTY_BAR, 0);
    ShowBarPane(ID_ANIMATION_PROPERTY_BAR, false);
    DockBarId(ID_PICTURE_PROPERTY_BAR, 0);
    ShowBarPane(ID_PICTURE_PROPERTY_BAR, true);
    // The status bars are switched here because GetDockState records whichever is shown when it is
    // called.
    m_mainStatusBar->Show(false);
    m_previewStatusBar->Show(true);
    UpdateDocking();
}

void CMainFrame::BuildAnimationLayout()
{
    DockBarId(ID_ANIMATION_TOOLBAR, bars::alignTop);
    ShowBarPane(ID_ANIMATION_TOOLBAR, true);
    DockBarBesideId(ID_ANIMATION_PLAY_TOOLBAR, ID_ANIMATION_TOOLBAR, bars::alignRight);
    ShowBarPane(ID_ANIMATION_PLAY_TOOLBAR, true);
    ShowBarPane(ID_SCENE_TOOLBAR, false);
    DockBarId(ID_PROPERTY_BAR, 0);
    ShowBarPane(ID_PROPERTY_BAR, false);
    DockBarId(ID_ANIMATION_PROPERTY_BAR, 0);
    ShowBarPane(ID_ANIMATION_PROPERTY_BAR, true);
    DockBarId(ID_ANIMATION_TIME_LINE_BAR, bars::alignBottom);
    ShowBarPane(ID_ANIMATION_TIME_LINE_BAR, true);
    DockBarBesideId(ID_ANIMATION_GALLERY, ID_ANIMATION_TIME_LINE_BAR, bars::alignRight);
    ShowBarPane(ID_ANIMATION_GALLERY, true);
    // Hidden again below, these bars still keep a floating place and shape for when they are shown
    // later.
    FloatBarId(ID_SCENE_BAR, wxPoint(100, 100), bars::alignLeft);
    FloatBarId(ID_SELECTED_BAR, wxPoint(140, 140), bars::alignLeft);
    FloatBarId(ID_CAMERA_BAR, wxPoint(160, 160), bars::alignLeft);
    FloatBarId(ID_LIGHTING_BAR, wxPoint(180, 180), bars::alignLeft);
    for (int id : {ID_SCENE_BAR, ID_SELECTED_BAR, ID_CAMERA_BAR, ID_LIGHTING_BAR})
        ShowBarPane(id, false);
    UpdateDocking();
}

// The lower the screen, the fewer bars are docked: below 600 the scene bar alone joins the
// property bar and the scene toolbar, at exactly 600 the material gallery does too, and above that
// the selected, camera and lighting bars as well.
void CMainFrame::BuildSceneLayout(int screenHeight)
{
    DockBarId(ID_PROPERTY_BAR, 0);
    ShowBarPane(ID_PROPERTY_BAR, true);
    DockBarId(ID_SCENE_TOOLBAR, bars::alignTop);
    ShowBarPane(ID_SCENE_TOOLBAR, true);
    if (screenHeight < 600) {
        DockBarId(ID_SCENE_BAR, bars::alignLeft);
        ShowBarPane(ID_SCENE_BAR, true);
        FloatBarId(ID_MATERIAL_GALLERY, wxPoint(80, 80), bars::alignBottom);
        FloatBarId(ID_SELECTED_BAR, wxPoint(100, 100), bars::alignLeft);
        FloatBarId(ID_LIGHTING_BAR, wxPoint(120, 120), bars::alignLeft);
        FloatBarId(ID_CAMERA_BAR, wxPoint(140, 140), bars::alignLeft);
        for (int id : {ID_MATERIAL_GALLERY, ID_SELECTED_BAR, ID_LIGHTING_BAR, ID_CAMERA_BAR})
            ShowBarPane(id, false);
    } else if (screenHeight == 600) {
        DockBarId(ID_SCENE_BAR, bars::alignLeft);
        ShowBarPane(ID_SCENE_BAR, true);
        DockBarId(ID_MATERIAL_GALLERY, bars::alignBottom);
        ShowBarPane(ID_MATERIAL_GALLERY, true);
        FloatBarId(ID_SELECTED_BAR, wxPoint(100, 100), bars::alignLeft);
        FloatBarId(ID_CAMERA_BAR, wxPoint(120, 120), bars::alignLeft);
        FloatBarId(ID_LIGHTING_BAR, wxPoint(140, 140), bars::alignLeft);
        for (int id : {ID_SELECTED_BAR, ID_CAMERA_BAR, ID_LIGHTING_BAR})
            ShowBarPane(id, false);
    } else {
        DockBarId(ID_SCENE_BAR, bars::alignBottom);
        ShowBarPane(ID_SCENE_BAR, true);
        // Each bar is the next one's reference, so the order is fixed: in one bottom row the scene
        // bar has place 0, lighting 1 and the gallery 2.
        DockBarBesideId(ID_LIGHTING_BAR, ID_SCENE_BAR, bars::alignRight);
        ShowBarPane(ID_LIGHTING_BAR, true);
        DockBarBesideId(ID_MATERIAL_GALLERY, ID_LIGHTING_BAR, bars::alignRight);
        ShowBarPane(ID_MATERIAL_GALLERY, true);
        DockBarId(ID_SELECTED_BAR, bars::alignLeft);
        ShowBarPane(ID_SELECTED_BAR, true);
        // On the left side, below means further along the same row, so the two bars share one
        // column at places 0 and 1.
        DockBarBesideId(ID_CAMERA_BAR, ID_SELECTED_BAR, bars::alignBottom);
        ShowBarPane(ID_CAMERA_BAR, true);
    }
    UpdateDocking();
}
