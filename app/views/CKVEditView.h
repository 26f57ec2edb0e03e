#pragma once
// The view of the scene editor: the user selects objects by clicking, moves the selected
// object or the camera by dragging (snapped to the document's pan increment), turns the
// camera or the selection to the six standard orientations, pans either with
// auto-repeating buttons, switches perspective and orthographic projection, and drops
// library materials on objects or the background.
#include "math/CVector.h"
#include "views/CKorvaneView.h"
#include <memory>

class wxMenu;
class wxContextMenuEvent;

class CKVEditView : public CKorvaneView {
    wxDECLARE_DYNAMIC_CLASS(CKVEditView);

public:
    // The view's context menu, its items under the ids wx takes for their commands.
    virtual std::unique_ptr<wxMenu> CreateContextMenu();
    // Bits of the edit flags.
    enum : std::uint32_t {
        kMoved = 0x1,       // something moved during the current drag or button repeat
        kLensChanged = 0x2, // the lens changed during the current slider drag
        kDraggingOut = 0x4, // an object is being dragged out
    };
    // Commands.
    enum : int {
        ID_VIEW_FRONT = 1011,
        ID_VIEW_BACK = 1012,
        ID_VIEW_LEFT = 1013,
        ID_VIEW_RIGHT = 1014,
        ID_VIEW_TOP = 1015,
        ID_VIEW_BOTTOM = 1016,
        ID_SELECTED_FRONT = 32778,
        ID_SELECTED_BACK = 32780,
        ID_SELECTED_LEFT = 32781,
        ID_SELECTED_RIGHT = 32783,
        ID_SELECTED_TOP = 32784,
        ID_SELECTED_BOTTOM = 32785,
        ID_EXTENTS_CURRENT_VIEW = 32807,
        ID_EXTENTS_SELECTED = 32809,
        ID_PAN_CAMERA_LEFT = 32942,
        ID_PAN_CAMERA_RIGHT = 32943,
        ID_PAN_CAMERA_UP = 32944,
        ID_PAN_CAMERA_DOWN = 32945,
        ID_PAN_CAMERA_IN = 32946,
        ID_PAN_CAMERA_OUT = 32947,
        ID_PAN_SELECTED_LEFT = 32948,
        ID_PAN_SELECTED_RIGHT = 32949,
        ID_PAN_SELECTED_UP = 32950,
        ID_PAN_SELECTED_DOWN = 32951,
        ID_PAN_SELECTED_IN = 32952,
        ID_PAN_SELECTED_OUT = 32953,
        ID_PERSPECTIVE = 32971,
        ID_ORTHOGRAPHIC = 32972,
        ID_ENABLE_DRAG_DROP = 32911,
        ID_INDICATOR_DRAG = 180,
        ID_APPLY_NOW = 12321,
    };
    // Pan directions, in command order.
    enum PanDirection : int { panLeft, panRight, panUp, panDown, panIn, panOut };

    CKVEditView();
    ~CKVEditView() override;

    bool CreateViewWindow(wxWindow* parent) override;
    void DestroyViewWindow() override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnSceneChanged() override;
    std::uint32_t GetDrawingFlags() override;
    bool GetPaneText(int paneId, std::string* text) override;

    // The world point under a mouse point at the depth of `reference` (in the object's
    // parent space), each coordinate snapped to the nearest multiple of `step` (halves
    // away from zero) when step is not 0.
    CVector ScreenPointToWorld(C3DObject* object, const CVector& reference, double step, const wxPoint& point);
    // The nearest multiple of the step, halves away from zero.
    static double SnapToStep(double v, double step);
    // Moves the dragged object by whole steps towards the mouse point; 1 when it moved.
    int DragObjectTo(const wxPoint& point);

    // Drags the pressed object out as "Korvane Image" (with drag-drop enabled).
    void BeginObjectDrag();
    // After a drag out: an object moved to another document leaves this one.
    void FinishObjectDrag(C3DObject* object, wxDragResult result);

    // Pan buttons: pressed (snapshot, fast drawing), one step, released.
    void BeginPan(bool selected);
    void PanStep(bool selected, PanDirection direction);
    void EndPan(bool selected);
    int GetRepeatCount() const { return m_repeatCount; }

