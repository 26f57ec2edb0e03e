// Native outlines from the construction font, checked against FreeType's own
// outline of the same glyph.
#include "FontTestSupport.h"
#include "fonts/Font.h"
#include "fonts/FontEnumeration.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using fonttest::OutlineContour;
using fonttest::OutlinePoint;

namespace {

// The tests fetch glyph outlines through Font::GetGlyphOutline and hold them against reference
// contours, or against known shapes and sizes. FindFace picks a face out of the enumeration,
// ConstructionFont makes a Font of it at the em height the outline needs, and Outline asks for the
// size and then for the data. ParseOutline splits those bytes into contours, and ExpectSamePoints
// compares their points without tolerance. The faces in kFaces must be installed, or
// ConstructionFont returns null and the tests stop there.
struct Face {
    const char* family;
    const char* fcStyle;
    const char* fullName;
};

const Face kFaces[] = {
    {"DejaVu Sans", "Book", "DejaVu Sans"},
    {"Liberation Serif", "Regular", "Liberation Serif"},
    {"FreeSerif", "Regular", "FreeSerif"},
};

// Writes elf and ntm only on a match. After false they hold nothing usable, so check the result
// before reading them.
bool FindFace(const char* family, const char* fullName, ENUMLOGFONTA& elf, NEWTEXTMETRICA& ntm)
{
    struct Search {
        const char* fullName;
        ENUMLOGFONTA* elf;
        NEWTEXTMETRICA* ntm;
        bool found;
    } search{fullName, &elf, &ntm, false};
    // The callback captures nothing; its state reaches it through the user value, which points at
    // the local search and is valid only during the enumeration.
    auto proc = [](const ENUMLOGFONTA* e, const NEWTEXTMETRICA* n, DWORD, std::intptr_t user) {
        auto* s = reinterpret_cast<Search*>(user);
        // By the GDI convention 1 asks for the next face and 0 ends the enumeration, so the first
        // face with this full name wins.
        if (std::strcmp(e->elfFullName, s->fullName) != 0)
            return 1;
        *s->elf = *e;
        *s->ntm = *n;
        s->found = true;
        return 0;
    };
    EnumFontFamilies(family, proc, reinterpret_cast<std::intptr_t>(&search));
    return search.found;
}

// The construction font of a face: its logical font at an em height of the
// units per em, so that outlines come in design units.
std::unique_ptr<Font> ConstructionFont(const Face& face, UINT* em = nullptr, int divideEm = 1)
{
    ENUMLOGFONTA elf;
    NEWTEXTMETRICA ntm;
    if (!FindFace(face.family, face.fullName, elf, ntm))
        return nullptr;
    LOGFONTA lf = elf.elfLogFont;
    // A negative height means the em height, a positive one the cell height. The cast comes before
    // the minus because ntmSizeEM is unsigned and would wrap. An em of 2048 gives -2048, or -1024
    // with divideEm 2.
    lf.lfHeight = -static_cast<LONG>(ntm.ntmSizeEM) / divideEm;
    // Zero lets the width follow the height; the enumerated width belongs to another size and
    // could stretch the outline.
    lf.lfWidth = 0;
    if (em)
        *em = ntm.ntmSizeEM;
    return Font::Create(lf);
}

// Returns an empty buffer both for a glyph without contours and for a failed query; only the
// failure is also recorded against the test.
std::vector<unsigned char> Outline(const Font& font, char32_t code, GLYPHMETRICS* gm = nullptr)
{
    GLYPHMETRICS local{};
    const DWORD size = font.GetGlyphOutline(code, gm ? gm : &local, 0, nullptr);
    EXPECT_NE(size, GDI_ERROR);
    if (size == GDI_ERROR || size == 0)
        return {};
    std::vector<unsigned char> buffer(size);
    EXPECT_EQ(font.GetGlyphOutline(code, gm ? gm : &local, size, buffer.data()), size);
    return buffer;
}

void ExpectSamePoints(const std::vector<OutlinePoint>& got, const std::vector<test::ReferencePoint>& want)
{
    // Guards the indexing of want below. In a helper ASSERT leaves only the helper, so the caller
    // goes on to its next contour.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << "point " << i;
        EXPECT_EQ(got[i].y, want[i].y) << "point " << i;
        EXPECT_EQ(got[i].onCurve, want[i].onCurve) << "point " << i;
    }
}

} // namespace

