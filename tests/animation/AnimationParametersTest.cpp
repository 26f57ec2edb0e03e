/*
 * Pins down the arithmetic between seconds, unit time and frames, then the flag bits, the motion
 * blur factor and the stored form of the animation parameters. The frame count comes from total
 * time and frame rate, and the conversions depend on it, so the rounding rule is tested first and
 * the cases after it build on its results. Expected values sit in small tables that a loop walks,
 * with the input streamed into most failure messages.
 */
#include "animation/CAnimationParameters.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

using test::ByteWriter;
using test::Bytes;

namespace {

// The other settings keep their defaults, so the result loops until a test clears that flag.
CAnimationParameters Params(double seconds, unsigned rate)
{
    CAnimationParameters p;
    p.SetTotalTime(seconds);
    p.SetFrameRate(rate);
    return p;
}

} // namespace

TEST(AnimationParameters, DefaultsLoopAtFiveFramesASecond)
{
    const CAnimationParameters p;
    EXPECT_EQ(p.GetFrameRate(), 5u);
    EXPECT_EQ(p.GetMotionBlurDecayRate(), 0u);
    EXPECT_EQ(p.GetTotalTime(), 0.0);
    EXPECT_NE(p.IsCyclicLoopAnimation(), 0u);
    EXPECT_EQ(p.ShouldDoMotionBlur() | p.IsMotionBlurSupported() | p.ShouldReverseAnimation(), 0u);
}

TEST(AnimationParameters, RoundingRuleAtTheHalf)
{
    const struct {
        // A fraction must exceed one half to reach the next whole number: 10.5 stays 10. Negative
        // values are cut towards zero, so -2.7 gives -2.
        double x, rounded;
    } cases[] = {{10.5, 10.0}, {10.5000001, 11.0}, {10.4999, 10.0}, {0.0, 0.0}, {7.0, 7.0}, {-2.7, -2.0}};
    for (const auto& c : cases)
        EXPECT_EQ(CAnimationParameters::Round(c.x), c.rounded) << c.x;
}

