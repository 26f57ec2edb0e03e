// Flattening parsed outlines into wound polygons with normals.
#include "fonts/Font.h"
#include "fonts/FontEnumeration.h"
#include "glyph/TTPolyGlyph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A point as the tests write it down. For an off-curve point, the resolution is the number of
// steps its curve is split into: 3 steps put two new vertices between the ends, and 2 steps put
// one. On-curve points leave it at 0.
struct Pt {
    int x, y;
    bool off = false;
    int resolution = 0;
};

// Makes a parsed glyph by hand, without a font. The contour count and each point count are set
// before the elements they cover are written. Coordinates are narrowed to 16 bits, so they must
// lie between -32768 and 32767.
TTGlyph MakeGlyph(const std::vector<std::vector<Pt>>& contours)
{
    TTGlyph glyph;
    glyph.SetContourCount(static_cast<std::int16_t>(contours.size()));
    for (std::size_t c = 0; c < contours.size(); ++c) {
        TTContour& contour = glyph.GetContours()[c];
        contour.SetPointCount(static_cast<std::uint16_t>(contours[c].size()));
        for (std::size_t i = 0; i < contours[c].size(); ++i) {
            const Pt& p = contours[c][i];
            TTPoint point(p.off ? TTPoint::OffCurve : TTPoint::OnCurve, static_cast<std::int16_t>(p.x),
                          static_cast<std::int16_t>(p.y));
            point.SetQuadraticResolution(static_cast<unsigned>(p.resolution));
            contour.GetPoints()[i] = point;
        }
    }
    glyph.SetDefined();
    return glyph;
}

// The part of a vertex that the tests compare, copied out so that it no longer depends on the
// glyph.
struct V {
    double x, y;
    bool approximate;
};

// The vertices of a contour in their final order.
std::vector<V> Vertices(const TTPolyGlyph& glyph, int c)
{
    std::vector<V> out;
    const TTPolyContour& contour = glyph.GetContours()[c];
    for (int a = 0; a < contour.GetVertexCount(); ++a) {
        const Vertex* v = contour.GetVertexElement(a);
        out.push_back({v->GetPoint().x, v->GetPoint().y, v->IsApproximate()});
    }
    return out;
}

// Signed area: positive for a counter-clockwise contour.
double Area(const TTPolyGlyph& glyph, int c)
{
    const auto v = Vertices(glyph, c);
    double sum = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const V& a = v[i];
        const V& b = v[(i + 1) % v.size()];
        // Each edge adds twice the signed area of its triangle with the origin, and the modulo
        // closes the contour. The square (0,0), (100,0), (100,100), (0,100) sums to 20000, so its
        // area is +10000; the same points in reverse give -10000.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2;
}

// The vertices as a cyclic sequence starting at the lowest-leftmost one,
// in counter-clockwise order, for comparing regardless of winding.
std::vector<V> Canonical(std::vector<V> v, bool reversed)
{
    // Callers pass whether the area is negative, so only a clockwise contour is turned round.
    if (reversed)
        std::reverse(v.begin(), v.end());
    std::size_t at = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        if (v[i].y < v[at].y || (v[i].y == v[at].y && v[i].x < v[at].x))
            at = i;
    // Rotating changes the starting vertex but not the cyclic order, so a wrong order still shows
    // up in the comparison.
    std::rotate(v.begin(), v.begin() + static_cast<long>(at), v.end());
    return v;
}

void ExpectVertices(const std::vector<V>& got, const std::vector<V>& want)
{
    // Equal sizes are asserted first because the loop indexes both vectors. The assertion leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
        EXPECT_EQ(got[i].approximate, want[i].approximate) << i;
    }
}

} // namespace

