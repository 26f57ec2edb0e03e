/*
 * Turns mouse, menu, tool bar and drop input in a scene view into changes to the document's
 * camera, its selection or the object under the pointer. Most edits put a snapshot on the undo
 * stack before changing anything, and a drag or pan that moved nothing takes its snapshot back. A
 * drag runs from OnLButtonDown through OnMouseMove to OnLButtonUp, a held pan button from BeginPan
 * through PanStep to EndPan; both share kMoved in m_editFlags and the override drawing flags. The
 * tool bars belong to the frame rather than to one view, so a view attaches them when activated
 * and they are detached when the last counted view window goes.
 */
#include "views/CKVEditView.h"

#include "program/MenuCommandIds.h"

#include "bars/CameraToolbar.h"
#include "properties/CommonPropertyBar.h"
#include "bars/LightingToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "controls/ControlNotify.h"
#include "document/CKorvaneDoc.h"
#include "document/CKorvaneServerItem.h"
#include "document/DocumentApply.h"
#include "library/MaterialDragData.h"
#include "resources/AppStrings.h"
#include "program/ProgramGlobals.h"
#include "views/ViewDropTarget.h"

#include "material/CMaterial.h"
#include "material/CMaterialCategoryList.h"
#include "math/CMatrix.h"
#include "math/CTransform.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "text/CTextObject.h"

#include <GL/glu.h>
#include <wx/dcscreen.h>
#include <wx/glcanvas.h>
#include <wx/menu.h>

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CKVEditView, CKorvaneView);

// Counts view windows, not view objects: it rises in CreateViewWindow and falls in
// DestroyViewWindow, each guarded by m_counted.
int CKVEditView::s_viewCount = 0;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kDragText = 180;

// The six standard orientations: the rotation that turns the view (or the object) to
// face front, back, left, right, top or bottom.
struct Orientation {
    // Both IDs sit in one row, so a single lookup serves the camera commands and the
    // selected-object commands.
    int cameraId;
    int selectedId;
    // Zero means no turn: OrientCamera and OrientSelected then skip the rotation and leave the
    // axis unused.
    double degrees;
    CVector axis;
};
const Orientation kOrientations[] = {
    {CKVEditView::ID_VIEW_FRONT, CKVEditView::ID_SELECTED_FRONT, 0.0, CVector(0.0, 1.0, 0.0)},
    {CKVEditView::ID_VIEW_BACK, CKVEditView::ID_SELECTED_BACK, 180.0, CVector(0.0, 1.0, 0.0)},
    {CKVEditView::ID_VIEW_LEFT, CKVEditView::ID_SELECTED_LEFT, 90.0, CVector(0.0, 1.0, 0.0)},
    {CKVEditView::ID_VIEW_RIGHT, CKVEditView::ID_SELECTED_RIGHT, -90.0, CVector(0.0, 1.0, 0.0)},
    {CKVEditView::ID_VIEW_TOP, CKVEditView::ID_SELECTED_TOP, 90.0, CVector(1.0, 0.0, 0.0)},
    {CKVEditView::ID_VIEW_BOTTOM, CKVEditView::ID_SELECTED_BOTTOM, -90.0, CVector(1.0, 0.0, 0.0)},
};

// Matches either ID column and returns nullptr for an ID in neither; both callers then change
// nothing.
const Orientation* FindOrientation(int id)
{
    for (const Orientation& o : kOrientations)
        if (o.cameraId == id || o.selectedId == id)
            return &o;
    return nullptr;
}

// Returns a reference, so loops over 0 to 2 can write into the vector as well as read it. An index
// other than 0 or 1 gives z.
double& Component(CVector& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

} // namespace

// Rounds to the nearest multiple of step, with halves going away from zero. For v = 7 and step =
// 2, n is 3 and f is 0.5, so 6 becomes 8; for v = -7 the result is -8. The step must not be zero,
// which ScreenPointToWorld checks before calling.
double CKVEditView::SnapToStep(double v, double step)
{
    const double n = std::trunc(v / step);
    // fmod keeps the sign of v, so with a positive step f is negative for negative values, and the
    // correction below goes the same way as the truncated part.
    const double f = std::fmod(v, step) / step;
    double snapped = n * step;
    if (std::fabs(f) >= 0.5)
        snapped += step * (f < 0.0 ? -1.0 : 1.0);
    return snapped;
}

