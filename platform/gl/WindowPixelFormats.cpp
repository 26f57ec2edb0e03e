#include "gl/WindowPixelFormats.h"

#include <GL/glx.h>

#include <memory>
#include <tuple>

namespace platform {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

int Attribute(Display* display, GLXFBConfig config, int name)
{
    int value = 0;
    glXGetFBConfigAttrib(display, config, name, &value);
    return value;
}

std::uint8_t Byte(int value)
{
    return std::uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

// A configuration described as a window pixel format. X has one OpenGL implementation
// for its windows, so every format counts as the system's own (generic) format.
PixelFormatDescriptor DescribeConfig(Display* display, GLXFBConfig config)
{
    PixelFormatDescriptor format;
    format.flags = PixelFormatDescriptor::supportOpenGL | PixelFormatDescriptor::genericFormat;
    if (Attribute(display, config, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT)
        format.flags |= PixelFormatDescriptor::drawToWindow;
    if (Attribute(display, config, GLX_DOUBLEBUFFER))
        format.flags |= PixelFormatDescriptor::doubleBuffer;
    format.pixelType = (Attribute(display, config, GLX_RENDER_TYPE) & GLX_RGBA_BIT)
                           ? PixelFormatDescriptor::rgba
                           : PixelFormatDescriptor::colorIndex;
    format.colorBits = Byte(Attribute(display, config, GLX_RED_SIZE) + Attribute(display, config, GLX_GREEN_SIZE) +
                            Attribute(display, config, GLX_BLUE_SIZE));
    format.accumBits =
        Byte(Attribute(display, config, GLX_ACCUM_RED_SIZE) + Attribute(display, config, GLX_ACCUM_GREEN_SIZE) +
             Attribute(display, config, GLX_ACCUM_BLUE_SIZE) + Attribute(display, config, GLX_ACCUM_ALPHA_SIZE));
    format.depthBits = Byte(Attribute(display, config, GLX_DEPTH_SIZE));
    format.stencilBits = Byte(Attribute(display, config, GLX_STENCIL_SIZE));
    return format;
}

} // namespace

WindowPixelFormats WindowPixelFormats::Query(Display* display)
{
    // A connection opened here sets OpenGL up on it again (the driver and its
    // configuration are loaded anew), which costs a good part of a window's making.
    std::unique_ptr<Display, DisplayCloser> opened;
    if (!display) {
        opened.reset(XOpenDisplay(nullptr));
        display = opened.get();
    }
    if (!display)
        return {};
    const int screen = DefaultScreen(display);
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, screen, &count);
    std::vector<PixelFormatDescriptor> formats;
    std::vector<int> ids;
    for (int i = 0; configs && i < count; ++i) {
        // Only configurations with an X visual can back a window.
        if (!Attribute(display, configs[i], GLX_VISUAL_ID))
            continue;
        formats.push_back(DescribeConfig(display, configs[i]));
        ids.push_back(Attribute(display, configs[i], GLX_FBCONFIG_ID));
    }
    if (configs)
        XFree(configs);
    return WindowPixelFormats(std::move(formats), std::move(ids), DefaultDepth(display, screen));
}

void SetUpWindowOpenGL(Display* display)
{
    // Listing the configurations sets the connection up; asking the version does not.
    int count = 0;
    if (display)
        if (GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count))
            XFree(configs);
}

WindowPixelFormats::WindowPixelFormats(std::vector<PixelFormatDescriptor> formats, std::vector<int> configIds,
                                       int screenBitsPerPixel)
    : m_formats(std::move(formats)), m_configIds(std::move(configIds)), m_screenBits(screenBitsPerPixel)
{
}

bool WindowPixelFormats::Describe(int index, PixelFormatDescriptor* out) const
{
    if (index < 1 || index > Count())
        return false;
    if (out)
        *out = m_formats[std::size_t(index - 1)];
    return true;
}

int WindowPixelFormats::Choose(const PixelFormatDescriptor& request) const
{
    constexpr std::uint32_t wanted = PixelFormatDescriptor::drawToWindow | PixelFormatDescriptor::supportOpenGL |
                                     PixelFormatDescriptor::doubleBuffer;
    // Like the display's own choice, larger buffers rank first: formats meeting the
    // requested depth and accumulation, then by depth, stencil and accumulation bits.
    auto rank = [&](const PixelFormatDescriptor& format) {
        const int meets = format.depthBits >= request.depthBits && format.accumBits >= request.accumBits;
        return std::tuple(meets, int(format.depthBits), int(format.stencilBits), int(format.accumBits));
    };
    int best = 0;
    for (int i = 1; i <= Count(); ++i) {
        const PixelFormatDescriptor& format = m_formats[std::size_t(i - 1)];
        if (!format.Has(request.flags & wanted) || format.pixelType != request.pixelType)
            continue;
        if (best == 0 || rank(format) > rank(m_formats[std::size_t(best - 1)]))
            best = i;
    }
    return best;
}

int WindowPixelFormats::ConfigId(int index) const
{
    if (index < 1 || index > int(m_configIds.size()))
        return 0;
    return m_configIds[std::size_t(index - 1)];
}

void ReleaseWindowContext()
{
    if (Display* display = glXGetCurrentDisplay())
        glXMakeContextCurrent(display, None, None, nullptr);
}

} // namespace platform
