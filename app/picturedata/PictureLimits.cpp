#include "picturedata/PictureLimits.h"

#include "picturedata/CBitmapData.h"
#include "picturedata/PictureEstimates.h"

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

std::uint64_t ShrinkMemoryNeed(std::uint64_t enlargedPixels, std::uint64_t pixels)
{
    // The imaging library holds the enlarged picture and the shrunk one at 16 bits a
    // channel with their half-way picture, and the result comes back as a bitmap: about
    // 10 bytes for each enlarged pixel and 16 for each pixel of the result.
    return enlargedPixels * 10 + pixels * 16;
}

std::uint64_t ColorReductionMemoryNeed(std::uint64_t pixels, const CBitmapData& settings)
{
    // Pictures of 256 colours made by the renderer's own palette keep their colours.
    if (settings.m_colorDepth != 8 || settings.m_dither == CBitmapData::ditherKorvane)
        return 0;
    // Grey: a true-colour copy and the grey picture.
    if (settings.m_grayScale)
        return pixels * 4;
    // The optimized palette is chosen by the imaging library's quantizer over the whole
    // picture (about 19 bytes a pixel, measured); the other palettes only need the
    // true-colour copy and the indexed picture.
    return settings.m_palette == CBitmapData::paletteOptimized ? pixels * 20 : pixels * 5;
}

std::uint64_t SavingMemoryNeed(std::uint64_t pixels, const CBitmapData& settings)
{
    // A video's frames go to the encoder one by one. A picture file is encoded by the
    // imaging library from a copy at 16 bits a channel with the encoded bytes: 14 to 17
    // bytes a pixel for every format measured.
    return settings.m_pictureType == CBitmapData::typeAvi ? 0 : pixels * 17;
}

std::uint64_t RenderingMemoryNeed(int width, int height, const CBitmapData& settings)
{
    if (width <= 0 || height <= 0)
        return 0;
    const int bitsPerPixel = settings.m_colorDepth;
    const std::uint64_t bytes = bitsPerPixel > 24 || bitsPerPixel == 0 ? 4 : 3;
    const std::uint64_t factor = std::uint64_t(std::clamp(settings.m_antiAliasing, 0, 3) + 1);
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    const std::uint64_t enlarged = pixels * factor * factor;
    // The off-screen target's picture and the bitmap made from it.
    std::uint64_t need = enlarged * bytes * 2;
    // The finished picture, its colour-processed copy, the frame slot and the shown
    // picture, and the view's background and composed screen pictures.
    need += pixels * (bytes * 4 + 6);
    // The imaging steps run one after another, each freeing what it made on the way.
    need += std::max({factor > 1 ? ShrinkMemoryNeed(enlarged, pixels) : 0, ColorReductionMemoryNeed(pixels, settings),
                      SavingMemoryNeed(pixels, settings)});
    return need + kRenderingReserve;
}

std::string PictureSizeProblem(int width, int height, const CBitmapData& settings)
{
    if (width < 1 || height < 1)
        return Format("The picture is %d x %d pixels: it needs at least one pixel each way.\n\n"
                      "Give it a width and height with File > Document..., or a higher resolution.",
                      width, height);
    if (width > kMaximumPictureSide || height > kMaximumPictureSide)
        return Format("The picture would be %d x %d pixels: a picture may be at most %d pixels each way.\n\n"
                      "Make it smaller with File > Document..., or choose a lower resolution.",
                      width, height, kMaximumPictureSide);
    const std::uint64_t need = RenderingMemoryNeed(width, height, settings);
    const std::uint64_t available = platform::AvailableMemory();
    if (need > available) {
        // The optimized palette's choice of colours is the costliest step of a picture
        // without antialiasing: name the cheaper palettes then.
        const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
        const bool paletteCosts = ColorReductionMemoryNeed(pixels, settings) > SavingMemoryNeed(pixels, settings);
        return Format("Rendering the picture of %d x %d pixels takes %s of memory, and only %s is free.\n\n"
                      "Make the picture smaller, choose a lower resolution or less antialiasing%s, "
                      "or close other programs.",
                      width, height, FormatMemory(float(need)).c_str(), FormatMemory(float(available)).c_str(),
                      paletteCosts ? ", choose the Fixed or Browser palette" : "");
    }
    return {};
}

} // namespace picture
