/*
 * Checks how a rotation animation turns an object, and how its settings are reset, copied and
 * stored. The expected turn is computed here by a separate formula and compared, point by point,
 * with the transform an object has after a frame is prepared. That path runs from the object
 * through its animation set to the rotation, so the window, the share of the revolutions and the
 * placing of the object are tested together. The storage tests build the bytes by hand, then
 * change the version or cut the data short.
 */
#include "scene/C3DObject.h"
#include "scene/CRotationAnimation.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using test::ByteWriter;
using test::Bytes;

namespace {

// p turned by `degrees` about the unit axis a (Rodrigues' formula).
CVector Turned(const CVector& p, const CVector& a, double degrees)
{
    // The cosine and sine below take radians.
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const double d = a.x * p.x + a.y * p.y + a.z * p.z;
    const CVector cross(a.y * p.z - a.z * p.y, a.z * p.x - a.x * p.z, a.x * p.y - a.y * p.x);
    // The axis must have length 1, or the part of p along it would be scaled. For p = (1, 0, 0)
    // turned 90 degrees about z, the dot product is 0 and the cross product (0, 1, 0), which is
    // the result.
    return p * c + cross * s + a * (d * (1 - c));
}

// Allows 1e-9 on each component for rounding in sine and cosine; the label tells which case of a
// loop failed.
void ExpectNear(const CVector& v, const CVector& expected, const std::string& what)
{
    EXPECT_NEAR(v.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(v.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(v.z, expected.z, 1e-9) << what;
}

} // namespace

TEST(CRotationAnimation, DefaultsAndResetKeepTheWindow)
{
    CRotationAnimation rotation;
    EXPECT_EQ(rotation.GetName(), "Rotation");
    EXPECT_EQ(rotation.GetNumberOfRevolutions(), 1.0);
    ExpectNear(rotation.GetRotationAxis(), CVector(0, 1, 0), "axis");
    EXPECT_EQ(rotation.GetStartTime(), 0.0);
    EXPECT_EQ(rotation.GetEndTime(), 1.0);

    rotation.SetName("Spin");
    rotation.SetStartTime(0.2);
    rotation.SetEndTime(0.4);
    rotation.SetNumberOfRevolutions(3);
    rotation.SetRotationAxis(CVector(1, 0, 0));
    // Restores name, revolutions and axis but leaves the window at 0.2 to 0.4. The plain
    // CAnimation does the reverse: its Clear resets the window and keeps the name.
    rotation.Clear();
    EXPECT_EQ(rotation.GetName(), "Rotation");
    EXPECT_EQ(rotation.GetNumberOfRevolutions(), 1.0);
    ExpectNear(rotation.GetRotationAxis(), CVector(0, 1, 0), "axis after Clear");
    EXPECT_EQ(rotation.GetStartTime(), 0.2);
    EXPECT_EQ(rotation.GetEndTime(), 0.4);

    // Made by class name, as stored documents and the time line make it.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CRotationAnimation");
    ASSERT_NE(cls, nullptr);
    // CreateObject yields a base pointer that the test must delete, hence the unique_ptr.
    std::unique_ptr<CObject> made(cls->CreateObject());
    ASSERT_TRUE(made->IsKindOf(KV_RUNTIME_CLASS(CAnimation)));
    EXPECT_EQ(static_cast<CRotationAnimation*>(made.get())->GetName(), "Rotation");
}

TEST(CRotationAnimation, TurnsTheObjectByTheShareOfItsRevolutions)
{
    // Scales the diagonal (1, 1, 1) to length 1, as Turned requires.
    const double k = 1.0 / std::sqrt(3.0);
    struct Case {
        CVector axis;
        double revolutions, start, end;
        double time;
        double degrees; // expected turn; NAN when the object must stay untouched
    };
    // The expected turn is revolutions * 360 * local time. At 0.375 in the window 0.25 to 0.75 the
    // local time is 0.125 / 0.5 = 0.25, so two revolutions give 720 * 0.25 = 180. After the end
    // the full turn is held.
    const Case cases[] = {
        // Two revolutions about z from 0.25 to 0.75.
        {{0, 0, 1}, 2, 0.25, 0.75, 0.0, NAN},
        {{0, 0, 1}, 2, 0.25, 0.75, 0.1, NAN},
        {{0, 0, 1}, 2, 0.25, 0.75, 0.375, 180},
        {{0, 0, 1}, 2, 0.25, 0.75, 0.5, 360},
        {{0, 0, 1}, 2, 0.25, 0.75, 0.9, 720},
        {{0, 0, 1}, 2, 0.25, 0.75, 1.0, 720},
        // One revolution about y over the whole run.
        {{0, 1, 0}, 1, 0.0, 1.0, 0.0, 0},
        {{0, 1, 0}, 1, 0.0, 1.0, 0.5, 180},
        {{0, 1, 0}, 1, 0.0, 1.0, 1.0, 360},
        // A quarter turn about x in the first half, held afterwards.
        {{1, 0, 0}, 0.25, 0.0, 0.5, 0.0, 0},
        {{1, 0, 0}, 0.25, 0.0, 0.5, 0.25, 45},
        {{1, 0, 0}, 0.25, 0.0, 0.5, 0.5, 90},
        {{1, 0, 0}, 0.25, 0.0, 0.5, 1.0, 90},
        // One and a half turns about the diagonal in the second half.
        {{k, k, k}, 1.5, 0.5, 1.0, 0.0, NAN},
        {{k, k, k}, 1.5, 0.5, 1.0, 0.5, 0},
        {{k, k, k}, 1.5, 0.5, 1.0, 0.75, 270},
        {{k, k, k}, 1.5, 0.5, 1.0, 1.0, 540},
        // Backwards: negative revolutions.
        {{0, 0, 1}, -0.25, 0.0, 1.0, 1.0, -90},
        // An empty window has local time 0 everywhere: never turned.
        {{0, 0, 1}, 1, 0.5, 0.5, 0.0, 0},
        {{0, 0, 1}, 1, 0.5, 0.5, 1.0, 0},
    };
    // A point on the axis does not move, so a single probe could miss a wrong turn; with these, at
    // least two lie off whichever axis is used.
    const CVector probes[] = {{1, 0, 0}, {0, 1, 0}, {0.3, -0.7, 0.5}};
    const CVector at(5, -2, 1); // the object stands here; it turns in place
    for (const Case& c : cases) {
        C3DObject object;
        object.SetTranslation(at);
        auto* rotation = new CRotationAnimation;
        rotation->SetRotationAxis(c.axis);
        rotation->SetNumberOfRevolutions(c.revolutions);
        rotation->SetStartTime(c.start);
        rotation->SetEndTime(c.end);
        // The set receives a heap object, and a new object is made for each case, so no turn
        // carries over from the one before.
        object.GetAnimationSet().AddAnimation(rotation);

        // Playing a frame resets the animation transform, then interpolates the set.
        object.PrepareFrameAtTime(c.time);
        const std::string what = "revolutions " + std::to_string(c.revolutions) + " window " +
                                 std::to_string(c.start) + "-" + std::to_string(c.end) + " time " +
                                 std::to_string(c.time);
        const CTransform t = object.GetAnimationTransform();
        for (const CVector& p : probes) {
            // The point is turned first and moved to the object's place afterwards. The other
            // order would swing the object around the origin instead of turning it where it
            // stands.
            const CVector expected = std::isnan(c.degrees) ? p + at : Turned(p, c.axis, c.degrees) + at;
            ExpectNear(t.TransformPoint(p), expected, what);
        }
        if (std::isnan(c.degrees)) {
            // Untouched, not merely turned a whole number of times: the matrix is exact.
            CTransform placed;
            // The reference holds the translation alone, so any trace of a rotation shows up in
            // the exact comparison.
            placed.SetTranslation(at);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(t.GetCompositeMatrix()[i], placed.GetCompositeMatrix()[i]) << what;
        }
    }
}

TEST(CRotationAnimation, AnswersWithoutAnObjectOnlyBeforeItsWindow)
{
    CRotationAnimation rotation;
    rotation.SetStartTime(0.5);
    EXPECT_EQ(rotation.Interpolate(0.2, nullptr), 1); // before the window nothing is asked of it
    // Inside the window there is a turn to apply, and without an object the call reports failure
    // with 0.
    EXPECT_EQ(rotation.Interpolate(0.7, nullptr), 0);
}

TEST(CRotationAnimation, CopiesItsSettings)
{
    CRotationAnimation rotation;
    rotation.SetName("Spin");
    rotation.SetStartTime(0.1);
    rotation.SetNumberOfRevolutions(2.5);
    rotation.SetRotationAxis(CVector(0, 0, 1));

    // The return type is the base class; the cast below shows that the copy is still a rotation
    // and has not been cut down to a plain animation.
    std::unique_ptr<CAnimation> duplicate(rotation.Duplicate());
    auto* copy = dynamic_cast<CRotationAnimation*>(duplicate.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Spin");
    EXPECT_EQ(copy->GetStartTime(), 0.1);
    EXPECT_EQ(copy->GetNumberOfRevolutions(), 2.5);
    ExpectNear(copy->GetRotationAxis(), CVector(0, 0, 1), "axis");

    CRotationAnimation assigned;
    // Assignment takes the name as well, whereas Copy further down leaves name and window at their
    // defaults.
    assigned = rotation;
    EXPECT_EQ(assigned.GetName(), "Spin");
    EXPECT_EQ(assigned.GetNumberOfRevolutions(), 2.5);

    // Copy takes the rotation's own settings only.
    CRotationAnimation settings;
    settings.Copy(rotation);
    EXPECT_EQ(settings.GetName(), "Rotation");
    EXPECT_EQ(settings.GetStartTime(), 0.0);
    EXPECT_EQ(settings.GetNumberOfRevolutions(), 2.5);
}

TEST(CRotationAnimation, StoredLayout)
{
    CRotationAnimation rotation;
    rotation.SetDisplayName("Spin about z");
    rotation.SetStartTime(0.25);
    rotation.SetEndTime(0.75);
    rotation.SetNumberOfRevolutions(2.0);
    rotation.SetRotationAxis(CVector(0, 0, 1));

    // The class tag comes first, then the rotation's version, the whole form of the plain
    // animation, and last the rotation's own fields. Inside the window part the end time again
    // stands before the start time.
    const Bytes expected = ByteWriter()
                               .newClass("CRotationAnimation", 1)
                               .u32(1)                                        // rotation version
                               .u32(1)                                        // animation version
                               .u32(1).str("Spin about z").str("Rotation")    // names
                               .f64(0.0).i32(0).f64(0.75).f64(0.0).f64(0.25)  // window
                               .f64(2.0).i32(0)                               // revolutions
                               .u32(1).f64(0).f64(0).f64(1);                  // axis
    // WriteObject puts the class tag in front, which calling Serialize directly would not do.
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(&rotation); }), expected);

