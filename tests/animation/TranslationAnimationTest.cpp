/*
 * Checks how an animation moves an object along a path: its position at given times, even-speed
 * timing, bounds, copying, stored bytes and drawing. Bend supplies a curve whose points BendAt
 * works out independently of the path code. In the motion tests the animation goes into an
 * object's animation set, PrepareFrameAtTime evaluates it, and OffsetAt takes away the object's
 * own place. The stream tests write bytes by hand through small chained helpers, then compare them
 * with what the animation stores or feed them to its loader.
 */
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "path/CBezierPath.h"
#include "scene/C3DObject.h"

#include "support/ArchiveBytes.h"
#include "support/BezierPaths.h"
#include "support/OffscreenGL.h"
#include "support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

constexpr auto& PathThrough = test::BezierPathThrough;

// One curved segment from P0 = (0, 0) to P3 = (4, 3) with handle ends H1 = (2, 0) and
// H2 = (4, 0): its speed along the curve changes a good deal with the path time.
std::unique_ptr<CBezierPath> Bend()
{
    // Two points give one segment, and each handle is then laid by direction and length from its
    // own point. The tail's (0, -1, 0) with length 3 reaches from (4, 3) down to (4, 0), which is
    // H2.
    auto path = PathThrough({{0, 0}, {4, 3}});
    CBezierControlPointList* points = path->GetBCPList();
    CBezierControlPoint* start = points->GetHead();
    start->SetNextUnitVector(CVector(1, 0, 0));
    start->SetNextLength(2);
    CBezierControlPoint* end = points->GetTail();
    end->SetPrevUnitVector(CVector(0, -1, 0));
    end->SetPrevLength(3);
    // The handles changed after the path was built, so the length is measured again for the curve
    // as it now is.
    path->CalculateTotalLength();
    return path;
}

// The bend's cubic, written out.
CVector BendAt(double t)
{
    // P0 is the origin, so its weight is left out, and H1 and H2 add nothing to y. At t = 0.5 the
    // weights are 0.375, 0.375 and 0.125, which gives x = 0.75 + 1.5 + 0.5 = 2.75 and y = 0.375.
    const double s = 1 - t;
    const double b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
    return CVector(b1 * 2 + b2 * 4 + b3 * 4, b3 * 3, 0);
}

void ExpectNear(const CVector& v, const CVector& expected, const std::string& what, double tolerance = 1e-9)
{
    EXPECT_NEAR(v.x, expected.x, tolerance) << what;
    EXPECT_NEAR(v.y, expected.y, tolerance) << what;
    EXPECT_NEAR(v.z, expected.z, tolerance) << what;
}

// Where the object's animation puts it at a unit time, relative to where it stands.
CVector OffsetAt(C3DObject& object, double time)
{
    // The frame must be prepared first, since that fills in the animation transform read on the
    // next line. That transform includes the object's own translation, so with no motion the
    // difference is zero.
    object.PrepareFrameAtTime(time);
    return object.GetAnimationTranslation() - object.GetTranslation();
}

double Distance(const CVector& a, const CVector& b)
{
    return (a - b).Length();
}

// Writes the fields of the base animation, which follow the version of the derived class. The end
// time is stored before the start time, the reverse of the parameter order.
ByteWriter& AnimationPart(ByteWriter& w, const std::string& name, double start, double end)
{
    return w.u32(1).u32(1).str("").str(name).f64(0.0).i32(0).f64(end).f64(0.0).f64(start);
}

ByteWriter& Vector(ByteWriter& w, double x, double y, double z)
{
    return w.u32(1).f64(x).f64(y).f64(z);
}