TEST(GlyphOutline, EveryPrintableAsciiCharacterMatchesFreeType)
{
    for (const Face& face : kFaces) {
        SCOPED_TRACE(face.fullName);
        auto font = ConstructionFont(face);
        ASSERT_TRUE(font);
        test::ReferenceFace reference(face.family, face.fcStyle);
        // Runs from the space to '~' (0x7E). The space has no contours, so for it only the
        // advances are compared.
        for (char32_t code = 0x20; code < 0x7F; ++code) {
            SCOPED_TRACE(static_cast<char>(code));
            GLYPHMETRICS gm{};
            const auto buffer = Outline(*font, code, &gm);
            long advance = 0;
            const auto want = reference.Contours(code, &advance);
            EXPECT_EQ(gm.gmCellIncX, advance);
            EXPECT_EQ(gm.gmCellIncY, 0);
            const auto got = fonttest::ParseOutline(buffer);
            // Ends the whole test on a mismatch, since want[c] would otherwise run out of range.
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t c = 0; c < got.size(); ++c) {
                EXPECT_EQ(got[c].polygonType, TT_POLYGON_TYPE);
                for (const auto& record : got[c].records) {
                    EXPECT_TRUE(record.type == TT_PRIM_LINE || record.type == TT_PRIM_QSPLINE);
                    EXPECT_FALSE(record.points.empty());
                }
                ExpectSamePoints(got[c].Points(), want[c]);
            }
        }
    }
}

TEST(GlyphOutline, ContoursOfOAndIAndTheSpace)
{
    auto font = ConstructionFont(kFaces[0]);
    ASSERT_TRUE(font);
    EXPECT_EQ(fonttest::ParseOutline(Outline(*font, U'O')).size(), 2u);
    const auto i = fonttest::ParseOutline(Outline(*font, U'i'));
    ASSERT_EQ(i.size(), 2u);
    // The dot and the stem of DejaVu's i are straight-edged boxes, one above the other.
    for (const auto& contour : i) {
        ASSERT_EQ(contour.records.size(), 1u);
        EXPECT_EQ(contour.records[0].type, TT_PRIM_LINE);
        // A box has four corners: the contour's start point is the first and the record carries
        // the other three. The closing edge back to the start is implied.
        EXPECT_EQ(contour.records[0].points.size(), 3u);
    }
    auto top = [](const OutlineContour& c) {
        double y = c.start.y;
        for (const auto& p : c.Points())
            y = std::max(y, p.y);
        return y;
    };
    auto bottom = [](const OutlineContour& c) {
        double y = c.start.y;
        for (const auto& p : c.Points())
            y = std::min(y, p.y);
        return y;
    };
    // The order of the two contours is left open, so either one may be the dot.
    EXPECT_TRUE(bottom(i[0]) > top(i[1]) || bottom(i[1]) > top(i[0]));

    GLYPHMETRICS gm{};
    // A blank glyph gives size 0, which is distinct from GDI_ERROR, and its metrics are still
    // filled in.
    EXPECT_EQ(font->GetGlyphOutline(U' ', &gm, 0, nullptr), 0u);
    EXPECT_EQ(gm.gmCellIncX, 651);  // DejaVu Sans space advance in design units
}

