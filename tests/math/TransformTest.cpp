/*
 * Checks CQuaternion and CTransform against CMatrix and against points worked out by hand. A
 * transform keeps its pivot, rotation, scale and translation beside a composite matrix and the
 * inverse of that matrix. Setters rebuild both matrices from the components, while a composer such
 * as ComposeAxisRotationTransform writes the matrices and leaves the components alone, so the two
 * views can differ. The archive tests fix the present layout byte for byte and check that the
 * older one is turned into components and matrices that agree.
 */
#include "MathTestSupport.h"
#include "math/CQuaternion.h"
#include "math/CTransform.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

testing::AssertionResult SameRotation(const CQuaternion& a, const CQuaternion& b, double tolerance = 1e-12)
{
    // A quaternion and its negative describe the same rotation, so b is flipped when the
    // four-component dot product is negative. Without the flip, -p and p would count as different.
    const double sign = a.w * b.w + a.v.Dot(b.v) < 0 ? -1 : 1;
    if (std::fabs(a.w - sign * b.w) <= tolerance && Near(a.v, b.v * sign, tolerance))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.w << ", " << a.v.x << ", " << a.v.y << ", " << a.v.z << ") is not ("
                                       << b.w << ", " << b.v.x << ", " << b.v.y << ", " << b.v.z << ")";
}

// The composite and its inverse are stored separately, so their product shows whether an operation
// has kept them in step.
CMatrix Product(const CTransform& t)
{
    return CMatrix(t.GetCompositeMatrix()) * CMatrix(t.GetCompositeInverse());
}

CTransform Sample()
{
    CTransform t;
    // An uneven scale, a pivot off the origin and a turn about all three axes let a dropped or
    // misplaced component show up in the matrices.
    t.SetScale(CVector(0.5, 2, 3));
    t.SetAbsolutePivotLocation(CVector(1, -2, 0.25));
    t.Rotate(CVector(30, -45, 120));
    t.SetTranslation(CVector(7, 8, -9));
    return t;
}

} // namespace

TEST(Quaternion, ConstructionAndAlgebra)
{
    // This constructor takes radians and normalises the axis: w is cos(pi / 2), and v is sin(pi /
    // 2) = 1 times (0, 0, 1).
    const CQuaternion half(pi, CVector(0, 0, 2));
    EXPECT_NEAR(half.w, 0, 1e-15);
    EXPECT_TRUE(Near(half.v, CVector(0, 0, 1)));
    EXPECT_NEAR(half.Norm(), 1, 1e-15);
    // Four numbers are taken as they stand, w first. The inverse divides by the squared norm, so w
    // becomes 2 / 4 = 0.5.
    const CQuaternion inverse = CQuaternion(2, 0, 0, 0).Inverse();
    EXPECT_EQ(inverse.w, 0.5);
    EXPECT_EQ(inverse.v.x, 0);
    // An axis of length 0 cannot be normalised; the vector part has to be zero and not the NaN of
    // 0 / 0.
    const CQuaternion zeroAxis(1.0, CVector(0, 0, 0));
    EXPECT_EQ(zeroAxis.v.Length(), 0);

    // The product applies the right operand first: its matrix is the left-to-right
    // product of the matrices in the order of application.
    const CQuaternion p(0.7, CVector(1, 2, 3)), q(-1.9, CVector(0, -1, 4));
    EXPECT_TRUE(Near(CMatrix(p * q), CMatrix(q) * CMatrix(p)));
    EXPECT_TRUE(SameRotation(p * p.Inverse(), CQuaternion()));
    EXPECT_TRUE(SameRotation(-p, p));

    // Rotate turns about a fixed axis after the present rotation.
    CQuaternion r;
    // (1, 0, 0) goes to (0, 1, 0) about z and then to (0, 0, 1) about x; the reverse order would
    // end at (0, 1, 0).
    r.Rotate(pi / 2, CVector(0, 0, 1));
    r.Rotate(pi / 2, CVector(1, 0, 0));
    EXPECT_TRUE(Near(CMatrix(r).TransformPoint(CVector(1, 0, 0)), CVector(0, 0, 1)));

    // A matrix gives back the rotation of its transpose.
    CMatrix m(p);
    // Without this step the constructor would return the inverse rotation, so a round trip through
    // CMatrix needs the transpose.
    m.Transpose();
    EXPECT_TRUE(SameRotation(CQuaternion(m), p));
}

