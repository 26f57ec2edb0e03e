// Bitmap effects: their kinds, descriptions, stored forms byte for byte, and what each
// does to the pixels of small pictures with known values.
#include "picturedata/CBitmapEffect.h"
#include "picture/ChangeEffects.h"
#include "picture/DimensionEffects.h"
#include "picture/ParameterEffects.h"
#include "picture/PlainEffects.h"

#include "afx/Exceptions.h"
#include "imaging/Bitmap.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using platform::Bitmap;
using test::ByteWriter;

// Checks the effects in two ways. A table of kinds, each with a factory and its expected texts,
// number and bytes, feeds the test of descriptions and stored forms. The pixel tests paint a small
// 24-bit picture from a function of x and y, let an effect change it in place through Apply, and
// read pixels back through At. As Apply overwrites its picture, a test that tries several settings
// paints a new one before each run. In these tests Apply answers 1 for a picture, even when
// nothing changes, and 0 for a null pointer.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A 24-bit picture whose pixel (x, y), y counted from the top, is colour(x, y).
Bitmap Picture(int w, int h, const std::function<Rgb(int, int)>& colour)
{
    Bitmap b;
    EXPECT_TRUE(b.Create(w, h, 24));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour(x, y);
            // Rows are addressed from the top and a pixel is three bytes in the order blue, green,
            // red. The casts keep the low eight bits, so the colour functions have to stay within
            // 0 to 255.
            std::uint8_t* p = b.RowFromTop(y) + 3 * x;
            p[0] = std::uint8_t(c.b), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.r);
        }
    return b;
}

Bitmap Grey(int w, int h, const std::function<int(int, int)>& value)
{
    return Picture(w, h, [&](int x, int y) { return Rgb{value(x, y), value(x, y), value(x, y)}; });
}

Rgb At(const Bitmap& b, int x, int y)
{
    // PixelColor takes the row first, the reverse of the x, y order used by the helpers here.
    const platform::ColorRef c = b.PixelColor(y, x);
    return {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)};
}

int RedAt(const Bitmap& b, int x, int y)
{
    return At(b, x, y).r;
}

struct Kind {
    std::function<CBitmapEffect*()> make;
    const char* className;
    // Not a key: Flip and Grayscale both have 16, so the number alone does not tell which class a
    // record belongs to.
    int number;
    const char* name;
    const char* progress;
    int hasParameters;
    const char* description;
    // The stored levels below the base: version words and 16-bit parameters.
    std::function<void(ByteWriter&)> levels;
};

