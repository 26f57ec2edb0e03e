// Extruded character meshes built from glyphs: closed solids for every corner style and
// location, faces at +-depth / 2, volumes that follow depth and corner shape.
#include "support/GlyphSource.h"
#include "support/GlyphMesh.h"
#include "support/MeshChecks.h"
#include "glyph/CGlyph.h"
#include "text/CharacterGeometry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Style = CharacterGeometry::CornerStyle;
constexpr Style kStyles[] = {CharacterGeometry::Square,     CharacterGeometry::Bevel,
                             CharacterGeometry::OuterRound, CharacterGeometry::InnerRound,
                             CharacterGeometry::StepDown,   CharacterGeometry::StepUp};
constexpr int kLocations[] = {CharacterGeometry::FrontOnly, CharacterGeometry::BackOnly,
                              CharacterGeometry::BothFaces};

using Mesh = test::GlyphMesh;

// Returns null when the outline cannot be turned into a glyph, so callers assert on the result
// before using it. The em value is the number of font units per EM of that same outline; the
// character code and metrics stay zero because the meshes do not depend on them here.
std::unique_ptr<CGlyph> BuildGlyph(const TTGlyph& outline, float em)
{
    auto glyph = std::make_unique<CGlyph>(0, platform::GLYPHMETRICS{});
    if (!glyph->ConstructGlyph(outline, em))
        return nullptr;
    return glyph;
}

// The heights are calculated last, once both the size and the corner depth are set. The z part of
// the size is the extrusion depth.
ExtrusionData Extrusion(CSVector size, float corner)
{
    ExtrusionData data;
    data.SetSize(size);
    data.SetCornerDepth(corner);
    data.CalculateHeights();
    return data;
}

constexpr auto Extrude = test::ExtrudeGlyph;

// Hand-made outlines in a face of 1000 units per EM.
const std::map<std::string, std::vector<std::vector<std::pair<int, int>>>>& Outlines()
{
    // Outer contours run clockwise and the hole of the frame runs the other way, which is how
    // TrueType outlines tell a hole from a solid part. The bottom of the notch has an angle of
    // about 62 degrees. The map is static, so the returned reference stays valid and the table is
    // built once.
    static const std::map<std::string, std::vector<std::vector<std::pair<int, int>>>> outlines{
        {"bar", {{{100, 0}, {100, 700}, {300, 700}, {300, 0}}}},
        {"frame", {{{0, 0}, {0, 600}, {600, 600}, {600, 0}}, {{200, 200}, {400, 200}, {400, 400}, {200, 400}}}},
        // A notch whose bottom is a concave corner sharper than a right angle.
        {"notch", {{{0, 0}, {0, 800}, {300, 300}, {600, 800}, {600, 0}}}},
        {"ell", {{{0, 0}, {0, 700}, {150, 700}, {150, 150}, {500, 150}, {500, 0}}}},
    };
    return outlines;
}

TEST(CharacterGeometry, HandMadeOutlinesGiveClosedSolidsForEveryStyleAndLocation)
{
    for (const auto& [name, contours] : Outlines()) {
        const auto glyph = BuildGlyph(test::LineOutline(contours), 1000.0f);
        ASSERT_TRUE(glyph) << name;
        // The second and third sizes are negative along one axis. Such a mirror reverses the
        // winding of every triangle, so the builder has to turn them back for the solid to face
        // outwards.
        for (const CSVector size : {CSVector(1, 1, 0.2f), CSVector(-1, 1, 0.2f), CSVector(2, -0.5f, 0.3f)}) {
            const ExtrusionData data = Extrusion(size, 0.03f);
            for (Style style : kStyles)
                for (int location : kLocations) {
                    const auto mesh = Extrude(*glyph, style, location, data, 1000.0f);
                    const test::MeshMeasures m = mesh->Measure();
                    // Both conditions are needed: a solid turned inside out is still closed, but
                    // its signed volume is negative.
                    EXPECT_TRUE(m.IsClosedSolid() && m.volume > 0)
                        << name << " style " << style << " location " << location << " size " << size.x << ","
                        << size.y << ": " << m.Describe();
                }
        }
    }
}