CKVEditView::CKVEditView()
{
    // Bound as one range, so the camera orientation IDs must stay consecutive from front to
    // bottom. The selected-object IDs are bound one by one from the table and need no such order.
    Bind(wxEVT_MENU, &CKVEditView::OnOrientCamera, this, ID_VIEW_FRONT, ID_VIEW_BOTTOM);
    for (const Orientation& o : kOrientations) {
        Bind(wxEVT_MENU, &CKVEditView::OnOrientSelected, this, o.selectedId);
        Bind(wxEVT_UPDATE_UI, &CKVEditView::OnUpdateNeedsSelection, this, o.selectedId);
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomExtents(1); }, ID_EXTENTS_CURRENT_VIEW);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ZoomToSelected(); }, ID_EXTENTS_SELECTED);
    Bind(wxEVT_UPDATE_UI, &CKVEditView::OnUpdateNeedsSelection, this, ID_EXTENTS_SELECTED);
    // The range covers the camera pans and the selected-object pans; OnPanCommand tells them apart
    // by comparing with ID_PAN_SELECTED_LEFT. Only the second group is disabled without a
    // selection.
    Bind(wxEVT_MENU, &CKVEditView::OnPanCommand, this, ID_PAN_CAMERA_LEFT, ID_PAN_SELECTED_OUT);
    Bind(wxEVT_UPDATE_UI, &CKVEditView::OnUpdateNeedsSelection, this, ID_PAN_SELECTED_LEFT, ID_PAN_SELECTED_OUT);
    // The same IDs also carry the buttons' press and release notifications, which open and close
    // the pan that the menu commands step through.
    Bind(KV_EVT_COMMAND, &CKVEditView::OnPanNotify, this, ID_PAN_CAMERA_LEFT, ID_PAN_SELECTED_OUT);
    Bind(wxEVT_MENU, &CKVEditView::OnProjection, this, ID_PERSPECTIVE, ID_ORTHOGRAPHIC);
    Bind(wxEVT_UPDATE_UI, &CKVEditView::OnUpdateProjection, this, ID_PERSPECTIVE, ID_ORTHOGRAPHIC);
    Bind(wxEVT_MENU, &CKVEditView::OnEnableDragDrop, this, ID_ENABLE_DRAG_DROP);
    Bind(wxEVT_UPDATE_UI, &CKVEditView::OnUpdateEnableDragDrop, this, ID_ENABLE_DRAG_DROP);
    Bind(wxEVT_MENU, &CKVEditView::OnApplyNow, this, ID_APPLY_NOW);
    BindBarNotifications();
}

CKVEditView::~CKVEditView()
{
    // Within a destructor the call resolves to this class's version, so a view destroyed with its
    // window still counted gives its count back.
    DestroyViewWindow();
}

// ---- Creation and activation ----

bool CKVEditView::CreateViewWindow(wxWindow* parent)
{
    if (!CKorvaneView::CreateViewWindow(parent))
        return false;
    // Keeps a repeated creation from counting the same view twice.
    if (!m_counted) {
        m_counted = true;
        ++s_viewCount;
    }
    m_canvas->Bind(wxEVT_CONTEXT_MENU, &CKVEditView::OnContextMenu, this);
    if (CKorvaneDoc* doc = GetKorvaneDocument()) {
        const wxSize ppi = wxScreenDC().GetPPI();
        doc->GetExtentsPointer()->SetDeviceResolution(CSize(ppi.x, ppi.y));
        // The camera's picture takes the extents' size in pixels.
        const CSize pixels = doc->GetExtents().GetPixelExtents();
        doc->GetCamera()->SetUnscaledSize(pixels.cx, pixels.cy);
    }
    return true;
}

void CKVEditView::DestroyViewWindow()
{
    CKorvaneView::DestroyViewWindow();
    // Allows one decrement for each counted creation, so a second call, such as the one from the
    // destructor, leaves the count alone.
    if (m_counted) {
        m_counted = false;
        --s_viewCount;
        // The last scene editor view gone: its bars show no camera or selection.
        if (s_viewCount == 0)
            DetachBars();
    }
}

void CKVEditView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    // While the document is active in place, the bars and the attachment bits are left untouched
    // and only the base class sees the change.
    if (doc && doc->IsInPlaceActive()) {
        CKorvaneView::OnActivateView(activate, activeView, deactiveView);
        return;
    }
    if (activate) {
        UpdateProjection();
        // kAttaching is set while AttachBars runs. An activation arriving in that time does not
        // start a second attach, and a deactivation in that time does not clear kBarsAttached.
        if (!(m_viewStateFlags & (kBarsAttached | kAttaching))) {
            m_viewStateFlags |= kAttaching;
            if (doc)
                AttachBars(doc);
            m_viewStateFlags &= ~kAttaching;
            // Set even when there was no document to attach; OnUpdate can then still load the bars
            // once a document has been read.
            m_viewStateFlags |= kBarsAttached;
        }
    } else {
        // Clearing the bit makes the next activation attach again, which is needed because another
        // view may have put its own objects into the shared bars.
        if (!(m_viewStateFlags & kAttaching))
            m_viewStateFlags &= ~kBarsAttached;
        OnDeactivated();
    }
    CKorvaneView::OnActivateView(activate, activeView, deactiveView);
}

void CKVEditView::OnUpdate(wxView* sender, wxObject* hint)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    // After a document is read, the bars may still show objects from before, so they are loaded
    // again, but only if this view is the one holding them. An update without a hint fails the
    // cast and goes straight to the base class.
    if (doc && dynamic_cast<DocumentReadHint*>(hint) && (m_viewStateFlags & kBarsAttached) && !doc->IsInPlaceActive())
        AttachBars(doc);
    CKorvaneView::OnUpdate(sender, hint);
}