const std::vector<Kind>& Kinds()
{
    // In the last column a 32-bit 1 is the version of a level. Effects with a size or a change go
    // through an intermediate level, so Blur stores version 1, size 2 and version 1 again; effects
    // such as Posterize keep their parameters behind a single version, and Invert has just the
    // version.
    static const std::vector<Kind> kinds = {
        {[] { return new CBlurEffect; }, "CBlurEffect", 1, "Blur", "Blurring Image...", 1, "Blur - Size: 2",
         [](ByteWriter& w) { w.u32(1).u16(2).u32(1); }},
        {[] { return new CMosaicEffect; }, "CMosaicEffect", 2, "Mosaic", "Creating Mosaic Image...", 1,
         "Mosaic - Size: 2", [](ByteWriter& w) { w.u32(1).u16(2).u32(1); }},
        {[] { return new CReduceNoiseEffect; }, "CReduceNoiseEffect", 3, "Reduce Noise", "Reducing Noise...", 1,
         "Reduce Noise - Size: 2", [](ByteWriter& w) { w.u32(1).u16(2).u32(1); }},
        {[] { return new CPosterizeEffect; }, "CPosterizeEffect", 4, "Posterize", "Posterizing Image...", 1,
         "Posterize - Levels: 2", [](ByteWriter& w) { w.u32(1).u16(2); }},
        {[] { return new CSharpenEffect; }, "CSharpenEffect", 5, "Sharpen", "Sharpening Image...", 1,
         "Sharpen - Change: 10", [](ByteWriter& w) { w.u32(1).u16(10).u32(1); }},
        {[] { return new CAddNoiseEffect; }, "CAddNoiseEffect", 6, "Add Noise", "Adding Noise...", 1,
         "Add Noise - Channel: All  Range: 10", [](ByteWriter& w) { w.u32(1).u16(10).u16(0); }},
        {[] { return new CEmbossEffect; }, "CEmbossEffect", 7, "Emboss", "Embossing Image...", 1,
         "Emboss - Direction: N  Depth: 25", [](ByteWriter& w) { w.u32(1).u16(0).u16(25); }},
        {[] { return new CBrightnessEffect; }, "CBrightnessEffect", 8, "Brightness", "Changing Image Brightness...",
         1, "Brightness - Change: 0", [](ByteWriter& w) { w.u32(1).u16(0).u32(1); }},
        {[] { return new CContrastEffect; }, "CContrastEffect", 9, "Contrast", "Changing Image Contrast...", 1,
         "Contrast - Change: 0", [](ByteWriter& w) { w.u32(1).u16(0).u32(1); }},
        {[] { return new CSaturationEffect; }, "CSaturationEffect", 10, "Saturation",
         "Changing Image Saturation...", 1, "Saturation - Change: 0", [](ByteWriter& w) { w.u32(1).u16(0).u32(1); }},
        {[] { return new CHueEffect; }, "CHueEffect", 11, "Hue", "Changing Image Hue...", 1, "Hue - Angle: 0",
         [](ByteWriter& w) { w.u32(1).u16(0); }},
        {[] { return new CGammaCorrectEffect; }, "CGammaCorrectEffect", 12, "Gamma Correct",
         "Gamma Correcting Image...", 1, "Gamma Correct - Gamma: 2.35", [](ByteWriter& w) { w.u32(1).u16(235); }},
        {[] { return new CInvertEffect; }, "CInvertEffect", 14, "Invert", "Inverting Image...", 0, "Invert",
         [](ByteWriter& w) { w.u32(1); }},
        {[] { return new CReverseEffect; }, "CReverseEffect", 15, "Reverse", "Reversing Image...", 0, "Reverse",
         [](ByteWriter& w) { w.u32(1); }},
        {[] { return new CFlipEffect; }, "CFlipEffect", 16, "Flip", "Flipping Image...", 0, "Flip",
         [](ByteWriter& w) { w.u32(1); }},
        {[] { return new CGrayScaleEffect; }, "CGrayScaleEffect", 16, "Grayscale", "Grayscaling Image...", 0,
         "Grayscale", [](ByteWriter& w) { w.u32(1); }},
    };
    return kinds;
}

TEST(BitmapEffect, EveryKindHasItsTextsNumberDescriptionAndStoredForm)
{
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<CBitmapEffect> effect(kind.make());
        SCOPED_TRACE(kind.className);
        EXPECT_STREQ(effect->GetRuntimeClass()->m_lpszClassName, kind.className);
        EXPECT_EQ(effect->GetName(), kind.name);
        EXPECT_EQ(effect->GetProgressText(), kind.progress);
        EXPECT_EQ(effect->GetEffectNumber(), kind.number);
        EXPECT_EQ(effect->HasParameters(), kind.hasParameters);
        EXPECT_EQ(effect->GetDescription(), kind.description);
        EXPECT_EQ(effect->Apply(nullptr), 0);

        ByteWriter expected;
        // The base level comes first: version, name, parameter flag, number and progress text. The
        // levels below it follow in the order of derivation. Changing this order would make
        // records already stored unreadable.
        expected.u32(1).str(kind.name).i32(kind.hasParameters).i32(kind.number).str(kind.progress);
        kind.levels(expected);
        const test::Bytes stored = test::Store([&](CArchive& ar) { effect->Serialize(ar); });
        EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

        // Stored as an object: its class by name with schema 1, then the same record.
        ByteWriter object;
        object.newClass(kind.className, 1).append(expected.bytes());
        EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(effect.get()); }), object.bytes());
    }
}