TEST(Quaternion, SlerpEndPointsAndMidpoint)
{
    // The last pair is equal: the angle between its ends is 0, where a division by its sine would
    // give NaN.
    const CQuaternion cases[][2] = {
        {CQuaternion(0.3, CVector(1, 0, 0)), CQuaternion(2.0, CVector(0, 1, 1))},
        {CQuaternion(1.0, CVector(1, 2, 3)), CQuaternion(-2.5, CVector(3, -1, 0))}, // needs the sign flip
        {CQuaternion(), CQuaternion(1.2, CVector(0, 0, 1))},                       // identity start
        {CQuaternion(0.4, CVector(0, 1, 0)), CQuaternion(0.4, CVector(0, 1, 0))},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(SameRotation(c[0].Slerp(c[1], 0), c[0]));
        EXPECT_TRUE(SameRotation(c[0].Slerp(c[1], 1), c[1]));
        EXPECT_NEAR(c[0].Slerp(c[1], 0.37).Norm(), 1, 1e-12);
    }
    // Both turns share the z axis, so halfway between 20 and 100 degrees is 60.
    const CQuaternion a(20 * pi / 180, CVector(0, 0, 1)), b(100 * pi / 180, CVector(0, 0, 1));
    EXPECT_TRUE(SameRotation(a.Slerp(b, 0.5), CQuaternion(60 * pi / 180, CVector(0, 0, 1))));
}

TEST(Transform, NewTransformIsTheIdentity)
{
    const CTransform t;
    EXPECT_TRUE(IsIdentity(CMatrix(t.GetCompositeMatrix()), 0));
    EXPECT_TRUE(IsIdentity(CMatrix(t.GetCompositeInverse()), 0));
    EXPECT_TRUE(Near(t.TransformPoint(CVector(3, -4, 5)), CVector(3, -4, 5), 0));
}

TEST(Transform, ComponentsMapPointsAndBack)
{
    CTransform t;
    t.SetScale(CVector(2, 2, 2));
    t.SetAbsolutePivotLocation(CVector(1, 0, 0));
    t.Rotate(90, CVector(0, 0, 1));
    t.SetTranslation(CVector(0, 0, 5));
    struct Case {
        CVector in, out;
    };
    // The numbers follow scale, pivot, rotation, translation: (1, 0, 0) is scaled to (2, 0, 0),
    // moved by the pivot to (3, 0, 0), turned to (0, 3, 0) and shifted to (0, 3, 5). The pivot is
    // added after the scale and not taken off again.
    for (const Case& c : {Case{CVector(0, 0, 0), CVector(0, 1, 5)}, Case{CVector(1, 0, 0), CVector(0, 3, 5)}}) {
        EXPECT_TRUE(Near(t.TransformPoint(c.in), c.out));
        EXPECT_TRUE(Near(t.InverseTransformPoint(c.out), c.in));
    }
    CSVector floats[2] = {CSVector(0, 0, 0), CSVector(1, 0, 0)};
    t.TransformPoints(floats, 2);
    EXPECT_FLOAT_EQ(floats[1].y, 3);
    // Both array calls work in place, so this one starts from the rounded floats of the first and
    // is held to a wider tolerance than the double forms.
    t.InverseTransformPoints(floats, 2);
    EXPECT_NEAR(floats[1].x, 1, 1e-6);
}

