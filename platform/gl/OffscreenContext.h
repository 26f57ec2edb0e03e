#pragma once
// An OpenGL rendering context that draws into memory, for a memory surface with a
// pixel format set. It renders in 8-bit RGBA whatever the surface's colour depth, and
// hands its picture to the surface's bitmap on request, converted to the bitmap's
// depth: 24 and 32 bits directly, 16 bits as 5-5-5, 8 bits through the 3-3-2 colour
// cube and 4 bits through the eight primaries, as palette surfaces have them.
#include "gl/MemoryDC.h"

#include <GL/osmesa.h>

#include <array>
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
    // Starts the renderer on what was drawn so far in the current context, without
    // waiting for it, so that it fills those pixels on its own threads while the caller
    // goes on sending the rest of the frame. glFlush would start it too, but in an
    // off-screen context it also waits for the drawing and copies the whole picture into
    // the context's memory buffer. False, and nothing done, without a current context
    // that has fences (OpenGL 3.2 or its sync extension), which this is done with.
    static bool HandOverDrawing();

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
    // pass is read once. A load and the accumulation that follows it keep their passes
    // as read, and the sums are made from them only where they are used: a return
    // resolved into a bitmap sums, returns and converts a row at a time, in the cache.
    // Other sequences sum each pass a strip of rows at a time as it is read. GL_RETURN
    // makes the sum the picture that ResolveInto writes; drawing again needs MakeCurrent
    // first. False for another operation or when the context is not current.
    bool Accumulate(unsigned operation, float value);

private:
    OffscreenContext() = default;
    // Hands the picture to `use` a strip of rows at a time, bottom row first, as
    // use(BGRA pixels, first row, rows): read back from the colour buffer through a
    // buffer small enough to stay in the cache, or the whole of m_colour when a return
    // put the picture there or no context is current.
    template <class Use>
    void ForEachStrip(Use use);
    // Writes a pending return's colours into m_colour, for whatever reads the returned
    // picture there.
    void WritePendingReturn();
    // Reads the whole picture into `into`: the colour buffer, or m_colour after a return.
    void ReadPicture(std::uint8_t* into);
    // The sums of the kept passes for `n` channels from `first`.
    void SumKeptPasses(std::int16_t* sums, std::size_t first, std::size_t n) const;
    // Makes m_accumulation hold the sums, from the kept passes if any, and lets the passes go.
    void MakeSums();
    // The returned colours of `n` channels from `first`.
    void ReturnChannels(std::uint8_t* colour, std::size_t first, std::size_t n);
    // Makes m_pairReturns for the two kept passes' scales and the return's.
    void MakePairReturns();

    OSMesaContext m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_colour; // BGRA, bottom row first
    std::vector<std::int16_t> m_accumulation; // BGRA sums, 32767 for 1.0; empty until used
    std::vector<std::uint8_t> m_strip;         // rows read back for accumulation or a resolve
    std::vector<std::int16_t> m_rowSums;       // the sums of one row made from kept passes
    // For two kept passes, the colour returned for every pair of their channel values,
    // at index first value x 256 + second, and the scales it was made for.
    std::vector<std::uint8_t> m_pairReturns;
    std::array<float, 3> m_pairReturnScales{};
    // True when every entry of m_pairReturns is the average of its pair, rounded down.
    bool m_pairReturnsAverage = false;
    // Passes kept as they were read, in place of the sums: the sums are the first pass's
    // shares loaded and each later pass's shares added, at each pass's scale. At most two
    // are kept, as much memory as the sums; m_keptPasses 0 means the sums are in
    // m_accumulation.
    struct KeptPass {
        std::vector<std::uint8_t> colour; // BGRA, bottom row first
        float scale = 0.0f;
    };
    std::array<KeptPass, 2> m_kept;
    std::size_t m_keptPasses = 0;
    // Set by a return whose colours are not yet written into m_colour: each colour is
    // the sum times m_returnScale.
    bool m_returnPending = false;
    float m_returnScale = 0.0f;
    // Set by an accumulation's return until the context is made current again: the
    // picture is in m_colour, not in the colour buffer.
    bool m_returned = false;
};

} // namespace platform