TEST(BitmapEffect, BaseAndIntermediateLevelsKeepTheirDefaults)
{
    CBitmapEffect base;
    EXPECT_EQ(base.GetName(), "");
    EXPECT_EQ(base.GetProgressText(), "");
    EXPECT_EQ(base.HasParameters(), 0);
    EXPECT_EQ(base.GetEffectNumber(), 0);
    EXPECT_EQ(base.EditParameters(), 1);
    Bitmap picture = Grey(2, 2, [](int, int) { return 7; });
    EXPECT_EQ(base.Apply(&picture), 1);
    EXPECT_EQ(RedAt(picture, 1, 1), 7);

    CDimensionEffect dimension;
    EXPECT_EQ(dimension.GetName(), "Dimension");
    EXPECT_EQ(dimension.HasParameters(), 1);
    EXPECT_EQ(dimension.GetDescription(), "Dimension - Size: 0");
    CChangeEffect change;
    EXPECT_EQ(change.GetEffectNumber(), 0);
    // The description begins with the name, which is empty here, so the separator stands first.
    EXPECT_EQ(change.GetDescription(), " - Change: 0");
}

TEST(BitmapEffect, LoadedTextsAndParametersReplaceTheConstructorsOwn)
{
    CBlurEffect blur;
    blur.SetSize(7);
    const test::Bytes stored = test::Store([&](CArchive& ar) { blur.Serialize(ar); });
    CBlurEffect back;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetName(), "Blur");
    EXPECT_EQ(back.GetEffectNumber(), 1);
    EXPECT_EQ(back.GetProgressText(), "Blurring Image...");
    EXPECT_EQ(back.GetSize(), 7);

    // Texts and numbers come from the record, and parameters are not limited.
    ByteWriter record;
    // After the base level come the version of the emboss level, then direction and depth as
    // signed 16-bit numbers: 0xFFFE reads as -2 and 0xFFF0 as -16.
    record.u32(1).str("Weichzeichnen").i32(1).i32(99).str("Bitte warten").u32(1).u16(0xFFFE).u16(0xFFF0);
    CEmbossEffect emboss;
    EXPECT_EQ(test::Load(record, [&](CArchive& ar) { emboss.Serialize(ar); }), 0u);
    EXPECT_EQ(emboss.GetName(), "Weichzeichnen");
    EXPECT_EQ(emboss.GetEffectNumber(), 99);
    EXPECT_EQ(emboss.GetProgressText(), "Bitte warten");
    EXPECT_EQ(emboss.m_direction, -2);
    EXPECT_EQ(emboss.m_depth, -16);
    // A direction outside the known ones has an empty text, so the blank after the colon and the
    // two before Depth meet as three.
    EXPECT_EQ(emboss.GetDescription(), "Weichzeichnen - Direction:   Depth: -16");
    Bitmap picture = Grey(3, 3, [](int x, int) { return 40 * x; });
    EXPECT_EQ(emboss.Apply(&picture), 1); // an unknown direction changes nothing
    EXPECT_EQ(RedAt(picture, 2, 0), 80);
}

TEST(BitmapEffect, AnyLevelWithAnotherVersionFailsWithBadSchema)
{
    // Blur: base level, dimension level, blur level.
    for (int level = 0; level < 3; ++level) {
        ByteWriter record;
        // One level at a time gets version 2 and the others stay at 1. For level 2 the wrong word
        // comes last, after the texts and the size have been read, so each level has to check its
        // own version.
        record.u32(level == 0 ? 2 : 1).str("Blur").i32(1).i32(1).str("Blurring Image...");
        record.u32(level == 1 ? 2 : 1).u16(2).u32(level == 2 ? 2 : 1);
        CBlurEffect blur;
        EXPECT_EQ(test::LoadCause(record, [&](CArchive& ar) { blur.Serialize(ar); }), CArchiveException::badSchema)
            << "level " << level;
    }
}

TEST(BitmapEffect, GammaIsKeptInHundredthsCutNotRounded)
{
    // Hundredths are cut, so 2.357 gives 235 and 1.999 gives 199. The last case is the delicate
    // one: 2.35f is slightly below 2.35, and times 100 in double precision it would be cut to 234,
    // where 235 is expected.
    const std::vector<std::pair<double, int>> cases = {
        {2.35, 235}, {2.357, 235}, {2.359, 235}, {1.999, 199}, {0.01, 1}, {1.0, 100}, {2.35f, 235}};
    for (const auto& [typed, stored] : cases) {
        CGammaCorrectEffect gamma;
        gamma.SetGamma(typed);
        EXPECT_EQ(gamma.m_gamma, stored) << typed;
    }
    CGammaCorrectEffect gamma;
    gamma.SetGamma(1.239);
    EXPECT_EQ(gamma.GetDescription(), "Gamma Correct - Gamma: 1.23");
    EXPECT_DOUBLE_EQ(gamma.GetGamma(), 1.23);
}

