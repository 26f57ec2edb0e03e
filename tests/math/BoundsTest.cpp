/*
 * Checks boxes, spheres and the object bounds that combine them against small figures worked out
 * by hand. The first tests build bounds from corners, merge them and pass them through transforms;
 * the later ones compare stored bytes and read them back, then check the run-time class records.
 * An older pair, Sphere and BoundingElement, is tested beside the newer classes and has its own
 * layouts. Reset matters throughout: it puts bounds into an inverted state from which accumulation
 * can start.
 */
#include "MathTestSupport.h"
#include "math/BoundingElement.h"
#include "math/CObjectBounds.h"
#include "math/CTransform.h"
#include "math/Sphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

CSVector V(float x, float y, float z)
{
    return CSVector(x, y, z);
}

// Converts to CVector so that Near can do the comparison. Callers pass a tolerance of 0 where the
// float arithmetic is exact and keep the default where rotation or division may round.
testing::AssertionResult Same(const CSVector& a, const CSVector& b, float tolerance = 1e-6f)
{
    return Near(CVector(a), CVector(b), tolerance);
}

CBoundingSphere MakeSphere(const CSVector& centre, float radius)
{
    CBoundingSphere s;
    s.SetCenter(centre);
    s.SetRadius(radius);
    return s;
}

} // namespace

TEST(Bounds, ObjectBoundsFromMinMax)
{
    CObjectBounds b;
    EXPECT_FALSE(b.IsDefined());
    b.FromMinMax(V(0, 0, 0), V(2, 2, 2));
    EXPECT_TRUE(b.IsDefined());
    EXPECT_TRUE(Same(b.GetMinimum(), V(0, 0, 0), 0));
    EXPECT_TRUE(Same(b.GetBoundingBox().GetLengths(), V(2, 2, 2), 0));
    EXPECT_TRUE(Same(b.GetCenter(), V(1, 1, 1), 0));
    // The radius is half the box diagonal: sqrt(4 + 4 + 4) / 2 = sqrt(3).
    EXPECT_FLOAT_EQ(b.GetRadius(), std::sqrt(3.0f));

    CSVector corners[8];
    b.GetBoundingBox(corners);
    // Corners 0 to 3 lie at the minimum x and 4 to 7 at the maximum x, each four going round in y
    // and z in the same order. Index 0 is thus the minimum and index 6 the maximum, which the
    // tests of the older element also rely on.
    const CSVector expected[8] = {V(0, 0, 0), V(0, 2, 0), V(0, 2, 2), V(0, 0, 2),
                                  V(2, 0, 0), V(2, 2, 0), V(2, 2, 2), V(2, 0, 2)};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Same(corners[i], expected[i], 0)) << i;

    // A degenerate box leaves the sphere undefined at zero.
    CBoundingSphere point;
    point.FromMinMax(V(3, 3, 3), V(3, 3, 3));
    EXPECT_FALSE(point.IsDefined());
    EXPECT_TRUE(Same(point.GetCenter(), V(0, 0, 0), 0));
    EXPECT_EQ(point.GetRadius(), 0.0f);
}

TEST(Bounds, BoxUnionAndReset)
{
    CBoundingBox box;
    // Reset leaves the minimum above the maximum, so the first accumulated box replaces both on
    // every axis.
    box.Reset();
    EXPECT_TRUE(Same(box.GetMinimum(), V(2e10f, 2e10f, 2e10f), 0));
    EXPECT_TRUE(Same(box.GetMaximum(), V(-2e10f, -2e10f, -2e10f), 0));
    // The box is wholly negative on purpose: had the maximum started at zero, it would stay at 0
    // instead of becoming -1.
    box.Accumulate(V(-3, -3, -3), V(-1, -1, -1));
    EXPECT_TRUE(Same(box.GetMinimum(), V(-3, -3, -3), 0));
    EXPECT_TRUE(Same(box.GetMaximum(), V(-1, -1, -1), 0));

    CBoundingBox a, b;
    a.FromMinMax(V(0, 0, 0), V(1, 1, 1));
    b.FromMinMax(V(2, -1, 0), V(3, 0, 1));
    // The union is taken per component: the minimum y comes from b (-1) while the minimum x comes
    // from a (0).
    a.Accumulate(b);
    EXPECT_TRUE(Same(a.GetMinimum(), V(0, -1, 0), 0));
    EXPECT_TRUE(Same(a.GetMaximum(), V(3, 1, 1), 0));

    // The second argument is a set of lengths, not a corner: (1, 1, 1) + (2, 3, 4) = (3, 4, 5).
    a.SetBounds(V(1, 1, 1), V(2, 3, 4));
    EXPECT_TRUE(Same(a.GetMaximum(), V(3, 4, 5), 0));
}

