// Picture effects on every depth: palette pictures keep depth and indices under colour
// changes and mirror images, filters work on them at 24 bits, 32-bit pictures keep alpha,
// and parameters that describe no effect change nothing.
#include "imaging/Effects.h"
#include "imaging/PictureFile.h"

#include "ImagingTestPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using platform::Bitmap;
using namespace imagingtest;

// Inverting the entries recolours every pixel that uses them, so the indices and the 8-bit depth
// must stay as they were.
TEST(Effects, ColourChangesOfPalettePicturesChangeOnlyThePalette)
{
    Bitmap b = PalettePicture();
    ASSERT_TRUE(platform::Invert(b));
    EXPECT_EQ(b.BitsPerPixel(), 8);
    const auto original = TestPalette();
    ASSERT_EQ(b.Palette().size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(b.Palette()[i].red, 255 - original[i].red);
        EXPECT_EQ(b.Palette()[i].blue, 255 - original[i].blue);
    }
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            ASSERT_EQ(b.RowFromTop(y)[x], TestIndex(x, y));
}

TEST(Effects, MirrorImagesKeepEveryDepth)
{
    // A width of 37 leaves the last byte of a row partly used at 1 and 4 bits, so a mirror that
    // swapped whole bytes would bring padding into the picture.
    for (int bits : {1, 4, 8, 24, 32}) {
        Bitmap b;
        ASSERT_TRUE(b.Create(37, 5, bits));
        // A value per pixel that fits the depth.
        auto value = [&](int x, int y) { return unsigned(x * 7 + y * 3) & ((bits >= 8 ? 256u : 1u << bits) - 1); };
        // At 24 and 32 bits the value goes into the second byte of the pixel, green, and the
        // others stay as created; at lower depths it is the packed index itself.
        auto set = [&](Bitmap& p, int x, int y, unsigned v) {
            if (bits <= 8)
                platform::SetPackedIndex(p.RowFromTop(y), x, bits, v);
            else
                p.RowFromTop(y)[x * (bits / 8) + 1] = std::uint8_t(v);
        };
        auto get = [&](const Bitmap& p, int x, int y) {
            return bits <= 8 ? platform::PackedIndex(p.RowFromTop(y), x, bits) : p.RowFromTop(y)[x * (bits / 8) + 1];
        };
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 37; ++x)
                set(b, x, y, value(x, y));
        // Both start from copies of the same source, so neither result depends on the other
        // operation.
        Bitmap reversed = b, flipped = b;
        ASSERT_TRUE(platform::Reverse(reversed));
        ASSERT_TRUE(platform::Flip(flipped));
        EXPECT_EQ(reversed.BitsPerPixel(), bits);
        EXPECT_EQ(flipped.BitsPerPixel(), bits);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 37; ++x) {
                // Reverse swaps columns and Flip swaps rows. At 8 bits the reversed pixel (0, 0)
                // must hold the value of column 36, 36 * 7 = 252.
                ASSERT_EQ(get(reversed, x, y), value(36 - x, y)) << bits << " bits at " << x << "," << y;
                ASSERT_EQ(get(flipped, x, y), value(x, 4 - y)) << bits << " bits at " << x << "," << y;
            }
    }
}

TEST(Effects, FiltersTurnPalettePicturesIntoTrueColour)
{
    Bitmap b = PalettePicture();
    // A filter computes colours that the palette may lack, so the result is 24 bits even here,
    // where the window holds a single pixel and no colour changes.
    ASSERT_TRUE(platform::MedianFilter(b, 1)); // a 1 x 1 median keeps every colour
    EXPECT_EQ(b.BitsPerPixel(), 24);
    const Bitmap expected = TrueColorPicture();
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            ASSERT_EQ(b.PixelColor(y, x), expected.PixelColor(y, x));
}

TEST(Effects, AlphaOfThirtyTwoBitPicturesStays)
{
    Bitmap b;
    ASSERT_TRUE(b.Create(4, 4, 32));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = b.RowFromTop(y) + 4 * x;
            // The grey ramp 0, 60, 120, 180 gives the blur and the emboss edges to work on.
            p[0] = p[1] = p[2] = std::uint8_t(x * 60);
            // Alpha runs from 10 to 25 without a repeat, so values that were averaged, moved or
            // set to a constant would be noticed after the three effects in a row.
            p[3] = std::uint8_t(10 + x + 4 * y);
        }
    ASSERT_TRUE(platform::AverageFilter(b, 3));
    ASSERT_TRUE(platform::Emboss(b, 3, 500));
    ASSERT_TRUE(platform::ChangeHue(b, 90));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.RowFromTop(y)[4 * x + 3], 10 + x + 4 * y);
}

