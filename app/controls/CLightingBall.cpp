#include "controls/CLightingBall.h"

#include "controls/ControlNotify.h"
#include "scene/CCameraObject.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"

#include <GL/glu.h>
#include <wx/dcclient.h>

namespace {

// How far inside the ball's surface the lights and the inner sphere lie.
constexpr float kInset = 0.05f;

void BallMaterial(GLenum name, float r, float g, float b, float a)
{
    const float rgba[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT_AND_BACK, name, rgba);
}

void BallMaterial(GLenum name, const CColor& color)
{
    BallMaterial(name, color.GetRed(), color.GetGreen(), color.GetBlue(), 1.0f - color.GetSecondTransparencyTerm());
}

// The direction ball's own handlers, named so that the lighting ball can unbind them.
struct DirectionBallHandlers : CDirectionBall {
    using CDirectionBall::OnLButtonDown;
    using CDirectionBall::OnLButtonUp;
    using CDirectionBall::OnMouseMove;
    using CDirectionBall::OnPaint;
};

} // namespace

CLightingBall::CLightingBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
    : CDirectionBall(name, style, rect, parent, id)
{
    // The lights lie on a sphere of radius 2 inside the ball.
    SetBallRadius(2.05f);
    m_rotationStep = 0.0f;
    // The ball's own handlers replace the direction ball's, calling them where the drag
    // bookkeeping belongs.
    CDirectionBall* base = this;
    Unbind(wxEVT_PAINT, &DirectionBallHandlers::OnPaint, base);
    Unbind(wxEVT_LEFT_DOWN, &DirectionBallHandlers::OnLButtonDown, base);
    Unbind(wxEVT_LEFT_UP, &DirectionBallHandlers::OnLButtonUp, base);
    Unbind(wxEVT_MOTION, &DirectionBallHandlers::OnMouseMove, base);
    Bind(wxEVT_PAINT, &CLightingBall::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CLightingBall::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CLightingBall::OnLButtonUp, this);
    Bind(wxEVT_MOTION, &CLightingBall::OnMouseMove, this);
}

CLightingBall::~CLightingBall() = default;

void CLightingBall::SetCamera(CCameraObject* camera)
{
    m_camera = camera;
    m_scene = camera ? camera->GetScene() : nullptr;
    Repaint();
}

void CLightingBall::ClearCamera()
{
    m_camera = nullptr;
    m_scene = nullptr;
    m_selectedLight = nullptr;
    m_pickedLight = nullptr;
    Repaint();
}

void CLightingBall::SetSelectedLight(C3DObject* light)
{
    if (m_selectedLight)
        m_selectedLight->ClearSelected();
    m_selectedLight = light;
    if (light)
        light->SetSelected();
    Repaint();
}

void CLightingBall::Repaint()
{
    Refresh(false);
    Update();
}

void CLightingBall::Notify(int code)
{
    SendCommandNotify(this, m_owner, GetControlId(), code);
}

void CLightingBall::ApplyLightFrame()
{
    glTranslatef(m_eyeX, m_eyeY, m_eyeZ);
    // Lights that turn with the scene are shown as the camera sees them.
    if (m_camera && m_scene && m_scene->ShouldRotateLightsWithScene())
        glMultMatrixd(m_camera->GetRotationMatrix().m);
}

void CLightingBall::DrawInnerBall()
{
    glPushMatrix();
    glMultMatrixd(m_innerRotation.GetRotationMatrix().m);
    BallMaterial(GL_AMBIENT, 0.25f, 0.25f, 0.25f, 1.0f);
    BallMaterial(GL_DIFFUSE, 0.25f, 0.25f, 0.25f, 0.8f);
    BallMaterial(GL_SPECULAR, m_ballMaterial.GetSpecularColor());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m_ballMaterial.GetShininess());
    BallMaterial(GL_EMISSION, m_ballMaterial.GetEmissionColor());
    glDisable(GL_DEPTH_TEST);
    gluSphere(m_sphere, m_ballRadius - kInset, 16, 16);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

void CLightingBall::PaintBall()
{
    if (!MakeCurrent())
        return;
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    if (m_camera && m_scene) {
        ApplyLightFrame();
        DrawInnerBall();
        // While dragging the depth test stays off, so the dragged light shows even
        // behind the ball.
        if (m_dragging)
            glDisable(GL_DEPTH_TEST);
        else
            glEnable(GL_DEPTH_TEST);
        m_parameters.SetFlags(m_currentFlags);
        m_scene->DrawLightsAtRadius(&m_parameters, m_ballRadius - kInset);
    } else {
        glTranslatef(m_eyeX, m_eyeY, m_eyeZ);
        DrawInnerBall();
    }
    glFlush();
    SwapBuffers();
    ReleaseCurrent();
}

void CLightingBall::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintBall();
}

