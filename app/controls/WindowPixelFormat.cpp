/*
 * Ranks the pixel formats a display reports and turns the chosen index into attributes for a
 * wxGLCanvas. ChooseWindowPixelFormat lets the display propose a format, then scores them all with
 * ScoreWindowPixelFormat to see whether another beats it. The index it returns is meant for
 * WindowFormatAttributes on the same display object, once it is known not to be 0.
 */
#include "controls/WindowPixelFormat.h"

#include <GL/glx.h>

using platform::PixelFormatDescriptor;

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

    // With no match the function returns here, so `out` still holds the request, not a format.
    int best = display.Choose(request);
    if (best == 0)
        return 0;
    PixelFormatDescriptor format;
    display.Describe(best, &format);
    int bestScore = ScoreWindowPixelFormat(format, display);
    PixelFormatDescriptor bestFormat = format;
    // Formats are numbered from 1, which leaves 0 free to mean none.
    for (int i = 1; i <= display.Count(); ++i) {
        display.Describe(i, &format);
        const int score = ScoreWindowPixelFormat(format, display);
        // Strictly greater, so a tie leaves the earlier winner in place.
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
    // For example, a non-generic, double-buffered RGBA window format with matching colour bits, 32
    // accumulation, 24 depth and 8 stencil bits gets 10000 - 5000 - 1000 = 4000; with 32 depth
    // bits but no stencil it gets 3000.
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
