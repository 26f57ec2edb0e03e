// The editing side of the path editor view: tools, selection, dragging points and
// handles with automatic scrolling, the view's commands and undo.
#include "paths/CBezierPathEditorView.h"

#include "paths/CPointPropertiesDialog.h"
#include "paths/PathEditorIds.h"
#include "paths/PathEditorMenus.h"
#include "paths/PathPoints.h"

#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The handle reach of a press, in canvas units at any zoom.
constexpr int kHandleReach = 4;

// The reach is inclusive and measured per axis, so the hit area is a square. With reach 4, a point
// at x 100 is hit from 96 to 104.
bool Within(const CVector& point, const wxPoint& p, int reach)
{
    return std::abs(p.x - point.x) <= reach && std::abs(p.y - point.y) <= reach;
}

// A sign of -1 gives the mirrored move that DragHandleBy uses for the opposite handle; z passes
// through unchanged.
CVector Moved(const CVector& v, const wxPoint& d, double sign = 1.0)
{
    return CVector(v.x + sign * d.x, v.y + sign * d.y, v.z);
}

} // namespace

// ---------------------------------------------------------------------------------
// Selecting and adding.

bool CBezierPathEditorView::HitsPoint(const CBezierControlPoint* point, const wxPoint& p) const
{
    // Dividing by the zoom keeps the reach near four screen pixels. At m_zoom 0.5 it is 8 canvas
    // units, at 4 it is 1, and the cast drops any fraction.
    return Within(point->GetPoint(), p, static_cast<int>(4.0 / m_zoom));
}

// Tests the point itself before its two handles, so a marker wins over a handle lying on top of
// it. The loop does not stop at a hit: where several points overlap, the last one in the list
// decides the drag kind and m_handlePoint.
int CBezierPathEditorView::SelectAt(const wxPoint& p)
{
    int kind = noDrag;
    for (CBezierControlPoint* point : LivePoints(m_path)) {
        CVector shown;
        if (HitsPoint(point, p)) {
            // Pressing a point that is already selected leaves the selection alone, so a whole
            // group can be dragged by one of its members.
            if (!point->IsSelected()) {
                if (m_ctrlState) {
                    // This press has just added the point to the selection. Without the 0, the
                    // release of the same Ctrl click would take it out again in OnLeftUp.
                    m_releaseMayDeselect = 0;
                } else {
                    m_path->ClearAllSelectedPoints();
                }
                point->SetSelected();
            }
            kind = dragSelection;
            m_handlePoint = nullptr;
            shown = point->GetPoint();
        } else if (Within(point->CalcNextTangentPoint(), p, kHandleReach)) {
            kind = dragNextHandle;
            m_handlePoint = point;
            shown = point->CalcNextTangentPoint();
        } else if (Within(point->CalcPreviousTangentPoint(), p, kHandleReach)) {
            kind = dragPreviousHandle;
            m_handlePoint = point;
            shown = point->CalcPreviousTangentPoint();
        } else {
            continue;
        }
        // Snapshots are only requested here and are taken by the first drag step, so a plain click
        // puts nothing on the undo stack.
        m_viewFlags |= dragUndoPending;
        // Records the exact place of the point or handle as a fraction of W instead of the mouse
        // position. With W at 400, x 100 becomes 0.25. The next motion overwrites it.
        m_pointerX = shown.x / m_unitWidth;
        m_pointerY = shown.y / m_unitWidth;
    }
    // A press on empty canvas drops the selection, unless Ctrl is held to extend it.
    if (kind == noDrag && !m_ctrlState && m_path)
        m_path->ClearAllSelectedPoints();
    return kind;
}

void CBezierPathEditorView::KeepHandlesInside(CBezierControlPoint* point)
{
    // Puts a stray coordinate one unit inside the limit it crossed. With W at 400 the range is
    // -400 to 800, so -450 becomes -399 and 900 becomes 799. Coordinates within range are merely
    // truncated to whole units.
    auto inside = [&](CVector h) {
        if (h.x < -m_unitWidth)
            h.x = 1.0 - m_unitWidth;
        else if (h.x > 2.0 * m_unitWidth)
            h.x = 2.0 * m_unitWidth - 1.0;
        if (h.y < -m_viewHeight)
            h.y = 1.0 - m_viewHeight;
        else if (h.y > 2.0 * m_viewHeight)
            h.y = 2.0 * m_viewHeight - 1.0;
        return CPoint{static_cast<int>(h.x), static_cast<int>(h.y)};
    };
    if (!IsInsideCanvas(point->CalcPreviousTangentPoint()))
        point->UpdatePreviousTangentPoint(inside(point->CalcPreviousTangentPoint()));
    // The next handle is read afresh after the previous one was updated, so it is judged by where
    // it stands now.
    if (!IsInsideCanvas(point->CalcNextTangentPoint()))
        point->UpdateNextTangentPoint(inside(point->CalcNextTangentPoint()));
}

