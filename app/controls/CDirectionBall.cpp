/*
 * Draws a lit sphere and measures mouse drags over it as rotations. A press fixes the drag mode
 * and the start point on the sphere; from then on ComputeDragRotation maps the current point the
 * same way and derives angle and axis from the two. The mouse handlers here only keep the mode,
 * start point, cursor and capture up to date. Mapping rests on the pixel radius, which depends on
 * the viewport and the eye distance, so a new size or radius recomputes the eye distance first and
 * the pixel radius after it.
 */
#include "controls/CDirectionBall.h"

#include "controls/GLControlLighting.h"
#include "controls/ProgramCursors.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <wx/dcclient.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The column-order matrix of gluPerspective.
void PerspectiveMatrix(double fovy, double aspect, double zNear, double zFar, double m[16])
{
    // Takes half the field of view in radians, fovy / 2 * pi / 180. A field of 90 degrees gives f
    // = 1.
    const double f = 1.0 / std::tan(fovy * kPi / 360.0);
    for (int i = 0; i < 16; ++i)
        m[i] = 0.0;
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / (zNear - zFar);
}

} // namespace

CDirectionBall::CDirectionBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
    : CGLWnd(name, style, rect, parent, id)
{
    m_ballMaterial.SetAmbientColor(CColor(0.25f, 0.25f, 0.25f, 0.0f, 0.0f));
    m_ballMaterial.SetDiffuseColor(CColor(0.25f, 0.25f, 0.25f, 0.0f, 0.0f));
    m_ballMaterial.SetSpecularColor(CColor(0.8f, 0.8f, 0.8f, 0.0f, 0.0f));
    m_ballMaterial.SetEmissionColor(CColor(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    m_ballMaterial.SetShininess(128.0f);
    const wxSize client = GetClientSize();
    SizeViewport(client.x, client.y);
    SetBallRadius(10.0f);
    m_sphere = gluNewQuadric();
    gluQuadricNormals(m_sphere, GLU_SMOOTH);
    gluQuadricOrientation(m_sphere, GLU_OUTSIDE);
    gluQuadricDrawStyle(m_sphere, GLU_FILL);
    Bind(wxEVT_PAINT, &CDirectionBall::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CDirectionBall::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CDirectionBall::OnLButtonUp, this);
    Bind(wxEVT_MOTION, &CDirectionBall::OnMouseMove, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDirectionBall::OnCaptureLost, this);
}

CDirectionBall::~CDirectionBall()
{
    if (m_sphere)
        gluDeleteQuadric(m_sphere);
}

void CDirectionBall::SetUpContext()
{
    CGLWnd::SetUpContext();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_CULL_FACE);
    SetEyeLight(0.8f, 15.0f);
}

void CDirectionBall::SizeViewport(int cx, int cy)
{
    // A 2-pixel margin inside the client edge.
    SetInsetViewport(cx, cy, 2);
    m_centreX = cx / 2;
    m_centreY = cy / 2;
    UpdateEyeDistance();
}

void CDirectionBall::ApplyProjection()
{
    SetDeviceViewport(m_viewportX, m_viewportY, m_viewportCx, m_viewportCy);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(m_fieldOfView, m_aspectRatio, 0.1, 10000.0);
    glMatrixMode(GL_MODELVIEW);
}

void CDirectionBall::SetBallRadius(float radius)
{
    m_ballRadius = radius;
    UpdateEyeDistance();
}

void CDirectionBall::UpdateEyeDistance()
{
    // The edge of the view touches the sphere, so the sine gives the distance: radius 10 and a
    // field of 60 degrees give 10 / sin 30 = 20, an eye z of -20. An empty viewport leaves 0.
    m_eyeZ = 0.0f;
    if (m_viewportWidth != 0.0 && m_viewportHeight != 0.0)
        m_eyeZ = float(-m_ballRadius / std::sin(m_fieldOfView / 2.0 * kPi / 180.0));
    ComputePixelRadius();
}

// An empty viewport keeps the last radius. Otherwise the centre and a point one radius to its
// right are projected, and their distance in x is the result.
void CDirectionBall::ComputePixelRadius()
{
    // The projection is plain arithmetic: it needs neither the window nor its context,
    // so a window not yet on screen knows its ball's size too.
    if (m_viewportCx <= 0 || m_viewportCy <= 0)
        return;
    double modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, m_eyeX, m_eyeY, m_eyeZ, 1};
    double projection[16];
    PerspectiveMatrix(m_fieldOfView, m_aspectRatio, 0.1, 10000.0, projection);
    const GLint viewport[4] = {m_viewportX, m_viewportY, m_viewportCx, m_viewportCy};
    double ox = 0, oy = 0, oz = 0, rx = 0, ry = 0, rz = 0;
    gluProject(0.0, 0.0, 0.0, modelView, projection, viewport, &ox, &oy, &oz);
    gluProject(m_ballRadius, 0.0, 0.0, modelView, projection, viewport, &rx, &ry, &rz);
    m_pixelRadius = float(rx - ox);
}

