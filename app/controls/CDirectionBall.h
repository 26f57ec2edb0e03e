#pragma once
// A lit ball in a small OpenGL window that turns mouse drags into rotations: an angle in
// degrees and a unit axis. The drag mode comes from the modifier keys (none free, Shift
// vertical, Ctrl horizontal, both spin) unless a lock fixes it. The ball changes
// nothing itself: its subclasses apply the rotation in their own mouse handlers, after
// the base's, through ComputeDragRotation.
#include "color/CGLColor.h"
#include "controls/CGLWnd.h"
#include "math/CSVector.h"

#include <wx/cursor.h>

typedef struct GLUquadric GLUquadricObj;

class CDirectionBall : public CGLWnd {
public:
    enum DragMode : int { DragNone = 0, DragFree = 1, DragVertical = 2, DragHorizontal = 3, DragSpin = 4 };

    CDirectionBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    ~CDirectionBall() override;

    void SetBallRadius(float radius);
    float GetBallRadius() const { return m_ballRadius; }
    // 1 when the mouse has turned the ball by more than the rotation step since the
    // start point: the angle (snapped down to whole steps) is in GetDragAngle and the
    // unit axis in GetDragAxis; with `restart` the start point moves to the current
    // point. 0 otherwise, the start point kept.
    int ComputeDragRotation(unsigned flags, int x, int y, int restart);
    // Draws the sphere with the ball material into the current context, writing no
    // depth, so whatever is drawn after it shows in front of it.
    void DrawBall();
    // The point on the ball under a window point, by the current drag mode.
    CSVector MapPointToBall(int x, int y) const;
    // Moves the eye back so that the ball touches the top and bottom of the view.
    void UpdateEyeDistance();
    // The ball's radius in window pixels.
    void ComputePixelRadius();

    float GetDragAngle() const { return m_dragAngle; }
    CSVector GetDragAxis() const { return m_dragAxis; }
    int GetDragMode() const { return m_dragMode; }
    bool IsDragging() const { return m_dragging != 0; }
    float GetEyeZ() const { return m_eyeZ; }
    float GetPixelRadius() const { return m_pixelRadius; }
    CSVector GetStartPoint() const { return m_startPoint; }
    // The cursor of the current drag.
    const wxCursor& GetDragCursor() const { return m_dragCursor; }

    // 1 no lock (the modifier keys choose), 2, 3 or 4 force that drag mode; written by
    // the owning bar or page.
    int m_lockMode = 1;
    // Degrees; rotations are whole multiples of it (0: any angle).
    float m_rotationStep = 0.0f;
    CGLColor m_ballMaterial;
    // Set by subclasses when a drag changed something; cleared when a drag begins.
    int m_moved = 0;

protected:
    void SetUpContext() override;
    void ApplyProjection() override;
    void SizeViewport(int cx, int cy) override;

    // Opens a picture of an object on the ball: makes the context current, puts the
    // ball's own lighting back (drawing an object leaves its lights and states in the
    // context), clears to black, and leaves the model-view at the eye with depth testing
    // off. With `keepDepth` only the colour is cleared: a box outline is then drawn over
    // what is there. False when the context cannot be made current.
    bool BeginObjectPicture(bool keepDepth);
    // Ends a picture: depth testing back on, flushed, shown and the context released.
    void EndPicture();

    void OnPaint(wxPaintEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    // The drag mode the modifier keys (or the lock) choose.
    int ModeFor(bool shift, bool control) const;
    void ShowModeCursor(int mode);

    GLUquadricObj* m_sphere = nullptr;
    int m_dragging = 0;
    int m_dragMode = DragFree;
    float m_dragAngle = 0.0f;
    float m_eyeX = 0.0f;
    float m_eyeY = 0.0f;
    float m_eyeZ = 0.0f;
    float m_ballRadius = 10.0f;
    CSVector m_dragAxis;
    CSVector m_currentPoint;
    CSVector m_startPoint;
    int m_centreX = 0;
    int m_centreY = 0;
    float m_pixelRadius = 0.0f;
    wxCursor m_dragCursor;
};