TEST(Transform, InverseTimesCompositeIsIdentity)
{
    CTransform accumulated = Sample();
    CTransform rotation, translation;
    rotation.Rotate(33, CVector(1, 1, 0));
    translation.Translate(CVector(-3, 4, 11));
    accumulated.Accumulate(rotation);
    accumulated.Accumulate(translation);

    CTransform composed = Sample();
    composed.ComposeTransforms(Sample());

    CTransform coordinate;
    coordinate.ComposeCoordinateTransform(CVector(1, 2, 3), CVector(0.6, 0, 0.8), 2, 5);

    CTransform merged = Sample();
    merged.Merge(Sample());

    CTransform pivoted = Sample();
    pivoted.SetPivotLocation(CVector(-5, 3, 2));

    struct Case {
        const char* name;
        CTransform t;
    };
    // Each entry reaches its matrices by a different route, and each route has to update the
    // composite and the inverse together. The loop multiplies them in both orders.
    const Case cases[] = {{"components", Sample()},     {"accumulated", accumulated}, {"composed", composed},
                          {"coordinate", coordinate},   {"merged", merged},           {"pivoted", pivoted}};
    for (const Case& c : cases) {
        EXPECT_TRUE(IsIdentity(Product(c.t))) << c.name;
        EXPECT_TRUE(IsIdentity(CMatrix(c.t.GetCompositeInverse()) * CMatrix(c.t.GetCompositeMatrix()))) << c.name;
    }
}

TEST(Transform, RotationOrder)
{
    CTransform twice;
    twice.Rotate(90, CVector(0, 0, 1));
    twice.Rotate(90, CVector(1, 0, 0));
    EXPECT_TRUE(Near(twice.TransformPoint(CVector(1, 0, 0)), CVector(0, 0, 1)));

    CTransform euler;
    euler.Rotate(CVector(90, 0, 90));
    EXPECT_TRUE(Near(euler.TransformPoint(CVector(1, 0, 0)), CVector(0, 0, 1)));

    for (const CVector& angles : {CVector(10, 20, 30), CVector(-100, 45, 170)}) {
        CTransform t;
        t.Rotate(angles);
        CMatrix m;
        m.ComposeRotationMatrix(angles);
        // Only the rotation has been set, so the composite must be the plain Euler matrix, with
        // the same degrees and the same order z, y, x.
        EXPECT_TRUE(Near(CMatrix(t.GetCompositeMatrix()), m));
        EXPECT_TRUE(Near(t.GetRotationMatrix(), m));
    }
}

TEST(Transform, PivotMovesOnlyWhenAskedTo)
{
    CTransform t = Sample();
    const CMatrix before(t.GetCompositeMatrix());
    // Moving the pivot from (1, -2, 0.25) with this setter must leave the mapping of points as it
    // was.
    t.SetPivotLocation(CVector(4, -1, 6));
    EXPECT_TRUE(Near(t.GetPivotLocation(), CVector(4, -1, 6)));
    EXPECT_TRUE(Near(CMatrix(t.GetCompositeMatrix()), before, 1e-12));
    t.SetAbsolutePivotLocation(CVector(0, 0, 0));
    // The absolute setter replaces the pivot without making up for the move, so at least one
    // element changes by more than 0.001.
    EXPECT_FALSE(Near(CMatrix(t.GetCompositeMatrix()), before, 1e-3));
}

