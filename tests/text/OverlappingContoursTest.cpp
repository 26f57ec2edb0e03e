// Glyphs whose contours cross, touch or overlap: their walls and corners follow the
// outline of the area the contours fill together, giving closed solids in every corner
// style; glyphs whose contours keep apart are built exactly as before, byte for byte.
#include "support/ArchiveBytes.h"
#include "support/GlyphMesh.h"
#include "support/GlyphSource.h"
#include "support/MeshChecks.h"
#include "support/TestPaths.h"
#include "font/FontList.h"
#include "glyph/CGlyph.h"
#include "glyph/ContourUnion.h"
#include "text/CCharacterObject.h"
#include "text/CharacterGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Outline = std::vector<std::vector<std::pair<int, int>>>;

// Triangles that face away from the mean of their corner normals: a band turned over.
int TurnedOver(const CSVectorArray& vertices, const CSVectorArray& normals, const CMeshTriangleArray& triangles)
{
    int count = 0;
    for (int i = 0; i < triangles.GetSize(); ++i) {
        const CMeshTriangle& t = triangles.GetData()[i];
        const std::uint16_t* v = t.GetVertexArray();
        const std::uint16_t* n = t.GetNormalArray();
        const CVector a = vertices[v[0]];
        const CVector facing = (CVector(vertices[v[1]]) - a).Cross(CVector(vertices[v[2]]) - a);
        const CVector normal = CVector(normals[n[0]]) + CVector(normals[n[1]]) + CVector(normals[n[2]]);
        count += facing.Dot(normal) < 0.0;
    }
    return count;
}

std::unique_ptr<test::GlyphMesh> Extrude(const CGlyph& glyph, int style, int location, float corner, float em)
{
    ExtrusionData data;
    data.SetSize(CSVector(1.0f, 1.0f, 0.3f));
    data.SetCornerDepth(corner);
    data.CalculateHeights();
    return test::ExtrudeGlyph(glyph, style, location, data, em);
}

int TurnedOver(const test::GlyphMesh& mesh)
{
    return TurnedOver(mesh.vertices, mesh.normals, mesh.triangles);
}

// Twice the signed area enclosed by the glyph's contours (outer contours clockwise count
// negative).
double SignedArea(const CGlyph& glyph)
{
    double area = 0.0;
    for (int c = 0; c < glyph.GetContourCount(); ++c) {
        const TTPolyContour& contour = glyph.GetContours()[c];
        for (int a = 0; a < contour.GetVertexCount(); ++a) {
            const CVector p = contour.GetVertexElement(a)->GetPoint();
            const CVector q = contour.GetVertexElement(contour.GetNextVertexIndex(a))->GetPoint();
            area += p.x * q.y - q.x * p.y;
        }
    }
    return area;
}

// Every corner style on both faces and on one, at a shallow and a deep corner, gives a
// closed solid with no band turned over.
void ExpectClosedInEveryStyle(const CGlyph& glyph, float em, const std::string& what)
{
    for (int style = CharacterGeometry::Square; style <= CharacterGeometry::StepUp; ++style)
        for (int location : {CharacterGeometry::BothFaces, CharacterGeometry::FrontOnly})
            for (float corner : {0.02f, 0.06f}) {
                if (style == CharacterGeometry::Square && (location != CharacterGeometry::BothFaces || corner > 0.02f))
                    continue;
                const auto mesh = Extrude(glyph, style, location, corner, em);
                const test::MeshMeasures m = mesh->Measure();
                EXPECT_TRUE(m.IsClosedSolid() && m.volume > 0.0 && TurnedOver(*mesh) == 0)
                    << what << " style " << style << " location " << location << " corner " << corner << ": "
                    << m.Describe() << ", " << TurnedOver(*mesh) << " turned over";
            }
}

} // namespace