// The stored identity transform.
ByteWriter& IdentityTransform(ByteWriter& w)
{
    w.u32(2);
    for (int matrix = 0; matrix < 2; ++matrix) {
        w.u32(1);
        // Indexes 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, the only ones below 16 that
        // 5 divides.
        for (int i = 0; i < 16; ++i)
            w.f64(i % 5 == 0 ? 1.0 : 0.0);
    }
    Vector(w, 0, 0, 0);                // pivot
    // The argument is evaluated before the body of Vector runs, so the 1 and the 1.0 land in front
    // of the zero vector. The nested calls in the tests below rely on the same order.
    Vector(w.u32(1).f64(1.0), 0, 0, 0); // rotation
    Vector(w, 1, 1, 1);                // scale
    return Vector(w, 0, 0, 0);         // translation
}

} // namespace

TEST(CTranslationAnimation, DefaultsAndClear)
{
    CTranslationAnimation translation;
    EXPECT_EQ(translation.GetName(), "Path");
    EXPECT_EQ(translation.GetPath(), nullptr);
    ExpectNear(translation.GetScale(), CVector(1, 1, 1), "scale");
    EXPECT_EQ(translation.IsReversePath(), 0);
    EXPECT_EQ(translation.IsConstantLength(), 0);
    EXPECT_EQ(translation.GetBoundsRadius(), 0.0f);

    // Path, scale and both flags are moved off their defaults, otherwise the checks after Clear
    // would pass even if it did nothing.
    auto path = Bend();
    translation.SetPath(path.get());
    translation.SetScale(CVector(2, 2, 2));
    translation.SetReversePath();
    translation.SetConstantLength();
    EXPECT_EQ(translation.IsReversePath(), 1);
    EXPECT_EQ(translation.IsConstantLength(), 1);
    translation.SetStartTime(0.3);
    translation.Clear();
    EXPECT_EQ(translation.GetPath(), nullptr);
    ExpectNear(translation.GetScale(), CVector(1, 1, 1), "scale after Clear");
    EXPECT_EQ(translation.IsReversePath(), 0);
    EXPECT_EQ(translation.IsConstantLength(), 0);
    EXPECT_EQ(translation.GetBoundsRadius(), 0.0f);
    // Clear leaves the base animation's timing alone: the start time set before it is still there.
    EXPECT_EQ(translation.GetStartTime(), 0.3);

    // The class must be found and built from its name alone. The kind is asserted before the
    // static_cast, which makes no check of its own.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CTranslationAnimation");
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<CObject> made(cls->CreateObject());
    ASSERT_TRUE(made->IsKindOf(KV_RUNTIME_CLASS(CAnimation)));
    EXPECT_EQ(static_cast<CTranslationAnimation*>(made.get())->GetName(), "Path");
}

TEST(CTranslationAnimation, FollowsAStraightPathScaledAndPlaced)
{
    auto line = PathThrough({{0, 0}, {3, 0}}); // x = 3t
    CTransform upright; // +x of the path becomes +y, lifted by 1 in z
    upright.Rotate(90, CVector(0, 0, 1));
    upright.SetTranslation(CVector(0, 0, 1));
    struct Case {
        bool reverse;
        CVector scale;
        bool placed;
        double time;
        CVector offset;
    };
    // Offsets follow from 3t, with 1 - t in place of t when reversed, then the scale, then the
    // placement. For scale 2, placed, at 0.5: x = 1.5 is scaled to 3, turned to (0, 3, 0) and
    // lifted to (0, 3, 1). The scale of 5 has no effect, as the path lies on the x axis. A
    // reversed motion is not shifted back to the origin but starts out at the far end.
    const Case cases[] = {
        {false, {1, 1, 1}, false, 0.0, {0, 0, 0}},
        {false, {1, 1, 1}, false, 0.25, {0.75, 0, 0}},
        {false, {1, 1, 1}, false, 1.0, {3, 0, 0}},
        {true, {1, 1, 1}, false, 0.0, {3, 0, 0}}, // a reversed path starts at its end
        {true, {1, 1, 1}, false, 0.25, {2.25, 0, 0}},
        {true, {1, 1, 1}, false, 1.0, {0, 0, 0}},
        {false, {2, 5, 5}, false, 0.5, {3, 0, 0}},
        {true, {2, 5, 5}, false, 0.0, {6, 0, 0}},
        {false, {2, 1, 1}, true, 0.5, {0, 3, 1}},
        {false, {2, 1, 1}, true, 1.0, {0, 6, 1}},
    };
    for (const Case& c : cases) {
        // Both ways of timing must agree here, because x = 3t already runs at an even speed.
        for (bool constantLength : {false, true}) {
            C3DObject object;
            object.SetTranslation(CVector(10, 20, 30));
            auto* translation = new CTranslationAnimation;
            translation->SetPath(line.get());
            translation->SetScale(c.scale);
            if (c.reverse)
                translation->SetReversePath();
            if (constantLength)
                translation->SetConstantLength();
            if (c.placed)
                translation->SetTransform(upright);
            object.GetAnimationSet().AddAnimation(translation);
            ExpectNear(OffsetAt(object, c.time), c.offset,
                       "time " + std::to_string(c.time) + (c.reverse ? " reversed" : "") +
                           (constantLength ? " constant length" : "") + (c.placed ? " placed" : ""));
        }
    }
}

