/*
 * Checks CMatrix by composing rotations, translations, scalings and a shadow matrix and comparing
 * what they do to points with results worked out by hand. Small helpers return matrices by value,
 * so the test tables can multiply them in one expression. The expectations rest on one convention:
 * points are row vectors, the translation sits in elements 12 to 14, and the left factor of a
 * product applies first. The last test fixes the archive form and the refusal of another version.
 */
#include "MathTestSupport.h"
#include "math/CMatrix.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// The axis comes in by value because the composer writes the normalised axis back into its
// argument.
CMatrix AxisRotation(CVector axis, double degrees)
{
    CMatrix m;
    m.ComposeAxisRotationMatrix(axis, degrees);
    return m;
}

CMatrix Euler(double x, double y, double z)
{
    CMatrix m;
    m.ComposeRotationMatrix(CVector(x, y, z));
    return m;
}

CMatrix Translation(double x, double y, double z)
{
    CMatrix m;
    m.ComposeTranslationMatrix(CVector(x, y, z));
    return m;
}

CMatrix Scaling(double x, double y, double z)
{
    CMatrix m;
    m.ComposeScalingMatrix(CVector(x, y, z));
    return m;
}

CMatrix Transposed(CMatrix m)
{
    m.Transpose();
    return m;
}

} // namespace

TEST(Matrix, AxisRotationNormalisesTheCallersAxisAndTurnsRightHanded)
{
    CVector axis(0, 0, 2);
    CMatrix m;
    m.ComposeAxisRotationMatrix(axis, 90);
    // The composer has brought the caller's (0, 0, 2) to unit length in place, so the inverse
    // composer below receives (0, 0, 1).
    EXPECT_TRUE(Near(axis, CVector(0, 0, 1)));
    EXPECT_TRUE(Near(m.TransformPoint(CVector(1, 0, 0)), CVector(0, 1, 0)));
    // The inverse composer is the same rotation backwards.
    CMatrix inverse;
    inverse.ComposeInverseAxisRotationMatrix(axis, 90);
    EXPECT_TRUE(IsIdentity(m * inverse));
    EXPECT_TRUE(Near(inverse.TransformPoint(CVector(0, 1, 0)), CVector(1, 0, 0)));
}

TEST(Matrix, CompositionOrder)
{
    struct Case {
        const char* name;
        CMatrix m;
        CVector in, out;
    };
    // T then R carries the origin to (1, 0, 0) and turns it to (0, 1, 0). S then T takes (1, 1, 1)
    // through (2, 3, 4) to (3, 4, 5), while T then S goes through (2, 2, 2) to (4, 6, 8).
    const Case cases[] = {
        {"euler z", Euler(0, 0, 90), CVector(1, 0, 0), CVector(0, 1, 0)},
        {"euler z then x", Euler(90, 0, 90), CVector(1, 0, 0), CVector(0, 0, 1)},
        {"euler y", Euler(0, 90, 0), CVector(0, 0, 1), CVector(1, 0, 0)},
        {"T then R", Translation(1, 0, 0) * AxisRotation(CVector(0, 0, 1), 90), CVector(0, 0, 0), CVector(0, 1, 0)},
        {"R then T", AxisRotation(CVector(0, 0, 1), 90) * Translation(1, 0, 0), CVector(0, 0, 0), CVector(1, 0, 0)},
        {"S then T", Scaling(2, 3, 4) * Translation(1, 1, 1), CVector(1, 1, 1), CVector(3, 4, 5)},
        {"T then S", Translation(1, 1, 1) * Scaling(2, 3, 4), CVector(1, 1, 1), CVector(4, 6, 8)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.m.TransformPoint(c.in), c.out)) << c.name;

    EXPECT_TRUE(Near(Euler(0, 0, 90), AxisRotation(CVector(0, 0, 1), 90)));
    // Any Euler vector is z first, then y, then x about the fixed axes.
    for (const CVector& a : {CVector(10, 20, 30), CVector(-75, 140, 5), CVector(200, -33, 91)}) {
        const CMatrix composed =
            AxisRotation(CVector(0, 0, 1), a.z) * AxisRotation(CVector(0, 1, 0), a.y) * AxisRotation(CVector(1, 0, 0), a.x);
        EXPECT_TRUE(Near(Euler(a.x, a.y, a.z), composed));
        CMatrix inverse;
        // The inverse composer takes the same angles, not negated ones, and has to undo the turns
        // in the order x, y, z.
        inverse.ComposeInverseRotationMatrix(a);
        EXPECT_TRUE(IsIdentity(Euler(a.x, a.y, a.z) * inverse));
    }
}