void CKVEditView::AttachBars(CKorvaneDoc* doc)
{
    // The scene editor's bars show this document's camera, scene and selection. Coming
    // back from another editor mode to the objects the property bar still shows keeps
    // its unapplied edits (a text typed and not yet applied stays in its page), as
    // loading the pages afresh would drop them.
    if (CommonPropertyBar* bar = FrameBars().GetPropertyBar()) {
        C3DObject* selection = doc->GetSelection();
        // A selection that is not a text casts to nullptr, so it matches a bar that shows no text.
        // The first test keeps a bar without a camera from counting as a match.
        const bool showsThese =
            bar->GetCamera() && bar->GetCamera() == GetCamera() && bar->GetText() == dynamic_cast<CTextObject*>(selection);
        // Loading is skipped only when the same objects are shown and a page has unapplied edits.
        // With the same objects and no edits, the pages are loaded afresh.
        if (!(showsThese && bar->IsAnyPageModified())) {
            bar->SetTemplateMode(doc->IsTemplateMode());
            bar->SetCamera(GetCamera());
            bar->SetSelection(selection);
        }
    }
    AttachToolWindows(doc);
}

void CKVEditView::AttachToolWindows(CKorvaneDoc* doc)
{
    // The lighting, scene, selected and camera tool windows, with the document's
    // increments.
    CCameraObject* camera = GetCamera();
    if (LightingToolbar* bar = FrameBars().GetLightingBar()) {
        bar->SetCamera(camera);
        bar->SetRotationStep(doc->GetRotationIncrement());
    }
    doc->OnShowControlBars(camera, doc->GetSelection());
}

// An empty hook that OnActivateView calls on deactivation; CKVAnimationView overrides it.
void CKVEditView::OnDeactivated() {}

void CKVEditView::OnSceneChanged()
{
    CKorvaneView::OnSceneChanged();
}

std::uint32_t CKVEditView::GetDrawingFlags()
{
    CCameraObject* camera = GetCamera();
    const std::uint32_t flags = camera ? camera->GetCameraFlags() : 0;
    // The animation bit is masked out of the camera's own flags before the standard flags are
    // added. Without a camera the standard flags stand alone.
    return (flags & ~std::uint32_t(CDrawingParameters::ShowAnimations)) | CCameraObject::StandardDrawingFlags;
}

bool CKVEditView::GetPaneText(int paneId, std::string* text)
{
    // The drag pane is answered even when dragging is off: the empty string then replaces the
    // earlier text.
    if (paneId != ID_INDICATOR_DRAG)
        return CKorvaneView::GetPaneText(paneId, text);
    *text = m_dragDropEnabled ? LoadAppString(kDragText) : std::string();
    return true;
}

void CKVEditView::OnSize(wxSizeEvent& event)
{
    CKorvaneView::OnSize(event);
}

// ---- Dragging objects and the camera ----

CVector CKVEditView::ScreenPointToWorld(C3DObject* object, const CVector& reference, double step, const wxPoint& point)
{
    CCameraObject* camera = GetCamera();
    const CTransform transform = object->AccumulateTransformations(0, camera);
    const double* model = transform.GetCompositeMatrix();
    const double* projection = camera->GetProjectionMatrix();
    const GLint* viewport = camera->GetViewport();
    double wx = 0.0, wy = 0.0, wz = 0.0;
    // A mouse point has no depth. Projecting the reference point gives its window depth wz, and
    // the mouse point is unprojected at that same depth. The result therefore lies in the plane
    // through the reference point parallel to the screen, in the same coordinates as the
    // reference.
    gluProject(reference.x, reference.y, reference.z, model, projection, viewport, &wx, &wy, &wz);
    CVector world;
    // The camera's viewport is the drawable's, in device pixels; the point is in window
    // pixels.
    const double scale = GetDeviceScale();
    // Window y counts down from the top and OpenGL's y counts up from the bottom, hence the
    // subtraction. With a viewport height of 600, a scale of 2 and y = 100, the OpenGL y is 600 -
    // 200 = 400.
    gluUnProject(point.x * scale, viewport[3] - point.y * scale, wz, model, projection, viewport, &world.x, &world.y,
                 &world.z);
    // A step of zero switches snapping off, which also keeps SnapToStep from dividing by zero.
    if (step != 0.0)
        for (int axis = 0; axis < 3; ++axis)
            Component(world, axis) = SnapToStep(Component(world, axis), step);
    return world;
}

// Moves the hit object towards the pointer and returns 1 if its translation changed, else 0. It
// relies on the anchor and start translation set by OnLButtonDown.
int CKVEditView::DragObjectTo(const wxPoint& point)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!m_hitObject || !doc)
        return 0;
    const double step = doc->GetPanIncrement();
    const CSVector centre = m_hitObject->GetBoundsCenter();
    CVector p = ScreenPointToWorld(m_hitObject, CVector(centre.x, centre.y, centre.z), step, point);
    CVector delta = p - m_dragAnchor;
    // Each axis moves only when its distance from the anchor is more than one step. With a step of
    // 0.5, a distance of 0.5 is ignored and a distance of 1.0 moves the object by 1.0.
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(Component(delta, axis)) > step)
            Component(m_startTranslation, axis) += Component(delta, axis);
    const CVector current = m_hitObject->GetTranslation();
    // Returning here leaves the anchor where it was, so small pointer movements add up over
    // several events until they pass the step.
    if (m_startTranslation.x == current.x && m_startTranslation.y == current.y && m_startTranslation.z == current.z)
        return 0;
    m_hitObject->SetTranslation(m_startTranslation);
    const CSVector moved = m_hitObject->GetBoundsCenter();
    // The anchor is worked out again from the moved object's centre and transformation, so the
    // next distance is measured from the new position and this movement is not counted twice.
    m_dragAnchor = ScreenPointToWorld(m_hitObject, CVector(moved.x, moved.y, moved.z), step, point);
    // Tells OnLButtonUp to keep the undo snapshot and to treat the gesture as a drag, not a click.
    m_editFlags |= kMoved;
    if (m_canvas)
        m_canvas->Refresh(false);
    return 1;
}

