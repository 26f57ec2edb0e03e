#pragma once
// The pixel formats the X display offers OpenGL windows (its GLX frame-buffer
// configurations), described as the window code scores them, numbered from 1 as format
// indexes are. A window is then made with the configuration of the chosen index.
#include "gl/PixelFormat.h"

#include <vector>

struct _XDisplay;

namespace platform {

class WindowPixelFormats {
public:
    // The formats of `display`, a connection the caller holds open (the toolkit's, whose
    // OpenGL is set up once for all its windows); without one, of the display named by
    // DISPLAY, opened for the question alone. None when no display can be opened or it
    // offers no OpenGL.
    static WindowPixelFormats Query(_XDisplay* display = nullptr);

    // A fixed list, for callers that score formats without a display. `configIds` holds
    // one configuration id per format (may be empty).
    WindowPixelFormats(std::vector<PixelFormatDescriptor> formats, std::vector<int> configIds,
                       int screenBitsPerPixel);
    WindowPixelFormats() = default;

    int Count() const { return int(m_formats.size()); }
    // The description of format `index`; false outside 1 to Count().
    bool Describe(int index, PixelFormatDescriptor* out) const;
    // The display's own answer to a request: of the formats with every requested flag
    // and the requested pixel type, those with at least the requested depth and
    // accumulation bits first, then the most depth, stencil and accumulation bits, then
    // the earliest; 0 when none has the flags and type.
    int Choose(const PixelFormatDescriptor& request) const;
    // The colour depth of the screen's default visual (bits per pixel without alpha).
    int ScreenBitsPerPixel() const { return m_screenBits; }
    // The GLX frame-buffer configuration id of format `index`; 0 when unknown.
    int ConfigId(int index) const;

private:
    std::vector<PixelFormatDescriptor> m_formats;
    std::vector<int> m_configIds;
    int m_screenBits = 0;
};

// Sets OpenGL up on `display`, a connection the caller holds open, as the first OpenGL
// call on a connection does: loads the renderer and describes the display's
// configurations. Later calls on the connection find it done.
void SetUpWindowOpenGL(_XDisplay* display);

// Leaves the calling thread without a current window context (a window's context is
// made current only for one operation at a time).
void ReleaseWindowContext();

} // namespace platform