TEST(Matrix, TransformsPointsDirectionsAndNormals)
{
    const CMatrix t = Translation(1, 2, 3);
    EXPECT_TRUE(Near((CMatrix() * t).TransformPoint(CVector(0, 0, 0)), CVector(1, 2, 3)));
    EXPECT_TRUE(Near(t.TransformDirection(CVector(1, 0, 0)), CVector(1, 0, 0)));

    // A shear shows which 3 x 3 part each transform uses.
    CMatrix shear;
    shear.m[4] = 2; // x' = x + 2y
    EXPECT_TRUE(Near(shear.TransformDirection(CVector(0, 1, 0)), CVector(2, 1, 0)));
    // Normals are multiplied by the transposed 3 x 3 part: y' = m[4] * 1 + m[5] * 0 = 2.
    EXPECT_TRUE(Near(shear.TransformNormal(CVector(1, 0, 0)), CVector(1, 2, 0)));

    // The array forms give the singular results; float forms round once.
    const CMatrix m = Euler(10, 20, 30) * Translation(0.1, 0.2, 0.3);
    CSVector points[3] = {CSVector(1, 2, 3), CSVector(-4, 0.5f, 7), CSVector(0, 0, 0)};
    CSVector copies[3];
    // The copying form must run first, since the next call overwrites points with its results.
    m.TransformPoints(points, copies, 3);
    m.TransformPoints(points, 3);
    CVector wide[3] = {CVector(1, 2, 3), CVector(-4, 0.5, 7), CVector(0, 0, 0)};
    m.TransformPoints(wide, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].x, copies[i].x);
        EXPECT_EQ(points[i].z, copies[i].z);
        EXPECT_EQ(points[i].y, float(wide[i].y));
    }
    CSVector normals[1] = {CSVector(0, 1, 0)};
    m.TransformNormals(normals, 1);
    const CVector n = m.TransformNormal(CVector(0, 1, 0));
    EXPECT_EQ(normals[0].x, float(n.x));
}

TEST(Matrix, Invert)
{
    CMatrix zero;
    zero.LoadZero();
    // Invert returns 0 for a matrix without an inverse and 1 on success; after a 0 the matrix
    // still holds its old elements, so the result has to be looked at.
    EXPECT_EQ(zero.Invert(), 0);
    for (double e : zero.m)
        EXPECT_EQ(e, 0.0);

    CMatrix s = Scaling(2, 4, 8);
    EXPECT_EQ(s.Invert(), 1);
    EXPECT_TRUE(Near(s, Scaling(0.5, 0.25, 0.125)));

    // General matrices, including a projective one, times their inverse give the identity.
    const double projective[16] = {1, 2, 0, 1, 0, 3, 1, 0, 4, 0, 1, 2, 1, 1, 1, 5};
    // The projective matrix has 1, 0, 2, 5 in elements 3, 7, 11 and 15, so an inversion that took
    // these for 0, 0, 0, 1 would fail here.
    for (const CMatrix& original :
         {Euler(12, -50, 77) * Translation(3, -2, 9) * Scaling(0.5, 2, 3), CMatrix(projective)}) {
        CMatrix inverse = original;
        ASSERT_EQ(inverse.Invert(), 1);
        EXPECT_TRUE(IsIdentity(original * inverse));
        EXPECT_TRUE(IsIdentity(inverse * original));
    }
    // A singular matrix keeps its elements.
    CMatrix flat = Scaling(1, 1, 0);
    EXPECT_EQ(flat.Invert(), 0);
    EXPECT_TRUE(Near(flat, Scaling(1, 1, 0), 0));
}

