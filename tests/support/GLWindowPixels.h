#pragma once
// The last frame of an OpenGL window read back for a test's pixel checks.
#include <wx/glcanvas.h>
#include <wx/image.h>

namespace test {

// The window's last frame, top row first, read through the context from the back
// buffer, which Mesa keeps after a swap (its front buffer reads back black under Xvfb);
// an invalid image when the context cannot be made current. The picture has the
// drawable's device pixels: on a screen at twice the scale, twice the client size.
wxImage ReadWindowPixels(wxGLCanvas& canvas, wxGLContext& context);

} // namespace test