TEST(FlattenedContour, CurveStepsAndApproximateFlags)
{
    // A curve of resolution 3 ending on a real on-curve point, and one closing the contour.
    TTPolyGlyph glyph;
    glyph.FromTTGlyph(MakeGlyph({{{0, 0}, {100, 0}, {150, 50, true, 3}, {100, 100}, {0, 100}},
                                 {{300, 0}, {400, 0}, {400, 100}, {350, 150, true, 3}}}),
                      1000.0f);
    ASSERT_EQ(glyph.GetContourCount(), 2);
    // A quadratic curve at one third of its way weighs its three points 4, 4 and 1 ninths, and at
    // two thirds 1, 4 and 4. For (100,0), (150,50), (100,100), the first step has x = (400 + 600 +
    // 100) / 9 = 122.2 and y = (200 + 100) / 9 = 33.3; the second has the same x and y = 66.7.
    const double third = 100.0 / 9;
    ExpectVertices(Canonical(Vertices(glyph, 0), Area(glyph, 0) < 0),
                   {{0, 0, false},
                    {100, 0, false},
                    {4 * third + 6 * third + third, 2 * third + third, true},
                    {third + 6 * third + 4 * third, 2 * third + 4 * third, true},
                    {100, 100, false},
                    {0, 100, false}});
    // The closing segment gives two steps: its third is the contour's first point.
    const auto closing = Vertices(glyph, 1);
    // Three on-curve points and two curve steps. The off-curve point itself does not become a
    // vertex.
    EXPECT_EQ(closing.size(), 5u);
    int approximate = 0;
    for (const V& v : closing)
        approximate += v.approximate;
    EXPECT_EQ(approximate, 2);
    // The six vertices of the first contour and the five of the second.
    EXPECT_EQ(glyph.GetTotalPointCount(), 11);
    EXPECT_FLOAT_EQ(glyph.GetXMin(), 0.0f);
    // The extents are divided by the em size, 400 / 1000, while the vertices compared above stay
    // in the units of the outline.
    EXPECT_FLOAT_EQ(glyph.GetXMax(), 0.4f);
    EXPECT_FLOAT_EQ(glyph.GetYMax(), (4 * 100.0f + 4 * 150.0f) / 9 / 1000.0f);  // the closing curve's first step
    EXPECT_TRUE(glyph.IsDefined());
}

TEST(FlattenedContour, ConsecutiveOffCurvePointsMeetAtAnApproximateMidpoint)
{
    TTPolyGlyph glyph;
    glyph.FromTTGlyph(MakeGlyph({{{0, 0}, {100, 0, true, 2}, {100, 100, true, 2}, {0, 100}}}), 1000.0f);
    // The implied on-curve point lies halfway between the control points (100,0) and (100,100), at
    // (100,50). With two steps each curve adds its middle, weighted 1, 2, 1 over 4: the first
    // gives x = (0 + 200 + 100) / 4 = 75 and y = (0 + 0 + 50) / 4 = 12.5. The implied point
    // carries the approximate flag as well, since the outline does not contain it.
    ExpectVertices(Canonical(Vertices(glyph, 0), Area(glyph, 0) < 0),
                   {{0, 0, false}, {75, 12.5, true}, {100, 50, true}, {75, 87.5, true}, {0, 100, false}});
}

TEST(FlattenedContour, PointsWithinTheDropDistanceAreDropped)
{
    // Scale 1000: points 2 units or closer to the last kept point go.
    const struct {
        int y;
        int vertices;
    } cases[] = {{1, 4}, {2, 4}, {3, 5}};
    // The third point is (100, y) and comes right after (100,0), so y is its distance from the
    // last kept point. Dropped, it leaves the four corners of the square; at 3 it stays as a fifth
    // vertex.
    for (const auto& c : cases) {
        TTPolyGlyph glyph;
        glyph.FromTTGlyph(MakeGlyph({{{0, 0}, {100, 0}, {100, c.y}, {100, 100}, {0, 100}}}), 1000.0f);
        EXPECT_EQ(glyph.GetContours()[0].GetVertexCount(), c.vertices) << c.y;
    }
}

