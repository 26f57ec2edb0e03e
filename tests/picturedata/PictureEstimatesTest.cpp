// The frame slots of an animation and the memory estimates with their status texts.
#include "picturedata/CBitmapData.h"
#include "picturedata/PictureEstimates.h"

#include "animation/CAnimationParameters.h"
#include "render/ExtentObject.h"
#include "system/AvailableMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how an animation's length and rate become frame slots, unit times and delays, and how a
// picture's size, depth and anti-aliasing become byte counts and the short texts made from them.
// The helper builds the animation the tests work on: it goes straight to the slot functions, or
// into the estimate as its last argument, where zero seconds stand for a single picture. The last
// test replaces the shared source of available memory and has to put it back when it is done.
CAnimationParameters Animation(double seconds, unsigned rate, bool cyclic = false, bool reverse = false)
{
    CAnimationParameters parameters;
    parameters.SetTotalTime(seconds);
    parameters.SetFrameRate(rate);
    parameters.SetCyclicLoopAnimation(cyclic ? 1 : 0);
    parameters.SetReverseAnimation(reverse ? 1 : 0);
    return parameters;
}

// Ten frames (2 s x 5) have eleven slots because both ends count: slot 0 lies at time 0.0 and slot
// 10 at 1.0, a tenth for each step between.
TEST(FrameSlots, TwoSecondsAtFivePerSecondGiveElevenSlotsOf200Milliseconds)
{
    const CAnimationParameters parameters = Animation(2.0, 5);
    EXPECT_EQ(picture::FrameSlotCount(parameters), 11);
    EXPECT_EQ(picture::FrameDelay(parameters.GetFrameRate()), 200);
    for (int slot = 0; slot < 11; ++slot)
        EXPECT_DOUBLE_EQ(picture::SlotUnitTime(parameters, slot), slot / 10.0) << slot;
}

TEST(FrameSlots, UnitTimesOfCyclicAndReversedAnimations)
{
    struct Case {
        bool cyclic;
        bool reverse;
        std::vector<double> times; // slots 0, 1, 5, 9, 10
    };
    // Reversing turns a time t into 1 - t, while the cyclic flag changes none of the times.
    const Case cases[] = {
        {false, false, {0.0, 0.1, 0.5, 0.9, 1.0}},
        {true, false, {0.0, 0.1, 0.5, 0.9, 1.0}},
        {false, true, {1.0, 0.9, 0.5, 0.1, 0.0}},
        {true, true, {1.0, 0.9, 0.5, 0.1, 0.0}},
    };
    const int slots[] = {0, 1, 5, 9, 10};
    for (const Case& c : cases) {
        const CAnimationParameters parameters = Animation(2.0, 5, c.cyclic, c.reverse);
        // The slot count does not depend on the flags: a cyclic animation's last slot
        // repeats the first.
        EXPECT_EQ(picture::FrameSlotCount(parameters), 11);
        // A reversed time such as 1 - 0.9 may miss 0.1 by the last binary digits, hence the small
        // tolerance.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(picture::SlotUnitTime(parameters, slots[i]), c.times[i], 1e-12)
                << c.cyclic << c.reverse << " slot " << slots[i];
    }
    // An animation of no length still has one slot, not none.
    EXPECT_EQ(picture::FrameSlotCount(Animation(0.0, 5)), 1);
    // A rate of 0 gives a delay of 0 instead of a division by zero.
    EXPECT_EQ(picture::FrameDelay(0), 0);
    EXPECT_EQ(picture::FrameDelay(3), 333);
    EXPECT_EQ(picture::FrameDelay(25), 40);
    // Delays in whole hundredths that add up to the frames' time: 75 frames at 15 a
    // second last 5 seconds, 3 at 3 a second one.
    const auto total = [](unsigned rate, int frames) {
        int sum = 0;
        for (int i = 0; i < frames; ++i)
            sum += picture::FrameDelay(rate, i);
        return sum;
    };
    // 1000 / 15 is 66.7 ms, no whole hundredth of a second, so the delays have to vary: the first
    // two frames last 70 and 60. A constant 70 would add up to 5250 over 75 frames, a constant 60
    // to 4500.
    EXPECT_EQ(total(15, 75), 5000);
    EXPECT_EQ(total(3, 3), 1000);
    EXPECT_EQ(total(25, 10), 400);
    EXPECT_EQ(picture::FrameDelay(15, 0), 70);
    EXPECT_EQ(picture::FrameDelay(15, 1), 60);
    EXPECT_EQ(picture::FrameDelay(0, 3), 0);
}

// One picture with its settings and the figures expected for it. The size and the need are in
// bytes, and the text is made from the need, not from the size.
struct EstimateCase {
    int width, height, depth, dither, antiAliasing;
    float previewSize, previewNeed;
    const char* previewText;
};

