#pragma once
// The OpenGL contexts the small OpenGL controls draw with: one a pixel format, shared by
// every control of that format while any of them lives. Each context costs the software
// renderer megabytes of working memory, so the controls of a window do not each make
// one. The application holds the list; a context goes with the last control using it.
#include <wx/glcanvas.h>

#include <map>
#include <memory>

// One shared context, and the control whose set-up it holds.
struct ControlContext {
    explicit ControlContext(wxGLCanvas* window) : context(window) {}

    wxGLContext context;
    const wxGLCanvas* holder = nullptr;
    // OpenGL's default state is kept on the attribute stacks from the first time the
    // context is current.
    bool defaultsKept = false;
};

class ControlContexts {
public:
    // The context of `pixelFormat`: the one the living controls of that format use, else
    // a new one made on `window`.
    std::shared_ptr<ControlContext> For(wxGLCanvas* window, int pixelFormat);

private:
    std::map<int, std::weak_ptr<ControlContext>> m_contexts;
};