TEST(Bounds, UnderTransforms)
{
    CTransform turn;
    turn.Rotate(45, CVector(0, 0, 1));
    CBoundingBox box;
    box.FromMinMax(V(0, 0, 0), V(1, 1, 1));
    // The result is the axis-aligned box around the turned corners. With h = 0.707, (1, 0) goes to
    // (h, h), (0, 1) to (-h, h) and (1, 1) to (0, 2h), which gives x from -h to h and y from 0 to
    // 2h.
    box.CalculateBounds(turn);
    const float h = std::sqrt(2.0f) / 2;
    EXPECT_TRUE(Same(box.GetMinimum(), V(-h, 0, 0)));
    EXPECT_TRUE(Same(box.GetMaximum(), V(h, 2 * h, 1)));
    // The input is now the enlarged box, not the original cube. Its centre (0, h) turns back to
    // (0.5, 0.5) and its half extent grows to h * h + h * h = 1, hence -0.5 to 1.5.
    box.CalculateInverseBounds(turn); // the turned box turned back is larger again
    EXPECT_TRUE(Same(box.GetMinimum(), V(-0.5f, -0.5f, 0)));
    EXPECT_TRUE(Same(box.GetMaximum(), V(1.5f, 1.5f, 1)));

    CTransform scale;
    scale.SetScale(CVector(2, 2, 2));
    scale.SetTranslation(CVector(0, 0, 1));
    CBoundingSphere s = MakeSphere(V(1, 0, 0), 1);
    // The centre is scaled, then moved: (1, 0, 0) * 2 + (0, 0, 1) = (2, 0, 1). The radius is
    // expected to stay as it was.
    s.CalculateBounds(scale);
    EXPECT_TRUE(Same(s.GetCenter(), V(2, 0, 1)));
    EXPECT_EQ(s.GetRadius(), 1.0f);
    s.CalculateInverseBounds(scale);
    EXPECT_TRUE(Same(s.GetCenter(), V(1, 0, 0)));

    // Undefined object bounds stay empty under a transform.
    CObjectBounds bounds;
    bounds.Reset();
    bounds.CalculateBounds(scale);
    EXPECT_TRUE(Same(bounds.GetMinimum(), V(2e10f, 2e10f, 2e10f), 0));
    EXPECT_FALSE(bounds.GetBoundingSphere().IsDefined());
    // The box is given in local space and stored already transformed: (1, 1, 1) * 2 + (0, 0, 1) =
    // (2, 2, 3), and the centre (0.5, 0.5, 0.5) becomes (1, 1, 2).
    bounds.SetBounds(V(0, 0, 0), V(1, 1, 1), scale);
    EXPECT_TRUE(Same(bounds.GetMaximum(), V(2, 2, 3)));
    EXPECT_TRUE(Same(bounds.GetCenter(), V(1, 1, 2)));
}

