// Meshes drawn flattened along one direction, as planar shadows are, or seen in
// perspective: with back-face culling on, a plan sends only the triangles culling keeps,
// and the picture is the one sending every triangle gives, whichever way the light, the
// culled side, the front face's turn and the model's handedness go.
#include "math/CMatrix.h"
#include "mesh/FacingCull.h"
#include "mesh/MeshDrawPlan.h"
#include "support/FeedbackPolygons.h"
#include "support/OffscreenGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;

// A closed box (corners 0-7, every face turning counter-clockwise seen from outside) beside
// an open square facing +x (corners 8-11): the square casts a shadow only from its one side.
struct Shapes {
    CSVectorArray vertices;
    CSVectorArray normals; // a plan of positions reads none
    MeshDrawPlan plan{MeshDrawPlan::PositionsOnly};

    Shapes()
    {
        for (const CSVector& v : {CSVector(-1.5f, -0.5f, -0.5f), CSVector(-0.5f, -0.5f, -0.5f), CSVector(-0.5f, 0.5f, -0.5f),
                                  CSVector(-1.5f, 0.5f, -0.5f), CSVector(-1.5f, -0.5f, 0.5f), CSVector(-0.5f, -0.5f, 0.5f),
                                  CSVector(-0.5f, 0.5f, 0.5f), CSVector(-1.5f, 0.5f, 0.5f), CSVector(1.0f, -0.5f, -0.5f),
                                  CSVector(1.0f, 0.5f, -0.5f), CSVector(1.0f, 0.5f, 0.5f), CSVector(1.0f, -0.5f, 0.5f)})
            vertices.Add(v);
        const std::uint32_t quads[7][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},   {2, 3, 7, 6},
                                           {1, 2, 6, 5}, {0, 4, 7, 3}, {8, 9, 10, 11}};
        plan.Begin(GL_TRIANGLES);
        for (const auto& q : quads)
            for (const std::uint32_t corner : {q[0], q[1], q[2], q[0], q[2], q[3]})
                plan.Vertex(corner);
        plan.End();
        plan.Finish(vertices, normals);
    }
};

struct Case {
    const char* what;
    CVector light;
    GLenum cullFace;
    GLenum frontFace;
    bool mirrored;
};

// A perspective from `distance` along +z, looking down -z.
void LookFromFront(double distance)
{
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.5, 0.5, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.0, 0.0, -distance);
}

// The shapes flattened onto the plane z = -2 along the light, seen from +z with the
// stencil and blending state of a shadow pass left out: only coverage matters here.
void SetUpShadowView(const Case& c)
{
    LookFromFront(6.0);
    CMatrix shadow;
    shadow.ComposeInfiniteShadowMatrix(CVector(0, 0, -1), -2.0, c.light);
    glMultMatrixd(shadow.m);
    if (c.mirrored)
        glScaled(-1.0, 1.0, 1.0);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1.0f, 1.0f, 1.0f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(c.cullFace);
    glFrontFace(c.frontFace);
}

int Lit(const std::vector<test::Rgba>& pixels)
{
    int lit = 0;
    for (const test::Rgba& p : pixels)
        lit += p.r != 0;
    return lit;
}

} // namespace