TEST(CTranslationAnimation, FollowsACurvedPathInsideItsWindow)
{
    auto bend = Bend();
    C3DObject object;
    auto* translation = new CTranslationAnimation;
    translation->SetPath(bend.get());
    translation->SetStartTime(0.2);
    translation->SetEndTime(0.7);
    object.GetAnimationSet().AddAnimation(translation);

    ExpectNear(OffsetAt(object, 0.0), CVector(0, 0, 0), "before the window");
    for (double local : {0.0, 0.1, 0.3, 0.5, 0.8, 1.0}) {
        // Maps a time local to the animation into its window, which is 0.5 wide: local 0.3 is
        // object time 0.35. Both edges, 0.2 and 0.7, are tried.
        const double time = 0.2 + local * 0.5;
        ExpectNear(OffsetAt(object, time), BendAt(local), "local time " + std::to_string(local), 1e-12);
    }
    // Past its window the animation holds the object at the path's end and does not let it fall
    // back to its own place.
    ExpectNear(OffsetAt(object, 0.9), CVector(4, 3, 0), "after the window");
}

TEST(CTranslationAnimation, ConstantLengthCoversEqualLengthsInEqualTimes)
{
    // The bend, and a smooth path of two segments of different lengths (the middle point
    // has level handles of different lengths).
    std::vector<std::unique_ptr<CBezierPath>> paths;
    paths.push_back(Bend());
    paths.push_back(PathThrough({{0, 0}, {2, 1}, {7, 0}}));
    POSITION pos = paths.back()->GetBCPList()->GetHeadPosition();
    paths.back()->GetBCPList()->GetNext(pos);
    CBezierControlPoint* middle = paths.back()->GetBCPList()->GetAt(pos);
    middle->SetNextUnitVector(CVector(1, 0, 0));
    middle->SetNextLength(1.5);
    middle->SetPrevUnitVector(CVector(-1, 0, 0));
    middle->SetPrevLength(0.7);
    paths.back()->CalculateTotalLength();
    for (const auto& path : paths) {
        for (bool constantLength : {true, false}) {
            C3DObject object;
            auto* translation = new CTranslationAnimation;
            translation->SetPath(path.get());
            if (constantLength)
                translation->SetConstantLength();
            object.GetAnimationSet().AddAnimation(translation);

            std::vector<double> steps;
            CVector previous = OffsetAt(object, 0.0);
            for (int i = 1; i <= 10; ++i) {
                const CVector current = OffsetAt(object, i / 10.0);
                steps.push_back(Distance(current, previous));
                previous = current;
            }
            const CVector end = path->GetCoordsAtTime(1.0) - path->GetCoordsAtTime(0.0);
            ExpectNear(previous, end, "the motion ends at the path's end", 1e-9);

            const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
            // By path time the bend's first tenth covers about 0.60 and its last about 0.82, a
            // ratio near 1.36, so the limits 1.02 and 1.1 keep the two ways of timing well apart.
            if (constantLength) {
                double sum = 0;
                for (double s : steps)
                    sum += s;
                // Each tenth of the time covers a tenth of the length: the chords of the
                // steps agree within two percent (each path is measured as a polyline of
                // 30 chords a segment) and sum to about the path's length.
                EXPECT_LT(*longest / *shortest, 1.02);
                EXPECT_NEAR(sum, path->GetTotalPathLength(), path->GetTotalPathLength() * 0.01);
            } else {
                // By path time the speed changes along these paths.
                EXPECT_GT(*longest / *shortest, 1.1);
            }
        }
    }
}

