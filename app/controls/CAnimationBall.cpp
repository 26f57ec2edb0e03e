/*
 * Carries the painting and drag handling common to balls that preview an object through a camera.
 * The constructor takes the base ball's mouse and paint handlers off and binds virtual ones, which
 * call back into the base for the drag state. A press snapshots the object for undo, moves record
 * the point for the drag line, and the release either keeps that snapshot or pops it. Painting is
 * bracketed by BeginPaint and EndPaint, with the derived ball drawing between them.
 */
#include "controls/CAnimationBall.h"

#include "controls/ControlNotify.h"

#include "math/CTransform.h"
#include "math/CVector.h"
#include "scene/C3DObject.h"
#include "scene/CCameraObject.h"

#include <GL/gl.h>
#include <wx/dcclient.h>

namespace {

// The direction ball's own handlers, named so that the animation balls can unbind them.
struct DirectionBallHandlers : CDirectionBall {
    using CDirectionBall::OnLButtonDown;
    using CDirectionBall::OnLButtonUp;
    using CDirectionBall::OnMouseMove;
    using CDirectionBall::OnPaint;
};

} // namespace

CAnimationBall::CAnimationBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
    : CDirectionBall(name, style, rect, parent, id)
{
    m_parameters.SetTerminationEvent(&m_event);
    // The balls' own handlers replace the direction ball's, calling them where the drag
    // bookkeeping belongs.
    CDirectionBall* base = this;
    // Unbind finds a binding by its event, method and handler object, so the methods are passed
    // together with the pointer typed as the base class.
    Unbind(wxEVT_PAINT, &DirectionBallHandlers::OnPaint, base);
    Unbind(wxEVT_LEFT_DOWN, &DirectionBallHandlers::OnLButtonDown, base);
    Unbind(wxEVT_LEFT_UP, &DirectionBallHandlers::OnLButtonUp, base);
    Unbind(wxEVT_MOTION, &DirectionBallHandlers::OnMouseMove, base);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        // A paint handler must create a wxPaintDC even though OpenGL does the drawing; otherwise
        // the window stays invalid and may be asked to paint again and again.
        wxPaintDC dc(this);
        PaintBall();
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnBallPress(event); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) { OnBallRelease(event); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { OnBallMove(event); });
}

CAnimationBall::~CAnimationBall()
{
    // m_event is declared after m_parameters and is therefore destroyed before it, so its address
    // is withdrawn here first.
    m_parameters.SetTerminationEvent(nullptr);
}

bool CAnimationBall::BeginPaint()
{
    return BeginObjectPicture(m_object && (m_drawingFlags & CDrawingParameters::ExtentsBox));
}

void CAnimationBall::ApplyViewRotation()
{
    // Only the rotation is applied, so the object's distance from the camera does not shift the
    // preview. An object must be set.
    const CTransform accumulated = m_object->AccumulateTransformations(0, m_camera);
    glMultMatrixd(accumulated.GetRotationMatrix().m);
}

std::uint32_t CAnimationBall::ObjectDrawingFlags() const
{
    // Works on a copy, so the flag added for an editable object never reaches m_drawingFlags.
    std::uint32_t flags = m_drawingFlags;
    if (m_object && m_object->IsEditable())
        flags |= CDrawingParameters::ShowObject;
    return flags;
}

void CAnimationBall::EndPaint()
{
    if (m_dragging) {
        // The drag line, one white window pixel wide, in window coordinates.
        const wxSize client = GetClientSize();
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // Bottom is client.y and top is 0, which makes y grow downwards as in mouse coordinates.
        glOrtho(0.0, client.x, client.y, 0.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_LINE_BIT);
        SetDeviceViewport(0, 0, client.x, client.y);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glLineWidth(float(GetDeviceScale()));
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_LINES);
        // The half pixel aims at pixel centres: a press at (10, 20) starts the line at (10.5,
        // 20.5).
        glVertex2f(m_pressPoint.x + 0.5f, m_pressPoint.y + 0.5f);
        glVertex2f(m_currentPoint.x + 0.5f, m_currentPoint.y + 0.5f);
        glEnd();
        // Both matrix stacks and the attributes go back to what they were, and the model-view mode
        // is left selected.
        glPopAttrib();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    EndPicture();
}

CVector CAnimationBall::DragAxisInParentFrame() const
{
    CSVector axis = GetDragAxis();
    axis.Normalize();
    const CTransform frame = m_object->AccumulateTransformations(0, m_camera);
    // The drag axis is given as the camera sees it; the inverse of the accumulated transformation
    // carries it back into the object's frame.
    return frame.InverseTransformDirection(CVector(axis));
}

void CAnimationBall::OnBallPress(wxMouseEvent& event)
{
    if (m_object && m_camera) {
        // The snapshot is taken before the base handler starts the drag. ReleaseBall tests the
        // same two pointers before popping, so object and camera must not change during a drag, or
        // the undo stack loses its balance.
        m_object->SaveToUndo();
        m_changed = 0;
    }
    m_pressPoint = event.GetPosition();
    m_currentPoint = m_pressPoint;
    CDirectionBall::OnLButtonDown(event);
}

bool CAnimationBall::MoveBall(wxMouseEvent& event)
{
    CDirectionBall::OnMouseMove(event);
    if (!m_dragging)
        return false;
    m_currentPoint = event.GetPosition();
    Refresh(false); // the drag line follows the mouse
    return true;
}

bool CAnimationBall::ReleaseBall(wxMouseEvent& event, bool hasAnimation)
{
    CDirectionBall::OnLButtonUp(event);
    Refresh(false);
    if (!m_object || !m_camera)
        return false;
    // True leaves the snapshot in place as the undo step for this drag.
    if (hasAnimation && m_changed)
        return true;
    // Nothing changed (or there is no animation to take the change): the snapshot taken
    // at the press goes again.
    m_object->PopUndo();
    return false;
}

void CAnimationBall::Notify(int code)
{
    SendCommandNotify(this, nullptr, GetControlId(), code);
}