void CBezierPathEditorView::AddPoint(const wxPoint& p, int type)
{
    if (!m_path)
        return;
    // The unique_ptr owns the point until the path accepts it, so a refused point is destroyed on
    // the early return.
    auto point = std::make_unique<CBezierControlPoint>();
    point->SetPoint(p.x, p.y, 0.0);
    point->SetPointType(type);
    // OnMotion keeps m_segment and overSegment current for the add tools. Over a segment the point
    // is inserted into it, otherwise it goes through AddPointToList.
    const bool added = (m_viewFlags & overSegment) && m_segment ? m_path->InsertPointBetween(point.get(), m_segment)
                                                                : m_path->AddPointToList(point.get());
    if (!added)
        return;
    // The path's list holds the point from here on, so ownership must be given up. Undo deletes it
    // if the addition is taken back.
    CBezierControlPoint* placed = point.release();
    if (type != CBezierControlPoint::corner) {
        // The handles are corrected before the snapshot, so the record holds the point as it was
        // finally placed.
        KeepHandlesInside(placed);
        PushNewPointUndo(placed);
        // Once a second point makes the path two points long, the first point's handles are
        // brought inside the canvas as well.
        if (m_path->GetBCPCount() == 2)
            KeepHandlesInside(LivePoints(m_path).front());
    } else {
        PushNewPointUndo(placed);
    }
}

// ---------------------------------------------------------------------------------
// Undo entries.

void CBezierPathEditorView::PushNewPointUndo(CBezierControlPoint* point)
{
    // The snapshot is taken while the point is marked deleted. Restoring it brings that mark back,
    // which is how Undo knows that it must remove the point instead of just moving it. The mark is
    // cleared at once so that the point stays live meanwhile.
    point->SetDeleted();
    PushPointUndo(point);
    point->ClearDeleted();
}

void CBezierPathEditorView::PushPointUndo(CBezierControlPoint* point)
{
    CUndoData record;
    // A point that declines to save itself leaves no record.
    if (point->SaveToUndo(&record))
        m_undoStack.Push(&record);
}

void CBezierPathEditorView::PushSelectionUndo()
{
    // Every selected point gets a record of its own and Undo pops one record per call, so taking
    // back a drag of three points needs three undo commands.
    for (CBezierControlPoint* point : SelectedPoints(m_path))
        PushPointUndo(point);
    // A handle can be dragged on a point that is not selected: its change is undone too.
    if (m_handlePoint && !m_handlePoint->IsSelected())
        PushPointUndo(m_handlePoint);
}

void CBezierPathEditorView::Undo()
{
    CUndoData* record = m_undoStack.Pop();
    // An empty stack or a record without an owner changes nothing; the view is just redrawn.
    if (record && record->m_owner) {
        auto* point = static_cast<CBezierControlPoint*>(record->m_owner);
        point->RestoreFromUndo(record);
        // Deleted after restoring means the record came from PushNewPointUndo. That record was
        // pushed before any later snapshot of the same point, so the newer ones have already been
        // popped when the point is destroyed.
        if (point->IsDeleted()) {
            // The list must let go of the point before it is deleted, or later walks over the path
            // would reach freed memory. m_handlePoint is cleared for the same reason.
            if (CBezierControlPointList* list = m_path->GetBCPList())
                list->RemoveAllOccurances(point);
            if (m_handlePoint == point)
                m_handlePoint = nullptr;
            delete point;
            // The segment under the pointer may have started at the removed point.
            m_segment = nullptr;
            m_viewFlags &= ~overSegment;
            RefreshPointProperties();
        }
    }
    Refresh(false);
}