TEST(FacingCull, ShadowPlansSendWhatCullingKeepsAndDrawTheSamePixels)
{
    test::OffscreenGL gl(kSize, kSize);
    Shapes shapes;
    const auto all = [&] { ASSERT_TRUE(shapes.plan.Send([](int) {}, [] { return false; }, 50)); };
    const Case cases[] = {
        {"light from the upper left", CVector(0.6, -0.4, -1.0), GL_BACK, GL_CCW, false},
        {"light from the lower right", CVector(-0.5, 0.7, -1.0), GL_BACK, GL_CCW, false},
        {"light nearly along the view", CVector(0.1, 0.15, -1.0), GL_BACK, GL_CCW, false},
        {"square lit from its back", CVector(0.8, 0.1, -1.0), GL_BACK, GL_CCW, false},
        {"front faces culled", CVector(-0.8, 0.2, -1.0), GL_FRONT, GL_CCW, false},
        {"clockwise front faces", CVector(-0.8, 0.2, -1.0), GL_BACK, GL_CW, false},
        {"mirrored model", CVector(-0.8, 0.2, -1.0), GL_BACK, GL_CCW, true},
        {"mirrored, front culled", CVector(0.8, -0.3, -1.0), GL_FRONT, GL_CCW, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpShadowView(c);
        const FacingCull culling = FacingCull::FromCurrentState();
        ASSERT_TRUE(culling.Applies(2.0f));
        const auto kept = [&] { ASSERT_TRUE(shapes.plan.Send([](int) {}, [] { return false; }, 50, culling)); };
        const int keptByCulling = test::FeedbackPolygons(all);
        all();
        const std::vector<test::Rgba> everything = gl.Pixels();
        EXPECT_GT(Lit(everything), 50);

        SetUpShadowView(c);
        kept();
        EXPECT_EQ(gl.Pixels(), everything);

        // The triangles culling removes are never sent: with the other side culled after the
        // cull was foreseen, they are the ones the renderer would draw, and none arrive.
        SetUpShadowView(c);
        glCullFace(c.cullFace == GL_BACK ? GL_FRONT : GL_BACK);
        EXPECT_EQ(test::FeedbackPolygons(kept), 0);
        EXPECT_EQ(test::FeedbackPolygons(all), 14 - keptByCulling);
    }
}

// Where culling keeps both sides or is off every triangle is sent; culling in perspective
// is foreseen only for a mesh wholly in front of the eye.
TEST(FacingCull, EveryTriangleIsSentWhereCullingCannotBeForeseen)
{
    test::OffscreenGL gl(kSize, kSize);
    Shapes shapes;
    const Case lit{"", CVector(0.6, -0.4, -1.0), GL_BACK, GL_CCW, false};
    const auto sent = [&](const FacingCull& culling) {
        glDisable(GL_CULL_FACE);
        return test::FeedbackPolygons([&] { shapes.plan.Send([](int) {}, [] { return false; }, 50, culling); });
    };

    SetUpShadowView(lit);
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(sent(FacingCull::FromCurrentState()), 14);

    SetUpShadowView(lit);
    glCullFace(GL_FRONT_AND_BACK);
    EXPECT_EQ(sent(FacingCull::FromCurrentState()), 14);

    // A perspective from a point 1 unit from the origin: a mesh reaching beyond it may
    // have corners behind the eye, which are clipped, so culling is not foreseen for it;
    // a smaller mesh lies wholly in front.
    SetUpShadowView(lit);
    glLoadIdentity();
    glTranslated(0.0, 0.0, -1.0);
    const FacingCull inside = FacingCull::FromCurrentState();
    EXPECT_FALSE(inside.Applies(2.0f));
    EXPECT_TRUE(inside.Applies(0.1f));
}

// Meshes seen in perspective, lit, with surfaces: with back-face culling on, only the
// triangles facing the eye are sent and the picture is the one every triangle gives; a
// surface that turns culling off (a see-through material) has all of its triangles sent.
TEST(FacingCull, PerspectivePlansSendWhatFacesTheEyeAndDrawTheSamePixels)
{
    test::OffscreenGL gl(kSize, kSize);
    // The shapes' box and square again, the square a surface of its own, each face with
    // its normal.
    const Shapes shapes;
    CSVectorArray normals;
    for (const CSVector& n : {CSVector(0, 0, -1), CSVector(0, 0, 1), CSVector(0, -1, 0), CSVector(0, 1, 0),
                              CSVector(1, 0, 0), CSVector(-1, 0, 0), CSVector(1, 0, 0)})
        normals.Add(n);
    const std::uint32_t quads[7][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},   {2, 3, 7, 6},
                                       {1, 2, 6, 5}, {0, 4, 7, 3}, {8, 9, 10, 11}};
    MeshDrawPlan plan;
    for (std::uint32_t q = 0; q < 7; ++q) {
        plan.Surface(q == 6 ? 1 : 0);
        plan.Begin(GL_TRIANGLES);
        for (const std::uint32_t corner : {quads[q][0], quads[q][1], quads[q][2], quads[q][0], quads[q][2], quads[q][3]}) {
            plan.Normal(q);
            plan.Vertex(corner);
        }
        plan.End();
    }
    plan.Finish(shapes.vertices, normals);
    ASSERT_TRUE(plan.IsSendable());

    struct View {
        const char* what;
        double turnX, turnY;
    };
    const View views[] = {{"from the front", 0.0, 0.0}, {"from the upper right", -35.0, 40.0}, {"from below left", 50.0, -65.0}};
    for (const View& v : views)
        for (const bool seeThroughSquare : {false, true}) {
            SCOPED_TRACE(std::string(v.what) + (seeThroughSquare ? ", square see-through" : ""));
            const auto surface = [&](int which) {
                if (which == 1 && seeThroughSquare)
                    glDisable(GL_CULL_FACE);
                else
                    glEnable(GL_CULL_FACE);
                const float colour[4] = {which == 1 ? 0.2f : 0.9f, 0.6f, 0.3f, 1.0f};
                glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
            };
            const auto setUp = [&] {
                LookFromFront(4.0);
                glRotated(v.turnX, 1.0, 0.0, 0.0);
                glRotated(v.turnY, 0.0, 1.0, 0.0);
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
                glEnable(GL_DEPTH_TEST);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(GL_CCW);
            };
            const auto all = [&] { ASSERT_TRUE(plan.Send(surface, [] { return false; }, 50)); };
            setUp();
            const FacingCull culling = FacingCull::FromCurrentState();
            ASSERT_TRUE(culling.Applies(2.0f));
            const auto kept = [&] { ASSERT_TRUE(plan.Send(surface, [] { return false; }, 50, culling)); };
            all();
            const std::vector<test::Rgba> everything = gl.Pixels();
            EXPECT_GT(Lit(everything), 50);
            setUp();
            kept();
            EXPECT_EQ(gl.Pixels(), everything);

            // With the front culled instead, what arrives is what the plan sent that faces
            // away: none of the box's back faces, and the square only where its surface
            // turned culling off.
            setUp();
            glCullFace(GL_FRONT);
            const int backFacingSent = test::FeedbackPolygons(kept);
            const int backFacing = test::FeedbackPolygons(all);
            EXPECT_GT(backFacing, 0);
            if (seeThroughSquare)
                EXPECT_EQ(backFacingSent, test::FeedbackPolygons([&] { ASSERT_TRUE(plan.Send(surface, [] { return false; }, 50)); }) -
                                              (backFacing - backFacingSent));
            else
                EXPECT_EQ(backFacingSent, 0);
        }
}