TEST(CTranslationAnimation, WithoutPathOrObjectNothingMoves)
{
    C3DObject object;
    object.SetTranslation(CVector(1, 2, 3));
    // With an empty set this puts the object's own translation into the animation transform, the
    // value that the later checks expect to find untouched.
    object.PrepareFrameAtTime(0.5);
    CTranslationAnimation empty;
    // Interpolate answers 0 when it has no path to follow, or below no object to move. A time
    // outside the window is not such a failure and answers 1.
    EXPECT_EQ(empty.Interpolate(0.5, &object), 0);
    ExpectNear(object.GetAnimationTranslation(), CVector(1, 2, 3), "no path");

    auto line = PathThrough({{0, 0}, {3, 0}});
    CTranslationAnimation translation;
    translation.SetPath(line.get());
    EXPECT_EQ(translation.Interpolate(0.5, nullptr), 0);
    translation.SetStartTime(0.6);
    EXPECT_EQ(translation.Interpolate(0.5, &object), 1); // before the window: nothing to do
    ExpectNear(object.GetAnimationTranslation(), CVector(1, 2, 3), "before the window");
}

TEST(CTranslationAnimation, KeepsItsOwnCopyOfThePathAndItsMotionBounds)
{
    auto line = PathThrough({{0, 0}, {3, 0}});
    CTranslationAnimation translation;
    // Scale and placement are set before the path, so the bounds that are ready once SetPath
    // returns already take them in.
    translation.SetScale(CVector(2, 1, 1));
    CTransform placed;
    placed.SetTranslation(CVector(1, 2, 3));
    translation.SetTransform(placed);
    translation.SetPath(line.get());
    CPath* own = translation.GetPath();
    ASSERT_NE(own, nullptr);
    // A different pointer with the same length shows that the path was copied, so the caller may
    // change or free its own.
    EXPECT_NE(own, line.get());
    EXPECT_DOUBLE_EQ(own->GetTotalPathLength(), 3.0);
    // The motion reaches 6 to either side of where it starts, seen from the placement.
    EXPECT_NEAR(translation.GetBoundsRadius(), 6.0f, 1e-5);
    // The centre is the placement's translation, where the start of the path lands; the radius of
    // 6 is the length 3 times the scale 2.
    const CSVector centre = translation.GetBoundsCenter();
    EXPECT_NEAR(centre.x, 1.0f, 1e-6);
    EXPECT_NEAR(centre.y, 2.0f, 1e-6);
    EXPECT_NEAR(centre.z, 3.0f, 1e-6);

    // The path it already holds changes nothing.
    translation.SetPath(own);
    // Argument and held path were the same object in that call, so freeing the old path before
    // copying the new one would have read freed memory. The unchanged pointer shows that it was
    // left alone.
    EXPECT_EQ(translation.GetPath(), own);

    // A negative scale runs the path the other way; the bounds reach as far.
    translation.SetScale(CVector(-2, 1, 1));
    // The scale changed after the path was set, so the bounds are computed again before they are
    // read.
    translation.CalculateBounds();
    EXPECT_NEAR(translation.GetBoundsRadius(), 6.0f, 1e-5);

    // A path without segments sweeps nothing.
    CBezierPath nothing;
    // An empty path still counts as a path: the animation holds a copy of it, yet the radius is 0.
    translation.SetPath(&nothing);
    ASSERT_NE(translation.GetPath(), nullptr);
    EXPECT_EQ(translation.GetBoundsRadius(), 0.0f);

    translation.SetPath(nullptr);
    EXPECT_EQ(translation.GetPath(), nullptr);
    EXPECT_EQ(translation.GetBoundsRadius(), 0.0f);
    EXPECT_EQ(translation.CalculateBounds(), 1);
}

