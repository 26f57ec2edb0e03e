#include "picture/PictureLimits.h"

#include "picture/PictureEstimates.h"

#include "system/AvailableMemory.h"

#include <algorithm>
#include <cstdio>

namespace picture {

namespace {

// Room kept for everything else the program holds while it renders.
constexpr std::uint64_t kRenderingReserve = 64ull << 20;

std::string Format(const char* format, auto... values)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

} // namespace

bool IsCustomResolutionInRange(int resolution, std::string* message)
{
    if (resolution == 0 || (resolution >= kMinimumCustomResolution && resolution <= kMaximumCustomResolution))
        return true;
    if (message)
        *message = Format("The custom resolution must be a number from %d to %d pixels per inch, "
                          "or empty for the typical resolution.",
                          kMinimumCustomResolution, kMaximumCustomResolution);
    return false;
}

std::uint64_t RenderingMemoryNeed(int width, int height, int antiAliasing, int bitsPerPixel)
{
    if (width <= 0 || height <= 0)
        return 0;
    const std::uint64_t bytes = bitsPerPixel > 24 || bitsPerPixel == 0 ? 4 : 3;
    const std::uint64_t factor = std::uint64_t(std::clamp(antiAliasing, 0, 3) + 1);
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    const std::uint64_t enlarged = pixels * factor * factor;
    // The off-screen target's picture and the bitmap made from it; shrinking goes
    // through the imaging library at 16 bits a channel, with its half-way picture.
    std::uint64_t need = enlarged * bytes * 2;
    if (factor > 1)
        need += enlarged * 8 + enlarged / factor * 8;
    // The finished picture, its colour-processed copy, the frame slot and the shown
    // picture, and the view's background and composed screen pictures.
    need += pixels * (bytes * 4 + 6);
    return need + kRenderingReserve;
}

std::string PictureSizeProblem(int width, int height, int antiAliasing, int bitsPerPixel)
{
    if (width < 1 || height < 1)
        return Format("The picture is %d x %d pixels: it needs at least one pixel each way.\n\n"
                      "Give it a width and height with File > Document..., or a higher resolution.",
                      width, height);
    if (width > kMaximumPictureSide || height > kMaximumPictureSide)
        return Format("The picture would be %d x %d pixels: a picture may be at most %d pixels each way.\n\n"
                      "Make it smaller with File > Document..., or choose a lower resolution.",
                      width, height, kMaximumPictureSide);
    const std::uint64_t need = RenderingMemoryNeed(width, height, antiAliasing, bitsPerPixel);
    const std::uint64_t available = platform::AvailableMemory();
    if (need > available)
        return Format("Rendering the picture of %d x %d pixels takes %s of memory, and only %s is free.\n\n"
                      "Make the picture smaller, choose a lower resolution or less antialiasing, "
                      "or close other programs.",
                      width, height, FormatMemory(float(need)).c_str(), FormatMemory(float(available)).c_str());
    return {};
}

} // namespace picture
