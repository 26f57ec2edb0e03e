// Parsing native outline buffers into contours of on- and off-curve points.
#include "fonts/Font.h"
#include "fonts/FontEnumeration.h"
#include "glyph/TTGlyph.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Hand-made outline buffers: little-endian records as the font services write them.
class OutlineBytes {
public:
    // Starts a contour with a 16-byte header: size, type 24, then the start point. The size is 0
    // for now and its offset is kept in m_header, because the total is known only once records
    // follow.
    void Contour(double x, double y)
    {
        m_header = m_bytes.size();
        Put32(0);
        Put32(24);
        PutFixed(x);
        PutFixed(y);
    }
    // Appends a type, a point count and 8 bytes a point, then writes the contour's size so far
    // into its header. Doing this after each record lets several records follow one Contour call,
    // which must come first or there is no header to patch.
    void Record(unsigned type, const std::vector<std::pair<double, double>>& points)
    {
        Put16(type);
        Put16(static_cast<unsigned>(points.size()));
        for (auto [x, y] : points) {
            PutFixed(x);
            PutFixed(y);
        }
        const auto cb = static_cast<std::uint32_t>(m_bytes.size() - m_header);
        std::memcpy(&m_bytes[m_header], &cb, 4);
    }
    std::vector<unsigned char>& Bytes() { return m_bytes; }

private:
    void Put16(unsigned v)
    {
        m_bytes.push_back(static_cast<unsigned char>(v));
        m_bytes.push_back(static_cast<unsigned char>(v >> 8));
    }
    void Put32(std::uint32_t v)
    {
        Put16(v & 0xFFFF);
        Put16(v >> 16);
    }
    // Writes 16.16 fixed point, fraction half first. -2.5 becomes 0xFFFD8000, whose upper half is
    // -3, so an integer part taken from it rounds down, not towards zero. The signed step is
    // needed because converting a negative double straight to unsigned is undefined.
    void PutFixed(double v) { Put32(static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 65536.0))); }

    std::vector<unsigned char> m_bytes;
    std::size_t m_header = 0;
};

// An expected point. Type 2 is on the curve with resolution 0; type 1 is off it and carries the
// resolution given to the parser.
struct P {
    int type, x, y, resolution;
};

void ExpectPoints(const TTContour& contour, const std::vector<P>& want)
{
    // A wrong count leaves this helper at once, so the loop can't index past the parsed points.
    ASSERT_EQ(contour.GetPointCount(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const TTPoint& p = contour.GetPoints()[i];
        EXPECT_EQ(p.GetType(), want[i].type) << i;
        EXPECT_EQ(p.GetX(), want[i].x) << i;
        EXPECT_EQ(p.GetY(), want[i].y) << i;
        EXPECT_EQ(p.GetQuadraticResolution(), want[i].resolution) << i;
    }
}

} // namespace

// In a spline record every point but the last is off the curve, and no midpoints are added between
// neighbouring off-curve points: the three-point record gives types 1, 1, 2. The second contour
// ends on its start point (30, 30), which is kept as a point of its own before the next record.
TEST(TTGlyph, ParsesLineAndSplineRecordsKeepingIntegerParts)
{
    OutlineBytes b;
    b.Contour(10.75, -2.5);
    b.Record(1, {{100, 0}, {100, 100}, {50.5, 100}});
    b.Record(2, {{20, 120}, {0, 110}, {0, 50}});
    b.Contour(30, 30);
    b.Record(2, {{40, 40}, {30, 30}});
    b.Record(7, {{5, 5}});  // an unknown record type reads like a spline

    TTGlyph glyph;
    ASSERT_EQ(glyph.FromGlyphOutline(b.Bytes().data(), static_cast<unsigned long>(b.Bytes().size()), 5), 1);
    EXPECT_TRUE(glyph.IsDefined());
    EXPECT_FALSE(glyph.IsComposite());
    ASSERT_EQ(glyph.GetContourCount(), 2);
    ExpectPoints(glyph.GetContours()[0], {{2, 10, -3, 0},
                                          {2, 100, 0, 0},
                                          {2, 100, 100, 0},
                                          {2, 50, 100, 0},
                                          {1, 20, 120, 5},
                                          {1, 0, 110, 5},
                                          {2, 0, 50, 0}});
    ExpectPoints(glyph.GetContours()[1], {{2, 30, 30, 0}, {1, 40, 40, 5}, {2, 30, 30, 0}, {2, 5, 5, 0}});
    // Counted over the whole glyph: two in the first contour and one in the second.
    EXPECT_EQ(glyph.GetOffCurvePointCount(), 3);
}

TEST(TTGlyph, EmptyBufferGivesDefinedGlyphWithoutContours)
{
    TTGlyph glyph;
    EXPECT_EQ(glyph.FromGlyphOutline(nullptr, 0, 4), 1);
    EXPECT_TRUE(glyph.IsDefined());
    EXPECT_EQ(glyph.GetContourCount(), 0);
}