TEST(CTranslationAnimation, CopiesAreDeep)
{
    auto bend = Bend();
    CTranslationAnimation translation;
    translation.SetName("Swoop");
    translation.SetEndTime(0.5);
    translation.SetPath(bend.get());
    translation.SetScale(CVector(3, 3, 3));
    translation.SetReversePath();
    translation.Rotate(90, CVector(0, 0, 1));

    // A failed ASSERT leaves just this lambda, which is enough to keep the lines after it from
    // using a null path.
    const auto expectSame = [&](const CTranslationAnimation& copy, const std::string& what) {
        EXPECT_EQ(copy.GetName(), "Swoop") << what;
        EXPECT_EQ(copy.GetEndTime(), 0.5) << what;
        ASSERT_NE(copy.GetPath(), nullptr) << what;
        EXPECT_NE(copy.GetPath(), translation.GetPath()) << what;
        // The runtime class shows that the path was copied as the curve it is and not cut down to
        // a plain CPath.
        EXPECT_EQ(copy.GetPath()->GetRuntimeClass(), KV_RUNTIME_CLASS(CBezierPath)) << what;
        ExpectNear(copy.GetPath()->GetCoordsAtTime(0.5), BendAt(0.5), what);
        ExpectNear(copy.GetScale(), CVector(3, 3, 3), what);
        EXPECT_EQ(copy.IsReversePath(), 1) << what;
        ExpectNear(copy.GetTransform()->TransformPoint(CVector(1, 0, 0)), CVector(0, 1, 0), what);
        EXPECT_EQ(copy.GetBoundsRadius(), translation.GetBoundsRadius()) << what;
    };
    std::unique_ptr<CAnimation> duplicate(translation.Duplicate());
    ASSERT_NE(dynamic_cast<CTranslationAnimation*>(duplicate.get()), nullptr);
    expectSame(*static_cast<CTranslationAnimation*>(duplicate.get()), "duplicate");

    CTranslationAnimation assigned;
    auto line = PathThrough({{0, 0}, {3, 0}});
    // The target already has a path, so the assignment has to replace one and not just fill an
    // empty place.
    assigned.SetPath(line.get());
    assigned = translation;
    expectSame(assigned, "assigned");

    // Copying onto itself keeps a working path.
    const CTranslationAnimation& same = assigned;
    assigned = same;
    assigned.Copy(same);
    expectSame(assigned, "copied onto itself");

    // The copy lives on when the original goes.
    auto original = std::make_unique<CTranslationAnimation>(translation);
    // If this copy shared its path with the original, the checks after the reset would read a
    // deleted one.
    CTranslationAnimation survivor(*original);
    original.reset();
    expectSame(survivor, "after the original is gone");
}

