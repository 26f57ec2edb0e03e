/*
 * Checks the double and float vectors, in two and three dimensions, and the 16-bit integer points
 * against small hand-worked values. Each test builds its own operands, so the tests share no state
 * and can run in any order. Within a test, several checks follow one object through in-place
 * operations, so a statement there often depends on the result of the one before. Results that
 * must be exact use EXPECT_EQ, the others GoogleTest's comparison within a few units in the last
 * place.
 */
#include "math/CPoint2D.h"
#include "math/CPoint3D.h"
#include "math/CSVector.h"
#include "math/CSVector2D.h"
#include "math/CVector.h"
#include "math/CVector2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

void ExpectVector(const CVector& v, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(v.x, x);
    EXPECT_DOUBLE_EQ(v.y, y);
    EXPECT_DOUBLE_EQ(v.z, z);
}

// Chosen by the type of the vector passed, so float results are held to float tolerance instead of
// the much tighter double one.
void ExpectVector(const CSVector& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

} // namespace

TEST(Vector, LayoutIsPackedCoordinates)
{
    // Checked at compile time: padding or a virtual table pointer in one of these classes would
    // stop the build.
    static_assert(sizeof(CVector) == 3 * sizeof(double));
    static_assert(sizeof(CVector2D) == 2 * sizeof(double));
    static_assert(sizeof(CSVector) == 3 * sizeof(float));
    static_assert(sizeof(CSVector2D) == 2 * sizeof(float));
    static_assert(sizeof(CPoint3D) == 3 * sizeof(short));
    static_assert(sizeof(CPoint2D) == 2 * sizeof(short));
    CSVector v[2] = {CSVector(1, 2, 3), CSVector(4, 5, 6)};
    // The index runs on from one vector into the next: f[3] has to be v[1].x, which is 4.
    const float* f = v[0];
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f[i], float(i + 1));
    // The two-dimensional classes and the points start at zero.
    EXPECT_EQ(CVector2D().x, 0.0);
    EXPECT_EQ(CSVector2D().y, 0.0f);
    EXPECT_EQ(CPoint3D().z, 0);
}

TEST(Vector, Normalize)
{
    CVector zero(0, 0, 0);
    // The return value tells whether there was a direction to keep: 0 for a zero vector, whose
    // coordinates stay as they were, and 1 otherwise.
    EXPECT_EQ(zero.Normalize(), 0);
    ExpectVector(zero, 0, 0, 0);
    // Length 5, from 9 + 16 = 25, which gives 0/5, 3/5 and 4/5.
    CVector v(0, 3, 4);
    EXPECT_EQ(v.Normalize(), 1);
    ExpectVector(v, 0, 0.6, 0.8);

    CSVector sv(0, 3, 4);
    EXPECT_EQ(sv.Normalize(), 1);
    ExpectVector(sv, 0.0f, 0.6f, 0.8f);
    // No tolerance: a tiny non-zero vector is normalised.
    CSVector tiny(std::numeric_limits<float>::denorm_min(), 0, 0);
    // The square of this value, about 2e-90, underflows to 0 in float but not in double, so a
    // length summed in float would take the zero path and return 0.
    EXPECT_EQ(tiny.Normalize(), 1);
    EXPECT_EQ(tiny.x, 1.0f);

    CVector2D v2(3, 4);
    EXPECT_EQ(v2.Normalize(), 1);
    EXPECT_DOUBLE_EQ(v2.y, 0.8);
    CSVector2D z2;
    EXPECT_EQ(z2.Normalize(), 0);
}

TEST(Vector, NormalizeAndDot)
{
    // A zero receiver gives 0 and leaves the argument alone: other keeps its length of 5.
    CVector zero(0, 0, 0), other(0, 0, 5);
    EXPECT_EQ(zero.NormalizeAndDot(other), 0.0);
    ExpectVector(other, 0, 0, 5);

    // Both operands are normalised in place, the argument too, even though the product is 0.
    CVector a(2, 0, 0), b(0, 0, 5);
    EXPECT_EQ(a.NormalizeAndDot(b), 0.0);
    ExpectVector(a, 1, 0, 0);
    ExpectVector(b, 0, 0, 1);

    CSVector c(3, 0, 0), d(2, 2, 0);
    EXPECT_FLOAT_EQ(c.NormalizeAndDot(d), float(std::sqrt(0.5)));

    // With the zero vector as argument the result is again 0, but the receiver has already been
    // normalised, to 1/sqrt(2) in each coordinate.
    CVector2D e(1, 1), f(0, 0);
    EXPECT_EQ(e.NormalizeAndDot(f), 0.0);
    EXPECT_DOUBLE_EQ(e.x, std::sqrt(0.5));
}