TEST(Transform, NormalsDirectionsAndVectors)
{
    CTransform t;
    t.SetScale(CVector(1, 2, 1));
    // Normals take the inverse scale, 1 / 2 in y, which keeps them perpendicular to the stretched
    // surface; they are not brought to unit length. The inverse functions exchange the two
    // factors.
    EXPECT_TRUE(Near(t.TransformNormal(CVector(0, 1, 0)), CVector(0, 0.5, 0)));
    EXPECT_TRUE(Near(t.TransformDirection(CVector(0, 1, 0)), CVector(0, 2, 0)));
    EXPECT_TRUE(Near(t.InverseTransformNormal(CVector(0, 1, 0)), CVector(0, 2, 0)));
    EXPECT_TRUE(Near(t.InverseTransformDirection(CVector(0, 1, 0)), CVector(0, 0.5, 0)));

    t.SetTranslation(CVector(1, 1, 1));
    CSVector v[2] = {CSVector(1, 1, 1), CSVector(2, 3, 4)};
    CSVector out[2];
    // Only the scale is used, not the translation just set: y of (2, 3, 4) becomes 3 * 2 = 6. The
    // results go to out, so v still holds its input for TranslateVectors, where z becomes 4 + 1 =
    // 5.
    t.ScaleVectors(v, out, 2);
    EXPECT_EQ(out[1].y, 6.0f);
    t.TranslateVectors(v, 2);
    EXPECT_EQ(v[1].z, 5.0f);

    // TranslateLocal moves along the turned and scaled axes.
    t.Rotate(90, CVector(0, 0, 1));
    // The step (1, 0, 0) meets an x scale of 1, turns to (0, 1, 0) and is added to (1, 1, 1).
    t.TranslateLocal(CVector(1, 0, 0));
    EXPECT_TRUE(Near(t.GetTranslation(), CVector(1, 2, 1)));
}

TEST(Transform, ComposersSetOnlyTheMatrices)
{
    CTransform t;
    CVector axis(0, 0, 3);
    t.ComposeAxisRotationTransform(axis, 90);
    EXPECT_EQ(axis.z, 3); // the caller's axis is kept
    EXPECT_TRUE(Near(t.TransformPoint(CVector(1, 0, 0)), CVector(0, 1, 0)));
    EXPECT_TRUE(IsIdentity(Product(t)));
    EXPECT_TRUE(Near(t.GetTranslation(), CVector(0, 0, 0), 0));
    // Even a move by nothing triggers the rebuild, which discards the composed quarter turn
    // because the rotation component never received it.
    t.Translate(CVector(0, 0, 0)); // a setter rebuilds from the components
    EXPECT_TRUE(Near(t.TransformPoint(CVector(1, 0, 0)), CVector(1, 0, 0)));

    CMatrix singular;
    singular.ComposeScalingMatrix(CVector(1, 0, 1));
    t.ComposeMatrixTransform(singular);
    // For a matrix that cannot be inverted, the stored inverse is the matrix itself, so
    // GetCompositeInverse undoes the mapping only if the matrix has an inverse.
    EXPECT_TRUE(Near(CMatrix(t.GetCompositeInverse()), singular, 0));

    // The directions along +z and -z matter because a cross product with the z axis is zero there
    // and cannot supply a side axis.
    for (const CVector& direction : {CVector(0, 0, 1), CVector(0, 0, -1), CVector(0.6, 0, 0.8), CVector(0, -0.8, 0.6)}) {
        CTransform c;
        c.ComposeCoordinateTransform(CVector(1, 2, 3), direction, 2, 5);
        // The local z axis lands on direction with length 5: for (0, 0, -1) the point (0, 0, 1)
        // goes to (1, 2, -2).
        EXPECT_TRUE(Near(c.TransformPoint(CVector(0, 0, 1)), CVector(1, 2, 3) + direction * 5.0))
            << direction.x << "," << direction.y << "," << direction.z;
        // With their lengths divided out, the mapped x and y axes must have direction as their
        // cross product, which makes the frame right-handed.
        EXPECT_TRUE(Near(c.TransformDirection(CVector(1, 0, 0)).CopyNormalize().Cross(
                             c.TransformDirection(CVector(0, 1, 0)).CopyNormalize()),
                         direction));
    }
}

