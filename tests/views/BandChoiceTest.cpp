// The live view's choice between a frame drawn in bands and drawn whole, fed with frame
// times as the view measures them: bands only where they were measured to pay.
#include "views/BandChoice.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPixels = 1280.0 * 800.0;
constexpr double kMs = 1e-3;

// Draws `frames` frames holding `triangles` over `pixels`, each the way the choice takes,
// whole in `whole` seconds and in bands in `bands` (the longest band `longest`); how many
// of them were drawn in bands. The machine leaves
// cores free for bands when `coresFree`.
int Frames(BandChoice& choice, int frames, double triangles, double whole, double bands, double longest,
           double pixels = kPixels, bool coresFree = true)
{
    int banded = 0;
    for (int i = 0; i < frames; ++i) {
        if (choice.ShouldDrawInBands(triangles, pixels, [&] { return coresFree; })) {
            ++banded;
            choice.RecordBands(bands, longest, triangles, pixels);
        } else {
            choice.RecordWhole(whole, triangles, pixels);
        }
    }
    return banded;
}

} // namespace

// Frames whose whole drawing costs less than the bands' fixed costs could save are drawn
// whole without a frame in bands: an empty view, one title, a small window.
TEST(BandChoice, FewTrianglesOrASmallWindowAreDrawnWholeWithoutTryingBands)
{
    const struct {
        const char* what;
        double triangles, wholeMs, pixels;
    } cases[] = {
        {"empty", 0.0, 5.0, kPixels},
        {"one title", 5908.0, 11.0, kPixels},
        {"one title in a small window", 5908.0, 2.0, 320.0 * 200.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BandChoice choice;
        EXPECT_EQ(Frames(choice, 100, c.triangles, c.wholeMs * kMs, 1.0 * kMs, 0.5 * kMs, c.pixels), 0);
    }
}

// Other work on the machine delays frames now and then, or every frame: a frame that
// holds no triangle, and a light one whose quickest frames cost less than bands could
// save, are drawn whole all the same.
TEST(BandChoice, LightFramesDelayedByOtherWorkStayWhole)
{
    const struct {
        const char* what;
        double triangles, wholeMs, delayedMs;
        int delayed, cycle; // `delayed` frames of every `cycle`, the last ones
    } cases[] = {
        {"empty, one frame in seven delayed", 0.0, 2.5, 40.0, 1, 7},
        {"empty, every frame delayed", 0.0, 30.0, 30.0, 1, 1},
        {"one title, one frame in five delayed", 5908.0, 4.5, 60.0, 1, 5},
        {"one title, two frames in three delayed", 5908.0, 4.5, 25.0, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BandChoice choice;
        int banded = 0;
        for (int frame = 0; frame < 300; ++frame) {
            const bool delayed = frame % c.cycle >= c.cycle - c.delayed;
            const double wholeMs = delayed ? c.delayedMs : c.wholeMs;
            banded += Frames(choice, 1, c.triangles, wholeMs * kMs, (8.0 + wholeMs / 2) * kMs, wholeMs / 2 * kMs);
        }
        EXPECT_EQ(banded, 0);
    }
}

// A heavy frame is measured whole, then in bands; the faster way is kept, and the other
// measured again once every kRecheckFrames frames. Cores busy with other work make the
// bands slower: the frames go whole, and back to bands once the load has passed.
TEST(BandChoice, HeavyFramesTakeTheWayMeasuredFaster)
{
    constexpr double lines = 217320.0;
    BandChoice choice;
    // The first frame of a content builds what the next keep: it counts for nothing.
    EXPECT_EQ(Frames(choice, 1, lines, 500 * kMs, 30 * kMs, 22 * kMs), 0);
    EXPECT_EQ(Frames(choice, BandChoice::kWholeFramesFirst - 1, lines, 80 * kMs, 30 * kMs, 22 * kMs), 0)
        << "the whole frame is measured first";
    EXPECT_EQ(Frames(choice, 2, lines, 80 * kMs, 30 * kMs, 22 * kMs), 2) << "then the bands";
    EXPECT_NEAR(choice.FixedBandSeconds(kPixels), 8 * kMs, 1e-9) << "the frame less its longest band";
    const int frames = 10 * BandChoice::kRecheckFrames;
    EXPECT_EQ(Frames(choice, frames, lines, 80 * kMs, 30 * kMs, 22 * kMs), frames - 10);

    EXPECT_LE(Frames(choice, 10, lines, 80 * kMs, 140 * kMs, 60 * kMs), 3);
    const int rechecks = Frames(choice, frames, lines, 80 * kMs, 140 * kMs, 60 * kMs);
    EXPECT_GE(rechecks, 1);
    EXPECT_LE(rechecks, 10);

    EXPECT_GE(Frames(choice, 4 * BandChoice::kRecheckFrames, lines, 80 * kMs, 30 * kMs, 22 * kMs),
              BandChoice::kRecheckFrames);
}

// A frame holding much more or fewer triangles, or of another size, is not judged by the
// measures of other frames: it is measured whole again first.
TEST(BandChoice, AChangeOfContentOrSizeIsMeasuredAgain)
{
    const auto free = [] { return true; };
    BandChoice choice;
    EXPECT_EQ(Frames(choice, BandChoice::kWholeFramesFirst + 3, 217320.0, 80 * kMs, 30 * kMs, 22 * kMs), 3);
    EXPECT_TRUE(choice.ShouldDrawInBands(217320.0, kPixels, free));
    EXPECT_TRUE(choice.ShouldDrawInBands(217320.0 * 1.1, kPixels, free)) << "the same scene turned";
    EXPECT_FALSE(choice.ShouldDrawInBands(5908.0, kPixels, free)) << "one title left";
    EXPECT_FALSE(choice.ShouldDrawInBands(217320.0, 1920.0 * 1080.0, free)) << "another size";
    EXPECT_EQ(Frames(choice, 50, 5908.0, 11 * kMs, 25 * kMs, 6 * kMs), 0);
}

// Fixed costs measured under load keep moderate frames whole; once frames are drawn whole
// for a while, the measure eases back to the guess and bands are tried again.
TEST(BandChoice, FixedCostsMeasuredUnderLoadEaseBack)
{
    BandChoice choice;
    EXPECT_EQ(Frames(choice, BandChoice::kWholeFramesFirst + 1, 100000.0, 40 * kMs, 60 * kMs, 20 * kMs), 1);
    EXPECT_NEAR(choice.FixedBandSeconds(kPixels), 40 * kMs, 1e-9);
    EXPECT_FALSE(choice.ShouldDrawInBands(100000.0, kPixels, [] { return true; }));
    EXPECT_EQ(Frames(choice, 10, 100000.0, 40 * kMs, 20 * kMs, 14 * kMs), 0);
    EXPECT_GE(Frames(choice, 10 * BandChoice::kRecheckFrames, 100000.0, 40 * kMs, 20 * kMs, 14 * kMs), 1);
    EXPECT_GE(Frames(choice, BandChoice::kRecheckFrames, 100000.0, 40 * kMs, 20 * kMs, 14 * kMs),
              BandChoice::kRecheckFrames - 1)
        << "bands, measured faster once the load passed";
}

// Bands are not tried while other work holds the cores they would run on: a heavy frame
// is drawn whole until cores are idle again, and then measured in bands; the machine is
// asked once every kRecheckFrames frames. Bands measured faster stay the choice while the
// machine is busy; the recheck of the whole frame then decides.
TEST(BandChoice, BandsAreTriedOnlyOnIdleCores)
{
    constexpr double lines = 217320.0;
    BandChoice choice;
    int asked = 0;
    for (int frame = 0; frame < 200; ++frame)
        if (choice.ShouldDrawInBands(lines, kPixels, [&] { return ++asked, false; }))
            ADD_FAILURE() << "bands tried on busy cores";
        else
            choice.RecordWhole(80 * kMs, lines, kPixels);
    EXPECT_GE(asked, 1);
    EXPECT_LE(asked, 200 / BandChoice::kRecheckFrames + 1) << "the machine asked once a recheck";
    const int idleAgain = Frames(choice, BandChoice::kRecheckFrames, lines, 80 * kMs, 30 * kMs, 22 * kMs);
    EXPECT_GE(idleAgain, 2) << "cores idle again";
    EXPECT_EQ(Frames(choice, 10, lines, 80 * kMs, 30 * kMs, 22 * kMs), 10);
    const int busy = 10 * BandChoice::kRecheckFrames;
    EXPECT_EQ(Frames(choice, busy, lines, 80 * kMs, 30 * kMs, 22 * kMs, kPixels, false), busy - 10)
        << "measured faster, bands stay";
    EXPECT_LE(Frames(choice, busy, lines, 80 * kMs, 240 * kMs, 60 * kMs, kPixels, false), 3)
        << "bands slowed by other work go, and are not tried again while it lasts";
}