TEST(CharacterGeometry, FontCharactersGiveClosedSolidsWithFacesAtHalfDepth)
{
    const float depth = 0.2f, corner = 0.03f;
    // The test needs both fonts installed. The characters mix straight strokes, curves, holes and,
    // in the 8, two holes in one outline.
    for (const char* face : {"DejaVu Sans", "Liberation Serif"}) {
        const test::FontGlyphs font(face);
        ASSERT_TRUE(font.IsOpen()) << face;
        for (char32_t code : U"KOvgae38") {
            // Looping over a string literal also visits its terminating zero, which is no
            // character to draw.
            if (!code)
                continue;
            const auto glyph = BuildGlyph(font.Outline(code), font.Em());
            ASSERT_TRUE(glyph);
            for (Style style : kStyles)
                for (int location : kLocations) {
                    const auto mesh = Extrude(*glyph, style, location, Extrusion({1, 1, depth}, corner), font.Em());
                    const test::MeshMeasures m = mesh->Measure();
                    SCOPED_TRACE(testing::Message() << face << " '" << char(code) << "' style " << style
                                                    << " location " << location << ": " << m.Describe());
                    EXPECT_TRUE(m.IsClosedSolid());
                    EXPECT_GT(m.volume, 0.0);
                    // Faces lie at +-depth / 2; only a stepped-up rim stands beyond them.
                    const double rimFront = style == CharacterGeometry::StepUp && location != 1 ? corner : 0.0;
                    // The location is compared by number: 1 is the back alone and 0 the front
                    // alone, so each rim is expected unless only the other face has corners. With
                    // depth 0.2 and corner 0.03, a step up on both faces reaches from -0.13 to
                    // 0.13; on the front alone, from -0.1 to 0.13.
                    const double rimBack = style == CharacterGeometry::StepUp && location != 0 ? corner : 0.0;
                    EXPECT_NEAR(m.maxZ, depth / 2 + rimFront, 1e-6);
                    EXPECT_NEAR(m.minZ, -depth / 2 - rimBack, 1e-6);
                    int front = 0, back = 0;
                    for (int i = 0; i < mesh->triangles.GetSize(); ++i) {
                        const CMeshTriangle& t = mesh->triangles.GetData()[i];
                        // Walls and corners run between the levels, so the check on z holds for
                        // face triangles alone.
                        if (t.GetSurfaceIndex() != CharacterGeometry::FacesSurface)
                            continue;
                        const CSVector n = mesh->normals[t.GetFaceNormalIndex()];
                        for (int k = 0; k < 3; ++k) {
                            const float z = mesh->vertices[t.GetVertexArray()[k]].z;
                            // The sign of the normal tells which face the triangle belongs to. A
                            // front triangle turned the wrong way would be expected at -0.1 and
                            // fail here.
                            EXPECT_FLOAT_EQ(z, n.z > 0 ? depth / 2 : -depth / 2);
                        }
                        ++(n.z > 0 ? front : back);
                    }
                    EXPECT_GT(front, 0);
                    // Both faces come from the same outline, so they must have the same number of
                    // triangles; a difference means that one face lost or gained some.
                    EXPECT_EQ(front, back);
                }
        }
    }
}

// The face of a slanted T-bar starts its tessellation on outline points along one straight
// line, whose triangles have almost no area and a facing of rounding; at a higher smoothness
// a whole face polygon is made of such triangles. The face is turned by the glyph's largest
// triangle, so the solid is closed and faces outwards.
TEST(CharacterGeometry, FacesStartingOnAStraightRunOfOutlinePointsTurnOutwards)
{
    const test::FontGlyphs font("DejaVu Sans Mono Bold Oblique");
    ASSERT_TRUE(font.IsOpen());
    // The smoothness sets how finely curves are divided, and with it the points from which the
    // tessellation starts, so several values are tried.
    for (const unsigned smoothness : {3u, 6u, 10u})
        for (const char32_t code : {U'\u0166', U'\u0167'}) {
            // The two codes are the capital and small T with a stroke.
            const auto glyph = BuildGlyph(font.Outline(code, nullptr, smoothness), font.Em());
            ASSERT_TRUE(glyph);
            for (Style style : kStyles) {
                const auto mesh =
                    Extrude(*glyph, style, CharacterGeometry::BothFaces, Extrusion({1, 1, 0.2f}, 0.03f), font.Em());
                const test::MeshMeasures m = mesh->Measure();
                // The number base is set back to decimal after the character code, or the
                // smoothness and style would be printed in hex.
                EXPECT_TRUE(m.IsClosedSolid() && m.volume > 0.0) << "U+" << std::hex << unsigned(code) << std::dec
                                                                 << " smoothness " << smoothness << " style " << style
                                                                 << ": " << m.Describe();
            }
        }
}