void CBezierPathEditorView::DeleteSelection()
{
    if (!m_path)
        return;
    const std::vector<CBezierControlPoint*> selected = SelectedPoints(m_path);
    for (CBezierControlPoint* point : selected) {
        // The reverse of PushNewPointUndo: the snapshot is taken with the mark cleared, so that
        // undo brings the point back live, and the mark is set afterwards for the actual deletion.
        // The callers redraw the view.
        point->ClearDeleted();
        PushPointUndo(point);
        point->SetDeleted();
    }
    m_path->DeleteSelectedPointsFromList();
    if (!selected.empty())
        RefreshPointProperties();
}

// ---------------------------------------------------------------------------------
// Dragging and automatic scrolling.

void CBezierPathEditorView::PutPointerBack()
{
    // The canvas-to-window conversion truncates, so it can land one pixel short of the pixel
    // the last accepted position was read from. The warp sends a motion of its own; from that
    // pixel it would drag the selection back by a pixel's worth on every refused move.
    int x = CanvasToWindowX(m_lastMouse.x);
    // Steps on only when the neighbouring pixel maps exactly to the last accepted position;
    // otherwise the truncated pixel is kept.
    if (WindowToCanvasX(x) < m_lastMouse.x && WindowToCanvasX(x + 1) == m_lastMouse.x)
        ++x;
    int y = CanvasToWindowY(m_lastMouse.y);
    if (WindowToCanvasY(y) < m_lastMouse.y && WindowToCanvasY(y + 1) == m_lastMouse.y)
        ++y;
    WarpPointer(x, y);
}

bool CBezierPathEditorView::CanMoveSelection(const wxPoint& d)
{
    // The first step of a drag saves the state from before the drag and clears the flag, so later
    // steps add no further records.
    if (m_viewFlags & dragUndoPending) {
        PushSelectionUndo();
        m_viewFlags &= ~dragUndoPending;
    }
    bool inside = true;
    // The move is all or nothing: one point or handle that would leave the canvas refuses it for
    // the whole selection, which keeps the relative positions intact. The loop still runs to its
    // end so that CheckAutoScroll sees the points after a refusal too.
    for (CBezierControlPoint* point : SelectedPoints(m_path)) {
        const CVector moved = Moved(point->GetPoint(), d);
        if (!IsInsideCanvas(moved) || !IsInsideCanvas(Moved(point->CalcNextTangentPoint(), d)) ||
            !IsInsideCanvas(Moved(point->CalcPreviousTangentPoint(), d)))
            inside = false;
        CheckAutoScroll(moved);
    }
    if (!inside)
        PutPointerBack();
    return inside;
}

bool CBezierPathEditorView::DragHandleBy(const wxPoint& d)
{
    if (!m_handlePoint)
        return false;
    if (m_viewFlags & dragUndoPending) {
        PushSelectionUndo();
        m_viewFlags &= ~dragUndoPending;
    }
    const bool next = m_dragKind == dragNextHandle;
    const CVector handle = next ? m_handlePoint->CalcNextTangentPoint() : m_handlePoint->CalcPreviousTangentPoint();
    const CVector opposite = next ? m_handlePoint->CalcPreviousTangentPoint() : m_handlePoint->CalcNextTangentPoint();
    const CVector moved = Moved(handle, d);
    // The opposite handle is tested as if it swung the other way. For a move of (5, -3) it is
    // checked at its own place plus (-5, 3), and the drag is refused if either end would leave the
    // canvas.
    const bool inside = IsInsideCanvas(moved) && IsInsideCanvas(Moved(opposite, d, -1.0));
    CheckAutoScroll(moved);
    if (!inside) {
        PutPointerBack();
        return false;
    }
    // Handle positions are set in whole canvas units, and the cast truncates towards zero: 12.7
    // becomes 12 and -12.7 becomes -12.
    const CPoint target{static_cast<int>(moved.x), static_cast<int>(moved.y)};
    if (next)
        m_handlePoint->UpdateNextTangentPoint(target);
    else
        m_handlePoint->UpdatePreviousTangentPoint(target);
    // Replaces the mouse position that OnMotion stored with that of the handle itself.
    m_pointerX = target.x / m_unitWidth;
    m_pointerY = target.y / m_unitWidth;
    return true;
}

