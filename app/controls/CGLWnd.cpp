/*
 * Gives a child window an OpenGL context that it may share with other windows of the same pixel
 * format. The constructor chooses the format, fetches the context and records the viewport, but
 * leaves the OpenGL set-up to MakeCurrent. That call resets a context last used by another window,
 * then runs the set-up and the projection if they are due. A resize updates the stored viewport,
 * marks the projection as due and tries MakeCurrent at once. OpenGL calls belong between a
 * successful MakeCurrent and ReleaseCurrent.
 */
#include "controls/CGLWnd.h"

#include "controls/ControlContexts.h"
#include "controls/WindowPixelFormat.h"
#include "gl/WindowPixelFormats.h"
#include "program/FatalError.h"
#include "program/ApplicationServices.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace {

constexpr unsigned kInvalidPixelFormatMessage = 19003;
constexpr unsigned kContextFailureMessage = 19002;

// wx refuses window ids of 32767 and above; such controls keep their id as data only.
wxWindowID WindowIdFor(int id)
{
    // Zero and negative ids are replaced too. An id of 40000 becomes wxID_ANY for wx, while
    // GetControlId still returns 40000.
    return id > 0 && id < 32767 ? id : wxID_ANY;
}

} // namespace

// The display's formats, the chosen one and the attributes that make a window of it.
struct WindowFormatChoice {
    WindowFormatChoice()
        : display(TheApplication().GetWindowPixelFormats())
        , index(ChooseWindowPixelFormat(*display, &requested))
    {
        if (index == 0)
            FatalErrorBoxId(kInvalidPixelFormatMessage);
        attributes = WindowFormatAttributes(*display, index);
    }
    // The declaration order matters: choosing `index` reads `display` and is handed `requested`,
    // so both must be constructed before it.
    std::shared_ptr<const platform::WindowPixelFormats> display;
    platform::PixelFormatDescriptor requested;
    int index = 0;
    wxGLAttributes attributes;
};

// The temporary choice lives until the delegated constructor has finished, so the base window's
// attributes and the members come from one and the same selection.
CGLWnd::CGLWnd(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
    : CGLWnd(name, style, rect, parent, id, WindowFormatChoice())
{
}

CGLWnd::CGLWnd(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id,
               const WindowFormatChoice& choice)
    : wxGLCanvas(parent, choice.attributes, WindowIdFor(id), rect.GetPosition(), rect.GetSize(),
                 style | wxBORDER_SUNKEN | wxCLIP_CHILDREN, wxString::FromUTF8(name))
    , m_requestedFormat(choice.requested)
    , m_pixelFormat(choice.index)
    , m_controlId(id)
{
    m_context = TheApplication().GetControlContexts().For(this, m_pixelFormat);
    if (!m_context->context.IsOK())
        FatalErrorBoxId(kContextFailureMessage);
    choice.display->Describe(m_pixelFormat, &m_describedFormat);
    Bind(wxEVT_SIZE, &CGLWnd::OnSizeEvent, this);
    const wxSize client = GetClientSize();
    // Inside the constructor this runs CGLWnd's own SizeViewport, even when a derived class
    // overrides it.
    SizeViewport(client.x, client.y);
}

CGLWnd::~CGLWnd()
{
    // The context goes with the last window of its format; a window made later at this
    // one's address must not take its set-up for its own.
    if (m_context && m_context->holder == this)
        m_context->holder = nullptr;
    m_context.reset();
}

wxGLContext* CGLWnd::GetContext() const
{
    return m_context ? &m_context->context : nullptr;
}

void CGLWnd::TakeContextState()
{
    // Back to the defaults kept the first time, and kept again for the next window.
    if (m_context->defaultsKept) {
        // Popping before pushing again keeps one saved level on each stack, however often the
        // windows take turns.
        glPopClientAttrib();
        glPopAttrib();
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    m_context->defaultsKept = true;
    // The matrices are no attributes: identities, as in a new context.
    for (const GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    m_context->holder = this;
    m_contextSetUp = false;
    m_projectionPending = true;
}

bool CGLWnd::MakeCurrent()
{
    if (!m_context || !IsShownOnScreen() || !SetCurrent(m_context->context))
        return false;
    if (m_context->holder != this)
        TakeContextState();
    // Both flags change before their virtual call, so a MakeCurrent made from within that call
    // does not start it again.
    if (!m_contextSetUp) {
        m_contextSetUp = true;
        SetUpContext();
    }
    if (m_projectionPending) {
        m_projectionPending = false;
        ApplyProjection();
    }
    return true;
}

void CGLWnd::ReleaseCurrent()
{
    platform::ReleaseWindowContext();
}

void CGLWnd::GetViewport(int viewport[4]) const
{
    viewport[0] = m_viewportX;
    viewport[1] = m_viewportY;
    viewport[2] = m_viewportCx;
    viewport[3] = m_viewportCy;
}

double CGLWnd::GetDeviceScale() const
{
    const double scale = GetContentScaleFactor();
    return scale > 0.0 ? scale : 1.0;
}

void CGLWnd::GetDeviceViewport(int viewport[4]) const
{
    const double scale = GetDeviceScale();
    // At scale 1.5 a width of 33 becomes 49.5 and is rounded to 50.
    viewport[0] = int(std::lround(m_viewportX * scale));
    viewport[1] = int(std::lround(m_viewportY * scale));
    viewport[2] = int(std::lround(m_viewportCx * scale));
    viewport[3] = int(std::lround(m_viewportCy * scale));
}

void CGLWnd::SetDeviceViewport(int x, int y, int cx, int cy) const
{
    const double scale = GetDeviceScale();
    glViewport(GLint(std::lround(x * scale)), GLint(std::lround(y * scale)), GLsizei(std::lround(cx * scale)),
               GLsizei(std::lround(cy * scale)));
}

void CGLWnd::SetUpContext()
{
    glEnable(GL_DEPTH_TEST);
}

void CGLWnd::ApplyProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(m_fieldOfView, m_aspectRatio, 0.1, 10000.0);
    // Leaves the model-view matrix selected, so that later matrix calls do not alter the
    // projection.
    glMatrixMode(GL_MODELVIEW);
    SetDeviceViewport(m_viewportX, m_viewportY, m_viewportCx, m_viewportCy);
}

void CGLWnd::SizeViewport(int cx, int cy)
{
    m_viewportX = 0;
    m_viewportY = 0;
    m_viewportCx = cx;
    m_viewportCy = cy;
    m_viewportWidth = cx;
    m_viewportHeight = cy;
    m_aspectRatio = cy != 0 ? double(cx) / cy : 1.0;
}

void CGLWnd::SetInsetViewport(int cx, int cy, int margin)
{
    m_viewportX = margin;
    m_viewportY = margin;
    // A client area of 100 x 60 with margin 10 gives 80 x 40 and aspect 2; one no wider than both
    // margins gives width 0 instead of a negative width.
    m_viewportCx = cx > 2 * margin ? cx - 2 * margin : 0;
    m_viewportCy = cy > 2 * margin ? cy - 2 * margin : 0;
    m_viewportWidth = m_viewportCx;
    m_viewportHeight = m_viewportCy;
    m_aspectRatio = m_viewportCy != 0 ? m_viewportWidth / m_viewportHeight : 1.0;
}

void CGLWnd::OnSizeEvent(wxSizeEvent& event)
{
    event.Skip();
    const wxSize client = GetClientSize();
    SizeViewport(client.x, client.y);
    m_projectionPending = true;
    // While the window is not on screen this fails, and the projection stays pending until a later
    // MakeCurrent succeeds.
    if (MakeCurrent())
        ReleaseCurrent();
}
