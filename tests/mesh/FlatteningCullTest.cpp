// Meshes drawn flattened along one direction, as planar shadows are: with back-face
// culling on, a plan of positions sends only the triangles culling keeps, and the picture
// is the one sending every triangle gives, whichever way the light, the culled side, the
// front face's turn and the model's handedness go.
#include "math/CMatrix.h"
#include "mesh/FlatteningCull.h"
#include "mesh/MeshDrawPlan.h"
#include "support/FeedbackPolygons.h"
#include "support/OffscreenGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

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

// The shapes flattened onto the plane z = -2 along the light, seen from +z with the
// stencil and blending state of a shadow pass left out: only coverage matters here.
void SetUpShadowView(const Case& c)
{
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.5, 0.5, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0.0, 0.0, -6.0);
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

std::vector<test::Rgba> Picture(const test::OffscreenGL& gl)
{
    glFinish();
    std::vector<test::Rgba> pixels;
    for (int y = 0; y < gl.Height(); ++y)
        for (int x = 0; x < gl.Width(); ++x)
            pixels.push_back(gl.Pixel(x, y));
    return pixels;
}

int Lit(const std::vector<test::Rgba>& pixels)
{
    int lit = 0;
    for (const test::Rgba& p : pixels)
        lit += p.r != 0;
    return lit;
}

} // namespace

TEST(FlatteningCull, ShadowPlansSendWhatCullingKeepsAndDrawTheSamePixels)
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
        const FlatteningCull culling = FlatteningCull::FromCurrentState();
        ASSERT_TRUE(culling.Applies(2.0f));
        const auto kept = [&] { ASSERT_TRUE(shapes.plan.Send([](int) {}, [] { return false; }, 50, culling)); };
        const int keptByCulling = test::FeedbackPolygons(all);
        all();
        const std::vector<test::Rgba> everything = Picture(gl);
        EXPECT_GT(Lit(everything), 50);

        SetUpShadowView(c);
        kept();
        EXPECT_EQ(Picture(gl), everything);

        // With culling off the renderer draws whatever it is sent: exactly the triangles
        // culling kept, and still the same picture.
        SetUpShadowView(c);
        glDisable(GL_CULL_FACE);
        EXPECT_EQ(test::FeedbackPolygons(kept), keptByCulling);
        EXPECT_LT(keptByCulling, test::FeedbackPolygons(all));
        kept();
        EXPECT_EQ(Picture(gl), everything);
    }
}

// Where culling keeps both sides, is off, or the projection does not flatten along one
// direction, every triangle is sent.
TEST(FlatteningCull, EveryTriangleIsSentWhereCullingCannotBeForeseen)
{
    test::OffscreenGL gl(kSize, kSize);
    Shapes shapes;
    const Case lit{"", CVector(0.6, -0.4, -1.0), GL_BACK, GL_CCW, false};
    const auto sent = [&](const FlatteningCull& culling) {
        glDisable(GL_CULL_FACE);
        return test::FeedbackPolygons([&] { shapes.plan.Send([](int) {}, [] { return false; }, 50, culling); });
    };

    SetUpShadowView(lit);
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(sent(FlatteningCull::FromCurrentState()), 14);

    SetUpShadowView(lit);
    glCullFace(GL_FRONT_AND_BACK);
    EXPECT_EQ(sent(FlatteningCull::FromCurrentState()), 14);

    // The camera alone: a perspective from a point 6 units away.
    SetUpShadowView(lit);
    glLoadIdentity();
    glTranslated(0.0, 0.0, -6.0);
    const FlatteningCull perspective = FlatteningCull::FromCurrentState();
    EXPECT_FALSE(perspective.Applies(2.0f));
    EXPECT_EQ(sent(perspective), 14);
}
