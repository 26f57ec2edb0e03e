#pragma once
// An OpenGL rendering context that draws into memory, for a memory surface with a
// pixel format set. It renders in 8-bit RGBA whatever the surface's colour depth, and
// hands its picture to the surface's bitmap on request, converted to the bitmap's
// depth: 24 and 32 bits directly, 16 bits as 5-5-5, 8 bits through the 3-3-2 colour
// cube and 4 bits through the eight primaries, as palette surfaces have them.
#include "gl/MemoryDC.h"

#include <GL/osmesa.h>

#include <memory>
#include <vector>

namespace platform {

class OffscreenContext {
public:
    // A context for the surface's pixel format and its bitmap's size; nullptr when the
    // surface has no format or bitmap, or no context can be made.
    static std::unique_ptr<OffscreenContext> Create(const MemoryDC& surface);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes this context current on the calling thread; false on failure.
    bool MakeCurrent();
    // Leaves the calling thread without a current context.
    static void MakeNoneCurrent();
    bool IsCurrent() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Finishes drawing and writes the picture into the bitmap (same size), converted
    // to its depth. Alpha bytes of a 32-bit bitmap are left as they are.
    void ResolveInto(Bitmap& bitmap);
    // Writes a bitmap's colours into the colour buffer, so that drawing continues on
    // what was put into the bitmap directly.
    void LoadFrom(const Bitmap& bitmap);
    // The stencil values of the whole surface, bottom row first, one byte a pixel.
    std::vector<std::uint8_t> ReadStencil();

private:
    OffscreenContext() = default;

    OSMesaContext m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_colour; // BGRA, bottom row first
};

} // namespace platform