TEST(BitmapEffectPixels, BlurAveragesTheSizeBySizeNeighbourhood)
{
    // One white pixel at (1, 1) on black.
    auto dot = [](int x, int y) { return x == 1 && y == 1 ? 255 : 0; };
    CBlurEffect blur; // size 2: the pixel itself and those before it
    Bitmap b = Grey(4, 4, dot);
    ASSERT_EQ(blur.Apply(&b), 1);
    // With size 2 the square for a pixel covers x - 1 to x and y - 1 to y, so the white pixel
    // counts where x and y are 1 or 2. Its share is 255 / 4 = 63.75, rounded to 64.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(RedAt(b, x, y), (x == 1 || x == 2) && (y == 1 || y == 2) ? 64 : 0) << x << "," << y;

    blur.SetSize(3);
    b = Grey(4, 4, dot);
    blur.Apply(&b);
    // With size 3 the square reaches one pixel to each side and the share is 255 / 9 = 28.3. At
    // (0, 0) just four of the nine places lie inside the picture, yet the result is still 28, so
    // the divisor does not shrink at the border.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(RedAt(b, x, y), x <= 2 && y <= 2 ? 28 : 0) << x << "," << y;
}

TEST(BitmapEffectPixels, MosaicFillsTilesWithTheirMeanFromTheTopLeft)
{
    CMosaicEffect mosaic;
    mosaic.SetSize(3);
    // A side of 4 does not divide by 3, which leaves a narrow tile, a flat tile and a single
    // pixel, each averaged over just the pixels it has. The narrow one gets red 30 + (0 + 40 + 80)
    // / 3 = 70.
    Bitmap b = Picture(4, 4, [](int x, int y) { return Rgb{10 * x + 40 * y, 200, 7 * x}; });
    ASSERT_EQ(mosaic.Apply(&b), 1);
    // Tile 3 x 3 at the corner: mean red of 10x + 40y over x, y < 3 is 10 + 40.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(b, x, y), (Rgb{50, 200, 7})) << x << "," << y;
    // The narrow tile on the right (x = 3, y < 3), the flat one below and the corner pixel.
    EXPECT_EQ(At(b, 3, 1), (Rgb{70, 200, 21}));
    EXPECT_EQ(At(b, 1, 3), (Rgb{130, 200, 7}));
    EXPECT_EQ(At(b, 3, 3), (Rgb{150, 200, 21}));
}

TEST(BitmapEffectPixels, ReduceNoiseTakesTheMedianAndRemovesLonePixels)
{
    CReduceNoiseEffect reduce;
    reduce.SetSize(3);
    // Around (2, 2) the 3 x 3 square holds three values of 10, five of 90 and one of 255, and the
    // fifth in order is 90. In column 1 six of the nine values are 10, so it keeps its value and
    // the edge is not blurred.
    Bitmap b = Grey(5, 5, [](int x, int y) { return x == 2 && y == 2 ? 255 : x < 2 ? 10 : 90; });
    ASSERT_EQ(reduce.Apply(&b), 1);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(RedAt(b, 1, y), 10);
        EXPECT_EQ(RedAt(b, 2, y), 90); // the lone white pixel is gone; the edge stays
        EXPECT_EQ(RedAt(b, 3, y), 90);
    }
}

TEST(BitmapEffectPixels, PosterizeKeepsEvenlySpacedLevels)
{
    CPosterizeEffect posterize;
    const int values[] = {0, 60, 100, 127, 128, 190, 255};
    Bitmap b = Grey(7, 1, [&](int x, int) { return values[x]; });
    ASSERT_EQ(posterize.Apply(&b), 1);
    const int two[] = {0, 0, 0, 0, 255, 255, 255};
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(RedAt(b, x, 0), two[x]) << values[x];
    posterize.m_levels = 3;
    b = Grey(7, 1, [&](int x, int) { return values[x]; });
    posterize.Apply(&b);
    // Three levels are 0, 128 and 255, the middle one being 127.5 rounded up. A value goes to the
    // nearest: 60 lies below 63.75 and becomes 0, 190 lies below 191.25 and becomes 128.
    const int three[] = {0, 0, 128, 128, 128, 128, 255};
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(RedAt(b, x, 0), three[x]) << values[x];
}