void CKVEditView::OnLButtonDown(wxMouseEvent& event)
{
    // The base class handler runs first; the code below acts on the m_hitObject it finds
    // afterwards.
    CKorvaneView::OnLButtonDown(event);
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!m_hitObject || !doc)
        return;
    // With drag-drop enabled an object is dragged out as data. The camera is excluded and is moved
    // in place, as is everything when drag-drop is off.
    if (m_hitObject != GetCamera() && m_dragDropEnabled) {
        BeginObjectDrag();
        // The drag loop has already consumed the button release, so the bit is cleared here;
        // otherwise OnMouseMove would go on as if the button were held.
        m_viewStateFlags &= ~kButtonDown;
        // The press ran the whole drag: taken as handled, it gives this window no focus
        // afterwards, which would bring this document's tab back in front of the one
        // the object was dropped on.
        event.Skip(false);
        return;
    }
    // The snapshot must precede the first move. OnLButtonUp pops it again if nothing moved.
    m_hitObject->SaveToUndo();
    m_startTranslation = m_hitObject->GetTranslation();
    const CSVector centre = m_hitObject->GetBoundsCenter();
    m_dragAnchor = ScreenPointToWorld(m_hitObject, CVector(centre.x, centre.y, centre.z), doc->GetPanIncrement(),
                                      event.GetPosition());
    // Uses the motion drawing flags while the button is down; OnLButtonUp sets the override back
    // to zero.
    m_overrideDrawingFlags = doc->GetMotionDrawingFlags() | m_motionFlags;
    m_editFlags &= ~kMoved;
}

void CKVEditView::OnMouseMove(wxMouseEvent& event)
{
    CKorvaneView::OnMouseMove(event);
    if (!(m_viewStateFlags & kButtonDown))
        return;
    if (m_canvas && m_dragCursor.IsOk())
        m_canvas->SetCursor(m_dragCursor);
    if (m_hitObject)
        DragObjectTo(event.GetPosition());
}

void CKVEditView::OnLButtonUp(wxMouseEvent& event)
{
    // Copied before the base class handler runs, so the selection below uses the modifier as it
    // was before that call.
    const int pickModifier = m_pickModifier;
    CKorvaneView::OnLButtonUp(event);
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc)
        return;
    if (m_hitObject) {
        // Cleared before the last move and repaint, so the final picture is drawn without the
        // motion flags.
        m_overrideDrawingFlags = 0;
        DragObjectTo(event.GetPosition());
        if (m_editFlags & kMoved) {
            // A camera move changes only what this view shows, so a redraw is enough; a moved
            // object is reported as a scene change.
            if (m_hitObject == GetCamera())
                Redraw();
            else
                OnSceneChanged();
            GetCamera()->SaveReferenceAspect();
            doc->SetModified(true, true);
        } else {
            // Drops the snapshot taken at the press, so a plain click leaves no undo step that
            // does nothing.
            m_hitObject->PopUndo();
        }
        m_hitObject = nullptr;
    }
    // The bit still being set means the gesture was a drag. It is cleared for the next press, and
    // the selection stays as it was.
    if (m_editFlags & kMoved) {
        m_editFlags &= ~kMoved;
        return;
    }
    // A click: the click target is selected (or added to the selection with Shift).
    C3DObject* previous = doc->GetSelection();
    const int changed = pickModifier == modifierShift ? doc->ToggleObjectInSelection(m_clickTarget)
                                                      : doc->SelectObject(m_clickTarget);
    if (changed) {
        Redraw();
    } else {
        // The selection marker moves without a repaint.
        C3DObject* selected = doc->GetSelection();
        // Drawing the box a second time on the same object takes it away, so the old marker is
        // removed first and the new one drawn after it.
        if (previous && previous != selected)
            DrawExtentsBox(previous);
        if (selected && selected != previous)
            DrawExtentsBox(selected);
    }
    if (m_canvas)
        m_canvas->SetFocus();
}

// ---- Dragging objects out ----

void CKVEditView::BeginObjectDrag()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc || !m_hitObject)
        return;
    CKorvaneServerItem item(doc, m_hitObject);
    // Set during the drag so that ObjectDropEffect refuses this document as a target for its own
    // object. FinishObjectDrag clears it.
    doc->Flags() |= CKorvaneDoc::kDragSource;
    m_editFlags |= kDraggingOut;
    // Returns only when the drag has ended, by a drop or by cancelling.
    const wxDragResult result = item.DoDragDrop(m_canvas, true);
    // The pointer is kept locally and the member cleared first, so later mouse handling finds no
    // object to go on dragging.
    C3DObject* dragged = m_hitObject;
    m_hitObject = nullptr;
    FinishObjectDrag(dragged, result);
}

