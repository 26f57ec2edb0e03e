/*
 * Builds glyphs from font outlines and from hand-made contours, and checks that their face
 * triangles cover the outline exactly. FaceTriangles expands the stored polygons into single
 * triangles, CheckFaces tests the direction and place of each and adds up their areas, and the
 * tests compare that sum with OutlineArea, which is worked out from the contours alone. The last
 * two tests turn to the static tessellation state that glyphs share under one recursive mutex: it
 * must be idle after a build, and builds on several threads must give the same faces as a build on
 * one.
 */
#include "support/GlyphSource.h"
#include "glyph/CGlyph.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

namespace {

struct Point {
    double x, y;
};
using Triangle = std::array<Point, 3>;

// The face triangles of a glyph, each turned so that it runs counter-clockwise when its
// polygon is marked clockwise (that is how the faces are meant to be drawn from +z).
std::vector<Triangle> FaceTriangles(const CGlyph& glyph, bool* consistent)
{
    std::vector<Triangle> triangles;
    *consistent = true;
    const VertexArray& vertices = glyph.GetVerticies();
    for (int p = 0; p < glyph.GetFacePolygons().GetSize(); ++p) {
        const VertexIndexPolygon& polygon = glyph.GetFacePolygons()[p];
        const int size = polygon.GetSize();
        std::vector<std::array<int, 3>> positions;
        // The step is taken inside the switch, because separate triangles use up three vertices
        // and fans and strips one. The bound leaves out an incomplete rest: seven vertices of
        // GL_TRIANGLES give triangles at 0 and 3, and the loop stops at 6.
        for (int n = 0; n + 2 < size;) {
            switch (polygon.GetType()) {
            case GL_TRIANGLES:
                positions.push_back({n, n + 1, n + 2});
                n += 3;
                break;
            case GL_TRIANGLE_FAN:
                // Vertex 0 is shared by the whole fan: five vertices give (0,1,2), (0,2,3) and
                // (0,3,4).
                positions.push_back({0, n + 1, n + 2});
                ++n;
                break;
            case GL_TRIANGLE_STRIP:
                // Each second triangle of a strip runs the other way round, so its first two
                // corners are swapped to keep one direction: vertices 0 to 4 give (0,1,2), (2,1,3)
                // and (2,3,4).
                positions.push_back(n % 2 ? std::array<int, 3>{n + 1, n, n + 2} : std::array<int, 3>{n, n + 1, n + 2});
                ++n;
                break;
            default:
                ADD_FAILURE() << "primitive " << polygon.GetType();
                // An unknown type does not advance n, so leaving here also keeps the loop from
                // running for ever. The caller gets the triangles gathered so far.
                return triangles;
            }
        }
        for (auto [a, b, c] : positions) {
            Triangle t;
            const int order[3] = {a, b, c};
            for (int i = 0; i < 3; ++i) {
                const CVector v = vertices[polygon.GetVertex(order[i])].GetPoint();
                t[i] = {v.x, v.y};
            }
            // This is twice the signed area, negative for a triangle that runs clockwise. A value
            // of exactly zero has no direction and so cannot contradict the flag.
            const double cross = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
            // A polygon is marked clockwise when its triangles run clockwise from +z.
            if (cross != 0 && (cross < 0) != polygon.IsClockwiseWinding())
                *consistent = false;
            // Swapping two corners reverses the direction, so that CheckFaces can expect every
            // area to be non-negative, whatever the flag of the polygon.
            if (polygon.IsClockwiseWinding())
                std::swap(t[1], t[2]);
            triangles.push_back(t);
        }
    }
    return triangles;
}

double SignedArea(const Triangle& t)
{
    return 0.5 * ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x));
}

