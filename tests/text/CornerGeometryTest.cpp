// Where the rings of an extruded character lie: the z levels of faces and corners, the
// sideways offsets of the bevel and round rings at a vertex, and their normals.
#include "glyph/Vertex.h"
#include "mesh/CMeshTriangleArray.h"
#include "text/CharacterGeometry.h"
#include "text/ExtrusionData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTolerance = 1e-6;

// A vertex between an arriving and a leaving edge with the given outward normals.
Vertex CornerVertex(CVector arriving, CVector leaving, CVector point = {0.0, 0.0, 0.0})
{
    arriving.Normalize();
    leaving.Normalize();
    Vertex v;
    v.SetPoint(point);
    v.SetNormal(Vertex::ArrivingEdge, arriving);
    v.SetNormal(Vertex::LeavingEdge, leaving);
    v.CalculateVertex();
    return v;
}

// Distance from p to the line through q with unit normal n.
double DistanceToEdge(const CVector& p, const CVector& q, const CVector& n)
{
    return (p - q).Dot(n);
}

ExtrusionData Data(CSVector size, float cornerDepth, bool scaleCorners = false)
{
    ExtrusionData data;
    data.SetSize(size);
    data.SetCornerDepth(cornerDepth);
    if (scaleCorners)
        data.SetScaleCorners();
    data.CalculateHeights();
    return data;
}

TEST(ExtrusionData, LevelsFollowDepthAndCornerDepth)
{
    struct Case {
        float depth, corner;
    };
    for (const Case k : {Case{0.2f, 0.03f}, Case{0.2f, 0.0f}, Case{1.0f, 0.5f}, Case{0.4f, 0.1f}}) {
        const ExtrusionData d = Data({1.0f, 1.0f, k.depth}, k.corner);
        const float h = k.depth / 2;
        SCOPED_TRACE(testing::Message() << "depth " << k.depth << " corner " << k.corner);
        EXPECT_FLOAT_EQ(d.GetFrontFaceZ(), h);
        EXPECT_FLOAT_EQ(d.GetBackFaceZ(), -h);
        EXPECT_NEAR(d.GetFrontCornerZ(), h - k.corner, kTolerance);
        EXPECT_NEAR(d.GetBackCornerZ(), -h + k.corner, kTolerance);
        EXPECT_NEAR(d.GetFrontOuterRoundZ(), h - 0.2929 * k.corner, kTolerance);
        EXPECT_NEAR(d.GetBackOuterRoundZ(), -h + 0.2929 * k.corner, kTolerance);
        EXPECT_NEAR(d.GetFrontInnerRoundZ(), h - 0.7071 * k.corner, kTolerance);
        EXPECT_NEAR(d.GetBackInnerRoundZ(), -h + 0.7071 * k.corner, kTolerance);
    }
    const ExtrusionData fresh;
    EXPECT_EQ(fresh.GetTextureRepeat(), 1.0f);
    EXPECT_EQ(fresh.GetCornerDepth(), 0.0f);
    EXPECT_EQ(fresh.GetFlags(), 0u);
}

