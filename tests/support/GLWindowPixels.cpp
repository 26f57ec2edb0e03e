/*
 * Reads the back buffer through the given context into a wxImage, turning OpenGL's bottom-up rows
 * over.
 */
#include "support/GLWindowPixels.h"

#include "gl/WindowPixelFormats.h"

#include <GL/gl.h>

#include <vector>

namespace test {

wxImage ReadWindowPixels(wxGLCanvas& canvas, wxGLContext& context)
{
    // The drawable has the client size in device pixels: twice it on a screen at twice
    // the scale.
    const wxSize client = canvas.GetClientSize();
    const double scale = canvas.GetContentScaleFactor();
    // Adding 0.5 rounds to the nearest pixel: 101 at scale 1.5 gives 152.
    const wxSize size(int(client.x * scale + 0.5), int(client.y * scale + 0.5));
    if (size.x <= 0 || size.y <= 0 || !canvas.SetCurrent(context))
        return wxImage();
    std::vector<unsigned char> rgb(std::size_t(size.x) * size.y * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    // Rows must come unpadded: at width 5 a row is 15 bytes, and the default alignment of 4 would
    // write 16, past the end of rgb.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    platform::ReleaseWindowContext();
    wxImage image(size.x, size.y);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Image row 0 is the last row read: row 99 at a height of 100.
            const unsigned char* p = &rgb[(std::size_t(size.y - 1 - y) * size.x + x) * 3];
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    return image;
}

} // namespace test