// The winding number of the outline around a point.
int Winding(const CGlyph& glyph, Point p)
{
    // An edge going up past the point's height with the point on its left adds one, and an edge
    // going down with the point on its right takes one away. For a clockwise square from (0,0) to
    // (100,100) and the point (50,50), only the downward edge at x = 100 counts, giving -1, which
    // is inside because it is not zero.
    int winding = 0;
    for (int c = 0; c < glyph.GetContours().GetSize(); ++c) {
        const TTPolyContour& contour = glyph.GetContours()[c];
        for (int a = 0; a < contour.GetVertexCount(); ++a) {
            const CVector s = contour.GetVertexElement(a)->GetPoint();
            const CVector e = contour.GetVertexElement(contour.GetNextVertexIndex(a))->GetPoint();
            const double side = (e.x - s.x) * (p.y - s.y) - (p.x - s.x) * (e.y - s.y);
            // One end of the height range is included and the other is not, so a vertex level with
            // the point is not counted for both of its edges.
            if (s.y <= p.y && e.y > p.y && side > 0)
                ++winding;
            else if (s.y > p.y && e.y <= p.y && side < 0)
                --winding;
        }
    }
    return winding;
}

// The area that the contours enclose, holes taken away (contours that do not overlap).
double OutlineArea(const CGlyph& glyph)
{
    double area = 0;
    for (int c = 0; c < glyph.GetContours().GetSize(); ++c) {
        const TTPolyContour& contour = glyph.GetContours()[c];
        for (int a = 0; a < contour.GetVertexCount(); ++a) {
            const CVector s = contour.GetVertexElement(a)->GetPoint();
            const CVector e = contour.GetVertexElement(contour.GetNextVertexIndex(a))->GetPoint();
            area += 0.5 * (s.x * e.y - e.x * s.y);
        }
    }
    // The absolute value is taken only after all contours are summed, since holes run against the
    // outer contours and must cancel: a clockwise square of side 100 gives -10000, a
    // counter-clockwise hole of side 50 gives +2500, and the result is 7500.
    return std::fabs(area);
}

struct FaceCheck {
    int triangles = 0;
    double area = 0;
};