TEST(Transform, StoredLayoutByteForByte)
{
    CTransform t;
    t.SetTranslation(CVector(0, 0, 2));
    const test::Bytes stored = test::Store([&](CArchive& ar) { t.Serialize(ar); });

    test::ByteWriter expected;
    // The transform's own version is 2. Every part after it carries a further version word, and
    // the whole comes to 392 bytes.
    expected.u32(2);
    for (double z : {2.0, -2.0}) { // composite, then inverse
        expected.u32(1);
        // Elements 0, 5, 10 and 15 are the diagonal; 14 is the z translation, which the inverse
        // negates.
        for (int i = 0; i < 16; ++i)
            expected.f64(i % 5 == 0 ? 1.0 : i == 14 ? z : 0.0);
    }
    expected.u32(1).f64(0).f64(0).f64(0);                 // pivot
    expected.u32(1).f64(1).u32(1).f64(0).f64(0).f64(0);   // rotation: w, then the vector
    expected.u32(1).f64(1).f64(1).f64(1);                 // scale
    expected.u32(1).f64(0).f64(0).f64(2);                 // translation
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    CTransform original = Sample();
    CTransform back;
    test::Load(test::Store([&](CArchive& ar) { original.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(Near(CMatrix(back.GetCompositeMatrix()), CMatrix(original.GetCompositeMatrix()), 0));
    EXPECT_TRUE(Near(CMatrix(back.GetCompositeInverse()), CMatrix(original.GetCompositeInverse()), 0));
    EXPECT_TRUE(Near(back.GetPivotLocation(), original.GetPivotLocation(), 0));
    EXPECT_TRUE(SameRotation(back.GetRotation(), original.GetRotation(), 0));
    EXPECT_TRUE(Near(back.GetScale(), original.GetScale(), 0));
    EXPECT_TRUE(Near(back.GetTranslation(), original.GetTranslation(), 0));

    // The components are stored as given, without normalising, and the vector part brings a second
    // version word.
    CQuaternion q(0.25, -0.5, 1, 2);
    EXPECT_EQ(test::Store([&](CArchive& ar) { q.Serialize(ar); }),
              test::ByteWriter().u32(1).f64(0.25).u32(1).f64(-0.5).f64(1).f64(2).bytes());
}

TEST(Transform, OlderLayoutIsRebuiltFromItsMatrices)
{
    // Version 1: a composite (ignored), an outer matrix M1 (a quarter turn about z), an
    // inner matrix M2 (a quarter turn about x), the scale and the translation.
    CMatrix outer, inner;
    CVector z(0, 0, 1), x(1, 0, 0);
    outer.ComposeAxisRotationMatrix(z, 90);
    inner.ComposeAxisRotationMatrix(x, 90);
    test::ByteWriter bytes;
    // This layout holds bare doubles, with no version words for its parts. If the old composite
    // were used, its 99s would spoil the results below.
    bytes.u32(1);
    for (int i = 0; i < 16; ++i)
        bytes.f64(99);
    for (const CMatrix* m : {&outer, &inner})
        for (double e : m->m)
            bytes.f64(e);
    // Three doubles of scale, then the translation (1, 0, 0).
    bytes.f64(1).f64(1).f64(1).f64(1).f64(0).f64(0);

    CTransform t;
    // The older layout has no pivot, so loading has to clear one set earlier; a leftover (5, 5, 5)
    // would shift the points.
    t.SetAbsolutePivotLocation(CVector(5, 5, 5));
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { t.Serialize(ar); }), 0u);
    EXPECT_TRUE(Near(t.GetPivotLocation(), CVector(0, 0, 0), 0));
    // The stored translation lies inside the outer turn, which carries (1, 0, 0) to (0, 1, 0).
    EXPECT_TRUE(Near(t.GetTranslation(), CVector(0, 1, 0)));
    // The inner turn applies first, then the outer one, then the carried translation.
    EXPECT_TRUE(Near(t.TransformPoint(CVector(0, 1, 0)), CVector(0, 1, 1)));
    // (1, 0, 0) lies on the inner axis and stays, the outer turn takes it to (0, 1, 0), and the
    // translation adds another 1 in y.
    EXPECT_TRUE(Near(t.TransformPoint(CVector(1, 0, 0)), CVector(0, 2, 0)));
    EXPECT_TRUE(IsIdentity(Product(t)));

    test::Bytes bad = bytes;
    bad[0] = 3;
    EXPECT_EQ(LoadCause(bad, [&](CArchive& ar) { t.Serialize(ar); }), CArchiveException::badSchema);
}
