#include "program/GLPalette.h"

#include <wx/glcanvas.h>

int SetupGLPalette()
{
    // The desktop's depth buffers stop at 24 bits, so that is what is asked for.
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().MinRGBA(8, 8, 8, 0).Depth(24).EndList();
    return wxGLCanvas::IsDisplaySupported(attributes) ? 1 : 0;
}