void CKVEditView::FinishObjectDrag(C3DObject* object, wxDragResult result)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    // Only a completed move removes the object; after a copy or a cancelled drag it stays in the
    // document.
    if (doc && object && result == wxDragMove) {
        // Moved to another document: it leaves this one as a delete would, with a
        // snapshot on the undo stack so that Undo brings it back.
        if (object == doc->GetSelection()) {
            doc->DeleteSelection(1, 0);
        } else {
            object->SaveToUndo();
            object->SetDeleted();
            doc->SetModified(true, true);
        }
        Redraw();
    }
    // Runs whatever the result was. If the flag stayed set, this document would go on refusing
    // object drops from other documents.
    if (doc)
        doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kDragSource);
    m_editFlags &= ~std::uint32_t(kDraggingOut | kMoved);
    if (m_canvas) {
        // wxWidgets does not allow ReleaseMouse on a window without the capture, hence the test.
        if (m_canvas->HasCapture())
            m_canvas->ReleaseMouse();
        m_canvas->SetCursor(wxNullCursor);
    }
}

// ---- Pan buttons ----

void CKVEditView::BeginPan(bool selected)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    if (!doc || !camera)
        return;
    std::uint32_t extra = 0;
    if (selected) {
        C3DObject* object = doc->GetSelection();
        if (!object)
            return;
        object->SaveToUndo();
        // The axes are fetched once at the press, relative to the camera, and PanStep multiplies
        // them by its step. The selected pan therefore keeps its directions for as long as the
        // button is held.
        object->GetGlobalAxes(&m_axisX, &m_axisY, &m_axisZ, camera);
        extra = CDrawingParameters::ShowSelectedOnly;
    } else {
        camera->SaveToUndo();
    }
    m_editFlags &= ~kMoved;
    // Each new press starts again at the smallest step.
    m_repeatCount = 0;
    // The override lasts until EndPan puts the default flags back. A pan of the selection also
    // adds the flag that shows only the selected object.
    m_overrideDrawingFlags = doc->GetMotionDrawingFlags() | m_motionFlags | CDrawingParameters::NoTerminate | extra;
}

void CKVEditView::PanStep(bool selected, PanDirection direction)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    if (!doc || !camera)
        return;
    C3DObject* object = selected ? doc->GetSelection() : nullptr;
    if (selected && !object)
        return;
    // The step grows by one increment every third repetition.
    const double step = doc->GetPanIncrement() * (m_repeatCount / 3 + 1);
    // Counted after the step is worked out. With an increment of 0.1, repetitions 0 to 2 move by
    // 0.1, 3 to 5 by 0.2 and 6 to 8 by 0.3, as the division by 3 drops the remainder.
    ++m_repeatCount;
    m_editFlags |= kMoved;
    doc->SetModified(true, true);
    const double time = doc->GetCurrentAnimationTime();
    if (!selected) {
        CVector t = camera->GetTranslation();
        const bool depth = direction == panIn || direction == panOut;
        // In an orthographic projection moving the camera along its depth does not change the size
        // of things, so in and out change the projection width instead.
        if (depth && camera->IsProjectionOrthographic()) {
            const double width = camera->GetProjectionOrthographicWidth();
            double next = width + step;
            // The width must stay above zero. With a step of 0.4, a width of 1.0 goes to 0.6 and
            // then 0.2; as 0.2 is not more than the step, it is halved to 0.1 from there. The
            // floor of 1e-8 stops the halving from reaching zero.
            if (direction == panIn)
                next = std::max(width > step ? width - step : width * 0.5, 1e-8);
            camera->SetProjectionOrthographicWidth(next);
        } else {
            switch (direction) {
            case panLeft: t.x -= step; break;
            case panRight: t.x += step; break;
            case panUp: t.y += step; break;
            case panDown: t.y -= step; break;
            case panIn: t.z += step; break;
            case panOut: t.z -= step; break;
            }
            camera->SetTranslation(t);
        }
        camera->CalculateBounds(time);
    } else {
        CVector v;
        switch (direction) {
        case panLeft: v = m_axisX * -step; break;
        case panRight: v = m_axisX * step; break;
        case panUp: v = m_axisY * step; break;
        case panDown: v = m_axisY * -step; break;
        case panIn: v = m_axisZ * step; break;
        case panOut: v = m_axisZ * -step; break;
        }
        // The movement is turned by the object's accumulated transformation before it is added to
        // the translation. It is treated as a direction, so the transformation's own offset does
        // not enter it.
        const CTransform accumulated = object->AccumulateTransformations(0, nullptr);
        v = CMatrix(accumulated.GetCompositeMatrix()).TransformDirection(v);
        object->SetTranslation(object->GetTranslation() + v);
        camera->CalculateBounds(time);
    }
    if (m_canvas) {
        m_canvas->Refresh(false);
        // Paints at once instead of waiting for the event loop, so each repetition is seen while
        // the button is held.
        m_canvas->Update();
    }
}

void CKVEditView::EndPan(bool selected)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    if (!doc || !camera)
        return;
    // Restored before the repaint below, which would otherwise still use the motion flags.
    m_overrideDrawingFlags = m_defaultOverrideFlags;
    C3DObject* object = selected ? doc->GetSelection() : camera;
    if (m_editFlags & kMoved) {
        if (selected) {
            RefreshSelectionBars();
        } else {
            camera->SaveReferenceAspect();
            Redraw();
        }
    } else if (object) {
        // The button was pressed and released without a step, so the snapshot from BeginPan is
        // dropped.
        object->PopUndo();
    }
    m_editFlags &= ~kMoved;
    if (m_canvas)
        m_canvas->SetFocus();
}