// Volume of the band between a w x h rectangle grown by t0 at one level and by t1 at a
// level `height` away (prismatoid rule, exact for these ruled bands).
double Frustum(double w, double h, double t0, double t1, double height)
{
    // Growing by t moves all four sides, adding 2t to both width and height. The area is quadratic
    // in t and t changes evenly with height, so weighting the ends by 1 and the middle by 4 is
    // exact. For w 0.2, h 0.7, t from 0 to 0.02 and height 0.02: 0.02 / 6 * (0.14 + 4 * 0.1584 +
    // 0.1776), about 0.00317. With equal t it is a plain block.
    const auto area = [&](double t) { return (w + 2 * t) * (h + 2 * t); };
    return height / 6 * (area(t0) + 4 * area((t0 + t1) / 2) + area(t1));
}

TEST(CharacterGeometry, VolumeFollowsDepthAndCornerShape)
{
    // The bar is 0.2 x 0.7 object units; its rings grow outwards by the corner depth.
    const auto glyph = BuildGlyph(test::LineOutline(Outlines().at("bar")), 1000.0f);
    ASSERT_TRUE(glyph);
    const double w = 0.2, h = 0.7, c = 0.02;
    // The outline covers 0.14 and the grown footprint 0.24 * 0.74 = 0.1776.
    const double outline = w * h, footprint = (w + 2 * c) * (h + 2 * c);
    // Expected volume with corners on both faces, for a depth d.
    struct Case {
        Style style;
        // A plain function pointer, so the lambdas cannot capture and take the bar's measures as
        // arguments.
        double (*volume)(double d, double w, double h, double c);
    };
    // Both faces carry a corner, so the middle block is d - 2c high and each corner band counts
    // twice. A step down adds two plates of the outline's size; a step up is a block of height d +
    // 2c with two recesses of that size taken out.
    const Case cases[] = {
        {CharacterGeometry::Square, [](double d, double w, double h, double) { return w * h * d; }},
        {CharacterGeometry::Bevel,
         [](double d, double w, double h, double c) {
             // At depth 0.2 this is 0.16 * 0.1776 + 2 * 0.00317, about 0.03476.
             return Frustum(w, h, c, c, d - 2 * c) + 2 * Frustum(w, h, 0, c, c);
         }},
        {CharacterGeometry::OuterRound,
         [](double d, double w, double h, double c) {
             // The quarter circle is drawn as two straight bands that meet at 45 degrees, where
             // the sine is 0.7071 and the rest to 1 is 0.2929. Bulging outwards, the ring gains
             // most of its growth in the first, low band.
             return Frustum(w, h, c, c, d - 2 * c) +
                    2 * (Frustum(w, h, 0, 0.7071 * c, 0.2929 * c) + Frustum(w, h, 0.7071 * c, c, 0.7071 * c));
         }},
        {CharacterGeometry::InnerRound,
         [](double d, double w, double h, double c) {
             // The same two bands with the shares exchanged: the ring grows slowly over the high
             // band next to the face and quickly over the low one, which hollows the corner.
             return Frustum(w, h, c, c, d - 2 * c) +
                    2 * (Frustum(w, h, 0, 0.2929 * c, 0.7071 * c) + Frustum(w, h, 0.2929 * c, c, 0.2929 * c));
         }},
        {CharacterGeometry::StepDown,
         [](double d, double w, double h, double c) { return Frustum(w, h, c, c, d - 2 * c) + 2 * c * w * h; }},
        {CharacterGeometry::StepUp,
         [](double d, double w, double h, double c) { return Frustum(w, h, c, c, d + 2 * c) - 2 * c * w * h; }},
    };
    std::map<int, double> removed;  // by style, at depth 0.2: the footprint block minus the solid
    for (const Case& k : cases) {
        // Starts again for each style, as the volumes are compared only between depths of the same
        // style.
        double previous = 0.0;
        for (double d : {0.1, 0.2, 0.4, 0.8}) {
            const auto mesh = Extrude(*glyph, k.style, CharacterGeometry::BothFaces, Extrusion({1, 1, float(d)}, float(c)),
                                      1000.0f);
            const test::MeshMeasures m = mesh->Measure();
            ASSERT_TRUE(m.IsClosedSolid()) << m.Describe();
            // The tolerance is relative, because the mesh holds single-precision coordinates whose
            // error grows with the solid.
            EXPECT_NEAR(m.volume, k.volume(d, w, h, c), 1e-5 * k.volume(d, w, h, c)) << "style " << k.style << " depth " << d;
            EXPECT_GT(m.volume, previous) << "style " << k.style << " depth " << d;
            previous = m.volume;
            // The exact comparison works because d is this same literal from the list. A square
            // corner does not grow the outline, so it is measured against the outline's own block.
            if (d == 0.2)
                removed[k.style] = (k.style == CharacterGeometry::Square ? outline : footprint) * d - m.volume;
        }
    }
    // Measured against the block of the same footprint, corners take away volume: a
    // rounded-out corner least, then a bevel, a rounded-in corner, a step most.
    EXPECT_NEAR(removed[CharacterGeometry::Square], 0.0, 1e-6 * outline * 0.2);
    // A step up is left out of this order: its rims stand beyond the depth, so at 0.2 its volume
    // of 0.037024 exceeds the block's 0.03552 and the difference is negative.
    EXPECT_GT(removed[CharacterGeometry::OuterRound], 0.0);
    EXPECT_LT(removed[CharacterGeometry::OuterRound], removed[CharacterGeometry::Bevel]);
    EXPECT_LT(removed[CharacterGeometry::Bevel], removed[CharacterGeometry::InnerRound]);
    EXPECT_LT(removed[CharacterGeometry::InnerRound], removed[CharacterGeometry::StepDown]);
}