// Contours that cross, share an edge or cross themselves become one outline of the filled
// area; contours that keep apart are left alone.
TEST(OverlappingContours, HandMadeOutlinesBecomeTheOutlineOfTheirUnion)
{
    struct Case {
        const char* name;
        Outline outline;
        int contours;         // after the union; 0: left alone
        double area;          // twice the filled area, in square units
    };
    const Case cases[] = {
        // Two bars crossing as a plus sign: one outline of twelve corners.
        {"plus", {{{0, 300}, {0, 500}, {800, 500}, {800, 300}}, {{300, 0}, {300, 800}, {500, 800}, {500, 0}}}, 1,
         2.0 * (800 * 200 + 2 * 300 * 200)},
        // A square and a smaller one beside it, touching along part of an edge.
        {"touching", {{{0, 0}, {0, 400}, {400, 400}, {400, 0}}, {{400, 100}, {400, 300}, {700, 300}, {700, 100}}}, 1,
         2.0 * (400 * 400 + 300 * 200)},
        // A ring drawn as a square over a smaller one running the same way: only the
        // outer square is filled.
        {"covered", {{{0, 0}, {0, 600}, {600, 600}, {600, 0}}, {{100, 100}, {100, 300}, {300, 300}, {300, 100}}}, 0,
         0.0},
        // A contour crossing itself like a bow tie: two triangles meeting at a point.
        {"bow tie", {{{0, 0}, {0, 600}, {600, 0}, {600, 600}}}, 2, 2.0 * 2 * (600 * 300 / 2)},
        // A frame: a square with a square hole, apart.
        {"frame", {{{0, 0}, {0, 600}, {600, 600}, {600, 0}}, {{200, 200}, {400, 200}, {400, 400}, {200, 400}}}, 0,
         0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CGlyph glyph(0, platform::GLYPHMETRICS{});
        ASSERT_EQ(glyph.ConstructGlyph(test::LineOutline(k.outline), 1000.0f), 1);
        const bool overlapped = ContourUnion::ContoursOverlap(glyph);
        const std::vector<VertexIndexPolygon> facesBefore(glyph.GetFacePolygons().GetData(),
                                                          glyph.GetFacePolygons().GetData() +
                                                              glyph.GetFacePolygons().GetSize());
        const int united = glyph.UniteOverlappingContours();
        EXPECT_EQ(united, k.contours > 0 ? 1 : 0);
        if (k.contours == 0 && std::string(k.name) == "covered") {
            // Nested contours without a meeting edge are left to the winding correction.
            EXPECT_FALSE(overlapped);
        }
        if (!united) {
            EXPECT_EQ(glyph.GetFacePolygons().GetSize(), int(facesBefore.size()));
            continue;
        }
        EXPECT_EQ(glyph.GetContourCount(), k.contours);
        EXPECT_NEAR(-SignedArea(glyph), k.area, 0.01 * k.area);
        EXPECT_GT(glyph.GetFacePolygons().GetSize(), 0);
        ExpectClosedInEveryStyle(glyph, 1000.0f, k.name);
    }
}

// Glyphs of the installed fonts whose contours overlap, the variable Inter among them:
// before the union their walls stand inside the letter and the solid is open or doubled;
// after it every corner style gives a closed solid.
TEST(OverlappingContours, OverlappingFontGlyphsGiveClosedSolidsInEveryStyle)
{
    const std::map<std::string, std::u32string> table{
        {"DejaVu Sans", U"\u00C7\u0105\u0119\u015F\u01AF\u01EB"},
        {"DejaVu Serif", U"\u00E7\u012E\u0163\u01A1"},
        {"Liberation Sans", U"\u00C5\u0104\u0173\u01EA\u01ED"},
        {"Liberation Serif", U"\u00C7\u012F\u01FA"},
        {"Inter", U"A#&4ekt\u00BE\u00C6\u00D8\u00E6\u00F0\u0142\u01FD\u0226"},
    };
    for (const auto& [face, codes] : table) {
        const test::FontGlyphs font(face.c_str());
        ASSERT_TRUE(font.IsOpen()) << face;
        for (const char32_t code : codes) {
            const std::string what = face + " U+" + [&] {
                std::ostringstream hex;
                hex << std::hex << std::uppercase << unsigned(code);
                return hex.str();
            }();
            CGlyph glyph(0, platform::GLYPHMETRICS{});
            ASSERT_EQ(glyph.ConstructGlyph(font.Outline(code), font.Em()), 1) << what;
            const auto before = Extrude(glyph, CharacterGeometry::Square, CharacterGeometry::BothFaces, 0.0f, font.Em());
            EXPECT_FALSE(before->Measure().IsClosedSolid()) << what << " is closed without the union";
            ASSERT_EQ(glyph.UniteOverlappingContours(), 1) << what;
            EXPECT_FALSE(ContourUnion::ContoursOverlap(glyph)) << what;
            ExpectClosedInEveryStyle(glyph, font.Em(), what);
        }
    }
}

namespace {

// A 64-bit FNV-1a digest of bytes.
std::uint64_t Digest(const test::Bytes& bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

std::string Utf8(char32_t code)
{
    std::string text;
    if (code < 0x80) {
        text += char(code);
    } else {
        text += char(0xC0 | (code >> 6));
        text += char(0x80 | (code & 0x3F));
    }
    return text;
}

const char* const kDigestFaces[] = {"DejaVu Sans", "Liberation Serif", "FreeSerif"};

// Calls `visit` (face, code, style, character) for every printable character from U+0021
// to U+017F of the faces, built as a string builds it in each corner style with the text
// defaults (bevel depth 0.03, smoothness 3).
template <typename Visit>
void ForEachCharacter(Visit visit)
{
    CreateFontList(0, nullptr);
    for (const char* face : kDigestFaces) {
        const POSITION position = GetFontDataList()->FindName(face);
        ASSERT_TRUE(position) << face;
        CFontData* data = GetFontDataList()->GetAt(position);
        for (char32_t code = 0x21; code <= 0x17F; ++code) {
            if (code >= 0x7F && code <= 0xA0)
                continue;
            for (int style = CharacterGeometry::Square; style <= CharacterGeometry::StepUp; ++style) {
                CCharacterObject character;
                character.SetQuietConstruction(true);
                character.SetFontData(data);
                character.SetCornerStyle(style);
                character.SetName(Utf8(code));
                ASSERT_EQ(character.ConstructMesh(nullptr), 1);
                visit(std::string(face), code, style, character);
            }
        }
    }
}

// The key of a character in the digest fixture.
std::string DigestKey(std::string face, char32_t code, int style)
{
    for (char& c : face)
        c = c == ' ' ? '_' : c;
    std::ostringstream key;
    key << face << '/' << std::hex << unsigned(code) << '/' << style;
    return key.str();
}

// The digest of a character's stored mesh arrays and advance width.
std::uint64_t CharacterDigest(CCharacterObject& character)
{
    return Digest(test::Store([&](CArchive& ar) {
        character.GetVerticies().Serialize(ar);
        character.GetNormals().Serialize(ar);
        character.GetTriangles().Serialize(ar);
        ar << character.GetAdvanceWidth();
    }));
}

} // namespace

// Corners much deeper than the slots, counters and gaps of a glyph (the two sides of a slot
// or a dot and its stem nearer than twice the corner depth): every corner style gives a
// closed solid whose walls nowhere run through each other, with no band turned over.
TEST(OverlappingContours, DeepCornersKeepWallsApartInEveryStyle)
{
    struct Case {
        const char* face;
        float corner;
        std::u32string codes;
    };
    const Case cases[] = {
        {"DejaVu Serif Bold", 0.25f, U"!&2EFMSWgkm"},
        {"DejaVu Serif Bold", 0.1f, U"!&EFMQce"},
        {"DejaVu Sans", 0.25f, U"%&@Gag"},
        {"Liberation Serif", 0.25f, U"%&MNWkm"},
        // Folded runs of the inner curves, shortened where the rings crossed.
        {"Liberation Serif", 0.1f, U"&\u00A7"},
        {"FreeSerif", 0.25f, U"&MNWmn"},
        // Corners the limits along the rings cannot make room for, whose reach is cut for
        // the whole glyph: a wall band turned against its normals where a bowl meets its
        // stem (d, p, 6, 9), rounded bands whose middles cross (a, x, the paragraph sign),
        // and counters narrower than twice the corner depth that fold into a line (the
        // counter of b, the slot between the bars of H-bar, AE's notch, the 4's counter).
        {"DejaVu Sans", 0.1f, U"dp\u00B6\u00C6\u0126"},
        {"DejaVu Serif Bold", 0.1f, U"69x\u00A7\u0126"},
        {"DejaVu Serif Bold", 0.25f, U"bor\u00D5\u0126\u0159"},
        {"Liberation Serif", 0.1f, U"#4Xa\u0126"},
        {"Liberation Serif", 0.25f, U"#"},
        {"FreeSerif", 0.1f, U"%a\u0126"},
        {"FreeSerif", 0.25f, U"\u00A7"},
        // Counters that fold into a line of more than two points.
        {"Liberation Sans Bold", 0.25f, U"OQ"},
        {"FreeMono Bold Oblique", 0.25f, U"\u00D8"},
        // A notch between two feet as narrow as twice the corner depth, whose two sides'
        // rings meet in one point apart: the ring would pass that point twice.
        {"FreeSerif Bold", 0.03f, U"x"},
        {"FreeSerif Italic", 0.03f, U"W"},
        // Wall quads bent so far that the face normal the second triangle shares with the
        // first turns against it.
        {"Inter Display", 0.03f, U"a"},
        {"DejaVu Serif Condensed Italic", 0.25f, U"R"},
    };
    for (const Case& k : cases) {
        const test::FontGlyphs font(k.face);
        ASSERT_TRUE(font.IsOpen()) << k.face;
        for (const char32_t code : k.codes) {
            CGlyph glyph(0, platform::GLYPHMETRICS{});
            ASSERT_EQ(glyph.ConstructGlyph(font.Outline(code, nullptr, 3), font.Em()), 1);
            glyph.UniteOverlappingContours();
            for (int style = CharacterGeometry::Bevel; style <= CharacterGeometry::StepUp; ++style) {
                ExtrusionData data;
                data.SetSize(CSVector(1.0f, 1.0f, 0.6f));
                data.SetCornerDepth(k.corner);
                data.CalculateHeights();
                const auto mesh = test::ExtrudeGlyph(glyph, style, CharacterGeometry::BothFaces, data, font.Em());
                const test::MeshMeasures m = mesh->Measure();
                const int crossings = test::SectionCrossings(mesh->vertices, mesh->triangles);
                EXPECT_TRUE(m.IsClosedSolid() && m.volume > 0.0 && TurnedOver(*mesh) == 0 && crossings == 0)
                    << k.face << " " << Utf8(code) << " corner " << k.corner << " style " << style << ": "
                    << m.Describe() << ", " << TurnedOver(*mesh) << " turned over, " << crossings
                    << " crossings of its walls";
            }
        }
    }
}

// A disc off the centre of a ring around it, nearer to the ring than twice the corner
// depth on one side: each round of shortening leaves the neighbours of the shortened
// points crossing, and the rounds end before the crossings do. The offsets are then cut
// at once, and the walls still keep apart in every corner style.
TEST(OverlappingContours, RingsThatOutlastTheRoundsOfShorteningStillKeepApart)
{
    constexpr int kCorners = 128;
    Outline outline(3);
    for (int k = 0; k < kCorners; ++k) {
        const double angle = 2.0 * M_PI * k / kCorners;
        const auto at = [&](double radius, double x, double turn) {
            return std::make_pair(int(std::lround(x + radius * std::cos(angle))),
                                  int(std::lround(turn * radius * std::sin(angle))));
        };
        outline[0].push_back(at(1000.0, 0.0, -1.0));  // the ring: outside clockwise,
        outline[1].push_back(at(900.0, 0.0, 1.0));    // its hole the other way round
        outline[2].push_back(at(780.0, 100.0, -1.0)); // the disc
    }
    CGlyph glyph(0, platform::GLYPHMETRICS{});
    ASSERT_EQ(glyph.ConstructGlyph(test::LineOutline(outline), 1000.0f), 1);
    for (int style = CharacterGeometry::Bevel; style <= CharacterGeometry::StepUp; ++style) {
        ExtrusionData data;
        data.SetSize(CSVector(1.0f, 1.0f, 0.6f));
        data.SetCornerDepth(0.1f);
        data.CalculateHeights();
        const auto mesh = test::ExtrudeGlyph(glyph, style, CharacterGeometry::BothFaces, data, 1000.0f);
        const test::MeshMeasures m = mesh->Measure();
        const int crossings = test::SectionCrossings(mesh->vertices, mesh->triangles);
        EXPECT_TRUE(m.IsClosedSolid() && m.volume > 0.0 && TurnedOver(*mesh) == 0 && crossings == 0)
            << "style " << style << ": " << m.Describe() << ", " << TurnedOver(*mesh) << " turned over, " << crossings
            << " crossings of its walls";
    }
}

// Every printable glyph from U+0021 to U+017F of three whole fonts, in every corner style,
// stores the same mesh bytes as the build before overlapping contours were united, unless
// its contours overlap, or its corners at the default depth turned a band over before:
// FreeSerif's u and its accented forms (a spur meets the stem at a sharp notch) and the
// section sign, which now keep their corners within the notch. The fixture keeps the
// digests of that earlier build, written by this test with KORVANE_WRITE_MESH_DIGESTS set.
TEST(OverlappingContours, GlyphsWithoutOverlapsStoreTheSameBytesAsBefore)
{
#if defined(__SANITIZE_ADDRESS__)
    // The digests are of the optimised build; a sanitizer build rounds some coordinates
    // differently.
    GTEST_SKIP() << "digests of the optimised build";
#endif
    const std::string fixture = test::FixturePath("text/mesh-digests.txt").string();
    if (std::getenv("KORVANE_WRITE_MESH_DIGESTS")) {
        std::ofstream out(fixture);
        ForEachCharacter([&](const std::string& face, char32_t code, int style, CCharacterObject& character) {
            out << DigestKey(face, code, style) << ' ' << std::hex << CharacterDigest(character) << '\n';
        });
        return;
    }
    std::map<std::string, std::uint64_t> kept;
    std::ifstream in(fixture);
    ASSERT_TRUE(in) << fixture;
    std::string key;
    std::uint64_t digest = 0;
    while (in >> key >> std::hex >> digest)
        kept[key] = digest;
    ASSERT_FALSE(kept.empty());

    std::map<std::string, test::FontGlyphs> fonts;
    int same = 0, refolded = 0;
    std::map<std::string, int> overlapping, uncrossed;
    std::map<std::string, std::string> uncrossedCodes;
    ForEachCharacter([&](const std::string& face, char32_t code, int style, CCharacterObject& character) {
        // Whether the glyph's contours overlap at the character's smoothness.
        const test::FontGlyphs& font = fonts.try_emplace(face, face.c_str()).first->second;
        CGlyph glyph(0, platform::GLYPHMETRICS{});
        ASSERT_EQ(glyph.ConstructGlyph(font.Outline(code, nullptr, character.GetCurveSmoothness()), font.Em()), 1);
        const std::string name = DigestKey(face, code, style);
        if (ContourUnion::ContoursOverlap(glyph)) {
            ++overlapping[face];
            return;
        }
        const auto found = kept.find(name);
        ASSERT_NE(found, kept.end()) << name;
        if (found->second == CharacterDigest(character)) {
            ++same;
            return;
        }
        // Changed: FreeSerif's u family and the section sign, whose corners turned a band
        // over before, or a glyph whose rings crossed before (an accent or a dot nearer to
        // its letter than twice the corner depth, the feet of neighbouring serifs), now
        // shortened there, or one whose bands turned over at the full reach of its corners
        // (FreeSerif's per cent sign and X), whose corners now reach less far. Either way
        // the solid is now closed, no band is turned over and no wall runs through another.
        static const std::u32string turnedOverBefore = U"u\u00A7\u00F9\u00FA\u00FB\u00FC\u0169\u016B\u016D\u016F\u0171\u0173";
        const bool turnedBefore = face == "FreeSerif" && turnedOverBefore.find(code) != std::u32string::npos;
        const int crossings = test::SectionCrossings(character.GetVerticies(), character.GetTriangles());
        EXPECT_TRUE(turnedBefore || crossings == 0) << name << " changed, and its walls cross";
        EXPECT_EQ(TurnedOver(character.GetVerticies(), character.GetNormals(), character.GetTriangles()), 0) << name;
        EXPECT_TRUE(test::MeasureMesh(character.GetVerticies(), character.GetNormals(), character.GetTriangles())
                        .IsClosedSolid())
            << name;
        (turnedBefore ? refolded : uncrossed[face]) += style == CharacterGeometry::Bevel;
        if (!turnedBefore && style == CharacterGeometry::Bevel)
            uncrossedCodes[face] += " " + Utf8(code);
    });
    EXPECT_GT(same, 4000);  // of 5,900 without overlaps; the rest were shortened where they crossed
    EXPECT_EQ(refolded, 12);
    for (const char* face : kDigestFaces)
        std::cout << face << ": " << uncrossed[face] << " glyphs whose corners were limited where they crossed or turned over:"
                  << uncrossedCodes[face] << "\n";
    for (const char* face : kDigestFaces)
        std::cout << face << ": " << overlapping[face] / 6 << " glyphs with overlapping contours\n";
}