TEST(Vector, GeometryFunctions)
{
    CVector clip(2, -3, 0.5);
    clip.ClipTo(-1, 1);
    ExpectVector(clip, 1, -1, 0.5);
    CSVector sclip(2, -3, 0.5f);
    sclip.ClipTo(-1, 1);
    ExpectVector(sclip, 1, -1, 0.5f);

    ExpectVector(CVector(0, 0, 0).HalfwayBetween(CVector(2, 4, 6)), 1, 2, 3);
    ExpectVector(CSVector(0, 0, 0).HalfwayBetween(CSVector(2, 4, 6)), 1, 2, 3);
    ExpectVector(CVector(1, 0, 0).Cross(CVector(0, 1, 0)), 0, 0, 1);
    ExpectVector(CSVector(0, 1, 0).Cross(CSVector(1, 0, 0)), 0, 0, -1);
    ExpectVector(CVector(1, -2, 3).SquareTerms(), 1, 4, 9);
    EXPECT_DOUBLE_EQ(CVector(1, -2, 3).SumSquare(), 14);
    // 1*4 + 2*(-5) + 3*6 = 12.
    EXPECT_DOUBLE_EQ(CVector(1, 2, 3).Dot(CVector(4, -5, 6)), 12);
    EXPECT_DOUBLE_EQ(CVector(1, 1, 1).DistanceTo(CVector(1, 4, 5)), 5);
    EXPECT_FLOAT_EQ(CSVector(1, 1, 1).DistanceTo(CSVector(1, 4, 5)), 5);
    EXPECT_DOUBLE_EQ(CVector2D(1, 1).DistanceTo(CVector2D(4, 5)), 5);
    EXPECT_DOUBLE_EQ(CSVector(0, 3, 4).DoubleLength(), 5.0);
    const CVector unit = CVector(0, 0, -2).CopyNormalize();
    ExpectVector(unit, 0, 0, -1);
}

TEST(Vector, CoordinateSelectionTiesGoToTheLaterCoordinate)
{
    // The dominant coordinate is the one largest in absolute value, and its value is expected
    // without the sign; maximum and minimum compare signed values.
    struct Case {
        CVector v;
        int dominant, maximum, minimum;
        double dominantValue;
    };
    // In (1, -1, 0) the absolute values of x and y tie, so the dominant index is 1, while the
    // signed maximum is at 0 and the minimum at 1. In (-7, 3, 2) index 0 is both dominant, with
    // value 7, and minimum.
    const Case cases[] = {
        {CVector(1, -1, 0), 1, 0, 1, 1},
        {CVector(2, 0, -2), 2, 0, 2, 2},
        {CVector(5, 5, 1), 1, 1, 2, 5},
        {CVector(-7, 3, 2), 0, 1, 0, 7},
        {CVector(1, 1, 1), 2, 2, 2, 1},
        {CVector(0, -4, -4), 2, 0, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y << "," << c.v.z);
        EXPECT_EQ(c.v.DominantCoordinateIndex(), c.dominant);
        EXPECT_EQ(c.v.DominantCoordinate(), c.dominantValue);
        EXPECT_EQ(c.v.MaximumCoordinateIndex(), c.maximum);
        EXPECT_EQ(c.v.MinimumCoordinateIndex(), c.minimum);
        // These small whole numbers convert to float exactly, so the ties survive and the same
        // indices are expected.
        const CSVector s = c.v;
        EXPECT_EQ(s.DominantCoordinateIndex(), c.dominant);
        EXPECT_EQ(s.MaximumCoordinateIndex(), c.maximum);
        EXPECT_EQ(s.MinimumCoordinateIndex(), c.minimum);
    }
    EXPECT_EQ(CVector(-7, 3, 2).MaximumCoordinate(), 3);
    EXPECT_EQ(CVector(-7, 3, 2).MinimumCoordinate(), -7);
}