TEST(FlattenedContour, OuterContoursClockwiseHolesCounterClockwise)
{
    const std::vector<Pt> outerCcw = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<Pt> outerCw = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const std::vector<Pt> holeCcw = {{25, 25}, {75, 25}, {75, 75}, {25, 75}};
    const std::vector<Pt> holeCw = {{25, 25}, {25, 75}, {75, 75}, {75, 25}};
    const std::vector<Pt> islandCcw = {{40, 40}, {60, 40}, {60, 60}, {40, 60}};
    // Both directions of the outer contour and of the hole are tried, so the result must come from
    // the nesting and not from the direction in the input.
    for (const auto& outer : {outerCcw, outerCw})
        for (const auto& hole : {holeCcw, holeCw}) {
            TTPolyGlyph glyph;
            // The hole is passed first and the outer contour second, so the nesting cannot be read
            // off the order either. The island lies inside two contours, an even number, and is
            // wound like an outer one.
            glyph.FromTTGlyph(MakeGlyph({hole, outer, islandCcw}), 1000.0f);
            EXPECT_LT(Area(glyph, 1), 0) << "outer clockwise";
            EXPECT_TRUE(glyph.GetContours()[1].IsClockwiseWinding());
            EXPECT_GT(Area(glyph, 0), 0) << "hole counter-clockwise";
            EXPECT_FALSE(glyph.GetContours()[0].IsClockwiseWinding());
            EXPECT_LT(Area(glyph, 2), 0) << "island in the hole clockwise";
        }
}

TEST(FlattenedContour, UndecidableNestingLeavesTheWindingAsGiven)
{
    // Every vertex of the diamond lies on an edge of the square.
    TTPolyGlyph glyph;
    glyph.FromTTGlyph(MakeGlyph({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{50, 0}, {100, 50}, {50, 100}, {0, 50}}}),
                      1000.0f);
    // Both contours are given counter-clockwise. Had the nesting been decided, an outer contour
    // would have been turned clockwise, so two positive areas show that neither was touched.
    EXPECT_GT(Area(glyph, 0), 0);
    EXPECT_GT(Area(glyph, 1), 0);
}

TEST(FlattenedContour, PointInsideByRayCrossings)
{
    TTPolyGlyph glyph;
    glyph.FromTTGlyph(MakeGlyph({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}), 1.0f);
    const TTPolyContour& square = glyph.GetContours()[0];
    const struct {
        float x, y;
        // The answer has three values: 1 inside, 0 outside and -1 on the outline itself.
        int inside;
    } cases[] = {
        {5, 5, 1},     // the horizontal ray runs parallel to two edges; a slanted one decides
        {15, 5, 0},
        {-5, 10, 0},   // the horizontal ray grazes the top edge and its corner
        {-5, 5, 0},    // crosses two edges
        {0, 5, -1},    // on an edge
        {10, 10, -1},  // on a corner
    };
    for (const auto& c : cases)
        EXPECT_EQ(square.IsPointInside(CSVector(c.x, c.y, 0)), c.inside) << c.x << "," << c.y;
}