// The one dot product a triangle keeps every triangle that faces the point of projection or
// lies within the margin of edge-on, for corners anywhere within the mesh's reach, and
// leaves out those turned well away when the point of projection is far from the mesh.
TEST(FacingCull, TheTestOfATrianglesPlaneKeepsEveryTriangleWithinTheMargin)
{
    test::OffscreenGL gl(kSize, kSize);
    struct View {
        const char* what;
        double distance; // 0 for a shadow flattened along a direction
        double turnX, turnY;
        bool far; // the point of projection more than ten times the reach away
    };
    const View views[] = {{"eye close to the mesh", 3.0, 20.0, -30.0, false},
                          {"eye far from the mesh", 15.0, -40.0, 70.0, true},
                          {"shadow along a direction", 0.0, 0.0, 0.0, true}};
    constexpr float kReach = 1.0f;
    std::uint32_t seed = 12345u;
    const auto random = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f; // in [-1, 1)
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.what);
        if (view.distance > 0.0) {
            LookFromFront(view.distance);
            glRotated(view.turnX, 1.0, 0.0, 0.0);
            glRotated(view.turnY, 0.0, 1.0, 0.0);
        } else {
            SetUpShadowView({"", CVector(0.6, -0.4, -1.0), GL_BACK, GL_CCW, false});
        }
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        const FacingCull culling = FacingCull::FromCurrentState();
        ASSERT_TRUE(culling.Applies(kReach));
        const std::array<float, 4>& p = culling.Viewpoint();
        const float least = culling.LeastKeptFacing(kReach);
        int withinMargin = 0, wellAway = 0;
        for (int i = 0; i < 20000; ++i) {
            const double a[3] = {kReach * random(), kReach * random(), kReach * random()};
            double n[3] = {random(), random(), random()};
            const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (length < 0.1)
                continue;
            for (double& c : n)
                c /= length;
            const double v[3] = {p[3] * a[0] - p[0], p[3] * a[1] - p[1], p[3] * a[2] - p[2]};
            const double cosine = (n[0] * v[0] + n[1] * v[1] + n[2] * v[2]) /
                                  std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            const double d = n[0] * a[0] + n[1] * a[1] + n[2] * a[2];
            const double facing = p[3] * d - (n[0] * p[0] + n[1] * p[1] + n[2] * p[2]);
            if (cosine >= -double(FacingCull::kMargin)) {
                ++withinMargin;
                EXPECT_GE(facing, least) << "cosine " << cosine;
            } else if (view.far && cosine < -3.0 * FacingCull::kMargin) {
                ++wellAway;
                EXPECT_LT(facing, least) << "cosine " << cosine;
            }
        }
        EXPECT_GT(withinMargin, 5000);
        if (view.far) {
            EXPECT_GT(wellAway, 5000);
        }
    }
}
