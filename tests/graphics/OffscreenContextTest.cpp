// An off-screen OSMesa context gives what rendering into a picture needs: RGBA or BGRA
// colour in a caller's buffer (row 0 at the bottom), depth, stencil and accumulation.
#include "graphics/KnownScene.h"

#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct Format {
    const char* name;
    GLenum format;
    int red, green, blue; // byte offsets of the channels in a pixel of the buffer
};

class OffscreenContext : public ::testing::TestWithParam<Format> {};

} // namespace

TEST_P(OffscreenContext, DrawsDepthStencilAndAccumulatesIntoTheBuffer)
{
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
    const Format& format = GetParam();
    const OSMesaContext context = OSMesaCreateContextExt(format.format, 24, 8, 16, nullptr);
    ASSERT_NE(context, nullptr);
    std::vector<unsigned char> buffer(test::kSceneSize * test::kSceneSize * 4, 0x55);
    ASSERT_TRUE(OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, test::kSceneSize, test::kSceneSize));
    test::ExpectRenderingBuffers();

    // The caller's buffer holds the picture bottom row first, in the context's byte order.
    const auto fromBuffer = [&](int x, int y) -> test::Rgb {
        const unsigned char* p = &buffer[(static_cast<std::size_t>(y) * test::kSceneSize + x) * 4];
        return {p[format.red], p[format.green], p[format.blue]};
    };
    test::DrawKnownFrame();
    test::ExpectKnownFrame(test::ReadPixel);
    test::ExpectKnownFrame(fromBuffer);
    test::AccumulateWithBlueFrame();
    test::ExpectAccumulatedFrame(test::ReadPixel);
    test::ExpectAccumulatedFrame(fromBuffer);

    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    OSMesaDestroyContext(context);
}

INSTANTIATE_TEST_SUITE_P(Formats, OffscreenContext,
                         ::testing::Values(Format{"RGBA", OSMESA_RGBA, 0, 1, 2}, Format{"BGRA", OSMESA_BGRA, 2, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