TEST(Bounds, SphereUnion)
{
    // Two spheres and the smallest sphere expected to hold both. When neither contains the other,
    // the radius is (ra + distance + rb) / 2: the last row gives (1 + 5 + 2) / 2 = 4, with the
    // centre moved 4 - 1 = 3 along (0, 0.6, 0.8). Rows with one sphere inside the other expect the
    // larger one unchanged, and the row with equal centres has no direction to move along.
    struct Case {
        CSVector ca;
        float ra;
        CSVector cb;
        float rb;
        CSVector centre;
        float radius;
    };
    const Case cases[] = {
        {V(0, 0, 0), 1, V(4, 0, 0), 1, V(2, 0, 0), 3},   // apart
        {V(0, 0, 0), 5, V(1, 0, 0), 1, V(0, 0, 0), 5},   // B inside A
        {V(1, 0, 0), 1, V(0, 0, 0), 5, V(0, 0, 0), 5},   // A inside B
        {V(0, 0, 0), 1, V(0, 0, 0), 2, V(0, 0, 0), 2},   // same centre
        {V(0, 0, 0), 1, V(0, 3, 4), 2, V(0, 1.8f, 2.4f), 4}, // from (0, -0.6, -0.8) to (0, 4.2, 5.6)
    };
    for (const Case& c : cases) {
        CBoundingSphere a = MakeSphere(c.ca, c.ra);
        // The sum is taken before += changes a, so both operators start from the same operands.
        const CBoundingSphere sum = a + MakeSphere(c.cb, c.rb);
        a += MakeSphere(c.cb, c.rb);
        for (const CBoundingSphere& s : {a, sum}) {
            EXPECT_TRUE(Same(s.GetCenter(), c.centre)) << c.ra << " " << c.rb;
            EXPECT_FLOAT_EQ(s.GetRadius(), c.radius);
            EXPECT_TRUE(s.IsDefined());
        }
        // The older record gives the same union through its diameters.
        Sphere older, other;
        older.SetCenter(c.ca);
        older.SetRadius(c.ra);
        other.SetCenter(c.cb);
        other.SetRadius(c.rb);
        older += other;
        EXPECT_TRUE(Same(older.GetCenter(), c.centre));
        EXPECT_FLOAT_EQ(older.GetDiameter(), 2 * c.radius);
    }

    CBoundingSphere undefined;
    CBoundingSphere other = MakeSphere(V(1, 2, 3), 4);
    // An undefined left side takes over the other sphere whole, flags included.
    undefined += other;
    EXPECT_TRUE(Same(undefined.GetCenter(), V(1, 2, 3), 0));
    EXPECT_EQ(undefined.GetRadius(), 4.0f);
    EXPECT_EQ(undefined.GetFlags(), other.GetFlags());
}

TEST(Bounds, ObjectBoundsAccumulateSkipsUndefinedSpheres)
{
    CObjectBounds bounds;
    bounds.Reset();
    CBoundingSphere empty;
    // The sphere decides whether a child counts: with an undefined one, the bounds stay undefined
    // even though box corners were passed.
    bounds.Accumulate(V(0, 0, 0), V(0, 0, 0), empty);
    EXPECT_FALSE(bounds.IsDefined());
    CBoundingSphere child;
    child.FromMinMax(V(0, 0, 0), V(2, 0, 0));
    bounds.Accumulate(V(0, 0, 0), V(2, 0, 0), child);
    EXPECT_TRUE(bounds.IsDefined());
    child.FromMinMax(V(4, 0, 0), V(6, 0, 0));
    // Box and sphere are merged separately. The child spheres, centred at x = 1 and x = 5 with
    // radius 1, span 0 to 6, so the result has centre 3 and radius 3. Deriving the sphere from the
    // merged box, whose y reaches -1, would give a different centre and a larger radius.
    bounds.Accumulate(V(4, -1, 0), V(6, 0, 0), child);
    EXPECT_TRUE(Same(bounds.GetMinimum(), V(0, -1, 0), 0));
    EXPECT_TRUE(Same(bounds.GetMaximum(), V(6, 0, 0), 0));
    EXPECT_TRUE(Same(bounds.GetCenter(), V(3, 0, 0)));
    EXPECT_FLOAT_EQ(bounds.GetRadius(), 3);
}