int CLightingBall::PickLight(int x, int y)
{
    if (!MakeCurrent())
        return 0;
    glSelectBuffer(kSelectBufferSize, m_selectBuffer);
    glRenderMode(GL_SELECT);
    glInitNames();

    GLint viewport[4];
    GetViewport(viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Window rows count down from the client area's top, OpenGL's up from its bottom:
    // the client height turns one into the other (the viewport sits inside a margin).
    // The pick region is worked out in window pixels, the units of the mouse; the
    // viewport OpenGL keeps for the next paint is in device pixels.
    const int clientHeight = GetClientSize().y;
    gluPickMatrix(double(x), double(clientHeight - y), 3.0, 3.0, viewport);
    gluPerspective(m_fieldOfView, m_aspectRatio, 0.1, 10000.0);
    SetDeviceViewport(viewport[0], viewport[1], viewport[2], viewport[3]);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (m_camera && m_scene) {
        ApplyLightFrame();
        CDrawingParameters picking;
        picking.SetFlags(m_normalFlags | CDrawingParameters::Selecting);
        m_scene->DrawLightsAtRadius(&picking, m_ballRadius - kInset);
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glFlush();
    m_hitCount = glRenderMode(GL_RENDER);
    ReleaseCurrent();
    if (m_camera)
        ProcessHits();
    return m_hitCount;
}

void CLightingBall::ProcessHits()
{
    m_chosenHit = nullptr;
    if (m_hitCount <= 0) {
        // An overflowing buffer reports -1: nothing usable was picked.
        m_pickedLight = nullptr;
        return;
    }
    // Each record: name count, minimum depth, maximum depth, names. A later record wins
    // only with a strictly smaller minimum depth, so ties keep the earlier one.
    const GLuint* record = m_selectBuffer;
    const GLuint* end = m_selectBuffer + kSelectBufferSize;
    for (int i = 0; i < m_hitCount && record + 3 <= end; ++i) {
        const GLuint names = record[0];
        if (record + 3 + names > end)
            break;
        if (!m_chosenHit || record[1] < m_chosenHit[1])
            m_chosenHit = record;
        record += 3 + names;
    }
    CLightObject* picked = nullptr;
    if (m_chosenHit && m_chosenHit[0] > 0 && m_scene) {
        const GLuint name = m_chosenHit[3];
        if (name != GLuint(-1))
            picked = m_scene->GetLightByIndex(int(name));
    }
    m_pickedLight = picked;
    if (!picked)
        return;
    if (picked != m_selectedLight)
        m_selectionChanged = 1;
    if (m_selectedLight)
        m_selectedLight->ClearSelected();
    m_selectedLight = picked;
    picked->SetSelected();
}

void CLightingBall::OnLButtonDown(wxMouseEvent& event)
{
    if (m_camera) {
        m_moved = 0;
        m_selectionChanged = 0;
        PickLight(event.GetX(), event.GetY());
        // A press on empty space keeps the previous selection for the drag that may
        // follow: dragging anywhere on the ball turns the selected light.
        if (m_selectedLight) {
            m_selectedLight->SaveToUndo();
            m_currentFlags = m_dragFlags;
        }
    }
    CDirectionBall::OnLButtonDown(event);
}

void CLightingBall::OnMouseMove(wxMouseEvent& event)
{
    CDirectionBall::OnMouseMove(event);
    if (!m_dragging || !m_camera || !m_selectedLight)
        return;
    if (!ComputeDragRotation(0, event.GetX(), event.GetY(), 1))
        return;
    CSVector axis = GetDragAxis();
    axis.Normalize();
    const double angle = GetDragAngle();
    // The axis is seen through the camera when the lights turn with the scene, else as
    // it stands; the light turns in its parent's frame.
    const bool withScene = m_scene && m_scene->ShouldRotateLightsWithScene();
    const CTransform frame = m_selectedLight->AccumulateTransformations(0, withScene ? m_camera : nullptr);
    CVector parentAxis = frame.InverseTransformDirection(CVector(axis));
    m_selectedLight->Rotate(angle, parentAxis);
    m_innerRotation.Rotate(angle, CVector(axis));
    m_moved = 1;
    Refresh(false);
    Notify(kNotifyLightTurned);
}

void CLightingBall::OnLButtonUp(wxMouseEvent& event)
{
    CDirectionBall::OnLButtonUp(event);
    if (!m_camera)
        return;
    if (m_selectionChanged)
        Notify(kNotifyLightSelected);
    if (!m_selectedLight)
        return;
    m_currentFlags = m_normalFlags;
    if (m_moved) {
        Repaint();
        Notify(kNotifyLightReleased);
        return;
    }
    m_selectedLight->PopUndo();
    if (m_pickedLight) {
        if (m_selectionChanged)
            Repaint();
        return;
    }
    // A click on empty space clears the selection.
    m_selectedLight->ClearSelected();
    m_selectedLight = nullptr;
    Refresh(false);
    Notify(kNotifyLightSelected);
}