// On a picture of a few million pixels the neighbourhood filters report their progress on
// the way; an answer other than 1 stops the filter there, and the picture is as it was.
TEST(Effects, FiltersOfLargePicturesReportProgressAndStopPartWayChangingNothing)
{
    // 2.1 million pixels, enough for the filters to report between start and end; a small picture
    // might finish with no report on the way.
    Bitmap large;
    ASSERT_TRUE(large.Create(1500, 1400, 24));
    // Neighbouring pixels differ by 39 in a channel except where the pattern wraps, so each filter
    // has something to change.
    for (std::size_t i = 0; i < large.ImageSize(); ++i)
        large.Bits()[i] = std::uint8_t(i * 13 % 253);
    const std::vector<std::pair<const char*, std::function<bool(Bitmap&)>>> filters = {
        {"blur 3", [](Bitmap& b) { return platform::AverageFilter(b, 3); }},
        {"median 3", [](Bitmap& b) { return platform::MedianFilter(b, 3); }},
        {"sharpen", [](Bitmap& b) { return platform::Sharpen(b, 500); }},
        {"emboss", [](Bitmap& b) { return platform::Emboss(b, 2, 200); }},
    };
    for (const auto& [what, run] : filters) {
        SCOPED_TRACE(what);
        std::vector<int> reported;
        // The callback is shared state rather than an argument of the filters, so it must be set
        // before the run. Returning 1 lets the filter go on.
        platform::SetStatusCallback([&](int percent) {
            reported.push_back(percent);
            return 1;
        });
        Bitmap whole = large;
        EXPECT_TRUE(run(whole));
        // The least that shows progress: 0 at the start, one value strictly between, and 100 at
        // the end.
        ASSERT_GE(reported.size(), 3u);
        EXPECT_EQ(reported.front(), 0);
        EXPECT_EQ(reported.back(), 100);
        EXPECT_GT(reported[1], 0);
        EXPECT_LT(reported[1], 100);
        // A full run must alter the picture; otherwise the unchanged bytes after a stop would
        // prove nothing.
        EXPECT_NE(std::memcmp(whole.Bits(), large.Bits(), large.ImageSize()), 0);

        // Stopped at the first report on the way.
        reported.clear();
        // The size is read after the push, so the opening report of 0 is answered with 1 and the
        // second one with the abort code.
        platform::SetStatusCallback([&](int percent) {
            reported.push_back(percent);
            return reported.size() == 1 ? 1 : platform::kUserAbort;
        });
        Bitmap stopped = large;
        EXPECT_FALSE(run(stopped));
        // Two reports exactly: a third would mean that the filter kept working after the abort.
        EXPECT_EQ(reported.size(), 2u) << "the filter went on after the stop";
        EXPECT_EQ(std::memcmp(stopped.Bits(), large.Bits(), large.ImageSize()), 0) << "the stopped filter changed the picture";
    }
    // The callback refers to a list that ended with the loop, so it must be removed before another
    // effect reports progress.
    platform::SetStatusCallback({});
}

TEST(Effects, ParametersThatDescribeNoEffectChangeNothing)
{
    // The parameters lie just outside what is accepted or well beyond it. The cast makes a channel
    // value that is passed on as 4, which has to be refused at run time.
    const std::vector<std::pair<const char*, std::function<bool(Bitmap&)>>> refused = {
        {"blur 0", [](Bitmap& b) { return platform::AverageFilter(b, 0); }},
        {"mosaic -3", [](Bitmap& b) { return platform::Mosaic(b, -3); }},
        {"median 0", [](Bitmap& b) { return platform::MedianFilter(b, 0); }},
        {"posterize 1", [](Bitmap& b) { return platform::Posterize(b, 1); }},
        {"noise -1", [](Bitmap& b) { return platform::AddNoise(b, -1, platform::NoiseChannel::All); }},
        {"noise channel 4", [](Bitmap& b) { return platform::AddNoise(b, 10, platform::NoiseChannel(4)); }},
        {"emboss 8", [](Bitmap& b) { return platform::Emboss(b, 8, 100); }},
        {"emboss -1", [](Bitmap& b) { return platform::Emboss(b, -1, 100); }},
        {"gamma 0", [](Bitmap& b) { return platform::GammaCorrect(b, 0); }},
        {"gamma -50", [](Bitmap& b) { return platform::GammaCorrect(b, -50); }},
    };
    for (const auto& [what, run] : refused) {
        // A fresh 8-bit picture for each call. As filters turn palette pictures into 24 bits, a
        // depth that is still 8 shows that the refusal came before any conversion.
        Bitmap b = PalettePicture();
        EXPECT_FALSE(run(b)) << what;
        EXPECT_EQ(b.BitsPerPixel(), 8) << what;
        EXPECT_EQ(b.RowFromTop(3)[7], TestIndex(7, 3)) << what;
        // The same calls must also return false when there are no pixels at all.
        Bitmap empty;
        EXPECT_FALSE(run(empty)) << what;
    }
    // These calls have no bad parameter, so the missing picture alone must make them fail.
    Bitmap empty;
    EXPECT_FALSE(platform::Invert(empty));
    EXPECT_FALSE(platform::Flip(empty));
    EXPECT_FALSE(platform::Reverse(empty));
    EXPECT_FALSE(platform::ChangeBrightness(empty, 10));
}

} // namespace