void CKVEditView::OnPanCommand(wxCommandEvent& event)
{
    const bool selected = event.GetId() >= ID_PAN_SELECTED_LEFT;
    const int first = selected ? ID_PAN_SELECTED_LEFT : ID_PAN_CAMERA_LEFT;
    // The offset from the first ID of the group is cast to a PanDirection, so both groups of IDs
    // must follow the order of that enumeration.
    PanStep(selected, PanDirection(event.GetId() - first));
}

void CKVEditView::OnPanNotify(wxCommandEvent& event)
{
    const bool selected = event.GetId() >= ID_PAN_SELECTED_LEFT;
    // Press and release only frame the pan; the steps themselves arrive as menu commands in
    // OnPanCommand. Other notifications are passed on.
    if (event.GetInt() == kNotifyRepeatPressed)
        BeginPan(selected);
    else if (event.GetInt() == kNotifyRepeatReleased)
        EndPan(selected);
    else
        event.Skip();
}

// ---- Orientations, zoom and projection ----

void CKVEditView::RefreshAfterOrientation()
{
    // The turned camera has kept its old position and may no longer face the scene, so the view is
    // fitted before it is repainted.
    ZoomExtents(0);
    Redraw();
    if (GetKorvaneDocument()) {
        if (SceneToolbar* bar = FrameBars().GetSceneBar())
            bar->UpdatePreview();
        if (SelectedToolbar* bar = FrameBars().GetSelectedBar())
            bar->UpdatePreview();
    }
}

void CKVEditView::RefreshSelectionBars()
{
    if (CKorvaneDoc* doc = GetKorvaneDocument()) {
        doc->UpdateAllViews();
        if (SelectedToolbar* bar = FrameBars().GetSelectedBar())
            bar->UpdatePreview();
    }
}

void CKVEditView::OrientCamera(int commandId)
{
    CCameraObject* camera = GetCamera();
    const Orientation* orientation = FindOrientation(commandId);
    if (!camera || !orientation)
        return;
    // Starts from an identity transformation, so the standard orientation replaces the camera's
    // rotation instead of adding to it. Only the position is carried over.
    CTransform transform;
    if (orientation->degrees != 0.0)
        transform.Rotate(orientation->degrees, orientation->axis);
    transform.SetTranslation(camera->GetTranslation());
    camera->SaveToUndo();
    camera->SetTransform(transform);
    RefreshAfterOrientation();
}

void CKVEditView::OrientSelected(int commandId)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    C3DObject* object = doc ? doc->GetSelection() : nullptr;
    const Orientation* orientation = FindOrientation(commandId);
    if (!object || !orientation)
        return;
    CCameraObject* camera = GetCamera();
    object->SaveToUndo();
    // Aligning with an identity transformation first gives the turn a fixed starting point, so
    // repeating the command does not add one turn to another.
    object->AlignRotations(CTransform(), camera);
    if (orientation->degrees != 0.0) {
        // Read after the alignment, because the axis must be converted with the object's new
        // rotation and not with the old one.
        const CTransform accumulated = object->AccumulateTransformations(0, camera);
        const CVector axis = CMatrix(accumulated.GetCompositeMatrix()).TransformDirection(orientation->axis);
        CTransform own = object->GetTransform();
        own.Rotate(orientation->degrees, axis);
        object->SetTransform(own);
    }
    RefreshSelectionBars();
}

void CKVEditView::ZoomToSelected()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    C3DObject* object = doc ? doc->GetSelection() : nullptr;
    CCameraObject* camera = GetCamera();
    if (!object || !camera)
        return;
    // Brings the bounds up to the current animation time before the centre and radius are read
    // from them.
    camera->CalculateBounds(doc->GetCurrentAnimationTime());
    const CSVector centre = object->GetBoundsCenter();
    const CTransform accumulated = object->AccumulateTransformations(0, camera);
    const CVector c = CMatrix(accumulated.GetCompositeMatrix()).TransformPoint(CVector(centre.x, centre.y, centre.z));
    const double r = object->GetBoundsRadius();
    const CProjection& projection = *camera->GetProjectionPointer();
    // Dividing by 360 instead of 180 gives half the field of view in radians: an angle of 60
    // degrees gives the sine of 30 degrees, 0.5.
    const double s = std::sin(projection.GetFieldOfViewAngle() * kPi / 360.0);
    const double a = projection.GetAspect();
    // The distance at which a sphere of radius r just touches the sides of the view. With r = 2
    // and s = 0.5 it is 4. An aspect below 1 narrows the view, so an aspect of 0.5 doubles the
    // distance to 8.
    const double d = a >= 1.0 ? r / s : r / a / s;
    camera->SaveToUndo();
    // Brings the object's centre to (0, 0, -d) in camera coordinates, straight ahead of the
    // camera. For a centre of (1, 2, -10) and d = 4 the shift is (-1, -2, 6).
    camera->Translate(CVector(-c.x, -c.y, -d - c.z));
    Redraw();
    doc->SetModified(true, true);
    if (m_canvas)
        m_canvas->SetFocus();
}