TEST(TTGlyph, DamagedBuffersAreRefused)
{
    // The sound buffer is 36 bytes: 16 of header, 4 of record head and two points of 8. Each
    // damaged copy differs from it in one respect.
    OutlineBytes good;
    good.Contour(0, 0);
    good.Record(1, {{10, 0}, {10, 10}});
    const auto bytes = good.Bytes();

    std::vector<std::vector<unsigned char>> damaged;
    damaged.push_back({bytes.begin(), bytes.end() - 1});           // cut inside the last point
    damaged.push_back({bytes.begin(), bytes.begin() + 10});         // cut inside the header
    // A reader that steps from contour to contour by this size would never move on.
    auto zeroSize = bytes;
    std::memset(zeroSize.data(), 0, 4);                             // a contour of 0 bytes
    damaged.push_back(zeroSize);
    auto longRecord = bytes;
    // Offset 18 is the low byte of the count, after the header and the two type bytes. Three
    // points would need 44 bytes.
    longRecord[18] = 3;                                             // three points claimed, two there
    damaged.push_back(longRecord);
    for (const auto& d : damaged) {
        TTGlyph glyph;
        // Set beforehand so that the check below proves a refusal clears the flag, rather than
        // finding it never set.
        glyph.SetDefined();
        EXPECT_EQ(glyph.FromGlyphOutline(d.data(), static_cast<unsigned long>(d.size()), 4), 0);
        EXPECT_FALSE(glyph.IsDefined());
        EXPECT_EQ(glyph.GetContourCount(), 0);
    }
}

TEST(TTGlyph, RealOutlinesParseIntoFreeTypesPoints)
{
    using namespace platform;
    // Carries the result out of the enumeration callback, which captures nothing and gets this
    // struct's address as its user value.
    struct Search {
        LOGFONTA lf;
        UINT em;
    } search{};
    EnumFontFamilies("DejaVu Sans",
                     [](const ENUMLOGFONTA* elf, const NEWTEXTMETRICA* ntm, DWORD, std::intptr_t user) {
                         // Only the exact full name is taken, so bold or oblique faces of the
                         // family are passed over. Returning 1 continues the enumeration and 0
                         // ends it.
                         if (std::strcmp(elf->elfFullName, "DejaVu Sans") != 0)
                             return 1;
                         auto* s = reinterpret_cast<Search*>(user);
                         s->lf = elf->elfLogFont;
                         s->em = ntm->ntmSizeEM;
                         return 0;
                     },
                     reinterpret_cast<std::intptr_t>(&search));
    // A negative height asks for the em size rather than the cell height. Setting it to the font's
    // own em makes one pixel one design unit, so outline coordinates are not scaled down and
    // rounded.
    search.lf.lfHeight = -static_cast<LONG>(search.em);
    search.lf.lfWidth = 0;
    auto font = Font::Create(search.lf);
    ASSERT_TRUE(font);
    test::ReferenceFace reference("DejaVu Sans", "Book");
    const struct {
        char32_t code;
        int contours;
    } cases[] = {{U'O', 2}, {U'i', 2}, {U'S', 1}, {U' ', 0}};
    for (const auto& c : cases) {
        // The first call, without a buffer, only asks for the size. A space needs 0 bytes, so the
        // second call is skipped and the parser gets an empty buffer.
        const DWORD size = font->GetGlyphOutline(c.code, nullptr, 0, nullptr);
        std::vector<unsigned char> buffer(size);
        if (size)
            font->GetGlyphOutline(c.code, nullptr, size, buffer.data());
        TTGlyph glyph;
        ASSERT_EQ(glyph.FromGlyphOutline(buffer.data(), size, 3), 1);
        ASSERT_EQ(glyph.GetContourCount(), c.contours);
        const auto want = reference.Contours(c.code);
        ASSERT_EQ(want.size(), static_cast<std::size_t>(c.contours));
        for (int k = 0; k < c.contours; ++k) {
            const TTContour& contour = glyph.GetContours()[k];
            // Points are compared by index, so contour order, starting point and any repeated
            // closing point must agree with the reference too.
            ASSERT_EQ(contour.GetPointCount(), want[k].size());
            for (std::size_t i = 0; i < want[k].size(); ++i) {
                const TTPoint& p = contour.GetPoints()[i];
                EXPECT_EQ(p.GetX(), want[k][i].x);
                EXPECT_EQ(p.GetY(), want[k][i].y);
                EXPECT_EQ(p.GetType(), want[k][i].onCurve ? TTPoint::OnCurve : TTPoint::OffCurve);
                EXPECT_EQ(p.GetQuadraticResolution(), want[k][i].onCurve ? 0 : 3);
            }
        }
    }
}
