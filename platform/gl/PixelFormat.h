#pragma once
// Pixel formats of OpenGL drawing surfaces, described the way the rendering code scores
// them: what a surface can draw to, its pixel type and its buffer depths.
#include <cstdint>
#include <vector>

namespace platform {

struct PixelFormatDescriptor {
    enum Flags : std::uint32_t {
        doubleBuffer = 0x1,
        drawToWindow = 0x4,
        drawToBitmap = 0x8,
        supportOpenGL = 0x20,
        genericFormat = 0x40,
    };
    enum PixelType : std::uint8_t { rgba = 0, colorIndex = 1 };
    enum LayerType : std::uint8_t { mainPlane = 0 };

    std::uint16_t size = 40;
    std::uint16_t version = 1;
    std::uint32_t flags = 0;
    std::uint8_t pixelType = rgba;
    std::uint8_t colorBits = 0;
    std::uint8_t accumBits = 0;
    std::uint8_t depthBits = 0;
    std::uint8_t stencilBits = 0;
    std::uint8_t layerType = mainPlane;

    bool Has(std::uint32_t flag) const { return (flags & flag) == flag; }
    bool operator==(const PixelFormatDescriptor&) const = default;
};

// The formats off-screen surfaces offer, numbered from 1 as format indexes are.
// Every one draws to a bitmap in software with RGBA colour, depth 24, stencil 8 and 16
// accumulation bits a channel; they differ in the colour depth of the bitmap.
const std::vector<PixelFormatDescriptor>& OffscreenPixelFormats();
// The description of format `index`; false outside 1 to the count.
bool DescribeOffscreenPixelFormat(int index, PixelFormatDescriptor* out);
// The offered format that best meets the request: the first with the requested colour
// depth and every requested flag, else the first with the flags; 0 when none has them.
int ChooseOffscreenPixelFormat(const PixelFormatDescriptor& request);

} // namespace platform