// Returns whether the step was carried out. Callers advance m_lastMouse only on true, so after a
// refusal the next step is still measured from the last accepted position.
bool CBezierPathEditorView::DragBy(const wxPoint& d)
{
    if (m_dragKind == dragSelection) {
        if (!CanMoveSelection(d))
            return false;
        for (CBezierControlPoint* point : SelectedPoints(m_path)) {
            const CVector& at = point->GetPoint();
            // Both sums are computed before SetPoint runs, so it does no harm if the reference
            // leads into the very point being changed.
            point->SetPoint(at.x + d.x, at.y + d.y, 0.0);
        }
        return true;
    }
    if (m_dragKind == dragNextHandle || m_dragKind == dragPreviousHandle)
        return DragHandleBy(d);
    return false;
}

void CBezierPathEditorView::CheckAutoScroll(const CVector& q)
{
    // Turns the scroll offset from pixels into canvas units to get the visible range. At 200
    // percent with m_scrollX at 100 and W at 400, left is 50 and right is 50 + 400 / 2 = 250.
    const int percent = ZoomPercentInt();
    const int left = m_scrollX * 100 / percent;
    const int top = m_scrollY * 100 / percent;
    const int right = static_cast<int>(left + m_unitWidth / m_zoom);
    const int bottom = static_cast<int>(top + m_unitWidth / m_zoom);
    const bool outsideX = q.x < left || q.x > right;
    const bool outsideY = q.y < top || q.y > bottom;
    if (!outsideX && !outsideY) {
        StopAutoScroll();
        return;
    }
    // The timer is started once per run. Starting a running wxTimer restarts its interval, so
    // steady mouse motion would keep putting off the 100 ms tick.
    if (!(m_viewFlags & autoScrollRunning)) {
        m_scrollTimer.Start(100);
        m_viewFlags |= autoScrollRunning;
    }
    if (outsideX) {
        // The excess is signed and in canvas units. With a visible range of 50 to 250, a q.x of
        // 270 gives 20 and a q.x of 40 gives -10.
        m_scrollExcess.x = static_cast<int>(q.x - (q.x < left ? left : right));
        m_viewFlags |= autoScrollHorizontal;
    }
    if (outsideY) {
        m_scrollExcess.y = static_cast<int>(q.y - (q.y < top ? top : bottom));
        // One flag chooses the axis that a tick scrolls, so when the position is outside on both
        // axes the vertical one wins by being tested last.
        m_viewFlags &= ~autoScrollHorizontal;
    }
}

void CBezierPathEditorView::StopAutoScroll()
{
    if (m_viewFlags & autoScrollRunning)
        m_scrollTimer.Stop();
    m_viewFlags &= ~autoScrollRunning;
    // Clearing the excess keeps a later run from starting with distances left over from this one.
    m_scrollExcess = wxPoint(0, 0);
}

void CBezierPathEditorView::OnAutoScrollTick()
{
    if (m_viewFlags & autoScrollHorizontal) {
        const int canvas = static_cast<int>(m_canvasWidth);
        // The excess is in canvas units and the offset in pixels, hence the factor: 20 units at a
        // zoom of 2 move an offset of 100 to 140.
        const int target = static_cast<int>(m_scrollExcess.x * m_zoom + m_scrollX);
        // std::clamp requires the low bound not to exceed the high one. The std::max guarantees
        // that even if the computed maximum falls below the minimum.
        m_scrollX = std::clamp(target, ScrollMinimum(canvas), std::max(ScrollMinimum(canvas), ScrollMaximum(canvas, m_visibleWidth)));
    } else {
        const int canvas = static_cast<int>(m_canvasHeight);
        const int target = static_cast<int>(m_scrollExcess.y * m_zoom + m_scrollY);
        m_scrollY = std::clamp(target, ScrollMinimum(canvas), std::max(ScrollMinimum(canvas), ScrollMaximum(canvas, m_visibleHeight)));
    }
    // A copy is needed because DragBy runs CheckAutoScroll, which rewrites or clears
    // m_scrollExcess before it is added to m_lastMouse.
    const wxPoint excess = m_scrollExcess;
    // The canvas moves under a resting pointer, so the last position must advance by what the
    // selection moved. Otherwise the next motion would apply that distance a second time.
    if (DragBy(excess))
        m_lastMouse += excess;
    UpdateScrollBars();
    Refresh(false);
}