TEST(CharacterGeometry, SquareLetterIHasFacesAndOneWallRunOfEightTriangles)
{
    const test::FontGlyphs font("DejaVu Sans");
    ASSERT_TRUE(font.IsOpen());
    const auto glyph = BuildGlyph(font.Outline(U'I'), font.Em());
    ASSERT_TRUE(glyph);
    // The counts below rest on this: four points give four walls of two triangles each.
    ASSERT_EQ(glyph->GetTotalPointCount(), 4);
    const auto mesh = Extrude(*glyph, CharacterGeometry::Square, CharacterGeometry::BothFaces,
                              Extrusion({1, 1, 0.2f}, 0.0f), font.Em());
    // Filled in mesh order, so the comparisons check the sequence of the marks and not just how
    // many there are.
    std::vector<int> wallTypes, faceTypes;
    for (int i = 0; i < mesh->triangles.GetSize(); ++i) {
        const CMeshTriangle& t = mesh->triangles.GetData()[i];
        (t.GetSurfaceIndex() == CharacterGeometry::EdgesSurface ? wallTypes : faceTypes).push_back(t.GetPrimitiveType());
    }
    // Seven triangles carry on the run and the eighth ends it, so the walls form one unbroken run
    // around the letter.
    EXPECT_EQ(wallTypes, (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 1}));
    // Two triangles a face, each face a flat run closed by its last triangle.
    EXPECT_EQ(faceTypes, (std::vector<int>{2, 1, 2, 1}));
    EXPECT_TRUE(mesh->Measure().IsClosedSolid());
}