TEST(FlattenedContour, MitreFactorsAndInteriorCorners)
{
    TTPolyGlyph glyph;
    // An L shape with a concave right angle at (50,50), a shape with a sharp notch at (350,20),
    // and a needle 1000 long and 2 wide at its base.
    glyph.FromTTGlyph(MakeGlyph({{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}},
                                 {{300, 0}, {400, 0}, {400, 100}, {350, 20}, {300, 100}},
                                 {{600, 0}, {1600, 1}, {600, 2}}}),
                      1.0f);
    // Finds a vertex by its position, because correcting the winding can change the order within a
    // contour. The exact comparison works for on-curve points with whole coordinates. A position
    // without a vertex gives null, which the loop below asserts against.
    auto at = [&](int c, double x, double y) -> const Vertex* {
        const TTPolyContour& contour = glyph.GetContours()[c];
        for (int a = 0; a < contour.GetVertexCount(); ++a)
            if (contour.GetVertexElement(a)->GetPoint().x == x && contour.GetVertexElement(a)->GetPoint().y == y)
                return contour.GetVertexElement(a);
        return nullptr;
    };
    // The mitre of a corner is 1 over the sine of half its angle: for a right angle 1 / sin 45° =
    // √2, concave or convex. At the tip of the needle it would be about 1000, and the cap holds it
    // to 4. A value of -1 in this table means that the factor is not checked.
    const struct {
        int contour;
        double x, y, mitre;
        bool interior;
    } cases[] = {
        {0, 0, 0, std::sqrt(2.0), false},     // convex right angle
        {0, 50, 50, std::sqrt(2.0), false},   // concave right angle
        {1, 350, 20, -1, true},               // concave and sharper than a right angle
        {1, 400, 0, -1, false},
        {2, 1600, 1, 4.0, false},             // a hairpin, capped
    };
    for (const auto& c : cases) {
        const Vertex* v = at(c.contour, c.x, c.y);
        ASSERT_TRUE(v) << c.x << "," << c.y;
        if (c.mitre > 0) {
            EXPECT_NEAR(v->GetMitreFactor(), c.mitre, 1e-6) << c.x << "," << c.y;
        }
        EXPECT_EQ(v->IsInterior(), c.interior) << c.x << "," << c.y;
    }
}

TEST(FlattenedContour, CoincidentVerticesArePulledApart)
{
    // A contour that passes (50,50) twice, and a second contour touching it there.
    TTPolyGlyph glyph;
    // Three vertices fall on (50,50) in all: two of the first contour and one of the second.
    glyph.FromTTGlyph(MakeGlyph({{{0, 0}, {100, 0}, {50, 50}, {100, 100}, {0, 100}, {50, 50}},
                                 {{50, 50}, {80, 200}, {20, 200}}}),
                      1.0f);
    int atPoint = 0, twoAway = 0;
    for (int c = 0; c < 2; ++c)
        for (const V& v : Vertices(glyph, c)) {
            // One of the three must remain at the exact point, hence the comparison with zero. The
            // other two must end up 2 units away, which is a computed position and needs a
            // tolerance.
            const double d = std::hypot(v.x - 50, v.y - 50);
            atPoint += d == 0;
            twoAway += std::fabs(d - 2) < 1e-9;
        }
    EXPECT_EQ(atPoint, 1);
    EXPECT_EQ(twoAway, 2);
}

TEST(FlattenedContour, CopiesPointContoursAtTheirOwnVertices)
{
    TTPolyGlyph glyph;
    glyph.FromTTGlyph(MakeGlyph({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}), 1000.0f);
    TTPolyGlyph copy(glyph);
    // The source is emptied before the copy is looked at, so contours that still relied on the
    // source's vertices would not pass unnoticed.
    glyph.SetContourCount(0);
    ASSERT_EQ(copy.GetContourCount(), 1);
    EXPECT_EQ(copy.GetContours()[0].GetVertexCount(), 4);
    // Compares addresses, not values: the contour of the copy has to refer to the vertex array of
    // that same copy.
    EXPECT_EQ(copy.GetContours()[0].GetVertexElement(0), copy.GetVerticies().GetElement(0));
}

namespace {

// Two segments cross when the ends of each lie on different sides of the line through the other. A
// zero means that an end lies on that line and counts as crossing, so touching ends are caught.
// Segments on one common line count as well, even when they lie apart; ContoursMeet then reports a
// meeting and the glyph is left out of the winding check.
bool SegmentsCross(const V& a, const V& b, const V& c, const V& d)
{
    auto side = [](const V& p, const V& q, const V& r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0);
}

// Whether two contours touch or cross anywhere (then the winding is left as the font gave it).
bool ContoursMeet(const std::vector<V>& a, const std::vector<V>& b)
{
    // Tests each edge of one contour against each edge of the other, with the modulo supplying the
    // closing edges. One contour wholly inside the other does not count as meeting.
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            if (SegmentsCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()]))
                return true;
    return false;
}

