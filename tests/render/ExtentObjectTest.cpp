/*
 * Checks ExtentObject: a picture size in inches, centimetres or pixels, with a device resolution,
 * a derived whole-pixel size and four crop marks. In the table tests Make builds an object whose
 * marks enclose the whole picture, a call is made on it, and the outcome is compared. The expected
 * numbers pin down rounding as much as arithmetic: pixel sizes truncate, crop rectangles round to
 * nearest with halves going down, and marks on a drawn picture round up. The last tests fix the
 * stored bytes, the versions that load, and copying.
 */
#include "render/ExtentObject.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <limits>

using test::ByteWriter;
using test::Bytes;

namespace {

struct Extents {
    float width, height, left, right, top, bottom;
    int pixelsX, pixelsY;
    std::uint32_t units;
};

// Floats may differ by 4 units in the last place, which absorbs conversion error, while pixels and
// units must match exactly. The resolution is not compared here.
void ExpectExtents(const ExtentObject& e, const Extents& x)
{
    EXPECT_FLOAT_EQ(e.GetDefinedExtents().x, x.width);
    EXPECT_FLOAT_EQ(e.GetDefinedExtents().y, x.height);
    EXPECT_FLOAT_EQ(e.GetCropLeft(), x.left);
    EXPECT_FLOAT_EQ(e.GetCropRight(), x.right);
    EXPECT_FLOAT_EQ(e.GetCropTop(), x.top);
    EXPECT_FLOAT_EQ(e.GetCropBottom(), x.bottom);
    EXPECT_EQ(e.GetPixelExtents(), CSize(x.pixelsX, x.pixelsY));
    EXPECT_EQ(e.GetUnits(), x.units);
}

ExtentObject Make(std::uint32_t units, float width, float height, CSize resolution)
{
    ExtentObject e;
    e.SetUnits(units);
    e.SetDeviceResolution(resolution);
    e.SetDefinedExtents(CSVector2D(width, height));
    // A new object has its marks at 0, so this moves right and bottom to the width and height. It
    // must follow SetDefinedExtents, or it would use the default 3 x 3 size.
    e.SetCropMarksToExtents();
    return e;
}

} // namespace

TEST(ExtentObject, DefaultIsThreeInchesAtOneHundredDotsWithMarksAtZero)
{
    const ExtentObject e;
    ExpectExtents(e, {3, 3, 0, 0, 0, 0, 300, 300, ExtentObject::inches});
    EXPECT_EQ(e.GetDeviceResolution(), CSize(100, 100));
}

