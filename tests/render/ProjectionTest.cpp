/*
 * Checks a camera projection against numbers worked out by hand, from the lens to the stored
 * forms. The window on the near plane takes its height from the field of view and its width from
 * the picture's aspect; the view's offset and size then cut a part out of it. Picture makes the
 * two sizes equal, so that the view starts as the whole picture. The last test writes the newest
 * layout and reads that one and the older ones.
 */
#include "render/CProjection.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

using test::ByteWriter;
using test::Bytes;

namespace {
CProjection Picture(double width, double height)
{
    CProjection projection;
    projection.SetScaledSize(width, height);
    projection.SetViewSize(width, height);
    return projection;
}
} // namespace

TEST(CProjection, NewProjectionHasAFortyDegreeLensAndNoWindowYet)
{
    const CProjection projection;
    // The lens length is 17.5 / tan(half the angle): 17.5 / tan(20 degrees) = 48.08.
    EXPECT_NEAR(projection.GetLensLength(), 48.08, 0.005);
    EXPECT_EQ(projection.GetHeightNear(), 0.0);
    EXPECT_EQ(projection.GetViewLeft(), 0.0);
    EXPECT_TRUE(projection.ShouldFitToWindow());
    EXPECT_FALSE(projection.IsOrthographic());
}

TEST(CProjection, NearPlaneWindowAndViewBounds)
{
    CProjection projection = Picture(400, 300);
    // The height is 0.2 * tan(20 degrees) = 0.07279; the width is that times 400 / 300.
    EXPECT_NEAR(projection.GetHeightNear(), 0.07279, 5e-6);
    EXPECT_NEAR(projection.GetWidthNear(), 0.09706, 5e-6);
    EXPECT_NEAR(projection.GetViewLeft(), -0.04853, 5e-6);
    EXPECT_NEAR(projection.GetViewRight(), 0.04853, 5e-6);
    EXPECT_NEAR(projection.GetViewTop(), 0.03640, 5e-6);
    EXPECT_NEAR(projection.GetViewBottom(), -0.03640, 5e-6);

    // A band of the picture is a slice of the same window.
    projection.SetViewOffset(0, 100);
    // Rows 100 to 200 of 300: the top edge drops to 0.03640 - 0.07279 * 100 / 300 = 0.01213.
    projection.SetViewSize(400, 100);
    EXPECT_NEAR(projection.GetViewTop(), 0.01213, 5e-6);
    EXPECT_NEAR(projection.GetViewBottom(), -0.01213, 5e-6);

    CProjection box = Picture(500, 250);
    box.SetOrthographic();
    // The box starts 5 units wide, so its height is 5 * 250 / 500 = 2.5.
    EXPECT_NEAR(box.GetOrthographicHeight(), 2.5, 1e-12);
    EXPECT_NEAR(box.GetViewLeft(), -2.5, 1e-12);
    EXPECT_NEAR(box.GetViewTop(), 1.25, 1e-12);
}

TEST(CProjection, LensAndFieldOfViewAgree)
{
    CProjection projection;
    projection.SetLensLength(50);
    EXPECT_NEAR(projection.GetFieldOfViewAngle(), 38.58, 0.005);
    projection.SetFieldOfViewAngle(40);
    EXPECT_NEAR(projection.GetLensLength(), 48.08, 0.005);
}

TEST(CProjection, ResizeKeepsTheSavedFraming)
{
    struct Case {
        double width, height, fieldOfView;
    };
    // A picture narrower than the saved 4:3 opens the angle to keep the width in view: 2 *
    // atan(tan(20 degrees) * 4 / 3) = 51.77. A wider one keeps 40, and so does a width of zero.
    const Case cases[] = {{300, 300, 51.77}, {600, 300, 40.0}, {0, 300, 40.0}, {400, 300, 40.0}};
    for (const Case& c : cases) {
        CProjection projection = Picture(400, 300);
        projection.SaveReferenceAspect();
        projection.ResizeAndMaintainView(c.width, c.height);
        EXPECT_NEAR(projection.GetFieldOfViewAngle(), c.fieldOfView, 0.005) << c.width << " x " << c.height;
    }
}

TEST(CProjection, StoredVersions)
{
    CProjection projection = Picture(400, 300);
    projection.SaveReferenceAspect();
    projection.SetScale(2, 3);
    projection.SetOrthographicWidth(8);
    const Bytes stored = test::Store([&](CArchive& ar) { projection.Serialize(ar); });
    // The last value is the orthographic height, the width over the scaled aspect: 8 / (400 * 2 /
    // (300 * 3)) = 9.
    EXPECT_EQ(stored, ByteWriter()
                          .u32(4).f64(40).f64(400.0 / 300).f64(40).f64(300).u32(0x1).f64(2).f64(3).f64(8)
                          .f64(8 / (800.0 / 900)).bytes());

    struct Case {
        Bytes bytes;
        double scaleX, scaleY, orthographicWidth;
        DWORD flags;
    };
    // Version 1 has no flags or scale, version 2 adds flags and one scale for both axes, version 3
    // a scale per axis, version 4 the orthographic size. What a version lacks must come out as the
    // default.
    const Case cases[] = {
        {ByteWriter().u32(1).f64(30).f64(1).f64(30).f64(100), 1, 1, 5, 0x1},
        {ByteWriter().u32(2).f64(30).f64(1).f64(30).f64(100).u32(0x2).f64(2), 2, 2, 5, 0x2},
        {ByteWriter().u32(3).f64(30).f64(1).f64(30).f64(100).u32(0x0).f64(2).f64(4), 2, 4, 5, 0x0},
        {ByteWriter().u32(4).f64(30).f64(1).f64(30).f64(100).u32(0x3).f64(1).f64(1).f64(7).f64(7), 1, 1, 7, 0x3},
    };
    for (const Case& c : cases) {
        CProjection back;
        EXPECT_EQ(test::Load(c.bytes, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
        EXPECT_EQ(back.GetFieldOfViewAngle(), 30);
        EXPECT_EQ(back.GetScaleX(), c.scaleX);
        EXPECT_EQ(back.GetScaleY(), c.scaleY);
        EXPECT_EQ(back.GetOrthographicWidth(), c.orthographicWidth);
        EXPECT_EQ(back.GetFlags(), c.flags);
    }
    CProjection bad;
    EXPECT_THROW(test::Load(ByteWriter().u32(5).f64(1), [&](CArchive& ar) { bad.Serialize(ar); }), CArchiveException);
}