TEST(Vector, ConversionsAndMixedOperands)
{
    CVector fromPoint;
    fromPoint = CPoint2D(3, 4);
    ExpectVector(fromPoint, 3, 4, 0);
    ExpectVector(CVector(CPoint3D(-1, 2, -3)), -1, 2, -3);
    ExpectVector(CVector(CVector2D(1.5, 2.5)), 1.5, 2.5, 0);
    // A two-dimensional operand counts as having z = 0, so z stays 3.
    ExpectVector(CSVector(1, 2, 3) + CSVector2D(10, 20), 11, 22, 3);
    ExpectVector(CVector(1, 2, 3) - CVector2D(1, 1), 0, 1, 3);
    ExpectVector(CVector(1, 2, 3) + CPoint3D(1, 1, 1), 2, 3, 4);
    ExpectVector(CSVector(1, 2, 3) - CPoint2D(1, 1), 0, 1, 3);

    // Double to float rounds to nearest; float to double widens exactly.
    const CVector precise(0.1, 1.0 / 3.0, -2e-50);
    const CSVector rounded = precise;
    EXPECT_EQ(rounded.x, 0.1f);
    EXPECT_EQ(rounded.y, 1.0f / 3.0f);
    EXPECT_EQ(rounded.z, -0.0f);
    // -2e-50 is too small for a float and becomes negative zero. EXPECT_EQ treats -0 and 0 as
    // equal, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(rounded.z));
    EXPECT_EQ(CVector(rounded).x, double(0.1f));
}

TEST(Vector, ArithmeticIsCoordinateWise)
{
    CVector v(1, 2, 3);
    v += 1.0;
    ExpectVector(v, 2, 3, 4);
    v -= CSVector(1, 1, 1);
    ExpectVector(v, 1, 2, 3);
    // Products and quotients pair up coordinates: (1*2, 2*3, 3*4), which the division below
    // undoes.
    v *= CVector(2, 3, 4);
    ExpectVector(v, 2, 6, 12);
    v /= CVector(2, 3, 4);
    ExpectVector(v, 1, 2, 3);
    ExpectVector(v * CSVector(2, 2, 2), 2, 4, 6);
    ExpectVector(v / CSVector(2, 2, 2), 0.5, 1, 1.5);
    ExpectVector(v / 2.0, 0.5, 1, 1.5);
    ExpectVector(-v, -1, -2, -3);
    // Compound assignment returns the object itself, not a copy, so calls can be chained.
    CVector& same = (v += CPoint2D(1, 1));
    EXPECT_EQ(&same, &v);
    ExpectVector(v, 2, 3, 3);

    CSVector s(1, 2, 3);
    s -= 0.5f;
    ExpectVector(s, 0.5f, 1.5f, 2.5f);
    s *= CSVector(2, 2, 2);
    // s is (1, 3, 5) by now, from (0.5, 1.5, 2.5) doubled.
    ExpectVector(s / CSVector(1, 2, 5), 1, 1.5f, 1);
    // Quotients are taken in double precision and rounded once.
    CSVector third(1, 2, 3);
    third /= 3.0f;
    EXPECT_EQ(third.x, float(1.0 / 3.0));
    EXPECT_EQ(third.y, float(2.0 / 3.0));

    CVector2D v2(1, 2);
    v2 += 1.0;
    v2 *= CVector2D(2, 3);
    EXPECT_DOUBLE_EQ(v2.x, 4);
    EXPECT_DOUBLE_EQ(v2.y, 9);
    CSVector2D s2 = CSVector2D(1, 2) + CPoint2D(1, 1);
    s2 /= 2.0f;
    EXPECT_FLOAT_EQ(s2.x, 1);
    EXPECT_FLOAT_EQ(s2.y, 1.5f);
    EXPECT_FLOAT_EQ(CSVector2D(3, 4).Length(), 5);
}

TEST(Point, IntegerArithmeticKeepsLow16BitsAndTruncates)
{
    // Division rounds toward zero: -7 / 2 gives -3, where rounding down would give -4.
    CPoint2D p(7, -7);
    p /= 2;
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -3);

    CPoint3D q(32767, -32768, 300);
    // 32767 + 1 = 32768 does not fit in 16 bits and wraps to -32768.
    q += CPoint3D(1, 0, 0);
    EXPECT_EQ(q.x, -32768);
    q = -q;
    EXPECT_EQ(q.x, -32768); // -(-32768) wraps to itself in 16 bits
    EXPECT_EQ(q.y, -32768);
    EXPECT_EQ(q.z, -300);
    // 300 * 200 = 60000 exceeds 32767, so x keeps the low 16 bits, read as 60000 - 65536 = -5536;
    // y and z fit and stay exact.
    const CPoint3D r = CPoint3D(300, 2, -5) * 200;
    EXPECT_EQ(r.x, std::int16_t(60000 - 65536));
    EXPECT_EQ(r.y, 400);
    EXPECT_EQ(r.z, -1000);
    const CPoint2D s = CPoint2D(1, 2) - CPoint2D(3, 5);
    EXPECT_EQ(s.x, -2);
    EXPECT_EQ(s.y, -3);
}
