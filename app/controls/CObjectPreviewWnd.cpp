#include "controls/CObjectPreviewWnd.h"

#include "controls/ControlNotify.h"
#include "scene/C3DObject.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"

#include <GL/gl.h>
#include <wx/dcclient.h>

#include <cmath>

CObjectPreviewWnd::CObjectPreviewWnd(const std::string& name, long style, const wxRect& rect, wxWindow* parent,
                                     int id)
    : CDirectionBall(name, style, rect, parent, id)
{
    // The preview's own handlers run the ball's first, then add their part.
    Unbind(wxEVT_PAINT, &CObjectPreviewWnd::OnPaint, this);
    Unbind(wxEVT_LEFT_DOWN, &CObjectPreviewWnd::OnLButtonDown, this);
    Unbind(wxEVT_LEFT_UP, &CObjectPreviewWnd::OnLButtonUp, this);
    Unbind(wxEVT_MOTION, &CObjectPreviewWnd::OnMouseMove, this);
    Bind(wxEVT_PAINT, &CObjectPreviewWnd::OnPreviewPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CObjectPreviewWnd::OnPreviewButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CObjectPreviewWnd::OnPreviewButtonUp, this);
    Bind(wxEVT_MOTION, &CObjectPreviewWnd::OnPreviewMouseMove, this);
    m_parameters.SetCurrentAnimationTime(m_animationTime);
}

CObjectPreviewWnd::~CObjectPreviewWnd() = default;

void CObjectPreviewWnd::MakeFlagsCurrent(std::uint32_t flags)
{
    m_currentFlags = flags | CDrawingParameters::ShowChildren;
}

int CObjectPreviewWnd::SetObject(CCameraObject* camera, C3DObject* object)
{
    m_camera = camera;
    m_object = object;
    MakeFlagsCurrent(m_normalFlags);
    return Render();
}

int CObjectPreviewWnd::ClearObject()
{
    m_camera = nullptr;
    m_object = nullptr;
    return Render();
}

int CObjectPreviewWnd::Render()
{
    float radius = 10.0f;
    if (m_object && m_camera) {
        m_object->CalculateBounds(m_animationTime);
        radius = m_object->GetBoundsRadius();
        // An object without extent (or without bounds) keeps the plain ball's size.
        if (!(radius > 0.0f) || !std::isfinite(radius))
            radius = 10.0f;
    }
    SetBallRadius(radius);
    Refresh(false);
    ++m_renderCount;
    return 1;
}

int CObjectPreviewWnd::SetAnimationTime(double time)
{
    if (!(time >= 0.0 && time <= 1.0))
        return 0;
    m_animationTime = time;
    m_parameters.SetCurrentAnimationTime(time);
    return Render();
}

void CObjectPreviewWnd::DrawObjectCentred()
{
    m_object->CalculateBounds(m_animationTime);
    const CSVector centre = m_object->GetBoundsCenter();
    glPushMatrix();
    glTranslatef(-centre.x, -centre.y, -centre.z);
    std::uint32_t flags = m_currentFlags;
    if (m_object->IsEditable())
        flags |= CDrawingParameters::ShowObject;
    if (m_object == m_camera) {
        // The camera stands for its whole scene: its own drawing would clear the depth
        // buffer and paint the scene's background over the ball, so its scene is drawn
        // in its place, every node of it shown.
        m_parameters.SetFlags(flags | CDrawingParameters::ShowObject);
        m_camera->PrepareFrame(&m_parameters);
        glMultMatrixd(m_camera->GetAnimationTransform().GetCompositeMatrix());
        if (CSceneObject* scene = m_camera->GetScene())
            scene->Draw(&m_parameters);
    } else {
        m_parameters.SetFlags(flags);
        m_object->Draw(&m_parameters);
    }
    glPopMatrix();
}

void CObjectPreviewWnd::PaintPreview()
{
    const bool showing = m_object && m_camera;
    // A box outline is drawn over what is there without depth testing: the depth buffer
    // is left as it is.
    if (!BeginObjectPicture(showing && (m_currentFlags & CDrawingParameters::ExtentsBox)))
        return;
    if (showing) {
        // Turned as the camera sees the object.
        const CTransform accumulated = m_object->AccumulateTransformations(0, m_camera);
        glMultMatrixd(accumulated.GetRotationMatrix().m);
        glPushMatrix();
        glMultMatrixd(m_object->GetRotationMatrix().m);
        DrawBall();
        glPopMatrix();
        if (m_currentFlags & (CDrawingParameters::Render | CDrawingParameters::FastRender))
            glEnable(GL_DEPTH_TEST);
        DrawObjectCentred();
    } else {
        DrawBall();
    }
    EndPicture();
}

void CObjectPreviewWnd::OnPreviewPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintPreview();
}

void CObjectPreviewWnd::Notify(int code)
{
    SendCommandNotify(this, m_owner, GetControlId(), code);
}

void CObjectPreviewWnd::OnPreviewButtonDown(wxMouseEvent& event)
{
    if (m_object && m_camera) {
        m_object->SaveToUndo();
        MakeFlagsCurrent(m_dragFlags);
        m_moved = 0;
    }
    CDirectionBall::OnLButtonDown(event);
}

void CObjectPreviewWnd::OnPreviewMouseMove(wxMouseEvent& event)
{
    CDirectionBall::OnMouseMove(event);
    if (!m_dragging || !m_object || !m_camera)
        return;
    if (!ComputeDragRotation(0, event.GetX(), event.GetY(), 1))
        return;
    // The axis as dragged on the screen, carried into the space of the object's parent,
    // where its own transform turns it.
    CVector axis(m_dragAxis);
    axis.Normalize();
    const CTransform accumulated = m_object->AccumulateTransformations(0, m_camera);
    axis = accumulated.InverseTransformDirection(axis);
    axis.Normalize();
    m_object->Rotate(m_dragAngle, axis);
    m_moved = 1;
    Refresh(false);
    Notify(kNotifyDragStep);
}

void CObjectPreviewWnd::OnPreviewButtonUp(wxMouseEvent& event)
{
    const bool wasDragging = m_dragging != 0;
    CDirectionBall::OnLButtonUp(event);
    if (!m_object || !m_camera || !wasDragging)
        return;
    MakeFlagsCurrent(m_normalFlags);
    if (m_moved) {
        Refresh(false);
        Notify(kNotifyDragReleased);
    } else {
        m_object->PopUndo();
    }
}
