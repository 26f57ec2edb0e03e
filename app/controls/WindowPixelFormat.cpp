#include "controls/WindowPixelFormat.h"

#include <wx/utils.h>

#include <GL/glx.h>

using platform::PixelFormatDescriptor;

const platform::WindowPixelFormats& QueryWindowPixelFormats()
{
    // Asking costs a round trip to the display and a description of every configuration
    // it has, about as much as making the window itself.
    static _XDisplay* asked = nullptr;
    static platform::WindowPixelFormats formats;
    const wxDisplayInfo info = wxGetDisplayInfo();
    auto* display = info.type == wxDisplayX11 ? static_cast<_XDisplay*>(info.dpy) : nullptr;
    if (!display || display != asked || formats.Count() == 0) {
        formats = platform::WindowPixelFormats::Query(display);
        asked = display;
    }
    return formats;
}

int ChooseWindowPixelFormat(const platform::WindowPixelFormats& display, PixelFormatDescriptor* out)
{
    PixelFormatDescriptor request;
    request.flags = PixelFormatDescriptor::drawToWindow | PixelFormatDescriptor::supportOpenGL |
                    PixelFormatDescriptor::doubleBuffer;
    request.pixelType = PixelFormatDescriptor::rgba;
    request.colorBits = 24;
    request.accumBits = 32;
    request.depthBits = 32;
    if (out)
        *out = request;

    int best = display.Choose(request);
    if (best == 0)
        return 0;
    PixelFormatDescriptor format;
    display.Describe(best, &format);
    int bestScore = ScoreWindowPixelFormat(format, display);
    PixelFormatDescriptor bestFormat = format;
    for (int i = 1; i <= display.Count(); ++i) {
        display.Describe(i, &format);
        const int score = ScoreWindowPixelFormat(format, display);
        if (score > bestScore) {
            best = i;
            bestScore = score;
            bestFormat = format;
        }
    }
    if (out)
        *out = bestFormat;
    return best;
}

int ScoreWindowPixelFormat(const PixelFormatDescriptor& format, const platform::WindowPixelFormats& display)
{
    int score = format.Has(PixelFormatDescriptor::drawToWindow) ? 10000 : 0;
    if (!format.Has(PixelFormatDescriptor::genericFormat))
        score -= 5000;
    if (!format.Has(PixelFormatDescriptor::doubleBuffer))
        score -= 4000;
    if (format.colorBits != display.ScreenBitsPerPixel())
        score -= 4000;
    if (format.pixelType != PixelFormatDescriptor::rgba)
        score -= 4000;
    if (format.accumBits < 32)
        score -= 1000;
    if (format.depthBits < 32)
        score -= 1000;
    // Shadows on the background are cut out with the stencil buffer: a window without
    // one would draw them wrongly, so it ranks below one with less depth but a stencil.
    if (format.stencilBits == 0)
        score -= 2000;
    return score;
}

wxGLAttributes WindowFormatAttributes(const platform::WindowPixelFormats& display, int index)
{
    wxGLAttributes attributes;
    // A configuration id alone selects exactly that configuration.
    attributes.AddAttribute(GLX_FBCONFIG_ID);
    attributes.AddAttribute(display.ConfigId(index));
    attributes.EndList();
    return attributes;
}
