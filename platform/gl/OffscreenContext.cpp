#include "gl/OffscreenContext.h"

#include <GL/gl.h>

#include <cstdlib>

namespace platform {

namespace {
// Mesa's sRGB-capable buffers make accumulation blend in the wrong space; the surfaces
// here are plain RGB, so the extension is kept out of every context.
void KeepSrgbOut()
{
    static const bool done = [] {
        setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 0);
        return true;
    }();
    (void)done;
}

std::uint8_t Cube332(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const unsigned red = (r * 7u + 127u) / 255u;
    const unsigned green = (g * 7u + 127u) / 255u;
    const unsigned blue = (b * 3u + 127u) / 255u;
    return std::uint8_t(red | (green << 3) | (blue << 6));
}

std::uint8_t Primary(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return std::uint8_t((r >= 128 ? 1 : 0) | (g >= 128 ? 2 : 0) | (b >= 128 ? 4 : 0));
}
} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(const MemoryDC& surface)
{
    PixelFormatDescriptor format;
    const Bitmap* bitmap = surface.SelectedBitmap();
    if (!bitmap || !bitmap->IsAllocated() || !DescribeOffscreenPixelFormat(surface.GetPixelFormat(), &format))
        return nullptr;
    KeepSrgbOut();
    std::unique_ptr<OffscreenContext> context(new OffscreenContext);
    context->m_context =
        OSMesaCreateContextExt(OSMESA_BGRA, format.depthBits, format.stencilBits, format.accumBits / 4, nullptr);
    if (!context->m_context)
        return nullptr;
    context->m_width = bitmap->Width();
    context->m_height = bitmap->Height();
    context->m_colour.assign(static_cast<std::size_t>(context->m_width) * context->m_height * 4, 0);
    return context;
}

OffscreenContext::~OffscreenContext()
{
    if (IsCurrent())
        MakeNoneCurrent();
    if (m_context)
        OSMesaDestroyContext(m_context);
}

bool OffscreenContext::MakeCurrent()
{
    return OSMesaMakeCurrent(m_context, m_colour.data(), GL_UNSIGNED_BYTE, m_width, m_height) == GL_TRUE;
}

void OffscreenContext::MakeNoneCurrent()
{
    if (OSMesaGetCurrentContext())
        glFinish();
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
}

bool OffscreenContext::IsCurrent() const
{
    return m_context && OSMesaGetCurrentContext() == m_context;
}

void OffscreenContext::ResolveInto(Bitmap& bitmap)
{
    // The colour buffer is read back rather than trusted to the caller's buffer: Mesa
    // copies into that buffer only what draws have touched since its last flush, so a
    // colour written by glAccum(GL_RETURN) after a flush would never arrive there.
    if (IsCurrent()) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, m_width, m_height, GL_BGRA, GL_UNSIGNED_BYTE, m_colour.data());
    }
    if (!bitmap.IsAllocated() || bitmap.Width() != m_width || bitmap.Height() != m_height)
        return;
    const int bits = bitmap.BitsPerPixel();
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* in = &m_colour[static_cast<std::size_t>(y) * m_width * 4];
        std::uint8_t* out = bitmap.Bits() + bitmap.Stride() * static_cast<std::size_t>(y);
        for (int x = 0; x < m_width; ++x, in += 4) {
            const std::uint8_t b = in[0], g = in[1], r = in[2];
            switch (bits) {
            case 32:
            case 24: {
                std::uint8_t* p = out + x * (bits / 8);
                p[0] = b;
                p[1] = g;
                p[2] = r;
                break;
            }
            case 16: {
                const unsigned value = ((r >> 3u) << 10) | ((g >> 3u) << 5) | (b >> 3u);
                out[x * 2] = std::uint8_t(value & 0xFF);
                out[x * 2 + 1] = std::uint8_t(value >> 8);
                break;
            }
            case 8: out[x] = Cube332(r, g, b); break;
            case 4: SetPackedIndex(out, x, 4, Primary(r, g, b)); break;
            default: break;
            }
        }
    }
}

void OffscreenContext::LoadFrom(const Bitmap& bitmap)
{
    if (!bitmap.IsAllocated() || bitmap.Width() != m_width || bitmap.Height() != m_height)
        return;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* out = &m_colour[static_cast<std::size_t>(y) * m_width * 4];
        const int row = m_height - 1 - y;
        for (int x = 0; x < m_width; ++x, out += 4) {
            const ColorRef c = bitmap.PixelColor(row, x);
            out[0] = BlueOf(c);
            out[1] = GreenOf(c);
            out[2] = RedOf(c);
            out[3] = 255;
        }
    }
}

std::vector<std::uint8_t> OffscreenContext::ReadStencil()
{
    std::vector<std::uint8_t> stencil(static_cast<std::size_t>(m_width) * m_height);
    if (!IsCurrent())
        return stencil;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    return stencil;
}

} // namespace platform