TEST(Matrix, RotationAxisAndAngle)
{
    const double r = 1 / std::sqrt(2.0);
    // A half turn equals its own transpose, so this matrix cannot tell x from -x; the positive
    // axis is the expected reading.
    const double exact180x[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    struct Case {
        const char* name;
        CMatrix m;
        CVector axis;
        double angle;
    };
    // The extraction reads the turn of the transposed matrix: 60 degrees composed about y come out
    // as pi / 3 about -y, which is why the other composed rotations are transposed first. Angles
    // come back in radians although the composers take degrees. The identity has no axis of its
    // own and reports (0, 0, 1).
    const Case cases[] = {
        {"identity", CMatrix(), CVector(0, 0, 1), 0},
        {"transposed 90 about y", Transposed(AxisRotation(CVector(0, 1, 0), 90)), CVector(0, 1, 0), pi / 2},
        {"composed 60 about y reads as -y", AxisRotation(CVector(0, 1, 0), 60), CVector(0, -1, 0), pi / 3},
        {"exact 180 about x", CMatrix(exact180x), CVector(1, 0, 0), pi},
        {"exact 180 about (0, 1, 1)", Transposed(AxisRotation(CVector(0, 1, 1), 180)), CVector(0, r, r), pi},
        {"exact 180 about (1, -1, 0)", Transposed(AxisRotation(CVector(1, -1, 0), 180)), CVector(r, -r, 0), pi},
        {"near 180 about (1, 2, 2)", Transposed(AxisRotation(CVector(1, 2, 2), 179)), CVector(1.0 / 3, 2.0 / 3, 2.0 / 3),
         179 * pi / 180},
        {"near 180 about (-2, 1, -2)", Transposed(AxisRotation(CVector(-2, 1, -2), 178)),
         CVector(-2.0 / 3, 1.0 / 3, -2.0 / 3), 178 * pi / 180},
    };
    for (const Case& c : cases) {
        // Starting values that no case expects show that both outputs are written, even for the
        // identity.
        CVector axis(9, 9, 9);
        double angle = -1;
        EXPECT_EQ(c.m.CalculateRotationAxisAndAngle(&axis, &angle), 1);
        EXPECT_TRUE(Near(axis, c.axis, 1e-9)) << c.name;
        EXPECT_NEAR(angle, c.angle, 1e-12) << c.name;
    }
    // A composed half turn carries sin(pi) rounding, so either axis sign is the same turn.
    CVector axis;
    double angle;
    AxisRotation(CVector(1, 0, 0), 180).CalculateRotationAxisAndAngle(&axis, &angle);
    EXPECT_NEAR(angle, pi, 1e-12);
    EXPECT_NEAR(std::fabs(axis.x), 1, 1e-12);
}

TEST(Matrix, InfiniteShadowProjectsOntoThePlaneAlongTheLight)
{
    // The plane y = -1 (n = (0, 1, 0), d = 1), a light shining along (1, -1, 0).
    CMatrix shadow;
    const CVector n(0, 1, 0), l(1, -1, 0);
    // The projection slides p along l until n.Dot(p) + d is 0. From (2, 3, -4) that takes 4 steps
    // of l and ends at (6, -1, -4); (-1, -1, 5) already lies on the plane and stays.
    shadow.ComposeInfiniteShadowMatrix(n, 1, l);
    for (const CVector& p : {CVector(0, 1, 0), CVector(2, 3, -4), CVector(-1, -1, 5)}) {
        double out[4];
        for (int r = 0; r < 4; ++r)
            out[r] = shadow.m[r] * p.x + shadow.m[4 + r] * p.y + shadow.m[8 + r] * p.z + shadow.m[12 + r];
        const CVector projected = CVector(out[0], out[1], out[2]) / out[3];
        const double along = p.y + 1; // the distance to the plane along -y
        EXPECT_TRUE(Near(projected, CVector(p.x + along, -1, p.z))) << p.x << "," << p.y << "," << p.z;
    }
    // This is -1 here, so the results need the division by out[3] above. A light parallel to the
    // plane would make it 0, and no projection exists.
    EXPECT_EQ(shadow.m[15], n.Dot(l));
    EXPECT_EQ(shadow.m[3], 0.0);
}

TEST(Matrix, TraceAndTranspose)
{
    const double e[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    CMatrix m(e);
    EXPECT_EQ(m.Trace(), 1 + 6 + 11 + 16);
    m.Transpose();
    // Element 4 * r + c changes places with 4 * c + r, so 1 and 4 swap while the diagonal stays.
    EXPECT_EQ(m.m[1], 5);
    EXPECT_EQ(m.m[4], 2);
    EXPECT_EQ(m.m[12], 4);
    EXPECT_EQ(m.m[15], 16);
}

TEST(Matrix, StoredLayoutByteForByte)
{
    CMatrix m = Translation(2, 0, -0.5);
    const test::Bytes stored = test::Store([&](CArchive& ar) { m.Serialize(ar); });
    const std::initializer_list<std::uint8_t> zero = {0, 0, 0, 0, 0, 0, 0, 0};
    const std::initializer_list<std::uint8_t> one = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    test::ByteWriter expected;
    // The version word comes before the elements, which makes 4 + 16 * 8 = 132 bytes.
    expected.raw({1, 0, 0, 0});
    expected.raw(one).raw(zero).raw(zero).raw(zero);
    expected.raw(zero).raw(one).raw(zero).raw(zero);
    expected.raw(zero).raw(zero).raw(one).raw(zero);
    expected.raw({0, 0, 0, 0, 0, 0, 0x00, 0x40}).raw(zero).raw({0, 0, 0, 0, 0, 0, 0xE0, 0xBF}).raw(one);
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    const CMatrix original = Euler(1, 2, 3) * Translation(0.1, 0.2, 0.3);
    // Serialize also loads into its object, so the const original is stored through a copy.
    CMatrix copy = original;
    CMatrix back;
    test::Load(test::Store([&](CArchive& ar) { copy.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back.m[i], original.m[i]);

    test::Bytes badVersion = stored;
    badVersion[0] = 2;
    EXPECT_EQ(LoadCause(badVersion, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException::badSchema);
    // The refused stream holds 1.0 in element 0; back must still have the value of the load
    // before.
    EXPECT_EQ(back.m[0], original.m[0]);
}