TEST(VertexCorners, ConvexRightAngleRingLiesCornerDepthFromBothEdges)
{
    // The top right corner of a clockwise square: along the top edge, then down the right one.
    const CVector top(0, 1, 0), right(1, 0, 0);
    const Vertex v = CornerVertex(top, right);
    ASSERT_FALSE(v.IsInterior());
    EXPECT_NEAR(v.GetMitreFactor(), std::sqrt(2.0), 1e-12);
    const double c = 0.03;
    for (int edge : {Vertex::ArrivingEdge, Vertex::LeavingEdge}) {
        const CVector b = v.GetBevelPoint(c, edge);
        EXPECT_NEAR(b.Length(), c * std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(DistanceToEdge(b, {0, 0, 0}, top), c, 1e-12);
        EXPECT_NEAR(DistanceToEdge(b, {0, 0, 0}, right), c, 1e-12);
        EXPECT_NEAR((v.GetOuterRoundPoint(c, edge) - b * 0.7071).Length(), 0.0, 1e-15);
        EXPECT_NEAR((v.GetInnerRoundPoint(c, edge) - b * 0.2929).Length(), 0.0, 1e-15);
    }
    // Bevel normals lean 45 degrees from the side towards the face asked for.
    struct Case {
        int face;
        int edge;
        CVector expected;
    };
    const double r = std::sqrt(0.5);
    for (const Case k : {Case{Vertex::FrontFace, Vertex::LeavingEdge, {r, 0, r}},
                         Case{Vertex::FrontFace, Vertex::ArrivingEdge, {0, r, r}},
                         Case{Vertex::BackFace, Vertex::LeavingEdge, {r, 0, -r}},
                         Case{Vertex::SideFace, Vertex::ArrivingEdge, {0, 1, 0}}}) {
        const CVector n = v.GetBevelNormal(k.face, k.edge);
        EXPECT_NEAR((n - k.expected).Length(), 0.0, 1e-12) << k.face << "/" << k.edge;
    }
}

TEST(VertexCorners, InteriorCornerTakesEachEdgeSeparately)
{
    // A concave corner sharper than a right angle.
    const CVector arriving(0, 1, 0), leaving(-1, -0.5, 0);
    const Vertex v = CornerVertex(arriving, leaving);
    ASSERT_TRUE(v.IsInterior());
    const double c = 0.05;
    EXPECT_NEAR((v.GetBevelPoint(c, Vertex::ArrivingEdge) - v.GetNormal(Vertex::ArrivingEdge) * c).Length(), 0, 1e-15);
    EXPECT_NEAR((v.GetBevelPoint(c, Vertex::LeavingEdge) - v.GetNormal(Vertex::LeavingEdge) * c).Length(), 0, 1e-15);
    // Even marked smooth, an interior vertex keeps its edge normals.
    Vertex smooth = v;
    smooth.SetUseThisNormal();
    EXPECT_NEAR((smooth.GetEdgeNormal(Vertex::LeavingEdge) - v.GetNormal(Vertex::LeavingEdge)).Length(), 0, 1e-15);

    // A concave right angle is not interior and is mitred like a convex one.
    const Vertex right = CornerVertex({0, 1, 0}, {-1, 0, 0});
    EXPECT_FALSE(right.IsInterior());
    EXPECT_NEAR(right.GetBevelPoint(c, Vertex::LeavingEdge).Length(), c * std::sqrt(2.0), 1e-12);
}

TEST(VertexCorners, SmoothVertexAnswersWithItsVertexNormal)
{
    Vertex v = CornerVertex({0, 1, 0}, {0.2, 1, 0});
    v.SetUseThisNormal();
    const CVector vertexNormal = v.GetNormal(Vertex::VertexNormal);
    for (int edge : {Vertex::ArrivingEdge, Vertex::LeavingEdge}) {
        EXPECT_NEAR((v.GetEdgeNormal(edge) - vertexNormal).Length(), 0, 1e-15);
        CVector expected = vertexNormal + Vertex::FrontFaceNormal;
        expected.Normalize();
        EXPECT_NEAR((v.GetBevelNormal(Vertex::FrontFace, edge) - expected).Length(), 0, 1e-12);
    }
    v.ClearUseThisNormal();
    EXPECT_NEAR((v.GetEdgeNormal(Vertex::ArrivingEdge) - v.GetNormal(Vertex::ArrivingEdge)).Length(), 0, 1e-15);
}

TEST(VertexPoints, SizeSignsAndScaleCornersShapeTheRings)
{
    CSVectorArray vertices, normals;
    CMeshTriangleArray triangles;
    // Outline point (500, 250) in a face of 1000 units per EM; top right corner of a square.
    const Vertex v = CornerVertex({0, 1, 0}, {1, 0, 0}, {500, 250, 0});
    const float c = 0.03f;
    struct Case {
        CSVector size;
        bool scaleCorners;
        CVector outline;
        CVector bevelOffset;  // bevel point minus outline point
    };
    for (const Case k : {
             Case{{1, 1, 0.2f}, false, {0.5, 0.25, 0}, {c, c, 0}},
             Case{{-1, 1, 0.2f}, false, {-0.5, 0.25, 0}, {-c, c, 0}},   // mirrored, offsets turned too
             Case{{2, 1, 0.2f}, false, {1.0, 0.25, 0}, {c, c, 0}},      // corners keep their reach
             Case{{2, 1, 0.2f}, true, {1.0, 0.25, 0}, {2 * c, c, 0}},   // scaled corners reach twice across
             Case{{3, -2, 0.2f}, true, {1.5, -0.5, 0}, {3 * c, -2 * c, 0}},
         }) {
        SCOPED_TRACE(testing::Message() << "size " << k.size.x << "," << k.size.y << " scale " << k.scaleCorners);
        const ExtrusionData data = Data(k.size, c, k.scaleCorners);
        for (int style : {CharacterGeometry::OuterRound, CharacterGeometry::InnerRound}) {
            CharacterGeometry geometry(vertices, normals, triangles, style, CharacterGeometry::BothFaces, 1000.0f);
            tagVERTEXPOINTS points;
            ASSERT_EQ(geometry.CalculateVertexPoints(data, &v, &points, 1, 1, Vertex::LeavingEdge), 1);
            EXPECT_NEAR((points.outlinePoint - k.outline).Length(), 0, 1e-6);
            EXPECT_NEAR((points.bevelPoint - points.outlinePoint - k.bevelOffset).Length(), 0, 1e-6);
            const double factor = style == CharacterGeometry::OuterRound ? 0.7071 : 0.2929;
            EXPECT_NEAR((points.roundPoint - points.outlinePoint - k.bevelOffset * factor).Length(), 0, 1e-6);
        }
        // The z levels always keep the unscaled corner depth.
        EXPECT_NEAR(data.GetFrontFaceZ() - data.GetFrontCornerZ(), c, 1e-7);
    }
    // A sharp concave corner takes the crossing of its edges' offset lines for both edges,
    // so that the rings of its two edges meet there.
    const Vertex interior = CornerVertex({0, 1, 0}, {-1, -0.5, 0}, {500, 250, 0});
    ASSERT_TRUE(interior.IsInterior());
    for (int edge : {Vertex::ArrivingEdge, Vertex::LeavingEdge}) {
        CharacterGeometry bevel(vertices, normals, triangles, CharacterGeometry::Bevel, CharacterGeometry::BothFaces,
                                1000.0f);
        tagVERTEXPOINTS points;
        bevel.CalculateVertexPoints(Data({1, 1, 0.2f}, c), &interior, &points, 1, 0, edge);
        for (int e : {Vertex::ArrivingEdge, Vertex::LeavingEdge})
            EXPECT_NEAR(DistanceToEdge(points.bevelPoint, points.outlinePoint, interior.GetNormal(e)), c, 1e-6);
    }

    // A corner depth of 0 puts every ring on the outline.
    CharacterGeometry geometry(vertices, normals, triangles, CharacterGeometry::OuterRound,
                               CharacterGeometry::BothFaces, 1000.0f);
    tagVERTEXPOINTS points;
    geometry.CalculateVertexPoints(Data({1, 1, 0.2f}, 0.0f), &v, &points, 1, 1, Vertex::LeavingEdge);
    EXPECT_EQ((points.bevelPoint - points.outlinePoint).Length(), 0.0);
    EXPECT_EQ((points.roundPoint - points.outlinePoint).Length(), 0.0);
}

} // namespace