TEST(CharacterGeometry, BevelOnOneFaceClosesTheOtherWithAFlatRing)
{
    const auto glyph = BuildGlyph(test::LineOutline(Outlines().at("bar")), 1000.0f);
    ASSERT_TRUE(glyph);
    const ExtrusionData data = Extrusion({1, 1, 0.2f}, 0.03f);
    // With a corner on the front alone, the walls keep the grown outline down to the back while
    // the back face has the original size. The ring between the two has to be filled, or the solid
    // would be open.
    const auto mesh = Extrude(*glyph, CharacterGeometry::Bevel, CharacterGeometry::FrontOnly, data, 1000.0f);
    int flatBack = 0;
    for (int i = 0; i < mesh->triangles.GetSize(); ++i) {
        const CMeshTriangle& t = mesh->triangles.GetData()[i];
        const CSVector n = mesh->normals[t.GetFaceNormalIndex()];
        // A normal of exactly -1 along z picks the triangles lying flat and facing back; the front
        // bevel's are tilted and point forwards.
        if (t.GetSurfaceIndex() == CharacterGeometry::CornersSurface && n.z == -1.0f) {
            ++flatBack;
            for (int k = 0; k < 3; ++k)
                EXPECT_FLOAT_EQ(mesh->vertices[t.GetVertexArray()[k]].z, data.GetBackFaceZ());
        }
    }
    EXPECT_EQ(flatBack, 8);  // two triangles for each of the four edges
}

TEST(CharacterGeometry, SpaceGivesNoTrianglesAndAdvanceWidthCountsCorners)
{
    const test::FontGlyphs font("DejaVu Sans");
    ASSERT_TRUE(font.IsOpen());
    const auto space = BuildGlyph(font.Outline(U' '), font.Em());
    // A character without an outline is still a valid glyph, not a failure; it simply yields an
    // empty mesh.
    ASSERT_TRUE(space);
    const auto mesh = Extrude(*space, CharacterGeometry::Bevel, CharacterGeometry::BothFaces,
                              Extrusion({1, 1, 0.2f}, 0.03f), font.Em());
    EXPECT_EQ(mesh->triangles.GetSize(), 0);

    platform::GLYPHMETRICS metrics{};
    metrics.gmCellIncX = 600;
    // No outline is constructed here: the advance width comes from the metrics, where 600 units of
    // a 1000-unit EM make 0.6.
    CGlyph glyph(0, metrics);
    // The geometry needs arrays to be constructed with, but calculating a width builds no mesh.
    CSVectorArray v, n;
    CMeshTriangleArray t;
    struct Case {
        int style;
        CSVector size;
        bool scaleCorners;
        float expected;
    };
    // A square corner leaves 0.6 as it is. Other styles add the corner depth on both sides: 0.6 +
    // 2 * 0.03 = 0.66, and at double width 1.2 + 0.06 = 1.26. With scaled corners the depth
    // doubles as well, giving 1.2 + 0.12 = 1.32. A negative width flips the sign of the whole sum,
    // so the corners still widen it: -0.66.
    for (const Case k : {Case{CharacterGeometry::Square, {1, 1, 0.2f}, false, 0.6f},
                         Case{CharacterGeometry::Bevel, {1, 1, 0.2f}, false, 0.66f},
                         Case{CharacterGeometry::Bevel, {2, 1, 0.2f}, false, 1.26f},
                         Case{CharacterGeometry::Bevel, {2, 1, 0.2f}, true, 1.32f},
                         Case{CharacterGeometry::StepUp, {-1, 1, 0.2f}, false, -0.66f}}) {
        ExtrusionData data = Extrusion(k.size, 0.03f);
        if (k.scaleCorners)
            data.SetScaleCorners();
        const CharacterGeometry geometry(v, n, t, k.style, CharacterGeometry::BothFaces, 1000.0f);
        EXPECT_NEAR(geometry.CalculateAdvanceWidth(&glyph, data), k.expected, 1e-6) << k.style << " " << k.size.x;
    }
    // The metrics still say 600, so the exact zero below comes from the invalid mark alone.
    glyph.SetInvalid();
    const CharacterGeometry square(v, n, t, CharacterGeometry::Square, CharacterGeometry::BothFaces, 1000.0f);
    EXPECT_EQ(square.CalculateAdvanceWidth(&glyph, Extrusion({1, 1, 0.2f}, 0.03f)), 0.0f);
}

} // namespace
