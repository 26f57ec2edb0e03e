// Triangles whose box on the window holds no pixel centre draw nothing: a plan that leaves
// them out draws the same pixels as one sending every triangle, for tiny triangles,
// slivers, triangles whose corners lie a hair either side of pixel centres, triangles off
// the viewport and triangles crossing the near plane or the eye, under the sub-pixel
// shifts of anti-aliasing passes.
#include "mesh/CoverageCull.h"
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

// A viewport inside a larger surface, so that what falls beside the viewport shows.
constexpr int kWidth = 56, kHeight = 48;
constexpr int kViewX = 6, kViewY = 5, kViewWidth = 44, kViewHeight = 36;
// The perspective: a frustum of half-width and half-height 1 at the near distance.
constexpr double kNear = 1.0, kFar = 50.0;

struct View {
    bool perspective;
    double jitterX, jitterY; // in pixels, as anti-aliasing passes shift the projection
};

void SetUpView(const View& view)
{
    glViewport(kViewX, kViewY, kViewWidth, kViewHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslated(2.0 * view.jitterX / kViewWidth, 2.0 * view.jitterY / kViewHeight, 0.0);
    if (view.perspective)
        glFrustum(-1.0, 1.0, -1.0, 1.0, kNear, kFar);
    else
        glOrtho(kViewX, kViewX + kViewWidth, kViewY, kViewY + kViewHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Every fragment adds to its pixel, so that one fragment more or less changes it.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor3ub(3, 5, 7);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// The point drawn at window (x, y), in pixels of the surface, at distance `depth` in
// front of the eye (perspective) or anywhere on the plane (orthographic).
CSVector AtWindow(const View& view, double x, double y, double depth)
{
    const double shiftedX = x - view.jitterX, shiftedY = y - view.jitterY;
    if (!view.perspective)
        return CSVector(float(shiftedX), float(shiftedY), 0.0f);
    const double normalX = 2.0 * (shiftedX - kViewX) / kViewWidth - 1.0;
    const double normalY = 2.0 * (shiftedY - kViewY) / kViewHeight - 1.0;
    return CSVector(float(normalX * depth / kNear), float(normalY * depth / kNear), float(-depth));
}

struct Random {
    std::uint32_t seed = 2024u;
    double Next() // in [0, 1)
    {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    }
    double Between(double low, double high) { return low + (high - low) * Next(); }
};

// The triangles for one view, each three vertices of its own, drawn as one plan.
struct Triangles {
    CSVectorArray vertices;
    CSVectorArray normals; // a plan of positions reads none
    MeshDrawPlan plan{MeshDrawPlan::PositionsOnly};

    void Add(const CSVector& a, const CSVector& b, const CSVector& c)
    {
        for (const CSVector& v : {a, b, c})
            vertices.Add(v);
    }

    explicit Triangles(const View& view)
    {
        Random random;
        const auto depth = [&] { return view.perspective ? random.Between(2.0, 20.0) : 0.0; };
        // Tiny triangles, on the viewport and up to 4 pixels beside it.
        for (int i = 0; i < 600; ++i) {
            const double x = random.Between(kViewX - 4, kViewX + kViewWidth + 4);
            const double y = random.Between(kViewY - 4, kViewY + kViewHeight + 4);
            const double size = random.Between(0.02, 1.2), d = depth();
            Add(AtWindow(view, x, y, d), AtWindow(view, x + size * random.Next(), y + size * random.Next(), d),
                AtWindow(view, x + size * random.Next(), y - size * random.Next(), d));
        }
        // Slivers: up to 12 pixels long and a hundredth to a third of a pixel wide.
        for (int i = 0; i < 300; ++i) {
            const double x = random.Between(kViewX - 4, kViewX + kViewWidth + 4);
            const double y = random.Between(kViewY - 4, kViewY + kViewHeight + 4);
            const double angle = random.Between(0.0, 6.3), length = random.Between(1.0, 12.0);
            const double width = random.Between(0.01, 0.33), d = depth();
            const double ux = std::cos(angle), uy = std::sin(angle);
            Add(AtWindow(view, x, y, d), AtWindow(view, x + length * ux, y + length * uy, d),
                AtWindow(view, x + length * ux - width * uy, y + length * uy + width * ux, d));
        }
        // Triangles whose leftmost, rightmost, lowest or highest corner lies a hair inside
        // or outside a pixel centre's column or row, the rest of the triangle reaching away
        // from it by less than a pixel.
        for (int i = 0; i < 800; ++i) {
            const double centreX = std::floor(random.Between(kViewX - 1, kViewX + kViewWidth + 1)) + 0.5;
            const double centreY = std::floor(random.Between(kViewY - 1, kViewY + kViewHeight + 1)) + 0.5;
            const double hairs[] = {1e-4, 1e-3, 1e-2, 0.05};
            const double hair = hairs[i % 4] * (i / 4 % 2 == 0 ? 1.0 : -1.0);
            const int side = i / 8 % 4;
            const double along = side < 2 ? 1.0 : -1.0; // away from the centre
            const double reach = random.Between(0.1, 0.9), spread = random.Between(0.1, 0.5), d = depth();
            // (u, v) across and along the side's axis, mapped onto x and y.
            const auto corner = [&](double u, double v) {
                return side % 2 == 0 ? AtWindow(view, centreX + along * u, centreY + v, d)
                                     : AtWindow(view, centreX + v, centreY + along * u, d);
            };
            Add(corner(hair, 0.0), corner(hair + reach, spread), corner(hair + 0.5 * reach, -spread));
        }
        if (view.perspective) {
            // Triangles crossing the near plane, and crossing the plane of the eye with a
            // corner behind it.
            for (int i = 0; i < 60; ++i) {
                const double x = random.Between(kViewX, kViewX + kViewWidth);
                const double y = random.Between(kViewY, kViewY + kViewHeight);
                Add(AtWindow(view, x, y, random.Between(0.3, 0.95)), AtWindow(view, x + 0.4, y, random.Between(1.2, 5.0)),
                    AtWindow(view, x, y + 0.3, random.Between(1.2, 5.0)));
                const float ex = float(random.Between(-0.3, 0.3)), ey = float(random.Between(-0.3, 0.3));
                Add(CSVector(ex, ey, float(random.Between(0.1, 2.0))), CSVector(ex + 0.02f, ey, -3.0f),
                    CSVector(ex, ey + 0.01f, float(-random.Between(1.5, 4.0))));
            }
        }
        plan.Begin(GL_TRIANGLES);
        for (int v = 0; v < vertices.GetSize(); ++v)
            plan.Vertex(std::uint32_t(v));
        plan.End();
        plan.Finish(vertices, normals);
    }
};

const View kViews[] = {{false, 0.0, 0.0},  {false, -0.25, -0.25}, {false, 0.25, 0.25}, {false, 0.37, -0.11},
                       {true, 0.0, 0.0},   {true, -0.25, -0.25},  {true, 0.25, 0.25},  {true, -0.13, 0.41}};

std::string Describe(const View& view)
{
    return std::string(view.perspective ? "perspective" : "orthographic") + ", shifted by " +
           std::to_string(view.jitterX) + ", " + std::to_string(view.jitterY);
}

} // namespace

TEST(CoverageCull, LeavingOutTrianglesWithoutAPixelCentreDrawsTheSamePixels)
{
    test::OffscreenGL gl(kWidth, kHeight);
    for (const View& view : kViews)
        for (const bool culling : {false, true}) {
            SCOPED_TRACE(Describe(view) + (culling ? ", back faces culled" : ""));
            const Triangles triangles(view);
            const auto setUp = [&] {
                SetUpView(view);
                if (culling) {
                    glEnable(GL_CULL_FACE);
                    glCullFace(GL_BACK);
                } else {
                    glDisable(GL_CULL_FACE);
                }
            };
            const auto none = [](int) {};
            const auto never = [] { return false; };
            setUp();
            ASSERT_TRUE(triangles.plan.Send(none, never, 50));
            const std::vector<test::Rgba> everything = gl.Pixels();

            setUp();
            const FacingCull facing = FacingCull::FromCurrentState();
            const CoverageCull coverage = CoverageCull::FromCurrentState();
            ASSERT_TRUE(coverage.Applies());
            const auto kept = [&] { ASSERT_TRUE(triangles.plan.Send(none, never, 50, facing, coverage)); };
            kept();
            EXPECT_EQ(gl.Pixels(), everything);

            // A margin that shrinks the boxes instead leaves out triangles that do cover a
            // pixel centre: the fixture reaches the edge the margin guards.
            setUp();
            const CoverageCull shrunk = CoverageCull::FromCurrentState(-CoverageCull::kMargin);
            ASSERT_TRUE(triangles.plan.Send(none, never, 50, facing, shrunk));
            EXPECT_NE(gl.Pixels(), everything);

            // And triangles are left out.
            setUp();
            const int sentWhole = test::FeedbackPolygons([&] { ASSERT_TRUE(triangles.plan.Send(none, never, 50)); });
            const int sentKept = test::FeedbackPolygons(kept);
            EXPECT_LT(sentKept, sentWhole - sentWhole / 20) << sentKept << " of " << sentWhole;
        }
}

// With the scissor test on, only pixels inside its rectangle are written: triangles with
// no pixel centre there are left out too, and a mesh reaching none of them sends nothing.
TEST(CoverageCull, UnderAScissorLeavesOutTrianglesWithoutAPixelCentreInsideIt)
{
    test::OffscreenGL gl(kWidth, kHeight);
    struct Box {
        GLint x, y, width, height;
    };
    // A band across the viewport, a rectangle reaching beyond its corner, one beside it.
    const Box boxes[] = {{0, kViewY + 11, kWidth, 9}, {kViewX + 30, kViewY + 25, 40, 40}, {0, 0, kViewX, kHeight}};
    const auto none = [](int) {};
    const auto never = [] { return false; };
    for (const View& view : {kViews[1], kViews[6]})
        for (const Box& box : boxes) {
            SCOPED_TRACE(Describe(view) + ", scissor at " + std::to_string(box.x) + ", " + std::to_string(box.y));
            const Triangles triangles(view);
            const auto setUp = [&] {
                SetUpView(view);
                glEnable(GL_SCISSOR_TEST);
                glScissor(box.x, box.y, box.width, box.height);
                glDisable(GL_CULL_FACE);
            };
            setUp();
            ASSERT_TRUE(triangles.plan.Send(none, never, 50));
            const std::vector<test::Rgba> everything = gl.Pixels();

            setUp();
            const CoverageCull coverage = CoverageCull::FromCurrentState();
            ASSERT_TRUE(coverage.Applies());
            const auto kept = [&] { ASSERT_TRUE(triangles.plan.Send(none, never, 50, FacingCull(), coverage)); };
            kept();
            EXPECT_EQ(gl.Pixels(), everything);

            glDisable(GL_SCISSOR_TEST);
            const CoverageCull whole = CoverageCull::FromCurrentState();
            const int sentWhole = test::FeedbackPolygons(
                [&] { ASSERT_TRUE(triangles.plan.Send(none, never, 50, FacingCull(), whole)); });
            const int sentKept = test::FeedbackPolygons(kept);
            const bool beside = box.x + box.width <= kViewX;
            // A mesh around the eye reaches every pixel that may be written, if any.
            EXPECT_EQ(coverage.MayReach({0.0f, 0.0f, 0.0f}, 1000.0f), !beside);
            if (beside)
                EXPECT_EQ(sentKept, 0) << "nothing reaches a rectangle beside the viewport";
            else
                EXPECT_LT(sentKept, sentWhole / 2) << sentKept << " of " << sentWhole;
            glDisable(GL_SCISSOR_TEST);
        }
}

// Where pixels are not sampled at centres of filled triangles, or nothing is drawn into
// pixels, every triangle is sent.
TEST(CoverageCull, AppliesOnlyToFilledTrianglesRenderedIntoPixels)
{
    test::OffscreenGL gl(kWidth, kHeight);
    SetUpView({false, 0.0, 0.0});
    EXPECT_TRUE(CoverageCull::FromCurrentState().Applies());

    struct Case {
        const char* what;
        void (*set)();
        void (*reset)();
    };
    const Case cases[] = {
        {"front faces drawn as lines", [] { glPolygonMode(GL_FRONT, GL_LINE); },
         [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }},
        {"back faces drawn as points", [] { glPolygonMode(GL_BACK, GL_POINT); },
         [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }},
        {"smoothed polygons", [] { glEnable(GL_POLYGON_SMOOTH); }, [] { glDisable(GL_POLYGON_SMOOTH); }},
        {"an empty viewport", [] { glViewport(0, 0, 0, 10); },
         [] { glViewport(kViewX, kViewY, kViewWidth, kViewHeight); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        EXPECT_FALSE(CoverageCull::FromCurrentState().Applies());
        c.reset();
        EXPECT_TRUE(CoverageCull::FromCurrentState().Applies());
    }

    // Feedback and selection record primitives without pixels.
    bool appliesInFeedback = true;
    test::FeedbackPolygons([&] { appliesInFeedback = CoverageCull::FromCurrentState().Applies(); });
    EXPECT_FALSE(appliesInFeedback);
    GLuint names[16];
    glSelectBuffer(16, names);
    glRenderMode(GL_SELECT);
    EXPECT_FALSE(CoverageCull::FromCurrentState().Applies());
    glRenderMode(GL_RENDER);
}
