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

    // An accumulation buffer kept in memory, on the colours read back, with the
    // operations of OpenGL's (GL_LOAD, GL_ACCUM, GL_MULT, GL_ADD, GL_RETURN and their
    // value) and its 16-bit signed channels. Mesa's own accumulation maps the colour
    // buffer for every operation, which costs more than drawing the frame; here each
    // pass is read once and the sums are kept beside it. GL_RETURN makes the sum the
    // picture that ResolveInto writes; drawing again needs MakeCurrent first. False
    // for another operation or when the context is not current.
    bool Accumulate(unsigned operation, float value);

private:
    OffscreenContext() = default;
    // Reads the colour buffer into m_colour, unless a return put the picture there.
    void ReadColour();

    OSMesaContext m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_colour; // BGRA, bottom row first
    std::vector<std::int16_t> m_accumulation; // BGRA sums, 32767 for 1.0; empty until used
    // Set by an accumulation's return until the context is made current again: the
    // picture is in m_colour, not in the colour buffer.
    bool m_returned = false;
};

} // namespace platform