void CBezierPathEditorView::OnTimer(wxTimerEvent&)
{
    OnAutoScrollTick();
}

// ---------------------------------------------------------------------------------
// Mouse and keys.

void CBezierPathEditorView::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    // Capture keeps motion and the release coming while the pointer is outside the view, which
    // dragging with automatic scrolling depends on. wxWidgets does not allow a window to capture
    // twice, hence the test.
    if (!HasCapture())
        CaptureMouse();
    m_ctrlState = event.ControlDown() ? 1 : 0;
    const wxPoint p(WindowToCanvasX(event.GetX()), WindowToCanvasY(event.GetY()));
    m_lastMouse = p;
    switch (m_tool) {
    case selectTool:
        // SelectAt returns noDrag on empty canvas, and OnMotion then moves nothing.
        m_dragKind = SelectAt(p);
        Refresh(false);
        break;
    case addCurveTool:
        AddPoint(p, CBezierControlPoint::curve);
        Refresh(false);
        break;
    case addTangentTool:
        AddPoint(p, CBezierControlPoint::tangent);
        Refresh(false);
        break;
    case addCornerTool:
        AddPoint(p, CBezierControlPoint::corner);
        Refresh(false);
        break;
    case zoomTool:
        ZoomIn(p);
        break;
    default:
        break;
    }
}

void CBezierPathEditorView::OnLeftUp(wxMouseEvent& event)
{
    m_ctrlState = event.ControlDown() ? 1 : 0;
    const wxPoint p(WindowToCanvasX(event.GetX()), WindowToCanvasY(event.GetY()));
    if (m_tool == selectTool) {
        // Ctrl-clicking a selected point deselects it here, on release and not on press, so the
        // same press can still begin a drag. m_releaseMayDeselect is 0 if the press itself
        // selected the point or the selection was dragged.
        for (CBezierControlPoint* point : LivePoints(m_path))
            if (HitsPoint(point, p) && m_ctrlState && m_releaseMayDeselect && point->IsSelected())
                point->ClearSelected();
        Refresh(false);
    }
    // Ends the gesture whichever tool is active: a snapshot request that no drag step used is
    // dropped, and deselecting on release is allowed again for the next click.
    m_dragKind = noDrag;
    m_handlePoint = nullptr;
    m_viewFlags &= ~dragUndoPending;
    m_releaseMayDeselect = 1;
    RefreshPointProperties();
    StopAutoScroll();
    if (HasCapture())
        ReleaseMouse();
}

void CBezierPathEditorView::OnMotion(wxMouseEvent& event)
{
    const wxPoint p(WindowToCanvasX(event.GetX()), WindowToCanvasY(event.GetY()));
    m_pointerX = p.x / m_unitWidth;
    m_pointerY = p.y / m_unitWidth;
    // The range test relies on the three add tools having consecutive values, 1 to 3, in the Tool
    // enum.
    if (m_path && m_tool >= addCurveTool && m_tool <= addCornerTool) {
        m_segment = m_path->IsASegment(CPoint{p.x, p.y});
        if (m_segment)
            m_viewFlags |= overSegment;
        else
            m_viewFlags &= ~overSegment;
    }
    // Measured from the last accepted position, not from the previous event, so refused steps are
    // not lost from the distance.
    const wxPoint d = p - m_lastMouse;
    if (m_dragKind == dragSelection) {
        if (DragBy(d))
            m_lastMouse = p;
        // Set even when the step was refused: once the mouse has moved in a selection drag, the
        // release no longer counts as a click.
        m_releaseMayDeselect = 0;
        Refresh(false);
    } else if (m_dragKind == dragNextHandle || m_dragKind == dragPreviousHandle) {
        if (DragBy(d))
            m_lastMouse = p;
        Refresh(false);
    }
}

void CBezierPathEditorView::OnRightDown(wxMouseEvent& event)
{
    if (m_tool == zoomTool) {
        ZoomOut(wxPoint(WindowToCanvasX(event.GetX()), WindowToCanvasY(event.GetY())));
        Refresh(false);
    }
    // Skipping lets the default handling go on to produce the context menu event.
    event.Skip();
}

