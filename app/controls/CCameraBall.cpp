/*
 * Draws a lit cube in perspective and moves the eye so that the cube keeps filling the view when
 * the lens changes. The eye distance depends on the field of view and the cube size, and is worked
 * out again whenever either of them or the viewport changes. Each paint then sets projection and
 * model-view from these stored values, so nothing about the view has to survive in the context
 * between paints.
 */
#include "controls/CCameraBall.h"

#include "controls/GLControlLighting.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/dcclient.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

CCameraBall::CCameraBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
    : CGLWnd(name, style, rect, parent, id)
{
    m_cubeMaterial.SetAmbientColor(CColor(0.4f, 0.0f, 0.4f, 0.0f, 0.0f));
    m_cubeMaterial.SetDiffuseColor(CColor(0.4f, 0.0f, 0.4f, 0.0f, 0.6f));
    m_cubeMaterial.SetSpecularColor(CColor(0.8f, 0.0f, 0.8f, 0.0f, 0.0f));
    m_cubeMaterial.SetEmissionColor(CColor(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    m_cubeMaterial.SetShininess(128.0f);
    const wxSize client = GetClientSize();
    // Gives the viewport and the eye distance their first values; inside a constructor the call
    // reaches this class's own version.
    SizeViewport(client.x, client.y);
    Bind(wxEVT_PAINT, &CCameraBall::OnPaint, this);
}

CCameraBall::~CCameraBall() = default;

void CCameraBall::SetUpContext()
{
    CGLWnd::SetUpContext();
    // With culling on, a face whose corners run clockwise as seen by the eye vanishes, so DrawCube
    // depends on its corner order.
    glEnable(GL_CULL_FACE);
    SetEyeLight(0.9f, 30.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

void CCameraBall::SizeViewport(int cx, int cy)
{
    // A 2-pixel margin inside the client edge.
    SetInsetViewport(cx, cy, 2);
    UpdateEyeDistance();
}

void CCameraBall::ApplyProjection()
{
    // The projection is set at every paint.
    SetDeviceViewport(m_viewportX, m_viewportY, m_viewportCx, m_viewportCy);
}

void CCameraBall::UpdateEyeDistance()
{
    m_eyeZ = 0.0f;
    // The sphere through the cube's corners just touches the cone of view: with 0.866 and 60
    // degrees the eye is at -0.866 / sin 30 = -1.732. A narrower lens moves it further off. An
    // empty viewport leaves 0.
    if (m_viewportCx > 0 && m_viewportCy > 0)
        m_eyeZ = float(-m_cubeHalfSize / std::sin(m_fieldOfView / 2.0 * kPi / 180.0));
}

void CCameraBall::SetFieldOfView(float degrees)
{
    m_fieldOfView = degrees;
    UpdateEyeDistance();
    Refresh(false);
    Update();
}

void CCameraBall::SetCubeSize(float halfSize)
{
    // Only the eye distance follows this value. DrawCube keeps drawing edges of length 1, whose
    // half diagonal is the default 0.866, and the window is not repainted here.
    m_cubeHalfSize = halfSize;
    UpdateEyeDistance();
}

void CCameraBall::DrawCube()
{
    SetControlMaterial(m_cubeMaterial);
    // Each face: its outward normal and its corners counter-clockwise seen from outside.
    static const float faces[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    glBegin(GL_QUADS);
    for (const auto& n : faces) {
        // Two axes spanning the face, chosen so that u x v = n.
        float u[3], v[3];
        // Only u takes the sign of n. For n = (-1, 0, 0), u = (0, -1, 0) and v = (0, 0, 1), whose
        // cross product is n again, so opposite faces both wind correctly.
        if (n[0] != 0.0f) {
            u[0] = 0; u[1] = n[0]; u[2] = 0;
            v[0] = 0; v[1] = 0; v[2] = 1;
        } else if (n[1] != 0.0f) {
            u[0] = 0; u[1] = 0; u[2] = n[1];
            v[0] = 1; v[1] = 0; v[2] = 0;
        } else {
            u[0] = n[2]; u[1] = 0; u[2] = 0;
            v[0] = 0; v[1] = 1; v[2] = 0;
        }
        glNormal3fv(n);
        // Offsets along u and v from the face's centre at n / 2: for n = (0, 0, 1) the first
        // corner is (-0.5, -0.5, 0.5).
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const auto& c : corners)
            glVertex3f(0.5f * n[0] + c[0] * u[0] + c[1] * v[0], 0.5f * n[1] + c[0] * u[1] + c[1] * v[1],
                       0.5f * n[2] + c[0] * u[2] + c[1] * v[2]);
    }
    glEnd();
}

void CCameraBall::PaintCube()
{
    if (!MakeCurrent())
        return;
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(m_fieldOfView, m_aspectRatio, 0.01, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(m_eyeX, m_eyeY, m_eyeZ);
    const float s = float(1.0 / std::sqrt(3.0));
    // The last call acts on the cube first, so it turns about its own centre by 65 degrees and is
    // then moved away from the eye. The turn shows three faces instead of one.
    glRotatef(65.0f, -s, s, -s);
    DrawCube();
    glFlush();
    SwapBuffers();
    ReleaseCurrent();
}

void CCameraBall::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintCube();
}
