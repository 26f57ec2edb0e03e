#pragma once
// A child window drawn with OpenGL and a perspective projection fitted to its client
// area: the base of the small OpenGL controls of the bars and pages.
//
// The controls of one pixel format share one context: each context costs the software
// renderer megabytes of working memory, and a start shows four such controls. The
// context holds one control's set-up at a time; a control that finds another's there
// puts the context back to OpenGL's defaults and runs its own set-up and projection
// again, so that it draws as it would in a context of its own.
//
// The context is made current only for one operation at a time (set-up, size, paint,
// pick) and released again, so that several controls and the views share the UI thread.
// X draws a window only once it is mapped: work that needs the context before then waits
// for the first MakeCurrent, which runs the context's set-up once and applies the
// viewport and projection that sizing asked for.
#include "gl/PixelFormat.h"

#include <wx/glcanvas.h>

#include <memory>
#include <string>

struct ControlContext;
struct WindowFormatChoice;

class CGLWnd : public wxGLCanvas {
public:
    // Creates the child window with the best pixel format of the display and its
    // context. No acceptable format: fatal message 19003; no context: fatal message
    // 19002 (both end the program). `id` is the control id the owner knows the window by.
    CGLWnd(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    ~CGLWnd() override;
    CGLWnd(const CGLWnd&) = delete;
    CGLWnd& operator=(const CGLWnd&) = delete;

    // Makes the context current on this window; false while the window is not on
    // screen or the context cannot be made current.
    bool MakeCurrent();
    // Leaves the thread without a current context.
    static void ReleaseCurrent();

    int GetControlId() const { return m_controlId; }
    double GetAspectRatio() const { return m_aspectRatio; }
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    const platform::PixelFormatDescriptor& GetDescribedPixelFormat() const { return m_describedFormat; }
    const platform::PixelFormatDescriptor& GetRequestedPixelFormat() const { return m_requestedFormat; }
    int GetPixelFormatIndex() const { return m_pixelFormat; }
    wxGLContext* GetContext() const;
    // The viewport as x, y, width, height, in window (logical) pixels: the units of
    // mouse positions and client sizes.
    void GetViewport(int viewport[4]) const;
    // Device pixels per window pixel: 2 on a screen at twice the scale. The window's
    // drawable has that many times the client size, so OpenGL viewports and read-backs
    // are in device pixels while mouse positions stay in window pixels.
    double GetDeviceScale() const;
    // The viewport in device pixels, as OpenGL takes it.
    void GetDeviceViewport(int viewport[4]) const;
    // Sets the OpenGL viewport over a rectangle given in window pixels (x, y from the
    // client area's lower left), scaled to device pixels.
    void SetDeviceViewport(int x, int y, int cx, int cy) const;

protected:
    // Runs once, with the context current, the first time it is made current: enables
    // the depth test.
    virtual void SetUpContext();
    // Runs with the context current after a size change: viewport over the client area
    // and a perspective projection (field of view, aspect, near 0.1, far 10000).
    virtual void ApplyProjection();
    // Sizing: the viewport, aspect and projection of the new client size.
    virtual void SizeViewport(int cx, int cy);
    // The viewport `margin` pixels inside a client area of cx x cy, with its sizes and
    // aspect.
    void SetInsetViewport(int cx, int cy, int margin);

    platform::PixelFormatDescriptor m_describedFormat;
    double m_aspectRatio = 1.0;
    float m_fieldOfView = 40.0f;
    double m_viewportHeight = 0.0;
    platform::PixelFormatDescriptor m_requestedFormat;
    int m_pixelFormat = 0;
    int m_viewportX = 0;
    int m_viewportY = 0;
    int m_viewportCx = 0;
    int m_viewportCy = 0;
    double m_viewportWidth = 0.0;

private:
    CGLWnd(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id,
           const WindowFormatChoice& choice);
    // Makes this window the one whose set-up the shared context holds.
    void TakeContextState();
    void OnSizeEvent(wxSizeEvent& event);

    std::shared_ptr<ControlContext> m_context;
    int m_controlId = 0;
    bool m_contextSetUp = false;
    bool m_projectionPending = true;
};