    test::Load(expected, [](CArchive& ar) {
        // Asking for the base class must accept a stored rotation; the caller owns the object that
        // comes back.
        std::unique_ptr<CObject> object(ar.ReadObject(KV_RUNTIME_CLASS(CAnimation)));
        auto* loaded = dynamic_cast<CRotationAnimation*>(object.get());
        // A failed ASSERT leaves just this lambda, which works because it returns nothing.
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetDisplayName(), "Spin about z");
        EXPECT_EQ(loaded->GetStartTime(), 0.25);
        EXPECT_EQ(loaded->GetEndTime(), 0.75);
        EXPECT_EQ(loaded->GetNumberOfRevolutions(), 2.0);
        ExpectNear(loaded->GetRotationAxis(), CVector(0, 0, 1), "axis");
    });
}

TEST(CRotationAnimation, RefusesUnknownVersionsAndShortData)
{
    // Just the outer version varies; the nested ones stay at 1, so a refusal can come from no
    // other word. There is no class tag because Serialize is called directly.
    const auto body = [](std::uint32_t version) {
        return ByteWriter().u32(version).u32(1).u32(1).str("").str("Rotation")
            .f64(0.0).i32(0).f64(1.0).f64(0.0).f64(0.0).f64(1.0).i32(0).u32(1).f64(0).f64(1).f64(0);
    };
    const auto cause = [](const Bytes& bytes) {
        // A new rotation for each load keeps one failed attempt from affecting the next.
        CRotationAnimation rotation;
        return test::LoadCause(bytes, [&](CArchive& ar) { rotation.Serialize(ar); });
    };
    // -1 stands for a load that raised no archive exception, which proves the body valid before it
    // is altered.
    EXPECT_EQ(cause(body(1)), -1);
    // Versions on both sides of 1 are refused, so an older number is not taken for a valid one.
    EXPECT_EQ(cause(body(0)), CArchiveException::badSchema);
    EXPECT_EQ(cause(body(2)), CArchiveException::badSchema);
    const Bytes full = body(1);
    // The cuts fall inside the first version word, further into the fields, and one byte before
    // the end, where just the last axis component is incomplete.
    for (std::size_t cut : {std::size_t(2), std::size_t(40), full.size() - 1})
        EXPECT_EQ(cause(Bytes(full.begin(), full.begin() + static_cast<long>(cut))), CArchiveException::endOfFile)
            << "cut at " << cut;
}