TEST(BitmapEffectPixels, SharpenMovesAwayFromOrTowardsTheLocalMean)
{
    // A 100 pixel in a field of 50: its 3 x 3 mean is 55.6.
    auto spot = [](int x, int y) { return x == 2 && y == 2 ? 100 : 50; };
    // The centre moves by change percent of its distance from the mean, 100 - 55.6 = 44.4: 10
    // gives 104.4, 100 gives 144.4, and -100 lands on the mean itself, 55.6 rounded to 56.
    const std::vector<std::pair<int, int>> cases = {{10, 104}, {100, 144}, {-100, 56}, {0, 100}};
    for (const auto& [change, centre] : cases) {
        CSharpenEffect sharpen;
        sharpen.SetChange(std::int16_t(change));
        Bitmap b = Grey(5, 5, spot);
        sharpen.Apply(&b);
        EXPECT_EQ(RedAt(b, 2, 2), centre) << change;
        EXPECT_EQ(RedAt(b, 0, 4), 50) << change; // far from the spot nothing changes
    }
}

TEST(BitmapEffectPixels, EmbossLightsEdgesFacingTheDirection)
{
    // Grey 100 above, 150 below: the lower part's top edge faces north.
    auto step = [](int, int y) { return y < 2 ? 100 : 150; };
    CEmbossEffect emboss; // north, depth 25
    Bitmap b = Grey(4, 4, step);
    ASSERT_EQ(emboss.Apply(&b), 1);
    // A flat area gives 128. Rows 1 and 2 both have 150 in the row below and 100 in the row above,
    // and at depth 25 the difference of 50 is added once: 128 + 50 = 178.
    const int north[] = {128, 178, 178, 128};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(b, x, y), (Rgb{north[y], north[y], north[y]})) << x << "," << y;

    emboss.m_direction = 4; // from the south the same edge is in shadow
    emboss.m_depth = 50;
    b = Grey(4, 4, step);
    emboss.Apply(&b);
    // The sign turns with the direction and depth 50 doubles the difference: 128 - 2 * 50 = 28.
    EXPECT_EQ(RedAt(b, 0, 1), 28);
    EXPECT_EQ(RedAt(b, 0, 3), 128);
    emboss.m_direction = 2; // east: no change along rows, flat grey
    b = Grey(4, 4, step);
    emboss.Apply(&b);
    EXPECT_EQ(RedAt(b, 3, 2), 128);
}

