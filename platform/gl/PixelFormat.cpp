/*
 * Builds one fixed table of formats and answers lookups on it by 1-based index or by best match,
 * so an index from the chooser can be passed straight to the describer.
 */
#include "gl/PixelFormat.h"

namespace platform {

const std::vector<PixelFormatDescriptor>& OffscreenPixelFormats()
{
    static const std::vector<PixelFormatDescriptor> formats = [] {
        std::vector<PixelFormatDescriptor> list;
        // The order sets the public indexes, 24 bits being 1 and 4 bits being 5, and makes 24 the
        // fallback.
        for (const std::uint8_t bits : {24, 32, 16, 8, 4}) {
            PixelFormatDescriptor format;
            format.flags = PixelFormatDescriptor::drawToBitmap | PixelFormatDescriptor::supportOpenGL |
                           PixelFormatDescriptor::genericFormat;
            format.colorBits = bits;
            // A total over four channels: OffscreenContext::Create divides it by 4 to ask for 16
            // each.
            format.accumBits = 64;
            format.depthBits = 24;
            format.stencilBits = 8;
            list.push_back(format);
        }
        return list;
    }();
    return formats;
}

bool DescribeOffscreenPixelFormat(int index, PixelFormatDescriptor* out)
{
    const auto& formats = OffscreenPixelFormats();
    if (index < 1 || index > static_cast<int>(formats.size()))
        return false;
    if (out)
        *out = formats[static_cast<std::size_t>(index - 1)];
    return true;
}

int ChooseOffscreenPixelFormat(const PixelFormatDescriptor& request)
{
    const auto& formats = OffscreenPixelFormats();
    int fallback = 0;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (!formats[i].Has(request.flags))
            continue;
        if (formats[i].colorBits == request.colorBits)
            return static_cast<int>(i + 1);
        // Keeps the first format with the flags: a request for 15 bits gets 1, one with
        // doubleBuffer gets 0.
        if (!fallback)
            fallback = static_cast<int>(i + 1);
    }
    return fallback;
}

} // namespace platform
