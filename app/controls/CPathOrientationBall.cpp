/*
 * Previews the path of a translation animation inside a ball and turns that path by dragging.
 * Camera, object and animation arrive through SetAnimation and SetCameraAndObject, in either
 * order, and both refit the ball; until all three are present it stays a plain ball of radius 10.
 * Each drag step writes straight into the animation's transform, so the release has nothing left
 * to store and only notifies.
 */
#include "controls/CPathOrientationBall.h"

#include "controls/ControlNotify.h"

#include "math/CTransform.h"
#include "math/CVector.h"
#include "scene/C3DObject.h"
#include "scene/CTranslationAnimation.h"

#include <GL/gl.h>

#include <cmath>


CPathOrientationBall::CPathOrientationBall(const std::string& name, long style, const wxRect& rect,
                                           wxWindow* parent, int id)
    : CAnimationBall(name, style, rect, parent, id)
{
}

CPathOrientationBall::~CPathOrientationBall() = default;

int CPathOrientationBall::SetAnimation(CTranslationAnimation* animation)
{
    if (animation) {
        m_animation = animation;
        m_parameters.SetCurrentAnimationTime(animation->GetStartTime());
    } else {
        ClearAnimation();
    }
    return FitBall();
}

int CPathOrientationBall::ClearAnimation()
{
    m_animation = nullptr;
    return 1;
}

int CPathOrientationBall::SetCameraAndObject(CCameraObject* camera, C3DObject* object)
{
    m_camera = camera;
    m_object = object;
    m_drawingFlags = kDrawingFlags;
    return FitBall();
}

int CPathOrientationBall::FitBall()
{
    float radius = 10.0f;
    if (m_object && m_camera && m_animation) {
        m_animation->CalculateBounds();
        radius = m_animation->GetBoundsRadius();
    }
    // Written as a negation so that a NaN radius fails the test too; zero, negative and infinite
    // radii also fall back to 10.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        radius = 10.0f;
    SetBallRadius(radius);
    if (GetHandle())
        Refresh();
    return 1;
}

void CPathOrientationBall::PaintBall()
{
    if (!BeginPaint())
        return;
    if (!m_object || !m_camera || !m_animation) {
        DrawBall();
        EndPaint();
        return;
    }
    ApplyViewRotation();
    glPushMatrix();
    glMultMatrixd(m_object->GetRotationMatrix().m);
    DrawBall();
    // The object's own rotation is for the ball alone; the path is drawn with just the view
    // rotation left in place.
    glPopMatrix();
    if (m_drawingFlags & CDrawingParameters::Render)
        glEnable(GL_DEPTH_TEST);
    // Measured again on each paint, since drag steps alter the animation without calling FitBall.
    // The bounds centre is then moved to the origin: a centre at (2, 0, 5) shifts the path by (-2,
    // 0, -5).
    m_animation->CalculateBounds();
    const CSVector centre = m_animation->GetBoundsCenter();
    glPushMatrix();
    glTranslatef(-centre.x, -centre.y, -centre.z);
    m_parameters.SetFlags(ObjectDrawingFlags());
    m_animation->Draw(&m_parameters, nullptr);
    glPopMatrix();
    EndPaint();
}

void CPathOrientationBall::OnBallMove(wxMouseEvent& event)
{
    if (!MoveBall(event))
        return;
    if (!ComputeDragRotation(0, event.GetX(), event.GetY(), 1) || !m_object || !m_camera || !m_animation)
        return;
    // The start point moves on with every step, so the turns add up.
    m_animation->GetTransform()->Rotate(GetDragAngle(), DragAxisInParentFrame());
    m_changed = 1;
    Notify(kNotifyDragStep);
}

void CPathOrientationBall::OnBallRelease(wxMouseEvent& event)
{
    if (ReleaseBall(event, m_animation != nullptr))
        Notify(kNotifyDragReleased);
}