CSVector CDirectionBall::MapPointToBall(int x, int y) const
{
    const double r = m_ballRadius;
    // Ball units per pixel: radius 10 shown as 50 pixels gives 0.2, so 30 pixels right of the
    // centre is x = 6 and z = sqrt(100 - 36) = 8. With a zero pixel radius every point counts as
    // the centre.
    const double k = m_pixelRadius != 0.0f ? r / m_pixelRadius : 0.0;
    const double dx = k * (x - m_centreX);
    const double dy = k * (m_centreY - y);
    // The point on the sphere over (px, py), or on the rim when outside it.
    auto onBall = [r](double px, double py) {
        CSVector p(float(px), float(py), 0.0f);
        const double rest = r * r - (px * px + py * py);
        if (rest > 0.0)
            p.z = float(std::sqrt(rest));
        else if (px != 0.0 || py != 0.0) {
            const double length = std::sqrt(px * px + py * py);
            p = CSVector(float(px * r / length), float(py * r / length), 0.0f);
        }
        return p;
    };
    // Vertical drags keep x at 0 and so turn about the x axis, horizontal ones about the y axis;
    // spin points lie on the rim and turn about z.
    switch (m_dragMode) {
    case DragFree:
        return onBall(dx, dy);
    case DragVertical:
        return onBall(0.0, dy);
    case DragHorizontal:
        return onBall(dx, 0.0);
    case DragSpin: {
        // A spin that starts at the centre pixel has no direction yet: the point stays
        // at the centre until the mouse leaves it, and no rotation follows from it.
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0.0)
            return CSVector(0.0f, 0.0f, 0.0f);
        return CSVector(float(dx * r / length), float(dy * r / length), 0.0f);
    }
    default:
        return CSVector(0.0f, 0.0f, 0.0f);
    }
}

int CDirectionBall::ComputeDragRotation(unsigned, int x, int y, int restart)
{
    m_currentPoint = MapPointToBall(x, y);
    CSVector s = m_startPoint;
    CSVector c = m_currentPoint;
    if (!s.Normalize() || !c.Normalize())
        return 0;
    double cosine = s.Dot(c);
    // Rounding can push the cosine just past 1, where acos gives NaN.
    cosine = cosine > 1.0 ? 1.0 : cosine < -1.0 ? -1.0 : cosine;
    double angle = std::acos(cosine) * 180.0 / kPi;
    // A turn of exactly one step is not enough yet. With a step of 5, 17.3 degrees passes and is
    // cut to 15.
    if (!(std::fabs(angle) > m_rotationStep))
        return 0;
    if (m_rotationStep != 0.0f)
        angle = m_rotationStep * std::trunc(angle / m_rotationStep);
    // Opposite points have a zero cross product and so no axis: a half turn yields no rotation.
    CSVector axis = s.Cross(c);
    if (!axis.Normalize())
        return 0;
    m_dragAngle = float(angle);
    m_dragAxis = axis;
    if (restart)
        m_startPoint = m_currentPoint;
    return 1;
}

