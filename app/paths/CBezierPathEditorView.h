#pragma once
// The square editing area of the Path Editor. While the view edits a path, the path's
// control points are held in canvas units: one unit is one pixel at 100 percent, y grows
// downwards, and the path's unit square (0 to 1 in x, 0 to -1 in y) is the canvas square
// from 0 to W. The canvas spans -W to 2W across and -H to 2H down. The view draws the
// path with its markers and handles, zooms and scrolls, and edits the points with five
// tools (select, three kinds of add, zoom), dragging with automatic scrolling, and keeps
// an undo stack of point snapshots.
//
// The view is a plain window with two scroll bars of its own along its right and bottom
// edges; the drawing area is the rest. The native bars count from 0, so a bar's position
// is the scroll offset plus a third of the canvas size.
#include "path/CBezierPath.h"
#include "undo/CUndoStack.h"

#include <wx/timer.h>
#include <wx/window.h>

#include <string>

class CPointPropertiesDialog;
class wxDC;
class wxScrollBar;
class wxScrollEvent;
class wxUpdateUIEvent;

class CBezierPathEditorView : public wxWindow {
public:
    enum Tool : int { selectTool = 0, addCurveTool = 1, addTangentTool = 2, addCornerTool = 3, zoomTool = 4 };
    enum DragKind : int { noDrag = 0, dragSelection = 1, dragNextHandle = 2, dragPreviousHandle = 3 };
    enum ViewFlag : unsigned {
        autoScrollRunning = 0x1,
        autoScrollHorizontal = 0x2,
        pointPropertiesOpen = 0x4,
        overSegment = 0x8,
        dragUndoPending = 0x10,
    };
    // The automatic-scroll timer's id.
    static constexpr int kScrollTimerId = 100;

    explicit CBezierPathEditorView(CBezierPath* path);
    ~CBezierPathEditorView() override;

    // Creates the view as a child with a border and both scroll bars in the rectangle,
    // takes W and H from its drawing area and scales the path into canvas units.
    bool Create(wxWindow* parent, int id, const wxRect& rect);
    // The window size whose drawing area is `unit` pixels square.
    static wxSize SizeForUnit(int unit);

    // Turns the path back into path units (the dialog's OK, just before it keeps it).
    void ScalePathToUnits();
    // Turns a copy of the edited path into path units, the edited one staying as shown.
    void ScaleToPathUnits(CBezierPath& path) const;

    // Draws everything into the device context as a paint does, scroll bars first.
    void OnDraw(wxDC& dc);

    // Conversions between canvas units and the drawing area's pixels.
    int CanvasToWindowX(double c) const;
    int CanvasToWindowY(double c) const;
    int WindowToCanvasX(int x) const;
    int WindowToCanvasY(int y) const;

    // Zoom: a menu level (its command id), and the zoom tool at a canvas point.
    void ZoomToLevel(int command);
    void ZoomIn(const wxPoint& p);
    void ZoomOut(const wxPoint& p);

    // The texts of the two status panes.
    std::string GetPositionPaneText() const;
    std::string GetInsertPaneText() const;

    // Tool-bar and menu commands, as the command handlers run them.
    bool RunCommand(int command);
    // Fills an update event for a command; false when the view has no handler for it.
    bool UpdateCommand(wxUpdateUIEvent& event);

    // The drag kind that a press at the canvas point starts (selecting on the way).
    int SelectAt(const wxPoint& p);
    // Whether the selection may move by d; takes the drag's undo snapshots first.
    bool CanMoveSelection(const wxPoint& d);
    // One tick of automatic scrolling (the timer's handler).
    void OnAutoScrollTick();

    void DeleteSelection();
    void Undo();
    void SetCtrlState(bool down) { m_ctrlState = down ? 1 : 0; }

    // Point Properties: refreshes the dialog when it is open; the dialog clears the flag
    // when it closes.
    void RefreshPointProperties();
    void PointPropertiesClosed();
    CPointPropertiesDialog* GetPointProperties() const { return m_pointProperties; }