TEST(CTranslationAnimation, StoredLayoutOfVersion2)
{
    CPath path; // a plain path keeps the fixture short
    path.SetName("Line");
    path.SetPathType(7);
    CTranslationAnimation translation;
    translation.SetStartTime(0.1);
    translation.SetEndTime(0.9);
    translation.SetPath(&path);
    translation.SetReversePath();
    translation.SetScale(CVector(2, 3, 4));

    ByteWriter expected;
    // WriteObject puts the class name and schema in front of the object's own version 2. Tests
    // that call Serialize directly work on bytes without that tag.
    AnimationPart(expected.newClass("CTranslationAnimation", 2).u32(2), "Path", 0.1, 0.9);
    expected.newClass("CPath", 1).u32(1).u32(1).str("").str("Line").i32(7).f64(0.0);
    // Bit 0x1 is the reversed path. The 0x3 in the version 1 test turns on constant length as
    // well, which makes that bit 0x2.
    Vector(expected.u32(0x1), 2, 3, 4);
    IdentityTransform(expected);
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(&translation); }), expected.bytes());

    // Without a path the null tag stands in its place.
    CTranslationAnimation bare;
    ByteWriter bareBytes;
    AnimationPart(bareBytes.newClass("CTranslationAnimation", 2).u32(2), "Path", 0.0, 1.0);
    // A 16-bit 0 takes the whole place of the path and a 32-bit 0 says that both flags are off;
    // scale and transform are written all the same.
    Vector(bareBytes.u16(0).u32(0), 1, 1, 1);
    IdentityTransform(bareBytes);
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(&bare); }), bareBytes.bytes());
}

TEST(CTranslationAnimation, StoredAndLoadedKeepsPathFlagsScaleAndTransform)
{
    auto bend = Bend();
    bend->SetName("Bend");
    CTranslationAnimation translation;
    translation.SetPath(bend.get());
    translation.SetConstantLength();
    translation.SetScale(CVector(2, 0.5, 1));
    translation.Rotate(45, CVector(0, 0, 1));
    const Bytes bytes = test::Store([&](CArchive& ar) { translation.Serialize(ar); });

    // Loading over an animation that has a path of its own replaces it.
    CTranslationAnimation target;
    auto line = PathThrough({{0, 0}, {3, 0}});
    target.SetPath(line.get());
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { target.Serialize(ar); }), 0u);
    ASSERT_NE(target.GetPath(), nullptr);
    EXPECT_EQ(target.GetPath()->GetName(), "Bend");
    EXPECT_EQ(target.IsConstantLength(), 1);
    EXPECT_EQ(target.IsReversePath(), 0);
    ExpectNear(target.GetScale(), CVector(2, 0.5, 1), "scale");
    const CVector probe(1, 2, 3);
    ExpectNear(target.GetTransform()->TransformPoint(probe), translation.GetTransform()->TransformPoint(probe), "transform");

    // Both objects stand at the same place, so their offsets can be compared directly. The sets
    // get duplicates because the two animations are local variables.
    C3DObject a, b;
    a.GetAnimationSet().AddAnimation(translation.Duplicate());
    b.GetAnimationSet().AddAnimation(target.Duplicate());
    for (double t : {0.3, 0.6})
        ExpectNear(OffsetAt(b, t), OffsetAt(a, t), "motion at " + std::to_string(t));
}