void CBezierPathEditorView::OnContextMenu(wxContextMenuEvent&)
{
    // With the zoom tool the right button already zooms out, so no menu appears.
    if (m_tool == zoomTool)
        return;
    // PopupMenu returns after the menu is dismissed and does not take ownership, so the menu is
    // freed here.
    std::unique_ptr<wxMenu> menu(CreatePathEditorViewMenu());
    PopupMenu(menu.get());
}

void CBezierPathEditorView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // No button release follows a lost capture, so the drag and the scroll timer are ended here.
    // ReleaseMouse is not called because the capture is already gone.
    m_dragKind = noDrag;
    m_handlePoint = nullptr;
    StopAutoScroll();
}

void CBezierPathEditorView::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_CONTROL) {
        // Ctrl is tracked from the keyboard as well, though each left press and release reads it
        // again from the mouse event.
        m_ctrlState = 1;
    } else if (event.GetKeyCode() == WXK_DELETE) {
        DeleteSelection();
        Refresh(false);
    } else {
        event.Skip();
    }
}

void CBezierPathEditorView::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_CONTROL)
        m_ctrlState = 0;
    event.Skip();
}

// ---------------------------------------------------------------------------------
// Commands.

void CBezierPathEditorView::RefreshPointProperties()
{
    if ((m_viewFlags & pointPropertiesOpen) && m_pointProperties)
        m_pointProperties->Refresh();
}

void CBezierPathEditorView::PointPropertiesClosed()
{
    // Only forgets the dialog and does not delete it; clearing the flag allows OpenPointProperties
    // to create a new one.
    m_viewFlags &= ~pointPropertiesOpen;
    m_pointProperties = nullptr;
}

void CBezierPathEditorView::OpenPointProperties()
{
    // At most one dialog exists at a time. The pointer and the flag are set together, and only
    // after Create succeeds; a dialog that failed to be created is deleted on the spot.
    if (!(m_viewFlags & pointPropertiesOpen)) {
        auto* dialog = new CPointPropertiesDialog(this, m_unitWidth);
        if (dialog->Create(this)) {
            m_pointProperties = dialog;
            m_viewFlags |= pointPropertiesOpen;
        } else {
            delete dialog;
        }
    }
    Refresh(false);
}

void CBezierPathEditorView::SetPointType(int type)
{
    const std::vector<CBezierControlPoint*> selected = SelectedPoints(m_path);
    // Changes just the first selected point. The type commands are enabled only for a selection of
    // exactly one, so normally that is the whole selection.
    if (!selected.empty())
        selected.front()->SetPointType(type);
    Refresh(false);
    RefreshPointProperties();
}

void CBezierPathEditorView::ToggleClosed()
{
    // Closing needs at least three points, the same limit by which UpdateCommand enables the
    // command.
    if (!m_path || m_path->GetBCPCount() <= 2)
        return;
    if (m_path->IsClosedPath())
        m_path->ClearClosedPath();
    else
        m_path->SetClosedPath();
    Refresh(false);
    RefreshPointProperties();
}

void CBezierPathEditorView::SelectAll()
{
    for (CBezierControlPoint* point : LivePoints(m_path))
        point->SetSelected();
    Refresh(false);
}

// Returns false for an id it does not know, upon which OnCommand skips the event so that other
// handlers can have it.
bool CBezierPathEditorView::RunCommand(int command)
{
    switch (command) {
    case ID_PATH_SELECT:
        m_tool = selectTool;
        return true;
    case ID_PATH_ADD_CURVE:
        m_tool = addCurveTool;
        return true;
    case ID_PATH_ADD_TANGENT:
        m_tool = addTangentTool;
        return true;
    case ID_PATH_ADD_CORNER:
        m_tool = addCornerTool;
        return true;
    case ID_PATH_ZOOM_TOOL:
        m_tool = zoomTool;
        return true;
    case ID_PATH_CLOSE:
        ToggleClosed();
        return true;
    case ID_PATH_TYPE_CURVE:
        SetPointType(CBezierControlPoint::curve);
        return true;
    case ID_PATH_TYPE_CORNER:
        SetPointType(CBezierControlPoint::corner);
        return true;
    case ID_PATH_TYPE_TANGENT:
        SetPointType(CBezierControlPoint::tangent);
        return true;
    case ID_PATH_DELETE:
        DeleteSelection();
        Refresh(false);
        return true;
    case ID_PATH_SELECT_ALL:
        SelectAll();
        return true;
    case ID_PATH_UNDO:
        Undo();
        return true;
    case ID_PATH_POINT_PROPERTIES:
        OpenPointProperties();
        return true;
    case ID_PATH_ZOOM_400:
    case ID_PATH_ZOOM_200:
    case ID_PATH_ZOOM_150:
    case ID_PATH_ZOOM_100:
    case ID_PATH_ZOOM_75:
    case ID_PATH_ZOOM_50:
    case ID_PATH_ZOOM_33:
        ZoomToLevel(command);
        return true;
    default:
        return false;
    }
}

