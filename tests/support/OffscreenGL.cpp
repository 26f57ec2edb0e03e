/*
 * Draws OpenGL through Mesa's off-screen interface straight into a byte vector, four bytes a pixel
 * with the bottom row first. The constructor makes the context current, so GL calls can follow at
 * once, and the reading methods take their pixels from that same memory. OpenGL may hold drawing
 * back until glFinish, which Pixels calls itself while Pixel and SavePng leave it to the caller.
 */
#include "support/OffscreenGL.h"

#include <GL/gl.h>
#include <Magick++.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace test {

OffscreenGL::OffscreenGL(int width, int height)
    : m_width(width), m_height(height), m_buffer(static_cast<std::size_t>(width) * height * 4, 0)
{
    // Mesa reads this variable itself, so it must be set before the context is made; the leading
    // minus takes the extension away.
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    m_context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 16, nullptr);
    if (!m_context || !OSMesaMakeCurrent(m_context, m_buffer.data(), GL_UNSIGNED_BYTE, width, height))
        throw std::runtime_error("cannot make an off-screen OpenGL context");
}

OffscreenGL::~OffscreenGL()
{
    // The context lets go of m_buffer before the vector frees its memory.
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    OSMesaDestroyContext(m_context);
}

void OffscreenGL::LitOrthoView(double left, double right, double bottom, double top) const
{
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

Rgba OffscreenGL::Pixel(int x, int y) const
{
    // No range check here. In a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &m_buffer[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::vector<Rgba> OffscreenGL::Pixels() const
{
    glFinish();
    std::vector<Rgba> pixels;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            pixels.push_back(Pixel(x, y));
    return pixels;
}

void OffscreenGL::SavePng(const char* path) const
{
    static const bool initialised = [] {
        Magick::InitializeMagick(nullptr);
        return true;
    }();
    (void)initialised;
    // Magick wants the top row first.
    std::vector<std::uint8_t> topDown(m_buffer.size());
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    // With a height of 3, row 0 lands in row 2 and row 1 stays in place.
    for (int y = 0; y < m_height; ++y)
        std::copy_n(&m_buffer[static_cast<std::size_t>(y) * row], row,
                    &topDown[static_cast<std::size_t>(m_height - 1 - y) * row]);
    Magick::Image image(static_cast<std::size_t>(m_width), static_cast<std::size_t>(m_height), "RGBA",
                        Magick::CharPixel, topDown.data());
    image.write(path);
}

} // namespace test