// Checks one built glyph's faces and returns their triangle count and area.
FaceCheck CheckFaces(const CGlyph& glyph)
{
    bool consistent = true;
    const std::vector<Triangle> triangles = FaceTriangles(glyph, &consistent);
    EXPECT_TRUE(consistent) << "a polygon's triangles disagree with its winding flag";
    FaceCheck check;
    for (const Triangle& t : triangles) {
        const double area = SignedArea(t);
        EXPECT_GE(area, -1e-9) << "a clockwise triangle seen from +z";
        check.area += area;
        const Point centroid{(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
        // The centroid of a sliver can lie on the outline within rounding, so the place of such a
        // triangle is not tested. Its area has already been added.
        if (area > 1e-6) {
            EXPECT_NE(Winding(glyph, centroid), 0) << "a triangle outside the outline at " << centroid.x << ", "
                                                    << centroid.y;
        }
    }
    check.triangles = int(triangles.size());
    return check;
}

std::unique_ptr<CGlyph> Build(const TTGlyph& outline, float em, unsigned dataSize = 0)
{
    auto glyph = std::make_unique<CGlyph>(dataSize, platform::GLYPHMETRICS{});
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; a failed
    // build is reported and the glyph is still returned.
    EXPECT_EQ(glyph->ConstructGlyph(outline, em), 1);
    return glyph;
}

} // namespace

TEST(Tessellation, EveryPrintableGlyphOfTwoFontsIsCoveredExactly)
{
    for (const char* family : {"DejaVu Sans", "Liberation Serif"}) {
        SCOPED_TRACE(family);
        const test::FontGlyphs font(family);
        ASSERT_TRUE(font.IsOpen());
        // From "!" to "~": the space is left out because it has no face to count.
        for (char32_t code = 0x21; code < 0x7F; ++code) {
            SCOPED_TRACE(std::string(1, char(code)));
            const auto glyph = Build(font.Outline(code), font.Em());
            ASSERT_TRUE(glyph->IsDefined());
            const FaceCheck check = CheckFaces(*glyph);
            EXPECT_GT(check.triangles, 0);
            const double outline = OutlineArea(*glyph);
            // An overlap of triangles would raise the sum and a gap would lower it. The relative
            // part of the tolerance follows the size of the glyph, and the fixed part covers very
            // small areas.
            EXPECT_NEAR(check.area, outline, 1e-6 * outline + 1e-9);
        }
    }
}

TEST(Tessellation, HolesStayOpenAndSpacesHaveNoFace)
{
    const test::FontGlyphs font("DejaVu Sans");
    ASSERT_TRUE(font.IsOpen());
    struct Case {
        char32_t code;
        int holes;
    };
    for (const Case c : {Case{U'O', 1}, Case{U'B', 2}, Case{U'8', 2}}) {
        const auto glyph = Build(font.Outline(c.code), font.Em());
        // Outer contours are wound clockwise and holes counter-clockwise, so counting the contours
        // that are not clockwise counts the holes.
        int holes = 0;
        for (int i = 0; i < glyph->GetContours().GetSize(); ++i)
            holes += glyph->GetContours()[i].IsClockwiseWinding() ? 0 : 1;
        EXPECT_EQ(holes, c.holes);
        // The middle of a hole is not covered: the glyph's covered area is the outline area.
        const FaceCheck check = CheckFaces(*glyph);
        EXPECT_NEAR(check.area, OutlineArea(*glyph), 1e-6 * check.area);
    }
    // Starting at 99 shows that the 0 expected from GetDataSize below was really written by
    // Outline.
    unsigned dataSize = 99;
    const TTGlyph spaceOutline = font.Outline(U' ', &dataSize);
    const auto space = Build(spaceOutline, font.Em(), dataSize);
    EXPECT_TRUE(space->IsDefined());
    EXPECT_EQ(space->GetFacePolygons().GetSize(), 0);
    EXPECT_EQ(space->GetDataSize(), 0u);
}

TEST(Tessellation, CrossingContoursGainVerticesUsedOnlyByTheFace)
{
    // A square with an overlapping second square: the crossings become new vertices.
    const TTGlyph outline = test::LineOutline({{{0, 0}, {0, 100}, {100, 100}, {100, 0}},
                                               {{50, 50}, {50, 150}, {150, 150}, {150, 50}}});
    const auto glyph = Build(outline, 100);
    int contourVertices = 0;
    for (int c = 0; c < glyph->GetContours().GetSize(); ++c)
        contourVertices += glyph->GetContours()[c].GetVertexCount();
    // The two squares have 4 + 4 = 8 contour vertices. Their edges cross at (50,100) and (100,50),
    // which makes 10 vertices in all and 2 added.
    const int added = glyph->GetVerticies().GetSize() - contourVertices;
    EXPECT_EQ(added, 2);
    bool used = false;
    // The added vertices follow the contours' own in the array, so any index from 8 upwards is a
    // crossing. Some polygon has to use one, while the contours must stay below that index.
    for (int p = 0; p < glyph->GetFacePolygons().GetSize(); ++p)
        for (int i = 0; i < glyph->GetFacePolygons()[p].GetSize(); ++i)
            used |= glyph->GetFacePolygons()[p].GetVertex(i) >= contourVertices;
    EXPECT_TRUE(used);
    for (int c = 0; c < glyph->GetContours().GetSize(); ++c)
        EXPECT_LT(glyph->GetContours()[c].GetLastVertexIndex(), contourVertices);
    // Non-zero winding fills the union: two squares of 100 less their overlap of 50.
    const FaceCheck check = CheckFaces(*glyph);
    EXPECT_NEAR(check.area, 2 * 100.0 * 100.0 - 50.0 * 50.0, 1e-6);
}

TEST(Tessellation, SecondBuildIsRefusedAndLeavesTheMutexFree)
{
    const TTGlyph outline = test::LineOutline({{{0, 0}, {0, 10}, {10, 10}, {10, 0}}});
    CGlyph glyph(0, platform::GLYPHMETRICS{});
    EXPECT_EQ(glyph.ConstructGlyph(outline, 10), 1);
    const int polygons = glyph.GetFacePolygons().GetSize();
    EXPECT_GT(polygons, 0);
    // A glyph can be built once. The second call returns 0 and must leave the faces of the first
    // as they were.
    EXPECT_EQ(glyph.ConstructGlyph(outline, 10), 0);
    EXPECT_EQ(glyph.GetFacePolygons().GetSize(), polygons);
    // The attempt is made on another thread because the mutex is recursive: this thread could lock
    // it again even if the refused build had left it locked.
    auto other = std::async(std::launch::async, [] {
        const bool free = CGlyph::TessellationMutex->try_lock();
        if (free)
            CGlyph::TessellationMutex->unlock();
        return free;
    });
    EXPECT_TRUE(other.get());
    // The statics are idle again.
    EXPECT_EQ(CGlyph::TessellationGlyph, nullptr);
    EXPECT_EQ(CGlyph::TessellationPoints, nullptr);
    EXPECT_EQ(CGlyph::FaceTessellationPolygon.GetSize(), 0);

    // The mutex counts ownership: a thread that holds it may build.
    std::lock_guard<std::recursive_mutex> held(*CGlyph::TessellationMutex);
    // A fresh glyph is needed, since one that has been built refuses a second build.
    CGlyph nested(0, platform::GLYPHMETRICS{});
    EXPECT_EQ(nested.ConstructGlyph(outline, 10), 1);
}

TEST(Tessellation, SeveralThreadsAtOnceGetTheSameFaces)
{
    const test::FontGlyphs font("Liberation Serif");
    ASSERT_TRUE(font.IsOpen());
    std::vector<TTGlyph> outlines;
    for (char32_t code = U'A'; code <= U'z'; ++code)
        outlines.push_back(font.Outline(code));

    // One glyph's faces as its polygons' types and indices.
    using Faces = std::vector<std::vector<int>>;
    // Each entry begins with the type and the winding flag, followed by the vertex indices.
    // Comparing these is stricter than comparing areas, because the order of polygons and vertices
    // has to agree too.
    const auto faces = [](const CGlyph& glyph) {
        Faces result;
        for (int p = 0; p < glyph.GetFacePolygons().GetSize(); ++p) {
            const VertexIndexPolygon& polygon = glyph.GetFacePolygons()[p];
            std::vector<int> entry{int(polygon.GetType()), int(polygon.IsClockwiseWinding())};
            for (int i = 0; i < polygon.GetSize(); ++i)
                entry.push_back(polygon.GetVertex(i));
            result.push_back(entry);
        }
        return result;
    };
    const auto buildAll = [&] {
        std::vector<Faces> all;
        for (const TTGlyph& outline : outlines) {
            CGlyph glyph(0, platform::GLYPHMETRICS{});
            glyph.ConstructGlyph(outline, font.Em());
            all.push_back(faces(glyph));
        }
        return all;
    };
    // The reference is built on this thread alone, before any other is started.
    const std::vector<Faces> expected = buildAll();
    // Declared after the outlines and the lambda that the tasks use by reference: these futures
    // come from std::async and wait for their task when destroyed, so no task outlives that data.
    std::vector<std::future<std::vector<Faces>>> runs;
    for (int t = 0; t < 6; ++t)
        runs.push_back(std::async(std::launch::async, [&] {
            std::vector<Faces> last;
            // The repeated rounds make the threads overlap for longer; only the faces of the last
            // round are handed back for comparison.
            for (int round = 0; round < 4; ++round)
                last = buildAll();
            return last;
        }));
    for (auto& run : runs)
        EXPECT_TRUE(run.get() == expected);
}