    CBezierPath* GetPath() const { return m_path; }
    double GetUnit() const { return m_unitWidth; }
    double GetViewHeight() const { return m_viewHeight; }
    double GetZoom() const { return m_zoom; }
    double GetZoomPercent() const { return m_zoomPercent; }
    int GetTool() const { return m_tool; }
    void SetTool(int tool) { m_tool = tool; }
    int GetDragKind() const { return m_dragKind; }
    unsigned GetViewFlags() const { return m_viewFlags; }
    wxPoint GetScrollOffset() const { return {m_scrollX, m_scrollY}; }
    void SetScrollOffset(const wxPoint& offset);
    wxPoint GetLastMouse() const { return m_lastMouse; }
    wxPoint GetScrollExcess() const { return m_scrollExcess; }
    bool IsScrollBarEnabled(int orient) const;
    wxScrollBar* GetScrollBarWindow(int orient) const;
    CUndoStack& GetUndoStack() { return m_undoStack; }
    bool IsInsideCanvas(const CVector& p) const;

private:
    // Drawing pieces.
    void UpdateScrollBars();
    void UpdateScrollBar(wxScrollBar* bar, int canvasSize, int visible, int* offset);
    void DrawSegment(wxDC& dc, CBezierControlPoint* from, CBezierControlPoint* to) const;
    void DrawMarker(wxDC& dc, const CBezierControlPoint* point) const;
    void DrawHandles(wxDC& dc, const CBezierControlPoint* point) const;
    void DrawUnitSquare(wxDC& dc) const;
    wxPoint ToWindow(const CVector& c) const;

    // Zoom helpers.
    int ZoomPercentInt() const;
    void SetZoomFactor(double factor, double percent);
    void ScrollAround(const wxPoint& p);
    // Scrolls to the middle of the path's points when some lie outside the first view.
    void ScrollToPathPoints();
    int ScrollMinimum(int canvasSize) const;
    int ScrollMaximum(int canvasSize, int visible) const;

    // Editing helpers.
    void AddPoint(const wxPoint& p, int type);
    void KeepHandlesInside(CBezierControlPoint* point);
    void PushNewPointUndo(CBezierControlPoint* point);
    void PushPointUndo(CBezierControlPoint* point);
    void PushSelectionUndo();
    bool DragBy(const wxPoint& d);
    bool DragHandleBy(const wxPoint& d);
    void CheckAutoScroll(const CVector& q);
    void StopAutoScroll();
    void PutPointerBack();
    bool HitsPoint(const CBezierControlPoint* point, const wxPoint& p) const;
    void OpenPointProperties();
    void SetPointType(int type);
    void ToggleClosed();
    void SelectAll();

    // Events.
    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);

    wxPoint m_lastMouse{0, 0};
    wxPoint m_scrollExcess{0, 0};
    int m_ctrlState = 0;
    int m_releaseMayDeselect = 1;
    CBezierPath* m_path = nullptr;
    double m_pointerX = 0.0;
    double m_pointerY = 0.0;
    unsigned m_viewFlags = 0;
    POSITION m_segment = nullptr;
    int m_tool = selectTool;
    int m_dragKind = noDrag;
    CPointPropertiesDialog* m_pointProperties = nullptr;
    CBezierControlPoint* m_handlePoint = nullptr;
    double m_zoom = 1.0;
    double m_canvasWidth = 0.0;
    double m_canvasHeight = 0.0;
    double m_unitWidth = 0.0;
    double m_viewHeight = 0.0;
    CUndoStack m_undoStack{1000};
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_visibleWidth = 0;
    int m_visibleHeight = 0;
    int m_lineStepX = 1;
    int m_lineStepY = 1;
    double m_zoomPercent = 100.0;

    bool m_scaled = false;
    wxScrollBar* m_hBar = nullptr;
    wxScrollBar* m_vBar = nullptr;
    wxTimer m_scrollTimer;
};
