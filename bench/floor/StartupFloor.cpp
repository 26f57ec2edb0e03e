// The least a program on this toolkit does to start: one frame, shown maximised, filled
// with a GL canvas that clears itself once a paint. The start-up benchmark measures the
// program's start against this one's.
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/wx.h>

#include <GL/gl.h>

namespace {

class Canvas : public wxGLCanvas {
public:
    explicit Canvas(wxWindow* parent)
        : wxGLCanvas(parent, Attributes())
        , m_context(this)
    {
        Bind(wxEVT_PAINT, &Canvas::OnPaint, this);
    }

private:
    static wxGLAttributes Attributes()
    {
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        return attributes;
    }

    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        SetCurrent(m_context);
        const wxSize size = GetClientSize() * GetContentScaleFactor();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SwapBuffers();
    }

    wxGLContext m_context;
};

class FloorApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Start-up floor");
        new Canvas(frame);
        frame->Maximize();
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(FloorApp);