// Even-odd containment of a point by a polygon, away from its edges.
bool Contains(const std::vector<V>& polygon, double x, double y)
{
    bool inside = false;
    // Here j trails i by one and starts at the last vertex, so the closing edge is tested first.
    // An empty polygon never enters the loop.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const V& a = polygon[i];
        const V& b = polygon[j];
        // Counts the edges that a ray towards larger x passes through; each one flips the answer.
        // The first condition lets through only edges whose ends differ in y, so the division
        // after it cannot be by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

namespace {

// The regular face of a family at an em height of its EM square, so that outlines come
// in design units; the EM square in `em`.
std::unique_ptr<platform::Font> DesignUnitFont(const char* family, UINT& em)
{
    using namespace platform;
    // The callback captures nothing, so that it can be passed as a plain function; the name to
    // look for and the result travel through this struct in its user argument.
    struct Search {
        const char* name;
        LOGFONTA lf;
        UINT em;
    } search{family, {}, 0};
    EnumFontFamilies(family,
                     [](const ENUMLOGFONTA* elf, const NEWTEXTMETRICA* ntm, DWORD, std::intptr_t user) {
                         auto* s = reinterpret_cast<Search*>(user);
                         // Returning 1 goes on with the enumeration and returning 0 ends it at the
                         // first match. A bold or italic face is passed over when its full name is
                         // more than the family name.
                         if (std::strcmp(elf->elfFullName, s->name) != 0)
                             return 1;
                         s->lf = elf->elfLogFont;
                         s->em = ntm->ntmSizeEM;
                         return 0;
                     },
                     reinterpret_cast<std::intptr_t>(&search));
    em = search.em;
    // The size stays 0 when no face matched, and the caller gets null.
    if (em == 0)
        return nullptr;
    // A negative height asks for the em height rather than the cell height. Set to the EM square,
    // it makes one unit of the outline equal to one design unit.
    search.lf.lfHeight = -static_cast<LONG>(search.em);
    return Font::Create(search.lf);
}

} // namespace

TEST(FlattenedContour, WholeFontsGiveCleanWoundContours)
{
    using namespace platform;
    for (const char* family : {"DejaVu Sans", "Liberation Serif", "FreeSerif"}) {
        SCOPED_TRACE(family);
        struct {
            UINT em = 0;
        } search;
        auto font = DesignUnitFont(family, search.em);
        ASSERT_TRUE(font);
        int checkedWindings = 0;
        for (char32_t code = 0x21; code < 0x7F; ++code) {
            SCOPED_TRACE(std::string(1, static_cast<char>(code)));
            // Called without a buffer, this returns the number of bytes needed; the second call
            // fills the buffer. The error value has to be ruled out first, because it would
            // otherwise be taken as a huge size.
            const DWORD size = font->GetGlyphOutline(code, nullptr, 0, nullptr);
            ASSERT_NE(size, GDI_ERROR);
            std::vector<unsigned char> buffer(size);
            font->GetGlyphOutline(code, nullptr, size, buffer.data());
            TTGlyph parsed;
            // The last argument is the smoothness of the curves, which the test at the end of the
            // file varies.
            ASSERT_EQ(parsed.FromGlyphOutline(buffer.data(), size, 4), 1);
            TTPolyGlyph glyph;
            ASSERT_EQ(glyph.FromTTGlyph(parsed, static_cast<float>(search.em)), 1);
            ASSERT_TRUE(glyph.IsDefined());
            ASSERT_GT(glyph.GetContourCount(), 0);

            std::vector<std::vector<V>> contours;
            for (int c = 0; c < glyph.GetContourCount(); ++c) {
                const TTPolyContour& contour = glyph.GetContours()[c];
                ASSERT_GE(contour.GetVertexCount(), 3);
                for (int a = 0; a < contour.GetVertexCount(); ++a) {
                    const Vertex* v = contour.GetVertexElement(a);
                    // An edge without length has no direction, so the normals tested next could
                    // not have a length of 1.
                    EXPECT_GT(contour.GetEdge(a).Length(), 0.0f) << "zero-length edge";
                    EXPECT_NEAR(v->GetNormal(Vertex::ArrivingEdge).Length(), 1.0, 1e-6);
                    EXPECT_NEAR(v->GetNormal(Vertex::LeavingEdge).Length(), 1.0, 1e-6);
                    EXPECT_NEAR(v->GetNormal(Vertex::VertexNormal).Length(), 1.0, 1e-6);
                    // A vertex on a straight run has the factor 1, the lowest possible, and sharp
                    // corners are capped at 4.
                    EXPECT_GE(v->GetMitreFactor(), 1.0 - 1e-9);
                    EXPECT_LE(v->GetMitreFactor(), 4.0);
                }
                contours.push_back(Vertices(glyph, c));
            }
            bool meet = false;
            for (std::size_t a = 0; a < contours.size(); ++a)
                for (std::size_t b = a + 1; b < contours.size(); ++b)
                    meet = meet || ContoursMeet(contours[a], contours[b]);
            if (meet)
                continue;  // touching or crossing contours keep the font's winding
            ++checkedWindings;
            for (std::size_t c = 0; c < contours.size(); ++c) {
                // The contours are known not to meet here, so one vertex speaks for its whole
                // contour. For the letter O the outer ring lies in no other contour, an even
                // count, and must be clockwise; the inner ring lies in one and must be
                // counter-clockwise.
                int containing = 0;
                for (std::size_t o = 0; o < contours.size(); ++o)
                    if (o != c && Contains(contours[o], contours[c][0].x, contours[c][0].y))
                        ++containing;
                if (containing % 2 == 0)
                    EXPECT_LT(Area(glyph, static_cast<int>(c)), 0) << "outer contour " << c << " clockwise";
                else
                    EXPECT_GT(Area(glyph, static_cast<int>(c)), 0) << "hole " << c << " counter-clockwise";
            }
        }
        // Of the 94 characters more than 70 must get this far, so that skipping the ones whose
        // contours meet cannot leave the test with nearly nothing to check.
        EXPECT_GT(checkedWindings, 70) << "most characters have apart contours to check";
    }
}

namespace {

// The nesting rule the signed-area winding replaced, kept as the reference: every vertex
// of a contour is placed inside or outside each other contour by point-in-polygon tests
// against all its edges.
void WindByPointInPolygonTests(TTPolyGlyph& glyph)
{
    TTPolyContourArray& contours = glyph.GetContours();
    const int n = glyph.GetContourCount();
    // The last loop relies on both the direction and the count, so both are set afresh for every
    // contour before the nesting is worked out.
    for (int c = 0; c < n; ++c) {
        contours[c].DetermineWindingDirection();
        contours[c].ClearInnerContourCount();
    }
    for (int a = 0; a < n; ++a) {
        // The edges are fetched once for each containing contour and reused for all the vertices
        // tested against it.
        const std::vector<Line> edges = contours[a].GetEdges();
        for (int b = 0; b < n; ++b) {
            if (a == b)
                continue;
            // Holds -1 until a vertex decides, then 1 for inside or 0 for outside.
            int verdict = -1;
            for (int k = 0; k < contours[b].GetVertexCount(); ++k) {
                const int inside = TTPolyContour::IsPointInside(contours[b].GetVertexOutlinePoint(k), edges);
                // A vertex on the outline of the other contour says nothing about the nesting, so
                // the remaining vertices decide.
                if (inside < 0)
                    continue;
                // The first decided vertex sets the verdict and all the later ones must agree. If
                // some lie inside and others outside, the contours cross, and the function returns
                // before any contour has been reversed, leaving the directions of the whole glyph
                // as given.
                if (verdict < 0)
                    verdict = inside;
                else if (inside != verdict)
                    return;
            }
            // All the vertices lie on the other outline, like the diamond in the square above.
            // This too leaves the whole glyph as it is.
            if (verdict < 0)
                return;
            if (verdict == 1)
                contours[b].IncrementInnerContourCount();
        }
    }
    // Reversing waits until every pair has been decided. The count is the number of contours
    // around this one: with 0 a counter-clockwise contour is reversed, with 1 a clockwise one, and
    // the others already run the right way.
    for (int c = 0; c < n; ++c)
        if (contours[c].IsClockwiseWinding() == (contours[c].GetInnerContourCount() % 2 == 1))
            contours[c].ReverseWindingDirection();
}

} // namespace

// The winding from signed areas and one crossing count per vertex gives every contour of
// every printable glyph of three fonts, at a coarse and a fine curve smoothness, the same
// direction and vertex order as the point-in-polygon rule.
TEST(FlattenedContour, WindingMatchesThePointInPolygonRuleOnWholeFonts)
{
    for (const char* family : {"DejaVu Sans", "Liberation Serif", "FreeSerif"}) {
        SCOPED_TRACE(family);
        UINT em = 0;
        const auto font = DesignUnitFont(family, em);
        ASSERT_TRUE(font);
        int glyphs = 0, nested = 0;
        for (const unsigned smoothness : {5u, 24u})
            for (char32_t code = 0x21; code <= 0x17F; ++code) {
                // Leaves out the delete character, the control characters after it and the
                // no-break space, none of which has an outline to compare.
                if (code >= 0x7F && code <= 0xA0)
                    continue;
                SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned(code) << " smoothness " << std::dec
                                                << smoothness);
                const DWORD size = font->GetGlyphOutline(code, nullptr, 0, nullptr);
                // A character without an outline is skipped, not failed; the totals at the end
                // make sure that enough were compared.
                if (size == platform::GDI_ERROR || size == 0)
                    continue;
                std::vector<unsigned char> buffer(size);
                font->GetGlyphOutline(code, nullptr, size, buffer.data());
                TTGlyph parsed;
                ASSERT_EQ(parsed.FromGlyphOutline(buffer.data(), size, static_cast<unsigned char>(smoothness)), 1);
                // The flattened contours as read, before any winding.
                TTPolyGlyph read;
                // The contours are flattened one by one because FromTTGlyph would already have
                // corrected their winding.
                read.SetContourCount(parsed.GetContourCount());
                for (int c = 0; c < read.GetContourCount(); ++c)
                    read.GetContours()[c].FromTTContour(parsed.GetContours()[c], static_cast<float>(em));
                // Both copies come from the same flattened contours, so any difference afterwards
                // is due to the winding step alone.
                TTPolyGlyph expected(read), actual(read);
                WindByPointInPolygonTests(expected);
                actual.CorrectContourWinding();
                ++glyphs;
                // Counts the glyphs with more than one contour, the only ones in which nesting can
                // matter.
                nested += read.GetContourCount() > 1;
                for (int c = 0; c < read.GetContourCount(); ++c) {
                    EXPECT_EQ(actual.GetContours()[c].IsClockwiseWinding(), expected.GetContours()[c].IsClockwiseWinding())
                        << "contour " << c;
                    EXPECT_EQ(Vertices(actual, c).size(), Vertices(expected, c).size());
                    const auto a = Vertices(actual, c), e = Vertices(expected, c);
                    // The shorter length keeps the indexing in range when the sizes differ, which
                    // has been reported just above. Coordinates are compared exactly, since both
                    // copies began with the same values and winding should only reorder them.
                    for (std::size_t k = 0; k < std::min(a.size(), e.size()); ++k)
                        ASSERT_TRUE(a[k].x == e[k].x && a[k].y == e[k].y) << "contour " << c << " vertex " << k;
                }
            }
        // There are 317 characters in the range and each counts once per smoothness, so 634 is the
        // most a family can reach. The two floors guard against a font that lacks most of the
        // characters.
        EXPECT_GT(glyphs, 300);
        EXPECT_GT(nested, 100);
    }
}