TEST(Bounds, OlderBoundingElement)
{
    BoundingElement e;
    e.ResetLocalBounds();
    // The older element resets to the largest float, not to the 2e10 used by the newer box.
    EXPECT_EQ(e.GetLocalMinimum().x, std::numeric_limits<float>::max());
    Sphere s;
    s.CalculateSphere(V(0, 0, 0), V(2, 2, 0));
    e.AccumulateLocalBounds(V(0, 0, 0), V(2, 2, 0), s);
    EXPECT_TRUE(e.IsDefined());
    CTransform t;
    t.SetTranslation(CVector(10, 0, 0));
    // Global values are computed from the local ones, which stay as they were; this call is
    // therefore needed after the local bounds or the transform change.
    e.CalculateBounds(t);
    EXPECT_TRUE(Same(e.GetGlobalMinimum(), V(10, 0, 0), 0));
    EXPECT_TRUE(Same(e.GetGlobalMaximum(), V(12, 2, 0), 0));
    EXPECT_TRUE(Same(e.GetGlobalBoundingBox()[6], V(12, 2, 0), 0));
    EXPECT_TRUE(Same(e.GetGlobalCenter(), V(11, 1, 0)));
    EXPECT_TRUE(Same(e.GetLocalCenter(), V(1, 1, 0)));
    EXPECT_FLOAT_EQ(e.GetLocalDiameter(), std::sqrt(8.0f));

    Sphere none;
    e.AccumulateLocalBounds(V(0, 0, 0), V(0, 0, 0), none);
    EXPECT_TRUE(e.IsDefined()); // the accumulated sphere is still defined
    e.ResetLocalBounds();
    e.AccumulateLocalBounds(V(0, 0, 0), V(0, 0, 0), none);
    EXPECT_FALSE(e.IsDefined());
    // With nothing defined, the global box becomes zero: neither the earlier (12, 2, 0) nor the
    // translation of 10 may show up.
    e.CalculateBounds(t);
    EXPECT_TRUE(Same(e.GetGlobalMaximum(), V(0, 0, 0), 0));
}