void CKVEditView::SetProjectionMode(bool orthographic)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    if (!doc || !camera)
        return;
    camera->SaveToUndo();
    if (orthographic)
        camera->SetProjectionOrthographic();
    else
        camera->ClearProjectionOrthographic();
    doc->SetModified(true, true);
    // The preview and the finished rendering were made with the former projection, so both are
    // discarded.
    doc->InvalidatePreview();
    doc->FreeRendering();
    if (CameraToolbar* bar = FrameBars().GetCameraBar()) {
        if (orthographic)
            bar->SetOrthographic();
        else
            bar->SetPerspective();
    }
    Redraw();
}

void CKVEditView::OnOrientCamera(wxCommandEvent& event)
{
    OrientCamera(event.GetId());
}

void CKVEditView::OnOrientSelected(wxCommandEvent& event)
{
    OrientSelected(event.GetId());
}

void CKVEditView::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    event.Enable(doc && doc->GetSelection());
}

void CKVEditView::OnProjection(wxCommandEvent& event)
{
    SetProjectionMode(event.GetId() == ID_ORTHOGRAPHIC);
}

void CKVEditView::OnUpdateProjection(wxUpdateUIEvent& event)
{
    CCameraObject* camera = GetCamera();
    // Without a camera the projection counts as perspective, so that item takes the check.
    const bool orthographic = camera && camera->IsProjectionOrthographic();
    // Handled here, so that the menu takes the check; the camera tool bar's buttons
    // answer their own updates.
    event.Check(event.GetId() == ID_ORTHOGRAPHIC ? orthographic : !orthographic);
}

void CKVEditView::OnEnableDragDrop(wxCommandEvent&)
{
    // Decides what the next press on an object does in OnLButtonDown: drag it out as data or move
    // it in place.
    m_dragDropEnabled = !m_dragDropEnabled;
}

void CKVEditView::OnUpdateEnableDragDrop(wxUpdateUIEvent& event)
{
    event.Check(m_dragDropEnabled != 0);
}

void CKVEditView::OnApplyNow(wxCommandEvent&)
{
    ApplyNow();
}

void CKVEditView::ApplyNow()
{
    // The property bar's pages go into the document as one command it runs.
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc)
        return;
    CommonPropertyBar* bar = FrameBars().GetPropertyBar();
    // The command object is a temporary that lives until this call returns, so the pointer is
    // valid only during the call. Without a property bar, nullptr is passed.
    doc->ApplySceneSettings(bar ? bar->MakeApply().get() : nullptr);
}

// ---- Context menu ----

void CKVEditView::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    // A menu opened from the keyboard has no pointer position and goes to the window's top left
    // corner; otherwise the screen position is converted to the canvas.
    if (m_canvas)
        point = point == wxDefaultPosition ? wxPoint(0, 0) : m_canvas->ScreenToClient(point);
    ShowContextMenu(point);
}

void CKVEditView::ShowContextMenu(const wxPoint& point)
{
    if (!m_canvas)
        return;
    // Owned here: PopupMenu returns only when the menu has closed, so the menu outlives its use
    // and is then deleted.
    const std::unique_ptr<wxMenu> menu = CreateContextMenu();
    m_canvas->PopupMenu(menu.get(), point);
}

std::unique_ptr<wxMenu> CKVEditView::CreateContextMenu()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    const bool inPlace = doc && doc->IsInPlaceActive();
    auto menu = std::make_unique<wxMenu>();
    using menuids::AppendCommand;
    AppendCommand(menu.get(), 32974, "&Delete");
    AppendCommand(menu.get(), 57635, "Cu&t");
    AppendCommand(menu.get(), 57634, "&Copy");
    AppendCommand(menu.get(), 57637, "&Paste");
    AppendCommand(menu.get(), ID_ENABLE_DRAG_DROP, "&Enable Drag-Drop", wxITEM_CHECK);
    AppendCommand(menu.get(), 32805, "C&reate Text");
    AppendCommand(menu.get(), 32826, "A&lign With Selected");
    AppendCommand(menu.get(), 32828, "Clear Selected &Rotation");
    if (!inPlace)
        AppendZoomMenu(*menu);
    AppendCommand(menu.get(), ID_PERSPECTIVE, "&Perspective", wxITEM_CHECK);
    AppendCommand(menu.get(), ID_ORTHOGRAPHIC, "&Orthographic", wxITEM_CHECK);
    AppendCommand(menu.get(), 32929, "&Setup Document ...");
    return menu;
}

// ---- Drops ----

void CKVEditView::SetModifierModeFromKeys(unsigned keyState)
{
    // Shift wins when both keys are held.
    m_modifierMode = (keyState & dropKeyShift) ? modifierShift
                     : (keyState & dropKeyControl) ? modifierControl
                                                   : modifierNone;
}

// Relies on a second drawing of the same box removing it, so the highlight must be drawn exactly
// once before it is cleared.
void CKVEditView::ClearDropHighlight()
{
    if (m_dropHighlight)
        DrawExtentsBox(m_dropHighlight);
    m_dropHighlight = nullptr;
}

void CKVEditView::HighlightDropTarget(C3DObject* target)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (m_dropHighlight && m_dropHighlight != target)
        DrawExtentsBox(m_dropHighlight);
    // Forgetting the highlight here keeps a later ClearDropHighlight from drawing on the selected
    // object and so removing its selection box.
    if (target && doc && target == doc->GetSelection()) {
        // The selected object's box is shown already.
        m_dropHighlight = nullptr;
        return;
    }
    // Drag-over calls repeat while the pointer rests on one object; drawing again for the same
    // target would remove its box.
    if (target && target != m_dropHighlight)
        DrawExtentsBox(target);
    m_dropHighlight = target;
}