TEST(MemoryEstimate, PreviewSizesNeedsAndTexts)
{
    // The size is width x height x bytes a pixel plus 1024: 640 x 480 x 3 + 1024 = 922624. The
    // need is twice that, 1845248, or 1.76 MB. The extra megabyte hangs on the size, not on the
    // need: 922624 is below 1048576, so nothing is added. At anti-aliasing 2 the same picture is
    // 2560 x 1920 x 3 + 1024 = 14746624, and twice that plus 1048576 is 30541824.
    const EstimateCase cases[] = {
        {640, 480, 24, CBitmapData::ditherErrorDiffusion, 0, 922624.0f, 1845248.0f, "Prev: 1.76MB"},
        // 8 bits are rendered at 24 unless the program's own dither is chosen.
        {640, 480, 8, CBitmapData::ditherErrorDiffusion, 0, 922624.0f, 1845248.0f, "Prev: 1.76MB"},
        {640, 480, 8, CBitmapData::ditherKorvane, 0, 308224.0f, 616448.0f, "Prev: 602.00KB"},
        // Anti-aliasing 2 renders 4 times as wide and high; from 1 MB the need grows by 1 MB.
        {100, 100, 24, 0, 2, 481024.0f, 962048.0f, "Prev: 939.50KB"},
        {640, 480, 24, 0, 2, 14746624.0f, 30541824.0f, "Prev: 29.13MB"},
        {10, 10, 24, 0, 0, 1324.0f, 2648.0f, "Prev: 2.59KB"},
        {16384, 16384, 32, 0, 0, 1073742848.0f, 2148534272.0f, "Prev: 2.00GB"},
    };
    ExtentObject extents;
    for (const EstimateCase& c : cases) {
        CBitmapData settings;
        settings.m_colorDepth = c.depth;
        settings.m_dither = c.dither;
        settings.m_antiAliasing = c.antiAliasing;
        const picture::MemoryEstimate e =
            picture::EstimateMemory(c.width, c.height, settings, extents, Animation(0.0, 5));
        EXPECT_FLOAT_EQ(e.previewSize, c.previewSize) << c.width << "x" << c.height << "x" << c.depth;
        EXPECT_FLOAT_EQ(e.previewNeed, c.previewNeed) << c.width << "x" << c.height << "x" << c.depth;
        EXPECT_EQ(e.previewText, c.previewText);
    }
    // The unit changes exactly at the powers of 1024: 1023 is still written in bytes, 1024 already
    // as one kilobyte.
    EXPECT_EQ(picture::FormatMemory(1023.0f), "1023.00B");
    EXPECT_EQ(picture::FormatMemory(1024.0f), "1.00KB");
    EXPECT_EQ(picture::FormatMemory(1048576.0f), "1.00MB");
    EXPECT_EQ(picture::FormatMemory(1073741824.0f), "1.00GB");
}

TEST(MemoryEstimate, AnimationUsesTheStoredDepthAndTheAdjustedFrameCount)
{
    CBitmapData settings;
    settings.m_colorDepth = 8;
    settings.m_dither = CBitmapData::ditherErrorDiffusion;
    // This would enlarge the preview, but the animation's figure leaves it out: its pictures are
    // counted at their final size.
    settings.m_antiAliasing = 3;
    ExtentObject extents;
    // 11 pictures for a non-cyclic animation of 10 frames, 10 for a cyclic one.
    const picture::MemoryEstimate open =
        picture::EstimateMemory(640, 480, settings, extents, Animation(2.0, 5, false));
    // (307200 + 1024) x 11 = 3390464 bytes, or 3.23 MB. That is one byte a pixel: the 8 bits are
    // not raised to 24 here, as they are for the preview with this dither.
    EXPECT_FLOAT_EQ(open.animationMemory, (640.0f * 480.0f + 1024.0f) * 11.0f);
    EXPECT_EQ(open.animationText, "Ani: 3.23MB");
    const picture::MemoryEstimate cyclic = picture::EstimateMemory(640, 480, settings, extents, Animation(2.0, 5, true));
    EXPECT_FLOAT_EQ(cyclic.animationMemory, (640.0f * 480.0f + 1024.0f) * 10.0f);
}

TEST(MemoryEstimate, WidthAndHeightTextsInTheThreeUnits)
{
    struct Case {
        std::uint32_t units;
        float width, height;
        const char* widthText;
        const char* heightText;
    };
    // The same picture in each unit: 6.4 inches x 2.54 = 16.256 cm. Inches are shown with two
    // decimals, centimetres with one (16.3) and pixels with none; the count in brackets stays the
    // same.
    const Case cases[] = {
        {ExtentObject::inches, 6.4f, 4.8f, "W:6.40 in. - (640 pels)", "H:4.80 in. - (480 pels)"},
        {ExtentObject::centimeters, 16.256f, 12.192f, "W:16.3 cm. - (640 pels)", "H:12.2 cm. - (480 pels)"},
        {ExtentObject::pixels, 640.0f, 480.0f, "W:640 pels - (640 pels)", "H:480 pels - (480 pels)"},
    };
    for (const Case& c : cases) {
        ExtentObject extents;
        extents.SetUnits(c.units);
        extents.SetDefinedExtents(CSVector2D(c.width, c.height));
        const picture::MemoryEstimate e = picture::EstimateMemory(640, 480, CBitmapData(), extents, Animation(0, 5));
        EXPECT_EQ(e.widthText, c.widthText);
        EXPECT_EQ(e.heightText, c.heightText);
    }
}

TEST(MemoryEstimate, TheCheckKeepsTheReserveBack)
{
    // Exactly 1000 bytes are left above the reserve, so a need of 1000 just fits and 1001 does
    // not.
    platform::SetAvailableMemoryProvider([] { return std::uint64_t(picture::kMemoryReserve + 1000); });
    EXPECT_TRUE(picture::MemoryAvailableFor(1000.0));
    EXPECT_FALSE(picture::MemoryAvailableFor(1001.0));
    // Less than the reserve itself: the room left has to count as none, since an unsigned 10 minus
    // the reserve would wrap round to a huge number. A need of 0 passes even then.
    platform::SetAvailableMemoryProvider([] { return std::uint64_t(10); });
    EXPECT_FALSE(picture::MemoryAvailableFor(1.0));
    EXPECT_TRUE(picture::MemoryAvailableFor(0.0));
    // An empty provider ends the replacement; left in place, the made-up 10 bytes would reach
    // later tests in the same process.
    platform::SetAvailableMemoryProvider({});
    EXPECT_GT(platform::AvailableMemory(), 0u);
}

} // namespace
