// The memory the picture limits count for the imaging steps after rendering (the
// anti-aliasing shrink, the reduction to 256 colours, the saving) against what the steps
// really take at their peak in a process of their own, and a picture whose conversion the memory
// at hand cannot hold refused before anything is rendered.
#include "picturedata/CBitmapData.h"
#include "picturedata/PictureLimits.h"

#include "imaging/Bitmap.h"
#include "imaging/ColorReduction.h"
#include "imaging/PictureFile.h"
#include "imaging/Transform.h"
#include "system/AvailableMemory.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

CBitmapData Settings(int type, int depth, int palette)
{
    CBitmapData settings;
    settings.m_pictureType = type;
    settings.m_colorDepth = depth;
    settings.m_dither = CBitmapData::ditherErrorDiffusion;
    settings.m_palette = palette;
    return settings;
}

// The library's own fixed costs (tables, thread stacks) that do not grow with the picture.
constexpr std::uint64_t kFixedCost = 24u << 20;

TEST(ConversionMemory, TheCountedPeakOfEachImagingStepCoversTheMeasuredOneWithoutGrossExcess)
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's red zones, quarantine and shadow memory add to every
    // measured peak; the counts are of the program as it ships.
    GTEST_SKIP() << "peaks of the optimised build";
#endif
    if (!test::CanMeasurePeakGrowth())
        GTEST_SKIP() << "no high-water mark to reset";
    struct Case {
        const char* step;
        int width, height; // of the picture the step starts from
        std::function<std::uint64_t(int, int)> counted;
        std::function<bool(platform::Bitmap&)> run;
    };
    const CBitmapData gif = Settings(CBitmapData::typeGif, 8, CBitmapData::paletteOptimized);
    const CBitmapData fixedGif = Settings(CBitmapData::typeGif, 8, CBitmapData::paletteFixed);
    const CBitmapData jpeg = Settings(CBitmapData::typeJpeg, 24, CBitmapData::paletteOptimized);
    auto pixels = [](int w, int h) { return std::uint64_t(w) * std::uint64_t(h); };
    const std::vector<Case> cases = {
        {"shrink by 2", 3000, 2000,
         [&](int w, int h) { return picture::ShrinkMemoryNeed(pixels(w, h), pixels(w / 2, h / 2)); },
         [](platform::Bitmap& b) { return platform::Resize(b, b.Width() / 2, b.Height() / 2); }},
        {"shrink by 4", 4000, 4000,
         [&](int w, int h) { return picture::ShrinkMemoryNeed(pixels(w, h), pixels(w / 4, h / 4)); },
         [](platform::Bitmap& b) { return platform::Resize(b, b.Width() / 4, b.Height() / 4); }},
        {"256 colours, optimized palette", 3000, 2000,
         [&](int w, int h) { return picture::ColorReductionMemoryNeed(pixels(w, h), gif); },
         [](platform::Bitmap& b) {
             return platform::ReduceColors(b, b, 8, platform::PaletteChoice::Optimized,
                                           platform::DitherMethod::ErrorDiffusion);
         }},
        {"256 colours, fixed palette", 3000, 2000,
         [&](int w, int h) { return picture::ColorReductionMemoryNeed(pixels(w, h), fixedGif); },
         [](platform::Bitmap& b) {
             return platform::ReduceColors(b, b, 8, platform::PaletteChoice::Fixed,
                                           platform::DitherMethod::ErrorDiffusion);
         }},
        {"saving a JPEG", 3000, 2000, [&](int w, int h) { return picture::SavingMemoryNeed(pixels(w, h), jpeg); },
         [](platform::Bitmap& b) {
             std::vector<std::uint8_t> out;
             return platform::SavePictureToMemory(b, platform::PictureFormat::Jpeg, 24, 75, out);
         }},
        {"saving a GIF", 3000, 2000, [&](int w, int h) { return picture::SavingMemoryNeed(pixels(w, h), gif); },
         [](platform::Bitmap& b) {
             // A GIF is saved from the reduced picture.
             std::vector<std::uint8_t> out;
             return platform::ReduceColors(b, b, 8, platform::PaletteChoice::Fixed, platform::DitherMethod::None) &&
                    platform::SavePictureToMemory(b, platform::PictureFormat::Gif, 8, 75, out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::uint64_t measured =
            test::ChildPeakGrowth([&] { return test::ManyColourPicture(c.width, c.height, 24); }, c.run);
        const std::uint64_t counted = c.counted(c.width, c.height);
        EXPECT_GE(counted + kFixedCost, measured) << "measured " << (measured >> 20) << " MB";
        EXPECT_LE(counted, measured * 3 / 2 + kFixedCost) << "measured " << (measured >> 20) << " MB";
    }
}

TEST(ConversionMemory, APictureWhoseColourReductionDoesNotFitIsRefusedUpFront)
{
    // 10000 x 10000 pixels: the 8-bit GIF with the optimized palette needs the quantizer's
    // memory on top of the rendering, which a 24-bit picture of that size does not.
    const CBitmapData gif = Settings(CBitmapData::typeGif, 8, CBitmapData::paletteOptimized);
    CBitmapData fixedGif = Settings(CBitmapData::typeGif, 8, CBitmapData::paletteFixed);
    const std::uint64_t optimized = picture::RenderingMemoryNeed(10000, 10000, gif);
    const std::uint64_t fixed = picture::RenderingMemoryNeed(10000, 10000, fixedGif);
    ASSERT_GT(optimized, fixed + (200ull << 20));
    // Room for the fixed palette's conversion but not the optimized one's.
    const std::uint64_t available = (optimized + fixed) / 2;
    platform::SetAvailableMemoryProvider([=] { return available; });
    const std::string refusal = picture::PictureSizeProblem(10000, 10000, gif);
    EXPECT_EQ(refusal.rfind("Rendering the picture of 10000 x 10000 pixels takes", 0), 0u) << refusal;
    EXPECT_NE(refusal.find("choose the Fixed or Browser palette"), std::string::npos) << refusal;
    EXPECT_EQ(picture::PictureSizeProblem(10000, 10000, fixedGif), "");
    platform::SetAvailableMemoryProvider({});
}

} // namespace