TEST(GlyphOutline, ConsecutiveOffCurvePointsStayOneSplineRun)
{
    // DejaVu Sans "O" is drawn with runs of two off-curve points between its on-curve points.
    auto font = ConstructionFont(kFaces[0]);
    ASSERT_TRUE(font);
    // Counts the runs found, so that the test can't pass merely because the loop met none.
    int longRuns = 0;
    for (const auto& contour : fonttest::ParseOutline(Outline(*font, U'O')))
        for (const auto& record : contour.records)
            if (record.type == TT_PRIM_QSPLINE && record.points.size() >= 3) {
                ++longRuns;
                // In a run of three points, indexes 0 and 1 must be off the curve and index 2 on
                // it. The on-curve point midway between two off-curve ones stays implied and isn't
                // written out.
                for (std::size_t k = 0; k + 1 < record.points.size(); ++k)
                    EXPECT_FALSE(record.points[k].onCurve);
                EXPECT_TRUE(record.points.back().onCurve);
            }
    EXPECT_GT(longRuns, 0);
}

TEST(GlyphOutline, SizeQueryThenDataAndShortBuffer)
{
    auto font = ConstructionFont(kFaces[1]);
    ASSERT_TRUE(font);
    const DWORD size = font->GetGlyphOutline(U'g', nullptr, 0, nullptr);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> buffer(size + 8, 0xAB);
    // One byte too few must fail outright instead of giving a cut-off outline.
    EXPECT_EQ(font->GetGlyphOutline(U'g', nullptr, size - 1, buffer.data()), GDI_ERROR);
    EXPECT_EQ(font->GetGlyphOutline(U'g', nullptr, size + 8, buffer.data()), size);
    EXPECT_EQ(buffer[size], 0xAB);  // nothing written past the outline
}

TEST(GlyphOutline, CharacterOutsideTheFaceGivesTheDefaultGlyph)
{
    auto font = ConstructionFont(kFaces[1]);
    ASSERT_TRUE(font);
    // Only the number of contours is compared with the reference here, not their points.
    const auto missing = Outline(*font, U'\U0010FFFD');
    test::ReferenceFace reference(kFaces[1].family, kFaces[1].fcStyle);
    EXPECT_EQ(fonttest::ParseOutline(missing).size(), reference.Contours(U'\U0010FFFD').size());
}

TEST(GlyphOutline, SmallerEmHeightScalesIntoFixedFractions)
{
    UINT em = 0;
    auto full = ConstructionFont(kFaces[0], &em);
    auto half = ConstructionFont(kFaces[0], nullptr, 2);
    ASSERT_TRUE(full && half);
    const auto a = fonttest::ParseOutline(Outline(*full, U'S'));
    const auto b = fonttest::ParseOutline(Outline(*half, U'S'));
    ASSERT_EQ(a.size(), b.size());
    bool sawFraction = false;
    for (std::size_t c = 0; c < a.size(); ++c) {
        const auto pa = a[c].Points(), pb = b[c].Points();
        ASSERT_EQ(pa.size(), pb.size());
        for (std::size_t i = 0; i < pa.size(); ++i) {
            // With an em of 2048, x = 101 becomes 101 * 1024 / 2048 = 50.5. The integer em / 2
            // matches the division in ConstructionFont, and the tolerance is one step of a 16.16
            // fixed number.
            EXPECT_NEAR(pb[i].x, pa[i].x * (em / 2) / em, 1.0 / 65536);
            // At least one x must fall between whole units, which shows that the scaled points
            // aren't rounded to the pixel grid.
            sawFraction |= pb[i].x != std::floor(pb[i].x);
        }
    }
    EXPECT_TRUE(sawFraction);
}

// Fontconfig's own matching would offer the nearest installed face for an unknown name;
// Font::Create must return null instead.
TEST(GlyphOutline, UnknownFaceNameMakesNoFont)
{
    LOGFONTA lf{};
    lf.lfHeight = -2048;
    std::strcpy(lf.lfFaceName, "No Such Face Installed");
    EXPECT_FALSE(Font::Create(lf));
}