TEST(BitmapEffectPixels, ColourChangesScaleTheirChangeByTen)
{
    struct Case {
        const char* what;
        std::function<CBitmapEffect*()> make;
        Rgb before, after;
    };
    // The change is a percentage of 255: 50 adds 127.5, so 100 becomes 228 and 200 stops at 255;
    // -20 takes away 51, so 10 stops at 0.
    auto brightness = [](int change) {
        return [change] {
            auto* e = new CBrightnessEffect;
            e->SetChange(std::int16_t(change));
            return e;
        };
    };
    // Contrast scales the distance from 128: 50 doubles it, so 100 becomes 128 - 56 = 72, and -50
    // halves it, so 200 becomes 128 + 36 = 164. At -100 nothing is left of it and each channel is
    // 128.
    auto contrast = [](int change) {
        return [change] {
            auto* e = new CContrastEffect;
            e->SetChange(std::int16_t(change));
            return e;
        };
    };
    // Saturation scales the distance from the pixel's grey value, in which red weighs about 0.3.
    // For (200, 100, 100) that value is about 130, and 50 stretches the distances by 1.5: 200
    // becomes 235 and 100 becomes 85.
    auto saturation = [](int change) {
        return [change] {
            auto* e = new CSaturationEffect;
            e->SetChange(std::int16_t(change));
            return e;
        };
    };
    // The angle is in degrees: 120 turns red into green and -120 turns it into blue. Grey has no
    // hue to turn, so it comes out as it went in.
    auto hue = [](int angle) {
        return [angle] {
            auto* e = new CHueEffect;
            e->m_angle = std::int16_t(angle);
            return e;
        };
    };
    // The results are rounded, not cut. In the gamma case 64 becomes 255 * (64 / 255) ^ (1 / 2.35)
    // = 141.6, which is stored as 142.
    const std::vector<Case> cases = {
        {"brighter by half", brightness(50), {100, 10, 200}, {228, 138, 255}},
        {"dimmer by a fifth", brightness(-20), {100, 10, 200}, {49, 0, 149}},
        {"contrast doubled", contrast(50), {100, 128, 200}, {72, 128, 255}},
        {"contrast halved", contrast(-50), {100, 128, 200}, {114, 128, 164}},
        {"contrast none", contrast(-100), {0, 90, 255}, {128, 128, 128}},
        {"gray", saturation(-100), {255, 0, 0}, {76, 76, 76}},
        {"saturated", saturation(50), {200, 100, 100}, {235, 85, 85}},
        {"hue +120", hue(120), {255, 0, 0}, {0, 255, 0}},
        {"hue -120", hue(-120), {255, 0, 0}, {0, 0, 255}},
        {"hue of grey", hue(77), {90, 90, 90}, {90, 90, 90}},
        {"gamma 2.35", [] { return new CGammaCorrectEffect; }, {64, 128, 200}, {142, 190, 230}},
        {"invert", [] { return new CInvertEffect; }, {10, 128, 255}, {245, 127, 0}},
        {"grayscale", [] { return new CGrayScaleEffect; }, {255, 0, 0}, {76, 76, 76}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CBitmapEffect> effect(c.make());
        Bitmap b = Picture(2, 2, [&](int, int) { return c.before; });
        ASSERT_EQ(effect->Apply(&b), 1) << c.what;
        EXPECT_EQ(At(b, 1, 1), c.after) << c.what;
    }
}

TEST(BitmapEffectPixels, AddNoiseTouchesItsShareOfPixelsInItsChannelOnly)
{
    auto flat = [](int, int) { return Rgb{100, 100, 100}; };
    auto changed = [](const Bitmap& b, int channel) {
        int count = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const Rgb c = At(b, x, y);
                const int v[] = {c.r, c.g, c.b};
                for (int k = 0; k < 3; ++k) {
                    // Channel 0 means all three and 1 to 3 are red, green and blue, so index
                    // channel - 1 is the one allowed to change.
                    if (k != channel - 1 && channel != 0) {
                        EXPECT_EQ(v[k], 100) << "channel " << channel;
                    }
                }
                count += c != Rgb{100, 100, 100};
            }
        return count;
    };
    CAddNoiseEffect noise; // 10 percent of all channels
    Bitmap b = Picture(20, 20, flat);
    ASSERT_EQ(noise.Apply(&b), 1);
    const int tenPercent = changed(b, 0);
    // Ten percent of 400 pixels is 40; the noise is random, so the limits leave wide room around
    // that.
    EXPECT_GT(tenPercent, 15);
    EXPECT_LT(tenPercent, 80);
    for (int channel = 1; channel <= 3; ++channel) {
        noise.m_range = 100;
        noise.m_channel = std::int16_t(channel);
        b = Picture(20, 20, flat);
        noise.Apply(&b);
        EXPECT_GT(changed(b, channel), 380) << channel;
    }
    noise.m_range = 0;
    b = Picture(20, 20, flat);
    noise.Apply(&b);
    EXPECT_EQ(changed(b, 0), 0);
}

TEST(BitmapEffectPixels, ReverseAndFlipMirrorThePicture)
{
    // Red holds the column and green the row, so no two pixels are alike and one that lands in the
    // wrong place shows.
    auto numbered = [](int x, int y) { return Rgb{x, y, 10 * x + y}; };
    CReverseEffect reverse;
    Bitmap b = Picture(3, 2, numbered);
    ASSERT_EQ(reverse.Apply(&b), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(b, x, y), numbered(2 - x, y));
    CFlipEffect flip;
    b = Picture(3, 3, numbered);
    ASSERT_EQ(flip.Apply(&b), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(b, x, y), numbered(x, 2 - y));
}

} // namespace