TEST(Bounds, StoredLayoutsByteForByte)
{
    // Words and floats are stored low byte first, so 1.0f, which is 0x3F800000, is written as 00
    // 00 80 3F.
    const std::initializer_list<std::uint8_t> w1 = {1, 0, 0, 0}, w2 = {2, 0, 0, 0};
    const std::initializer_list<std::uint8_t> one = {0, 0, 0x80, 0x3F}, two = {0, 0, 0, 0x40}, zero = {0, 0, 0, 0};

    CBoundingElement base;
    EXPECT_EQ(test::Store([&](CArchive& ar) { base.Serialize(ar); }), test::ByteWriter().raw(w1).bytes());

    CBoundingBox box;
    box.FromMinMax(V(1, 0, 0), V(2, 2, 1));
    // A box is stored as lengths and then minimum, each vector led by its own word. Here the
    // lengths are (2, 2, 1) - (1, 0, 0) = (1, 2, 1).
    const test::Bytes boxBytes = test::ByteWriter().raw(w1).raw(w1)
                                     .raw(w1).raw(one).raw(two).raw(one)    // lengths
                                     .raw(w1).raw(one).raw(zero).raw(zero); // minimum
    EXPECT_EQ(test::Store([&](CArchive& ar) { box.Serialize(ar); }), boxBytes);

    CBoundingSphere sphere = MakeSphere(V(0, 1, 0), 2);
    const test::Bytes sphereBytes = test::ByteWriter().raw(w1).raw(w1)
                                        .raw(w1).raw(zero).raw(one).raw(zero) // centre
                                        .raw({1, 0, 0, 0})                     // flags
                                        .raw(two);                             // radius
    EXPECT_EQ(test::Store([&](CArchive& ar) { sphere.Serialize(ar); }), sphereBytes);

    CObjectBounds bounds;
    bounds.FromMinMax(V(1, 0, 0), V(2, 2, 1));
    test::ByteWriter boundsBytes;
    boundsBytes.raw(w1).append(boxBytes);
    const float radius = std::sqrt(6.0f) / 2; // half the diagonal (1, 2, 1)
    // The sphere follows the box in the same layout as the standalone one above, with centre (1.5,
    // 1, 0.5), the midpoint of the corners. The last word comes after the sphere and belongs to
    // the object bounds.
    boundsBytes.raw(w1).raw(w1).raw(w1).f32(1.5f).f32(1).f32(0.5f).u32(1).f32(radius).u32(1);
    EXPECT_EQ(test::Store([&](CArchive& ar) { bounds.Serialize(ar); }), boundsBytes.bytes());

    Sphere older;
    older.SetCenter(V(0, 1, 0));
    older.SetRadius(1);
    // The older sphere opens with 2 and stores the diameter as well as the radius, with the flags
    // between them: 2, 1, 1 here.
    const test::Bytes olderBytes = test::ByteWriter().raw(w2).raw(w1).raw(zero).raw(one).raw(zero).raw(two).raw({1, 0, 0, 0}).raw(one);
    EXPECT_EQ(test::Store([&](CArchive& ar) { older.Serialize(ar); }), olderBytes);

    // Each layout loads back into what it was written from.
    CObjectBounds back;
    EXPECT_EQ(test::Load(boundsBytes, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_TRUE(back.IsDefined());
    // The maximum is not in the bytes; it has to come back as minimum plus lengths.
    EXPECT_TRUE(Same(back.GetMaximum(), V(2, 2, 1), 0));
    EXPECT_FLOAT_EQ(back.GetRadius(), std::sqrt(6.0f) / 2);

    // The older sphere's version 1 holds a bare centre.
    Sphere v1;
    // The leading word selects the layout, so a reader must not expect a word in front of this
    // centre.
    EXPECT_EQ(test::Load(test::ByteWriter().raw(w1).raw(two).raw(one).raw(zero).raw(two).raw({1, 0, 0, 0}).raw(one),
                         [&](CArchive& ar) { v1.Serialize(ar); }),
              0u);
    EXPECT_TRUE(Same(v1.GetCenter(), V(2, 1, 0), 0));
    EXPECT_EQ(v1.GetRadius(), 1.0f);
    EXPECT_TRUE(v1.IsDefined());
}

TEST(Bounds, OlderBoundingElementLayouts)
{
    BoundingElement e;
    e.ResetLocalBounds();
    // The default transform leaves the global values equal to the local ones, so the same maximum,
    // minimum and sphere can be written for both parts below.
    e.SetLocalBounds(V(0, 0, 0), V(1, 1, 1), CTransform());
    const test::Bytes stored = test::Store([&](CArchive& ar) { e.Serialize(ar); });

    // Version 2 by hand: every vector with its word, the spheres with theirs.
    test::ByteWriter v2, v1;
    v2.u32(2).u32(1);
    v1.u32(1).u32(1);
    // The global part is stored ahead of the local part.
    const CSVector* corners[2] = {e.GetGlobalBoundingBox(), e.GetLocalBoundingBox()};
    for (int part = 0; part < 2; ++part) {
        std::vector<CSVector> vectors(corners[part], corners[part] + 8);
        vectors.push_back(V(1, 1, 1)); // maximum
        vectors.push_back(V(0, 0, 0)); // minimum
        for (const CSVector& v : vectors) {
            // The two versions differ only here and in the leading word: version 2 puts a word
            // before each vector, version 1 writes the bare floats.
            v2.u32(1).f32(v.x).f32(v.y).f32(v.z);
            v1.f32(v.x).f32(v.y).f32(v.z);
        }
        const float r = std::sqrt(3.0f) / 2;
        // The sphere keeps its own version 2 layout inside either version of the element.
        for (test::ByteWriter* w : {&v2, &v1})
            w->u32(2).u32(1).f32(0.5f).f32(0.5f).f32(0.5f).f32(2 * r).u32(1).f32(r);
    }
    EXPECT_EQ(stored, v2.bytes()) << test::Hex(stored);
    // Two header words, then per part ten vectors of 16 bytes (a word and three floats) and a
    // 32-byte sphere: 8 + 2 * 192 = 392.
    EXPECT_EQ(stored.size(), 4u + 4 + 2 * (10 * 16 + 32));

    for (const test::Bytes& bytes : {v2.bytes(), v1.bytes()}) {
        BoundingElement back;
        EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
        EXPECT_TRUE(back.IsDefined());
        EXPECT_TRUE(Same(back.GetLocalBoundingBox()[2], V(0, 1, 1), 0));
        EXPECT_TRUE(Same(back.GetGlobalMaximum(), V(1, 1, 1), 0));
        EXPECT_FLOAT_EQ(back.GetGlobalRadius(), std::sqrt(3.0f) / 2);
    }

    test::Bytes bad = v2.bytes();
    // The first byte is the low byte of the version word, so this turns version 2 into 3.
    bad[0] = 3;
    BoundingElement untouched;
    EXPECT_EQ(LoadCause(bad, [&](CArchive& ar) { untouched.Serialize(ar); }), CArchiveException::badSchema);
    // These inputs must be refused, but the test leaves open which cause is reported.
    for (const test::Bytes& wrong : {test::ByteWriter().u32(2).u32(9).bytes(), test::ByteWriter().u32(0).bytes()}) {
        CBoundingSphere s;
        EXPECT_NE(LoadCause(wrong, [&](CArchive& ar) { s.Serialize(ar); }), -1);
    }
}

TEST(Bounds, RunTimeClassesOfTheMathTypes)
{
    struct Case {
        const CRuntimeClass* cls;
        const char* name;
        UINT schema;
        const CRuntimeClass* base;
    };
    const Case cases[] = {
        {KV_RUNTIME_CLASS(CBoundingElement), "CBoundingElement", 1, KV_RUNTIME_CLASS(CObject)},
        {KV_RUNTIME_CLASS(CBoundingBox), "CBoundingBox", 1, KV_RUNTIME_CLASS(CObject)},
        {KV_RUNTIME_CLASS(CBoundingSphere), "CBoundingSphere", 1, KV_RUNTIME_CLASS(CBoundingElement)},
        {KV_RUNTIME_CLASS(CObjectBounds), "CObjectBounds", 1, KV_RUNTIME_CLASS(CObject)},
        {KV_RUNTIME_CLASS(Sphere), "Sphere", 2, KV_RUNTIME_CLASS(CObject)},
        {KV_RUNTIME_CLASS(BoundingElement), "BoundingElement", 2, KV_RUNTIME_CLASS(CObject)},
        {KV_RUNTIME_CLASS(CMatrix), "CMatrix", 1, KV_RUNTIME_CLASS(CObject)},
        {KV_RUNTIME_CLASS(CQuaternion), "CQuaternion", 1, KV_RUNTIME_CLASS(CObject)},
        {KV_RUNTIME_CLASS(CTransform), "CTransform", 2, KV_RUNTIME_CLASS(CObject)},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.cls->m_lpszClassName, c.name);
        // Only the low 16 bits hold the schema number; a flag such as MFC's VERSIONABLE_SCHEMA
        // sits above them.
        EXPECT_EQ(c.cls->m_wSchema & 0xFFFF, c.schema) << c.name;
        EXPECT_EQ(c.cls->m_pBaseClass, c.base) << c.name;
        // Looking the class up by name must lead to the same record, since an archive stores class
        // names and finds the class from them.
        EXPECT_EQ(CRuntimeClass::FromName(c.name), c.cls) << c.name;
        std::unique_ptr<CObject> made(c.cls->CreateObject());
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->GetRuntimeClass(), c.cls);
    }
}