bool CBezierPathEditorView::UpdateCommand(wxUpdateUIEvent& event)
{
    const int command = event.GetId();
    // Without a path the count is 0, which disables the type and delete commands and keeps
    // checkType from calling front() on an empty list.
    const int selected = m_path ? m_path->GetSelectedBCPCount() : 0;
    auto checkTool = [&](int tool) {
        event.Enable(true);
        event.Check(m_tool == tool);
    };
    auto checkType = [&](int type) {
        if (selected == 1) {
            event.Enable(true);
            event.Check(SelectedPoints(m_path).front()->GetPointType() == type);
        } else {
            event.Enable(false);
            event.Check(false);
        }
    };
    auto checkZoom = [&](double percent) {
        event.Enable(true);
        // The comparison is exact, so a percentage between the menu levels leaves every level
        // unchecked.
        event.Check(m_zoomPercent == percent);
    };
    switch (command) {
    case ID_PATH_SELECT:
        checkTool(selectTool);
        return true;
    case ID_PATH_ADD_CURVE:
        checkTool(addCurveTool);
        return true;
    case ID_PATH_ADD_TANGENT:
        checkTool(addTangentTool);
        return true;
    case ID_PATH_ADD_CORNER:
        checkTool(addCornerTool);
        return true;
    case ID_PATH_ZOOM_TOOL:
        checkTool(zoomTool);
        return true;
    case ID_PATH_CLOSE:
        if (!m_path) {
            event.Enable(false);
        } else if (m_path->GetBCPCount() >= 3) {
            event.Enable(true);
            event.Check(m_path->IsClosedPath());
        } else {
            event.Enable(false);
            // A closed path can drop below three points through deletion or undo, and this update
            // opens it again. Redrawing only when the flag really changed keeps the recurring
            // update events from repainting the view each time.
            if (m_path->IsClosedPath()) {
                m_path->ClearClosedPath();
                Refresh(false);
            }
            event.Check(false);
        }
        return true;
    case ID_PATH_TYPE_CURVE:
        checkType(CBezierControlPoint::curve);
        return true;
    case ID_PATH_TYPE_CORNER:
        checkType(CBezierControlPoint::corner);
        return true;
    case ID_PATH_TYPE_TANGENT:
        checkType(CBezierControlPoint::tangent);
        return true;
    case ID_PATH_DELETE:
        event.Enable(selected > 0);
        return true;
    case ID_PATH_SELECT_ALL:
        event.Enable(m_path && m_path->GetBCPCount() > 0);
        return true;
    case ID_PATH_UNDO:
        // Peek looks at the top record without removing it, so updating the menu does not use up
        // an undo step.
        event.Enable(m_undoStack.Peek() != nullptr);
        return true;
    case ID_PATH_POINT_PROPERTIES:
        event.Enable(true);
        return true;
    case ID_PATH_ZOOM_400:
        checkZoom(400.0);
        return true;
    case ID_PATH_ZOOM_200:
        checkZoom(200.0);
        return true;
    case ID_PATH_ZOOM_150:
        checkZoom(150.0);
        return true;
    case ID_PATH_ZOOM_100:
        checkZoom(100.0);
        return true;
    case ID_PATH_ZOOM_75:
        checkZoom(75.0);
        return true;
    case ID_PATH_ZOOM_50:
        checkZoom(50.0);
        return true;
    case ID_PATH_ZOOM_33:
        checkZoom(33.0);
        return true;
    default:
        return false;
    }
}

void CBezierPathEditorView::OnCommand(wxCommandEvent& event)
{
    if (!RunCommand(event.GetId()))
        event.Skip();
}

void CBezierPathEditorView::OnUpdateCommand(wxUpdateUIEvent& event)
{
    if (!UpdateCommand(event))
        event.Skip();
}