TEST(CTranslationAnimation, LoadsVersion1WithItsOlderBounds)
{
    // Version 1 kept the motion's bounds, in the older bounding element's version 1 form
    // (bare floats), between the animation part and the path.
    ByteWriter older;
    AnimationPart(older.u32(1), "Old path", 0.25, 0.75);
    older.u32(1).u32(1); // bounding element: version, flags
    // Two blocks of the same shape, each with 30 floats for ten points and then the sphere. The
    // loader must read past all of it, or it would look for the path at the wrong place in the
    // stream.
    for (int side = 0; side < 2; ++side) {
        for (int v = 0; v < 10; ++v) // eight corners, maximum, minimum
            older.f32(float(v)).f32(-1.0f).f32(0.5f);
        older.u32(1).f32(0).f32(0).f32(0).f32(2.0f).u32(1).f32(1.0f); // sphere
    }
    older.newClass("CPath", 1).u32(1).u32(1).str("").str("Line").i32(-1).f64(5.0);
    Vector(older.u32(0x3), 2, 2, 2);
    IdentityTransform(older);

    CTranslationAnimation loaded;
    EXPECT_EQ(test::Load(older, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    EXPECT_EQ(loaded.GetName(), "Old path");
    EXPECT_EQ(loaded.GetStartTime(), 0.25);
    EXPECT_EQ(loaded.GetEndTime(), 0.75);
    ASSERT_NE(loaded.GetPath(), nullptr);
    EXPECT_EQ(loaded.GetPath()->GetName(), "Line");
    EXPECT_EQ(loaded.GetPath()->GetTotalPathLength(), 5.0);
    EXPECT_EQ(loaded.IsReversePath(), 1);
    EXPECT_EQ(loaded.IsConstantLength(), 1);
    ExpectNear(loaded.GetScale(), CVector(2, 2, 2), "scale");
    EXPECT_EQ(loaded.GetBoundsRadius(), 0.0f); // loading does not recompute the bounds
}

TEST(CTranslationAnimation, RefusesDamagedStreams)
{
    // Builds a whole stream but leaves the version and the bytes in the path's place to the
    // caller, so each bad case differs from the good one in a single thing.
    const auto stream = [](std::uint32_t version, const std::function<void(ByteWriter&)>& path) {
        ByteWriter w;
        AnimationPart(w.u32(version), "Path", 0.0, 1.0);
        path(w);
        Vector(w.u32(0), 1, 1, 1);
        return Bytes(IdentityTransform(w).bytes());
    };
    const auto plainPath = [](ByteWriter& w) { w.newClass("CPath", 1).u32(1).u32(1).str("").str("P").i32(-1).f64(0); };
    const auto cause = [](const Bytes& bytes) {
        CTranslationAnimation translation;
        return test::LoadCause(bytes, [&](CArchive& ar) { translation.Serialize(ar); });
    };
    // The undamaged stream gives -1, no cause, so the failures below come from the change made in
    // each.
    EXPECT_EQ(cause(stream(2, plainPath)), -1);
    EXPECT_EQ(cause(stream(0, plainPath)), CArchiveException::badSchema);
    EXPECT_EQ(cause(stream(3, plainPath)), CArchiveException::badSchema);
    // The object in the path's place must be a path.
    EXPECT_EQ(cause(stream(2, [](ByteWriter& w) { w.newClass("CNamedObject", 1).u32(1).str("").str("x"); })),
              CArchiveException::badClass);

    const Bytes full = stream(2, plainPath);
    // The first cut falls inside the 4-byte version, and the last drops one byte of the
    // transform's final number. By then path, flags and scale have all been read, so the old
    // values survive only if the loader holds the new ones back until the stream is complete.
    for (std::size_t cut : {std::size_t(3), std::size_t(60), std::size_t(80), full.size() - 1}) {
        // A cut stream fails, and leaves what the animation had.
        auto line = PathThrough({{0, 0}, {3, 0}});
        CTranslationAnimation translation;
        translation.SetPath(line.get());
        translation.SetScale(CVector(5, 5, 5));
        EXPECT_EQ(test::LoadCause(Bytes(full.begin(), full.begin() + static_cast<long>(cut)),
                                  [&](CArchive& ar) { translation.Serialize(ar); }),
                  CArchiveException::endOfFile)
            << "cut at " << cut;
        ASSERT_NE(translation.GetPath(), nullptr);
        EXPECT_DOUBLE_EQ(translation.GetPath()->GetTotalPathLength(), 3.0) << "cut at " << cut;
        ExpectNear(translation.GetScale(), CVector(5, 5, 5), "cut at " + std::to_string(cut));
    }
}

TEST(CTranslationAnimation, DrawsThePathTrailWhereTheMotionStarts)
{
    test::OffscreenGL gl(200, 200);
    gl.LitOrthoView(-1, 1, -1, 1);

    // A path 0.4 long drawn four times as large, turned from +x to +y, from where the
    // object stands at (-0.5, -0.8).
    auto line = PathThrough({{0, 0}, {0.4, 0}});
    CTranslationAnimation translation;
    translation.SetPath(line.get());
    translation.SetScale(CVector(4, 4, 4));
    translation.Rotate(90, CVector(0, 0, 1));
    C3DObject object;
    object.SetTranslation(CVector(-0.5, -0.8, 0));
    EXPECT_EQ(translation.Draw(nullptr, &object), 1);
    glFinish();
    gl.SavePng(test::OutputPath("translation-trail.png").c_str());

    // The view spans -1 to 1 over 200 pixels, so a coordinate c falls on pixel (c + 1) * 100. The
    // path runs 0.4 * 4 = 1.6 upwards from (-0.5, -0.8), which is pixel (50, 20) to (50, 180) with
    // rows counted from the bottom. Rows 45 and 170 lie a little inside its ends.
    const test::Rgba black{0, 0, 0, 255};
    // Along the turned path: green where the motion begins, red where it ends.
    const test::Rgba start = gl.Pixel(50, 45);
    const test::Rgba end = gl.Pixel(50, 170);
    EXPECT_GT(start.g, 100);
    EXPECT_LT(start.r, 60);
    EXPECT_GT(end.r, 100);
    EXPECT_LT(end.g, 60);
    EXPECT_EQ(gl.Pixel(150, 20), black); // where the unturned path would lie
    EXPECT_EQ(gl.Pixel(100, 100), black); // where it would lie without the object's place

    // A full matrix stack is reported and leaves the stack as it was.
    GLint depth = 0, most = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &most);
    // Fills the stack to its limit. The modelview matrix must be the current one, because
    // glPushMatrix acts on the current stack and the loop would otherwise never see the depth
    // grow.
    for (glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth); depth < most; glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth))
        glPushMatrix();
    EXPECT_EQ(translation.Draw(nullptr, nullptr), 0);
    // With no room to push, Draw must not pop either, or the depth would come out below the limit.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, most);
    // Pops depth - 1 times, down to the one matrix that has to stay on the stack.
    while (depth-- > 1)
        glPopMatrix();

    // Without a path there is nothing to draw.
    CTranslationAnimation empty;
    EXPECT_EQ(empty.Draw(nullptr, &object), 1);
}