wxDragResult CKVEditView::OnDragEnter(ViewDropData& data, unsigned keyState, const wxPoint&)
{
    ClearDropHighlight();
    SetModifierModeFromKeys(keyState);
    // Objects are tested before materials, here and in OnDragOver and OnDrop, so data offering
    // both formats is treated as an object.
    if (const wxDragResult objects = ObjectDropEffect(data, keyState); objects != wxDragNone)
        return objects;
    if (data.Offers(MaterialDragFormat()))
        return wxDragCopy;
    return wxDragNone;
}

wxDragResult CKVEditView::ObjectDropEffect(ViewDropData& data, unsigned keyState) const
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    // Objects of other documents: copied with Ctrl held, else moved. A document's own
    // object dragged back onto it is no drop.
    if (!doc || (doc->GetFlags() & CKorvaneDoc::kDragSource) || !data.Offers(CKorvaneDoc::GetImageClipboardFormat()))
        return wxDragNone;
    return (keyState & dropKeyControl) ? wxDragCopy : wxDragMove;
}

wxDragResult CKVEditView::OnDragOver(ViewDropData& data, unsigned keyState, const wxPoint& point)
{
    SetModifierModeFromKeys(keyState);
    if (const wxDragResult objects = ObjectDropEffect(data, keyState); objects != wxDragNone)
        return objects;
    if (!data.Offers(MaterialDragFormat()))
        return wxDragNone;
    int part = -1;
    // A material lands on the object under the pointer, so that object is marked. Dropped objects
    // have no target, and the branch above marks none.
    HighlightDropTarget(PickObjectAt(point.x, point.y, &part));
    return wxDragCopy;
}

void CKVEditView::OnDragLeave()
{
    ClearDropHighlight();
    m_modifierMode = modifierNone;
}

bool CKVEditView::OnDrop(ViewDropData& data, wxDragResult, const wxPoint& point)
{
    // The key state does not matter here, since only whether an object drop is possible is asked,
    // not whether it copies or moves.
    if (ObjectDropEffect(data, 0) != wxDragNone) {
        m_modifierMode = modifierNone;
        m_dropHighlight = nullptr;
        // A payload that does not read is no drop: a source that moved it keeps it.
        CKorvaneDoc* doc = GetKorvaneDocument();
        std::vector<std::uint8_t> payload;
        if (!data.Read(CKorvaneDoc::GetImageClipboardFormat(), &payload) || !doc->PasteObject(payload))
            return false;
        doc->SceneChanged(); // a dropped object is an edit like a pasted one
        return true;
    }
    if (data.Offers(MaterialDragFormat()))
        DropMaterial(data, point);
    // Removes the box if the material was refused. After an accepted drop the highlight is already
    // forgotten, so nothing is drawn.
    ClearDropHighlight();
    m_modifierMode = modifierNone;
    return false;
}

bool CKVEditView::DropMaterial(ViewDropData& data, const wxPoint& point)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    std::vector<std::uint8_t> bytes;
    if (!doc || !data.Read(MaterialDragFormat(), &bytes))
        return false;
    std::string name;
    std::int32_t mode = 0;
    if (!LoadMaterialPayload(bytes.data(), bytes.size(), &name, &mode))
        return false; // a payload that is not a material changes nothing
    // The payload carries only a name, which is looked up in this program's own material list. An
    // empty name, a missing list or an unknown material ends the drop without a change.
    CMaterial* material = !name.empty() && g_materialCategories ? g_materialCategories->FindMaterial(name) : nullptr;
    if (!material)
        return false;
    int part = -1;
    C3DObject* target = PickObjectAt(point.x, point.y, &part);
    if (target == GetCamera())
        return false;
    if (target) {
        target->SaveToUndo();
        // Mode 1 puts the material on the whole object; other values change only the part found
        // under the pointer.
        if (mode == 1)
            target->SetAllSurfaceMaterials(material);
        else
            target->SetSurfaceIndexMaterial(part, material);
        // The scene and selected tool bars' balls show the object's new material.
        if (SceneToolbar* bar = FrameBars().GetSceneBar())
            bar->UpdatePreview();
        if (SelectedToolbar* bar = FrameBars().GetSelectedBar())
            bar->UpdatePreview();
    } else {
        // Dropped on the background: the backdrop and the background colour.
        CSceneObject* scene = doc->GetScene();
        scene->SaveToUndo();
        scene->SetBackgroundColor(material->GetGLColor().GetDiffuseColor());
        // Loaded before its texture is asked for. A material without a texture changes the
        // background colour and leaves the backdrop as it was.
        material->EnsureLoaded();
        if (CGLTexture* texture = material->GetGLTexture())
            scene->SetBackdrop(*texture);
    }
    if (CommonPropertyBar* bar = FrameBars().GetPropertyBar())
        bar->RefreshBackgroundAndMaterial();
    doc->SetModified(true, true);
    doc->UpdateAllViews();
    // The views have just been told to repaint, so the highlight is forgotten without drawing; a
    // further draw would put a box onto the new picture.
    m_dropHighlight = nullptr;
    return true;
}
