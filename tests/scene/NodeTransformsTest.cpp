// What the tool windows' balls and the camera bar take from the engine: transforms
// accumulated up the tree and into the camera, rotations aligned with the camera,
// directions carried without translation, and the field of view from the lens length.
#include "math/CMatrix.h"
#include "math/CTransform.h"
#include "render/CProjection.h"
#include "scene/C3DObject.h"
#include "scene/CCameraObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each coordinate is checked on its own, so the tolerance bounds the error per axis, not the
// distance. A failure is reported at these lines, which is why looping callers add a SCOPED_TRACE.
void ExpectNear(const CVector& actual, const CVector& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Setting the translation after the rotation keeps it exactly as passed in.
CTransform Placement(const CVector& translation, double degrees, const CVector& axis)
{
    CTransform t;
    t.Rotate(degrees, axis);
    t.SetTranslation(translation);
    return t;
}

// A parent, its child and a camera, each turned and moved differently.
struct Tree {
    // The two quarter turns are about different axes and do not commute, so a product taken in the
    // wrong order shows up in the results.
    Tree()
    {
        parent->SetTransform(Placement(CVector(1, 2, 3), 90.0, CVector(0, 0, 1)));
        child->SetTransform(Placement(CVector(0, 1, 0), 90.0, CVector(1, 0, 0)));
        camera->SetTransform(Placement(CVector(0, 0, -5), 30.0, CVector(0, 1, 0)));
        parent->AddChild(child);
    }
    std::unique_ptr<C3DObject> parent = std::make_unique<C3DObject>();
    // A plain pointer because AddChild hands the node to `parent`, which deletes it. The camera
    // stays outside the tree and counts only when a test passes it as the other node.
    C3DObject* child = new C3DObject;
    std::unique_ptr<CCameraObject> camera = std::make_unique<CCameraObject>();
};

} // namespace

TEST(NodeTransforms, AccumulateFromTheNodeUpToTheRootThenTheOther)
{
    Tree tree;
    const CVector p(0.5, -1.5, 2.0);
    const CTransform c = tree.child->GetTransform();
    const CTransform parent = tree.parent->GetTransform();
    const CTransform camera = tree.camera->GetTransform();
    // The innermost call is applied first. The child takes p to (0.5, -1, -1.5) and the parent
    // takes that to (2, 2.5, 1.5). Without the child's own transform, the parent alone gives (2.5,
    // 2.5, 5). The last case shows that a node passed as its own other is not applied twice.
    struct Case {
        const char* what;
        int includeOwn;
        const C3DObject* other;
        CVector expected;
    } cases[] = {
        {"own, parents, camera", 1, tree.camera.get(), camera.TransformPoint(parent.TransformPoint(c.TransformPoint(p)))},
        {"parents and camera", 0, tree.camera.get(), camera.TransformPoint(parent.TransformPoint(p))},
        {"parents alone", 0, nullptr, parent.TransformPoint(p)},
        {"the node itself as the other", 1, tree.child, parent.TransformPoint(c.TransformPoint(p))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const CTransform accumulated = tree.child->AccumulateTransformations(k.includeOwn, k.other);
        ExpectNear(accumulated.TransformPoint(p), k.expected);
        ExpectNear(accumulated.InverseTransformPoint(k.expected), p); // the inverse stays exact
    }
    // The root with itself as the other: nothing at all.
    ExpectNear(tree.camera->AccumulateTransformations(0, tree.camera.get()).TransformPoint(p), p);
}

TEST(NodeTransforms, AlignRotationsLinesTheNodeUpWithTheCamera)
{
    Tree tree;
    // An extra turn about a slanted axis, so the child starts out of line with the view as well as
    // with its parent.
    tree.child->Rotate(40.0, CVector(1, 1, 0));
    const CVector translation = tree.child->GetTranslation();
    ASSERT_EQ(tree.child->AlignRotations(CTransform(), tree.camera.get()), 1);
    // Seen through the camera, the node's own axes are the view's axes again.
    const CTransform seen = tree.child->AccumulateTransformations(1, tree.camera.get());
    for (const CVector& axis : {CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)}) {
        CVector direction = seen.TransformDirection(axis);
        // Only the direction is compared; normalizing drops any length.
        direction.Normalize();
        ExpectNear(direction, axis, 1e-6);
    }
    ExpectNear(tree.child->GetTranslation(), translation); // only the rotation changes
}

TEST(NodeTransforms, DirectionsIgnoreTheTranslation)
{
    const CTransform t = Placement(CVector(10, 20, 30), 90.0, CVector(0, 0, 1));
    CMatrix m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = t.GetCompositeMatrix()[i];
    // The quarter turn about z takes x to y and y to -x. Lengths 2 and 3 must survive, and an
    // added translation would turn the first result into (10, 21, 30).
    CSVector directions[3] = {CSVector(1, 0, 0), CSVector(0, 2, 0), CSVector(0, 0, -3)};
    m.TransformDirections(directions, 3);
    const CSVector expected[3] = {CSVector(0, 1, 0), CSVector(-2, 0, 0), CSVector(0, 0, -3)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(directions[i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(directions[i].y, expected[i].y, 1e-6) << i;
        EXPECT_NEAR(directions[i].z, expected[i].z, 1e-6) << i;
    }
}

TEST(NodeTransforms, FieldOfViewFollowsTheLensLength)
{
    // The angle is 2 * atan(17.5 / lens): a lens of 17.5 gives atan(1) = 45, so 90 degrees, and 35
    // gives about 53.13.
    struct Case {
        double lens, degrees;
    } cases[] = {{17.5, 90.0}, {35.0, 2.0 * std::atan(0.5) * 180.0 / kPi}, {48.08, 40.0}, {200.0, 10.0013}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lens);
        CProjection projection;
        projection.SetLensLength(c.lens);
        EXPECT_NEAR(projection.GetFieldOfViewAngle(), c.degrees, 1e-3);
        // Dividing by 360 halves the angle and converts it to radians in one step. This round trip
        // is held much tighter than the rounded degrees in the table.
        EXPECT_NEAR(17.5 / std::tan(projection.GetFieldOfViewAngle() * kPi / 360.0), c.lens, 1e-9);
    }
    CProjection standard;
    EXPECT_NEAR(standard.GetLensLength(), 48.08, 0.005) << "the default 40 degrees";
}
