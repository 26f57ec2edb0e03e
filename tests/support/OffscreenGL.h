#pragma once
// An off-screen OpenGL context for render tests: RGBA colour with depth 24, stencil 8
// and accumulation 16, current on the calling thread while the object lives.
#include <GL/osmesa.h>

#include <cstdint>
#include <vector>

namespace test {

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

class OffscreenGL {
public:
    OffscreenGL(int width, int height);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The pixel at (x, y), row 0 at the bottom as OpenGL counts; call glFinish first.
    Rgba Pixel(int x, int y) const;
    // Every pixel, row after row from the bottom, once drawing has finished.
    std::vector<Rgba> Pixels() const;
    // A plain lit view of the whole picture: viewport, orthographic projection with depth
    // -1 to 1, identity modelview, cleared to opaque black, depth test, lighting and
    // light 0 on.
    void LitOrthoView(double left, double right, double bottom, double top) const;
    // Writes the picture as a PNG for a person to look at.
    void SavePng(const char* path) const;

private:
    OSMesaContext m_context = nullptr;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_buffer;
};

} // namespace test
