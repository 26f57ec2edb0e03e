// The mesh checks the solid tests rely on: a triangle of three points on one line closes a
// surface like any other, while a repeated corner or a triangle with area turned against its
// normal still fails.
#include "support/MeshChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tetrahedron on the corner of the axes whose edge along x carries one more point, m,
// joined to the edge's ends by a triangle of its own: as a face triangle of three outline
// points along a straight edge, with the base's normal.
test::MeshMeasures SplitTetrahedron(const CSVector& m)
{
    const std::vector<CSVector> positions = {
        CSVector(0.0f, 0.0f, 0.0f), CSVector(1.0f, 0.0f, 0.0f), CSVector(0.0f, 1.0f, 0.0f),
        CSVector(0.0f, 0.0f, 1.0f), m,
    };
    enum { A, B, C, D, M };
    const float slant = 0.57735027f;
    const std::vector<test::MeshTriangle> triangles = {
        {{A, C, B}, CSVector(0.0f, 0.0f, -1.0f)},
        {{A, B, M}, CSVector(0.0f, 0.0f, -1.0f)},
        {{A, M, D}, CSVector(0.0f, -1.0f, 0.0f)},
        {{M, B, D}, CSVector(0.0f, -1.0f, 0.0f)},
        {{A, D, C}, CSVector(-1.0f, 0.0f, 0.0f)},
        {{B, C, D}, CSVector(slant, slant, slant)},
    };
    return test::MeasureMesh(positions, triangles);
}

TEST(MeshChecks, FlatTrianglesCloseTheSurfaceWhileTurnedOrRepeatedOnesFail)
{
    struct Case {
        const char* what;
        CSVector m;
        bool closed;
        int flat, degenerate, againstNormal;
    };
    const Case cases[] = {
        {"on the edge", CSVector(0.5f, 0.0f, 0.0f), true, 1, 0, 0},
        {"off the edge by rounding", CSVector(0.5f, 1e-8f, 0.0f), true, 1, 0, 0},
        {"bulging out of the base", CSVector(0.5f, -0.01f, 0.0f), true, 0, 0, 0},
        {"dented into the solid", CSVector(0.5f, 0.01f, 0.0f), false, 0, 0, 1},
        {"at a corner", CSVector(0.0f, 0.0f, 0.0f), false, 0, 2, 0},
    };
    for (const Case& c : cases) {
        const test::MeshMeasures m = SplitTetrahedron(c.m);
        EXPECT_EQ(m.IsClosedSolid(), c.closed) << c.what << ": " << m.Describe();
        EXPECT_EQ(m.flat, c.flat) << c.what;
        EXPECT_EQ(m.degenerate, c.degenerate) << c.what;
        EXPECT_EQ(m.againstNormal, c.againstNormal) << c.what;
    }
}

} // namespace