TEST(ExtentObject, UnitConversions)
{
    using U = ExtentObject;
    enum To { cm, in, px };
    struct Case {
        const char* what;
        std::uint32_t units;
        float width, height;
        CSize resolution;
        To to;
        int result;
        Extents expected;
    };
    // A result of 0 means the conversion was refused and the object kept its state. Conversions to
    // or from pixels are refused when one axis has no resolution, even pixels to pixels, while
    // centimetres to centimetres succeeds with 0 x 0.
    const Case cases[] = {
        // 7.62 x 0.39370078 x 100 = 299.99998..., truncated
        {"inches to cm", U::inches, 3, 3, {100, 100}, cm, 1, {7.62f, 7.62f, 0, 7.62f, 0, 7.62f, 299, 299, U::centimeters}},
        {"inches to px", U::inches, 3, 2, {100, 200}, px, 1, {300, 400, 0, 300, 0, 400, 300, 400, U::pixels}},
        // 2.54 x 0.39370078 = 0.99999994 as a float: 99 pixels
        {"cm to inches", U::centimeters, 7.62f, 2.54f, {100, 100}, in, 1, {3, 1, 0, 3, 0, 1, 300, 99, U::inches}},
        // 2 x 0.39370078 x 100 = 78.74..., kept fractional
        {"cm to px", U::centimeters, 2, 5.08f, {100, 50}, px, 1,
         {78.740156f, 100, 0, 78.740156f, 0, 100, 78, 100, U::pixels}},
        {"px to inches", U::pixels, 150, 600, {100, 200}, in, 1, {1.5f, 3, 0, 1.5f, 0, 3, 150, 600, U::inches}},
        // back to pixels through the rounded centimetres: 253.99... and 126.99..., truncated
        {"px to cm", U::pixels, 254, 127, {100, 50}, cm, 1, {6.4516f, 6.4516f, 0, 6.4516f, 0, 6.4516f, 253, 126, U::centimeters}},
        {"px to px", U::pixels, 30.5f, 20, {10, 10}, px, 1, {30.5f, 20, 0, 30.5f, 0, 20, 30, 20, U::pixels}},
        {"cm to cm", U::centimeters, 2, 3, {0, 0}, cm, 1, {2, 3, 0, 2, 0, 3, 0, 0, U::centimeters}},
        {"px to cm, no x resolution", U::pixels, 30, 20, {0, 10}, cm, 0, {30, 20, 0, 30, 0, 20, 30, 20, U::pixels}},
        {"px to inches, no y resolution", U::pixels, 30, 20, {10, 0}, in, 0, {30, 20, 0, 30, 0, 20, 30, 20, U::pixels}},
        {"px to px, no y resolution", U::pixels, 30, 20, {10, 0}, px, 0, {30, 20, 0, 30, 0, 20, 30, 20, U::pixels}},
        {"inches to px, no y resolution", U::inches, 3, 2, {10, 0}, px, 0, {3, 2, 0, 3, 0, 2, 30, 0, U::inches}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExtentObject e = Make(c.units, c.width, c.height, c.resolution);
        const int result = c.to == cm ? e.ConvertUnitsToCentimeters()
                           : c.to == in ? e.ConvertUnitsToInches()
                                        : e.ConvertUnitsToPixels();
        EXPECT_EQ(result, c.result);
        ExpectExtents(e, c.expected);
    }
}

// The pixel lost in centimetres must come back: the size returns to exactly 3.0f, so the count
// goes from 299 to 300 again. The comparisons are exact because a float just below 3 could
// truncate to 299.
TEST(ExtentObject, CentimetresAndBackGiveExactlyThreeInches)
{
    ExtentObject e = Make(ExtentObject::inches, 3, 3, {100, 100});
    ASSERT_EQ(e.ConvertUnitsToCentimeters(), 1);
    EXPECT_EQ(e.GetPixelExtents(), CSize(299, 299));
    ASSERT_EQ(e.ConvertUnitsToInches(), 1);
    EXPECT_EQ(e.GetDefinedExtents().x, 3.0f);
    EXPECT_EQ(e.GetDefinedExtents().y, 3.0f);
    EXPECT_EQ(e.GetCropRight(), 3.0f);
    EXPECT_EQ(e.GetPixelExtents(), CSize(300, 300));
}

TEST(ExtentObject, ExtentsInOtherUnitsLeaveTheObjectAlone)
{
    struct Case {
        std::uint32_t units;
        float width, height;
        CSize resolution;
        CSVector2D inches, centimetres;
    };
    // Pixels are divided by the resolution of their own axis: 300 / 100 = 3 and 100 / 50 = 2
    // inches. Without a y resolution both results are 0, even x.
    const Case cases[] = {
        {ExtentObject::inches, 3, 2, {100, 100}, {3, 2}, {7.62f, 5.08f}},
        {ExtentObject::centimeters, 2.54f, 5.08f, {100, 100}, {1, 2}, {2.54f, 5.08f}},
        {ExtentObject::pixels, 300, 100, {100, 50}, {3, 2}, {7.62f, 5.08f}},
        {ExtentObject::pixels, 300, 100, {100, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const ExtentObject e = Make(c.units, c.width, c.height, c.resolution);
        EXPECT_FLOAT_EQ(e.GetExtentsInInches().x, c.inches.x);
        EXPECT_FLOAT_EQ(e.GetExtentsInInches().y, c.inches.y);
        EXPECT_FLOAT_EQ(e.GetExtentsInCentimeters().x, c.centimetres.x);
        EXPECT_FLOAT_EQ(e.GetExtentsInCentimeters().y, c.centimetres.y);
        EXPECT_EQ(e.GetUnits(), c.units);
        EXPECT_EQ(e.GetDefinedExtents().x, c.width);
    }
}

TEST(ExtentObject, PixelExtentsTruncate)
{
    struct Case {
        std::uint32_t units;
        float width, height;
        CSize resolution;
        CSize pixels;
    };
    // 1.999 x 96 = 191.9 gives 191. Sizes already in pixels ignore the resolution, so 0 x 0 still
    // lets 12.9 become 12.
    const Case cases[] = {
        {ExtentObject::inches, 2.5f, 1.999f, {96, 96}, {240, 191}},
        {ExtentObject::centimeters, 10, 7.62f, {254, 100}, {999, 299}},
        {ExtentObject::pixels, 12.9f, 0.99f, {0, 0}, {12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(Make(c.units, c.width, c.height, c.resolution).GetPixelExtents(), c.pixels);
    }
}

TEST(ExtentObject, CropMarksStayInsideAndApart)
{
    struct Case {
        std::uint32_t units;
        float width;
        char mark;
        float value, expected;
    };
    // Left and top marks below 0 become 0, and those too far over stop short of the far edge by
    // 0.2 inches, 0.4 centimetres or 20 pixels: 3 - 0.2 = 2.8, 300 - 20 = 280. Right and bottom
    // marks do not go to the nearest limit: a value out of range gives the full size, so -1 and 4
    // both become 3.
    const Case cases[] = {
        {ExtentObject::inches, 3, 'L', 5, 2.8f},
        {ExtentObject::inches, 3, 'L', 3, 2.8f},
        {ExtentObject::centimeters, 3, 'L', 5, 2.6f},
        {ExtentObject::pixels, 300, 'L', 400, 280},
        {ExtentObject::inches, 3, 'L', -1, 0},
        {ExtentObject::inches, 3, 'L', 1.5f, 1.5f},
        {ExtentObject::pixels, 300, 'T', 300, 280},
        {ExtentObject::inches, 3, 'T', -0.5f, 0},
        {ExtentObject::inches, 3, 'R', -1, 3},
        {ExtentObject::inches, 3, 'R', 4, 3},
        {ExtentObject::inches, 3, 'R', 2, 2},
        {ExtentObject::inches, 3, 'B', 0, 3},
        {ExtentObject::inches, 3, 'B', 3.5f, 3},
        {ExtentObject::inches, 3, 'B', 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mark) + " " + std::to_string(c.value));
        ExtentObject e = Make(c.units, c.width, c.width, {100, 100});
        float stored = 0;
        // Each setter returns the value it kept after limiting, so it must equal the getter's
        // exactly.
        switch (c.mark) {
        case 'L': stored = e.SetCropLeft(c.value); EXPECT_EQ(e.GetCropLeft(), stored); break;
        case 'T': stored = e.SetCropTop(c.value); EXPECT_EQ(e.GetCropTop(), stored); break;
        case 'R': stored = e.SetCropRight(c.value); EXPECT_EQ(e.GetCropRight(), stored); break;
        default: stored = e.SetCropBottom(c.value); EXPECT_EQ(e.GetCropBottom(), stored); break;
        }
        EXPECT_FLOAT_EQ(stored, c.expected);
    }

    // A right mark at or left of the left mark goes to the width.
    ExtentObject e = Make(ExtentObject::inches, 3, 3, {100, 100});
    e.SetCropLeft(1);
    EXPECT_EQ(e.SetCropRight(1), 3.0f);
    // Shrinking the picture pulls the right and bottom marks in, not the left and top.
    e.SetCropTop(2.5f);
    e.SetDefinedExtents(CSVector2D(2, 2));
    EXPECT_EQ(e.GetCropRight(), 2.0f);
    EXPECT_EQ(e.GetCropBottom(), 2.0f);
    EXPECT_EQ(e.GetCropLeft(), 1.0f);
    EXPECT_EQ(e.GetCropTop(), 2.5f);
}

// Marks scale by pixel size over defined size, not by the resolution directly: 4 cm at 10 dots is
// 15.7, truncated to 15 pixels, and a mark at 2 becomes 2 x 15 / 4. Marks in pixels are truncated
// instead of rounded, 39.99 to 39.
TEST(ExtentObject, CroppingRectangleRoundsHalfDown)
{
    struct Case {
        std::uint32_t units;
        float left, right, top, bottom;
        // CRect takes left, top, right, bottom, a different order from the marks above.
        CRect expected;
    };
    // A 4 x 4 picture at 10 per unit: 40 x 40 pixels (centimetres: 15 x 15).
    const Case cases[] = {
        {ExtentObject::inches, 1.25f, 4, 0, 4, {12, 0, 40, 40}},     // 12.5 stays 12
        {ExtentObject::inches, 1.251f, 4, 0, 4, {13, 0, 40, 40}},    // 12.51 goes up
        {ExtentObject::inches, 0, 3.875f, 1.26f, 2.04f, {0, 13, 39, 20}}, // 38.75, 12.6, 20.4
        {ExtentObject::centimeters, 2, 4, 0, 4, {7, 0, 15, 15}},     // 15 x 2 / 4 = 7.5 stays 7
        {ExtentObject::pixels, 12.9f, 39.99f, 0.5f, 40, {12, 0, 39, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        ExtentObject e = Make(c.units, c.units == ExtentObject::pixels ? 40 : 4, c.units == ExtentObject::pixels ? 40 : 4, {10, 10});
        e.SetCropLeft(c.left);
        e.SetCropRight(c.right);
        e.SetCropTop(c.top);
        e.SetCropBottom(c.bottom);
        EXPECT_EQ(e.CalculatePixelCroppingRectangle(), c.expected);
    }
}

// The first argument picks the mark: 0 left, 1 right, 2 top, 3 bottom. Its share of the defined
// size is scaled to the drawn width or height, rounded up, and the last argument is subtracted:
// 1.5 / 3 x 600 - 10 = 290. An unknown index counts as position 0, which leaves -10.
TEST(ExtentObject, CropMarkOnADrawnPicture)
{
    ExtentObject e = Make(ExtentObject::inches, 3, 3, {100, 100});
    e.SetCropRight(1.5f);
    e.SetCropLeft(0.25f);
    e.SetCropBottom(2);
    e.SetCropTop(1);
    EXPECT_EQ(e.ConvertCropMarkValueToPixel(1, CSize(600, 600), 10), 290);
    EXPECT_EQ(e.ConvertCropMarkValueToPixel(0, CSize(100, 600), 0), 9);  // 8.33 up
    EXPECT_EQ(e.ConvertCropMarkValueToPixel(2, CSize(600, 300), 5), 95);
    EXPECT_EQ(e.ConvertCropMarkValueToPixel(3, CSize(600, 301), -1), 202); // 200.67 + 1
    EXPECT_EQ(e.ConvertCropMarkValueToPixel(9, CSize(600, 600), 10), -10);
}

TEST(ExtentObject, ZeroOrHugeExtentsGiveBoundedPixels)
{
    // A stored file can hold any width; pixel values saturate instead of overflowing.
    ExtentObject e = Make(ExtentObject::pixels, 1e30f, 0, {100, 100});
    // Converting a float outside the range of int is undefined in C++, so 1e30 has to be limited
    // before the cast.
    EXPECT_EQ(e.GetPixelExtents(), CSize(std::numeric_limits<int>::max(), 0));
    e.SetUnits(ExtentObject::inches);
    EXPECT_EQ(e.GetPixelExtents().cx, std::numeric_limits<int>::max());
    e.SetCropMarksToExtents();
    // Bottom mark and height are both 0, so their ratio is NaN, which must also be caught before
    // it becomes an int.
    EXPECT_EQ(e.ConvertCropMarkValueToPixel(3, CSize(600, 600), 0), 0); // 0 / 0
    EXPECT_EQ(e.CalculatePixelCroppingRectangle().left, 0);
}

TEST(ExtentObject, StoresVersionTwo)
{
    ExtentObject e = Make(ExtentObject::centimeters, 7.5f, 5, {96, 72});
    e.SetCropLeft(1);
    e.SetCropRight(7);
    e.SetCropTop(0.5f);
    e.SetCropBottom(4.5f);
    // The layout is spelled out field by field because a round trip alone would not notice two
    // fields swapped in both writing and reading.
    const Bytes expected = ByteWriter()
                               .u32(2)
                               .f32(7.5f)
                               .f32(5)
                               .i32(96)
                               .i32(72)
                               .i32(283) // 7.5 x 0.39370078 x 96 = 283.46
                               .i32(141) // 5 x 0.39370078 x 72 = 141.73
                               .u32(1)
                               .f32(1)
                               .f32(7)
                               .f32(0.5f)
                               .f32(4.5f);
    EXPECT_EQ(test::Store([&](CArchive& ar) { e.Serialize(ar); }), expected);

    ExtentObject back;
    EXPECT_EQ(test::Load(expected, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ExpectExtents(back, {7.5f, 5, 1, 7, 0.5f, 4.5f, 283, 141, ExtentObject::centimeters});
    EXPECT_EQ(back.GetDeviceResolution(), CSize(96, 72));
}

// Version 1 ends after the units, so loading sets the marks itself. The size would give 4 x 50 =
// 200 by 2 x 50 = 100 pixels, yet the stored 123 x 45 must survive, so loading may not recompute
// them.
TEST(ExtentObject, LoadsVersionOneWithMarksOnTheWholePictureAndStoredPixels)
{
    // Pixel extents that do not match the size are kept as they were stored.
    const Bytes v1 = ByteWriter().u32(1).f32(4).f32(2).i32(50).i32(50).i32(123).i32(45).u32(0);
    ExtentObject e;
    EXPECT_EQ(test::Load(v1, [&](CArchive& ar) { e.Serialize(ar); }), 0u);
    ExpectExtents(e, {4, 2, 0, 4, 0, 2, 123, 45, ExtentObject::inches});

    // The numbers just outside the accepted 1 and 2. A complete version 1 body follows, so the
    // refusal comes from the version and not from missing bytes.
    for (std::uint32_t version : {0u, 3u}) {
        ExtentObject bad;
        try {
            test::Load(ByteWriter().u32(version).f32(4).f32(2).i32(50).i32(50).i32(123).i32(45).u32(0),
                       [&](CArchive& ar) { bad.Serialize(ar); });
            ADD_FAILURE() << "version " << version << " was accepted";
        } catch (const CArchiveException& ex) {
            EXPECT_EQ(ex.m_cause, CArchiveException::badSchema);
        }
    }
}

TEST(ExtentObject, CopiesAllMembers)
{
    ExtentObject a = Make(ExtentObject::pixels, 640, 480, {72, 72});
    a.SetCropLeft(10);
    a.SetCropTop(20);
    a.SetCropRight(600);
    a.SetCropBottom(400);
    // The marks differ from each other and from the defaults, and c starts as a default object, so
    // a mark missed or swapped in copying shows.
    ExtentObject b(a), c;
    c = a;
    for (const ExtentObject* e : {&b, &c}) {
        ExpectExtents(*e, {640, 480, 10, 600, 20, 400, 640, 480, ExtentObject::pixels});
        EXPECT_EQ(e->GetDeviceResolution(), CSize(72, 72));
    }
}