TEST(CTranslationAnimation, PlaysAndStoresBesideARotationInOneSet)
{
    auto line = PathThrough({{0, 0}, {3, 0}});
    CAnimationSet set;
    set.SetName("Roll");
    auto* rotation = new CRotationAnimation;
    rotation->SetRotationAxis(CVector(0, 0, 1));
    rotation->SetNumberOfRevolutions(0.25);
    auto* translation = new CTranslationAnimation;
    translation->SetPath(line.get());
    set.AddAnimation(rotation);
    set.AddAnimation(translation);

    // Both write into the one animation transform: turned a quarter, moved along x.
    const auto check = [](const CAnimationSet& animations, const std::string& what) {
        C3DObject object;
        object.ReplaceAnimationSet(animations);
        object.PrepareFrameAtTime(1.0);
        const CTransform t = object.GetAnimationTransform();
        // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the path then adds 3 in x. Moved
        // first and turned afterwards, the point would go through (4, 0, 0) to (0, 4, 0).
        ExpectNear(t.TransformPoint(CVector(1, 0, 0)), CVector(3, 1, 0), what);
        ExpectNear(t.TransformPoint(CVector(0, 0, 0)), CVector(3, 0, 0), what);
    };
    check(set, "as made");

    const Bytes bytes = test::Store([&](CArchive& ar) { set.Serialize(ar); });
    CAnimationSet loaded;
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    const CAnimationList* list = loaded.GetAnimationList();
    // The count is asserted first, since an empty list has no head or tail to read.
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetHead()->GetRuntimeClass(), KV_RUNTIME_CLASS(CRotationAnimation));
    EXPECT_EQ(list->GetTail()->GetRuntimeClass(), KV_RUNTIME_CLASS(CTranslationAnimation));
    check(loaded, "stored and loaded");
}