TEST(AnimationParameters, TotalFramesRoundHalvesDown)
{
    const struct {
        double seconds;
        unsigned rate;
        // Seconds times rate, rounded by the rule above: 1.5 * 7 = 10.5 gives 10. A rate of 0
        // gives no frames.
        double frames;
    } cases[] = {
        {2.0, 5, 10.0}, {1.5, 7, 10.0}, // 10.5 frames
        {1.5, 9, 13.0},                 // 13.5
        {1.1, 25, 28.0},                // 27.500000000000004: just above the half
        {2.3, 25, 57.0},                // 57.49999999999999
        {0.0, 5, 0.0},  {2.0, 0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Params(c.seconds, c.rate).GetTotalFrames(), c.frames) << c.seconds << " s at " << c.rate;
}

TEST(AnimationParameters, AdjustedTotalFramesAddTheEndOfARunThatDoesNotLoop)
{
    CAnimationParameters p = Params(2.0, 5);
    EXPECT_EQ(p.GetAdjustedTotalFrames(), 10.0);
    p.ClearCyclicLoopAnimation();
    EXPECT_EQ(p.GetAdjustedTotalFrames(), 11.0);
    p.SetTotalTime(0.0);
    EXPECT_EQ(p.GetAdjustedTotalFrames(), 1.0);
}

TEST(AnimationParameters, UnitTimeToFramesAndSeconds)
{
    const CAnimationParameters p = Params(2.0, 5); // 10 frames
    const struct {
        double unitTime;
        // Unit time is scaled by the 10 frames and then rounded: 0.56 gives 5.6 and so frame 6.
        // Past the end the answer is 0, not the last frame.
        int frame;
    } toFrame[] = {
        {0.5, 5}, {0.55, 5}, // exactly half a frame rounds down
        {0.56, 6}, {0.549, 5}, {0.04, 0}, {0.06, 1}, {1.0, 10},
        {0.0, 0}, {-0.1, 0}, {1.2, 0}, // outside the run
    };
    for (const auto& c : toFrame)
        EXPECT_EQ(p.FrameFromUnitTime(c.unitTime), c.frame) << "unit time " << c.unitTime;

    const struct {
        double seconds;
        // Seconds are first seen as a share of the 2 second run: 1.12 / 2 = 0.56, hence frame 6,
        // while 2.4 lies outside and gives 0.
        int frame;
    } secondsToFrame[] = {{1.0, 5}, {1.1, 5}, {1.12, 6}, {2.0, 10}, {0.0, 0}, {2.4, 0}};
    for (const auto& c : secondsToFrame)
        EXPECT_EQ(p.FrameFromTime(c.seconds), c.frame) << c.seconds << " s";

    const struct {
        // This direction clamps instead: frame 12 gives the end of the run and frame -1 its start.
        // Frame 2.9 counts as 2, so 2 / 10 = 0.2 of the run, or 0.4 s.
        double frame, unitTime, seconds;
    } fromFrame[] = {
        {3.0, 0.3, 0.6}, {2.9, 0.2, 0.4}, // frames are truncated
        {12.0, 1.0, 2.0}, {10.0, 1.0, 2.0}, {-1.0, 0.0, 0.0}, {-0.5, 0.0, 0.0}, {0.0, 0.0, 0.0},
    };
    for (const auto& c : fromFrame) {
        EXPECT_DOUBLE_EQ(p.UnitTimeFromFrame(c.frame), c.unitTime) << "frame " << c.frame;
        EXPECT_DOUBLE_EQ(p.TimeFromFrame(c.frame), c.seconds) << "frame " << c.frame;
    }
    EXPECT_DOUBLE_EQ(p.GetFrameTime(), 0.2);
}

TEST(AnimationParameters, EmptyRunsGiveFrameZeroAndUnitTimeZero)
{
    // A run without length and one without a rate both have zero frames, which the conversions
    // must not divide by.
    for (const CAnimationParameters& p : {Params(0.0, 5), Params(2.0, 0)}) {
        EXPECT_EQ(p.GetTotalFrames(), 0.0);
        for (double t : {0.25, 0.5, 1.0})
            EXPECT_EQ(p.FrameFromUnitTime(t), 0) << t;
        EXPECT_EQ(p.FrameFromTime(1.0), 0);
        for (double f : {1.0, 3.0, 100.0})
            EXPECT_EQ(p.UnitTimeFromFrame(f), 0.0) << f;
    }
    EXPECT_EQ(Params(2.0, 0).GetFrameTime(), 0.0);
}

TEST(AnimationParameters, MotionBlurDecayFactor)
{
    const struct {
        unsigned rate;
        // The factors fit 1 - (1/255)^(1/(rate + 1)): rate 1 gives 1 - 1/sqrt(255), about
        // 0.937378.
        double factor;
    } cases[] = {{0, 0.996078}, {1, 0.937378}, {9, 0.425426}, {99, 0.053905}};
    for (const auto& c : cases) {
        CAnimationParameters p;
        p.SetMotionBlurDecayRate(c.rate);
        EXPECT_NEAR(p.GetMotionBlurDecayFactor(), c.factor, 5e-7) << c.rate;
    }
    CAnimationParameters p;
    p.SetMotionBlurDecayRate(0xFFFFFFFFu); // k stays positive where decay rate + 1 would wrap
    EXPECT_GT(p.GetMotionBlurDecayFactor(), 0.0);
}

TEST(AnimationParameters, FlagsTestTheirOwnBitAndTakeAnOnOffForm)
{
    CAnimationParameters p;
    // Looping is on by default, so it is cleared first to show that the other setters leave its
    // bit alone.
    p.ClearCyclicLoopAnimation();
    p.SetDoMotionBlur();
    // The argument just means on or off: 7 must set the one bit 0x8, not be merged into the flags.
    p.SetReverseAnimation(7);
    p.SetMotionBlurSupported(1);
    EXPECT_EQ(p.ShouldDoMotionBlur(), 0x1u);
    EXPECT_EQ(p.IsMotionBlurSupported(), 0x2u);
    EXPECT_EQ(p.IsCyclicLoopAnimation(), 0u);
    EXPECT_EQ(p.ShouldReverseAnimation(), 0x8u);
    p.SetDoMotionBlur(0);
    p.SetCyclicLoopAnimation(1);
    p.ClearReverseAnimation();
    p.ClearMotionBlurSupported();
    EXPECT_EQ(p.ShouldDoMotionBlur(), 0u);
    EXPECT_EQ(p.IsCyclicLoopAnimation(), 0x4u);
    EXPECT_EQ(p.ShouldReverseAnimation() | p.IsMotionBlurSupported(), 0u);
}

TEST(AnimationParametersStorage, LayoutAndBadVersion)
{
    CAnimationParameters p = Params(2.5, 24);
    p.SetDoMotionBlur();
    p.SetMotionBlurDecayRate(3);
    const Bytes stored = test::Store([&](CArchive& ar) { p.Serialize(ar); });
    // The flags word 0x5 is motion blur (0x1) plus the default looping (0x4); the version stands
    // before it, then rate, decay rate and total time.
    EXPECT_EQ(stored, ByteWriter().u32(1).u32(0x5).u32(24).u32(3).f64(2.5).bytes()) << test::Hex(stored);

    CAnimationParameters back;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetFrameRate(), 24u);
    EXPECT_EQ(back.GetMotionBlurDecayRate(), 3u);
    EXPECT_EQ(back.GetTotalTime(), 2.5);
    EXPECT_EQ(back.ShouldDoMotionBlur(), 0x1u);
    EXPECT_NE(back.IsCyclicLoopAnimation(), 0u);

    // The stream offers a rate of 5, so the 24 checked below shows that the version is refused
    // before any field changes.
    EXPECT_EQ(test::LoadCause(ByteWriter().u32(2).u32(0).u32(5).u32(0).f64(1.0),
                              [&](CArchive& ar) { back.Serialize(ar); }),
              CArchiveException::badSchema);
    EXPECT_EQ(back.GetFrameRate(), 24u); // nothing read past the bad word
}