    // The six standard orientations of the camera and of the selected object.
    void OrientCamera(int commandId);
    void OrientSelected(int commandId);
    // Frames the selected object.
    void ZoomToSelected();
    // Perspective or orthographic projection, recorded in the camera's undo.
    virtual void SetProjectionMode(bool orthographic);
    // "Apply Now" of the editor's property bar.
    virtual void ApplyNow();

    std::uint32_t GetEditFlags() const { return m_editFlags; }
    int IsDragDropEnabled() const { return m_dragDropEnabled; }
    const CVector& GetStartTranslation() const { return m_startTranslation; }
    // Existing scene editor view windows.
    static int GetViewCount() { return s_viewCount; }

    wxDragResult OnDragEnter(ViewDropData& data, unsigned keyState, const wxPoint& point) override;
    wxDragResult OnDragOver(ViewDropData& data, unsigned keyState, const wxPoint& point) override;
    void OnDragLeave() override;
    bool OnDrop(ViewDropData& data, wxDragResult effect, const wxPoint& point) override;
    // A file read into the document: bars attached before the reading take what it holds.
    void OnUpdate(wxView* sender, wxObject* hint) override;

protected:
    void OnLButtonDown(wxMouseEvent& event) override;
    void OnLButtonUp(wxMouseEvent& event) override;
    void OnMouseMove(wxMouseEvent& event) override;
    void OnSize(wxSizeEvent& event) override;
    // The window creation shared with the animation view (which keeps a count of its own).
    bool CreateBaseViewWindow(wxWindow* parent) { return CKorvaneView::CreateViewWindow(parent); }
    // Modifier mode from a drag's key state.
    void SetModifierModeFromKeys(unsigned keyState);
    // Erases and forgets the drop highlight box.
    void ClearDropHighlight();
    // Moves the drop highlight to a new target (none for the selected object).
    void HighlightDropTarget(C3DObject* target);
    // Zoom to the extents without a snapshot and redraw, after an orientation.
    void RefreshAfterOrientation();
    // The tool-bar previews show the selection; all views updated.
    void RefreshSelectionBars();
    // Runs when the view is deactivated (the animation editor stops playing).
    virtual void OnDeactivated();
    // Shows the view's context menu at a client point.
    void ShowContextMenu(const wxPoint& point);
    // The editor's bars take the document's camera, selection and (in the animation
    // editor) animation parameters as the view becomes the active one.
    virtual void AttachBars(CKorvaneDoc* doc);
    // The lighting, scene, selected and camera tool windows take the document's camera
    // and selection.
    void AttachToolWindows(CKorvaneDoc* doc);

    int m_lensSliderStart = 0;
    std::uint32_t m_editFlags = 0;
    CVector m_startTranslation;
    CVector m_dragAnchor;
    CVector m_axisX;
    CVector m_axisY;
    CVector m_axisZ;
    int m_repeatCount = 0;
    int m_dragDropEnabled = 0;

private:
    // The last scene editor view gone: the property bar and the tool windows forget the
    // camera and selection (CKVEditViewBars.cpp).
    void DetachBars();
    // The tool windows' notifications: a preview released after a drag, the lens slider
    // pressed, dragged and released (CKVEditViewBars.cpp).
    void BindBarNotifications();
    void OnPreviewNotify(wxCommandEvent& event);
    void OnLensNotify(wxCommandEvent& event);
    void BeginLensChange();
    void EndLensChange();
    void OnOrientCamera(wxCommandEvent& event);
    void OnOrientSelected(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnPanCommand(wxCommandEvent& event);
    void OnPanNotify(wxCommandEvent& event);
    void OnProjection(wxCommandEvent& event);
    void OnUpdateProjection(wxUpdateUIEvent& event);
    void OnEnableDragDrop(wxCommandEvent& event);
    void OnUpdateEnableDragDrop(wxUpdateUIEvent& event);
    void OnApplyNow(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    bool DropMaterial(ViewDropData& data, const wxPoint& point);
    // Copy or move for a drag of another document's object; none for anything else.
    wxDragResult ObjectDropEffect(ViewDropData& data, unsigned keyState) const;

    bool m_counted = false;
    static int s_viewCount;
};