void CDirectionBall::DrawBall()
{
    const bool lightingWasOff = !glIsEnabled(GL_LIGHTING);
    if (lightingWasOff)
        glEnable(GL_LIGHTING);
    SetControlMaterial(m_ballMaterial);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glPushMatrix();
    gluSphere(m_sphere, m_ballRadius, 16, 16);
    glPopMatrix();
    glDepthMask(GL_TRUE);
    if (lightingWasOff)
        glDisable(GL_LIGHTING);
}

bool CDirectionBall::BeginObjectPicture(bool keepDepth)
{
    if (!MakeCurrent())
        return false;
    for (GLenum light = GL_LIGHT1; light <= GL_LIGHT7; ++light)
        glDisable(light);
    SetUpContext();
    // glClear obeys the depth mask, so it must be on before the depth buffer is cleared.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(keepDepth ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(m_eyeX, m_eyeY, m_eyeZ);
    glDisable(GL_DEPTH_TEST);
    return true;
}

void CDirectionBall::EndPicture()
{
    glEnable(GL_DEPTH_TEST);
    glFlush();
    SwapBuffers();
    ReleaseCurrent();
}

void CDirectionBall::OnPaint(wxPaintEvent&)
{
    // Made before the early return too: a paint handler must create its wxPaintDC even when it
    // draws nothing.
    wxPaintDC dc(this);
    if (!MakeCurrent())
        return;
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(m_eyeX, m_eyeY, m_eyeZ);
    DrawBall();
    EndPicture();
}

int CDirectionBall::ModeFor(bool shift, bool control) const
{
    // The value 1 is both "no lock" and DragFree, so free mode cannot be forced against the
    // modifier keys.
    if (m_lockMode != 1)
        return m_lockMode;
    if (shift && control)
        return DragSpin;
    if (shift)
        return DragVertical;
    if (control)
        return DragHorizontal;
    return DragFree;
}

void CDirectionBall::ShowModeCursor(int mode)
{
    int cursor = IDC_ROTATE_FREE;
    if (mode == DragVertical)
        cursor = IDC_ROTATE_VERTICAL;
    else if (mode == DragHorizontal)
        cursor = IDC_ROTATE_HORIZONTAL;
    else if (mode == DragSpin)
        cursor = IDC_ROTATE_SPIN;
    m_dragCursor = LoadProgramCursor(cursor);
    SetCursor(m_dragCursor);
}

void CDirectionBall::OnLButtonDown(wxMouseEvent& event)
{
    m_dragMode = ModeFor(event.ShiftDown(), event.ControlDown());
    ShowModeCursor(m_dragMode);
    // The mapping depends on m_dragMode, so the mode is set first.
    m_startPoint = MapPointToBall(event.GetX(), event.GetY());
    m_dragging = 1;
    if (!HasCapture())
        CaptureMouse();
    event.Skip();
}

void CDirectionBall::OnMouseMove(wxMouseEvent& event)
{
    if (m_dragging && m_lockMode == 1) {
        const int mode = ModeFor(event.ShiftDown(), event.ControlDown());
        if (mode != m_dragMode) {
            m_dragMode = mode;
            ShowModeCursor(mode);
            // The old start point was mapped under the previous mode; a fresh one keeps the change
            // of mode from counting as rotation.
            m_startPoint = MapPointToBall(event.GetX(), event.GetY());
        }
    }
    event.Skip();
}

void CDirectionBall::OnLButtonUp(wxMouseEvent& event)
{
    m_dragMode = DragNone;
    SetCursor(wxNullCursor);
    m_dragging = 0;
    // After a lost capture the window no longer holds the mouse, and releasing it then would be an
    // error.
    if (HasCapture())
        ReleaseMouse();
    event.Skip();
}

void CDirectionBall::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone here, so there is nothing to release.
    m_dragMode = DragNone;
    m_dragging = 0;
}
