/*
 * Spins an object about an axis inside a ball and lets a drag choose a new axis. A timer advances
 * a step counter and asks for a repaint, and painting derives the angle from that counter. The
 * axis in use is m_dragAxis: SetAnimation loads it from the animation, a drag step overwrites it,
 * and the animation itself receives it only on release. SetAnimation does not measure anything, so
 * the radius follows a later FitBall or SetCameraAndObject call.
 */
#include "controls/CRotationBall.h"

#include "controls/ControlNotify.h"

#include "math/CMatrix.h"
#include "math/CTransform.h"
#include "math/CVector.h"
#include "scene/C3DObject.h"
#include "scene/CRotationAnimation.h"

#include <GL/gl.h>

#include <cmath>


CRotationBall::CRotationBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
    : CAnimationBall(name, style, rect, parent, id), m_timer(this, kSpinTimerId)
{
    // Every move that turns the ball gives a new axis.
    m_rotationStep = 0.0f;
    Bind(wxEVT_TIMER, &CRotationBall::OnTimer, this, kSpinTimerId);
}

CRotationBall::~CRotationBall()
{
    m_timer.Stop();
}

int CRotationBall::SetAnimation(CRotationAnimation* animation)
{
    if (!animation)
        return ClearAnimation();
    m_animation = animation;
    // Starts at 1 because 0 stands for the unturned pose; the first picture is at 6 degrees.
    m_spinCounter = 1;
    m_parameters.SetCurrentAnimationTime(animation->GetStartTime());
    m_parameters.SetAddedAnimationAngle(0.0);
    const CVector axis = animation->GetRotationAxis();
    m_dragAxis = CSVector(float(axis.x), float(axis.y), float(axis.z));
    m_parameters.SetAddedAnimationAxis(CVector(m_dragAxis));
    m_timer.Start(kSpinPeriod);
    return 1;
}

int CRotationBall::ClearAnimation()
{
    m_animation = nullptr;
    m_spinCounter = 0;
    m_parameters.SetAddedAnimationAngle(0.0);
    m_parameters.SetAddedAnimationAxis(CVector(0.0, 0.0, 0.0));
    m_timer.Stop();
    return 1;
}

int CRotationBall::SetCameraAndObject(CCameraObject* camera, C3DObject* object)
{
    m_camera = camera;
    m_object = object;
    m_drawingFlags = kDrawingFlags;
    return FitBall();
}

int CRotationBall::FitBall()
{
    float radius = 10.0f;
    if (m_object && m_camera) {
        if (m_animation) {
            const double start = m_animation->GetStartTime();
            m_object->PrepareFrameAtTime(start);
            const CVector p = m_object->GetAnimationTransform().GetTranslation();
            m_object->CalculateBounds(start);
            const CSVector centre = m_object->GetBoundsCenter();
            const double dx = centre.x - p.x, dy = centre.y - p.y, dz = centre.z - p.z;
            // The object swings about its translation point, not its bounds centre, so the radius
            // is the distance between the two plus the bounds radius. With the centre 5 units off
            // and a bounds radius of 2 the ball gets 7, enough for a full turn.
            radius = float(std::sqrt(dx * dx + dy * dy + dz * dz) + m_object->GetBoundsRadius());
        } else {
            m_object->CalculateBounds(0.0);
            radius = m_object->GetBoundsRadius();
        }
        // The measuring above was done for another time; this brings the object's bounds back to
        // the kept time fraction.
        m_object->CalculateBounds(m_timeFraction);
    }
    // No extent (or no bounds at all) keeps the plain ball's size.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        radius = 10.0f;
    SetBallRadius(radius);
    if (m_animation)
        m_parameters.SetCurrentAnimationTime(m_animation->GetStartTime());
    if (GetHandle())
        Refresh(false);
    return 1;
}

int CRotationBall::SetTimeFraction(double fraction)
{
    // The negated range test refuses NaN as well, which would slip through a test for below 0 or
    // above 1.
    if (!(fraction >= 0.0 && fraction <= 1.0))
        return 0;
    m_timeFraction = fraction;
    return 1;
}

void CRotationBall::SpinTick()
{
    // Wraps from 60 to 1 and skips 0: step 60 is 360 degrees, the same pose as 0, so the turn
    // closes without showing one picture twice.
    if (++m_spinCounter > kSpinSteps)
        m_spinCounter = 1;
    Refresh(false);
}

void CRotationBall::OnTimer(wxTimerEvent&)
{
    SpinTick();
}

void CRotationBall::PaintBall()
{
    if (!BeginPaint())
        return;
    if (!m_object || !m_camera) {
        DrawBall();
        EndPaint();
        return;
    }
    ApplyViewRotation();
    double angle = 0.0;
    CVector axis(m_dragAxis);
    CSVector centre;
    if (m_animation) {
        // Step 15 gives 15 * 360 / 60 = 90 degrees.
        angle = m_spinCounter * 360.0 / double(kSpinSteps);
        m_object->PrepareFrameAtTime(m_animation->GetStartTime());
        const CVector p = m_object->GetAnimationTransform().GetTranslation();
        centre = CSVector(float(p.x), float(p.y), float(p.z));
    } else {
        m_object->CalculateBounds(0.0);
        centre = m_object->GetBoundsCenter();
        m_object->CalculateBounds(m_timeFraction);
    }
    m_parameters.SetAddedAnimationAngle(angle);
    m_parameters.SetAddedAnimationAxis(axis);

    glPushMatrix();
    glMultMatrixd(m_object->GetRotationMatrix().m);
    if (angle != 0.0) {
        CMatrix spin;
        spin.ComposeAxisRotationMatrix(axis, angle);
        glMultMatrixd(spin.m);
    }
    DrawBall();
    // The spin matrix turns only the ball and is popped here; the object is handed the same angle
    // and axis through m_parameters instead.
    glPopMatrix();

    if (m_drawingFlags & CDrawingParameters::Render)
        glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(-centre.x, -centre.y, -centre.z);
    m_parameters.SetFlags(ObjectDrawingFlags());
    m_object->Draw(&m_parameters);
    glPopMatrix();
    EndPaint();
}

void CRotationBall::OnBallMove(wxMouseEvent& event)
{
    if (!MoveBall(event))
        return;
    if (!ComputeDragRotation(0, event.GetX(), event.GetY(), 0) || !m_object || !m_camera)
        return;
    const CVector axis = DragAxisInParentFrame();
    m_dragAxis = CSVector(float(axis.x), float(axis.y), float(axis.z));
    m_changed = 1;
    // Shows the unturned pose while the axis moves; with the timer running, the next tick goes on
    // from step 1 about the new axis.
    m_spinCounter = 0;
    Notify(kNotifyDragStep);
}

void CRotationBall::OnBallRelease(wxMouseEvent& event)
{
    if (!ReleaseBall(event, m_animation != nullptr))
        return;
    // Relies on ReleaseBall returning false when told there is no animation; the pointer is not
    // tested again here.
    m_animation->SetRotationAxis(CVector(m_dragAxis));
    Notify(kNotifyDragReleased);
}
