// The face records: byte layout, and the values the enumeration fills in
// from a face's own tables.
#include "FontTestSupport.h"
#include "support/TestFonts.h"
#include "fonts/FontEnumeration.h"
#include "fonts/FontRecords.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Takes the raw memory of a record, so the layout tests see offsets, padding and byte order and
// not just member values.
template <typename T>
std::vector<unsigned char> BytesOf(const T& value)
{
    std::vector<unsigned char> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// Writes the low byte first, independent of the host's own order: -2048 is 0xFFFFF800 and becomes
// 00 F8 FF FF. The four bytes from at must lie inside the vector.
void PutLong(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

} // namespace

TEST(FontRecordLayout, EnumLogFontBytes)
{
    ENUMLOGFONTA elf{};
    elf.elfLogFont.lfHeight = -2048;
    elf.elfLogFont.lfWidth = 7;
    elf.elfLogFont.lfEscapement = 1;
    elf.elfLogFont.lfOrientation = 2;
    elf.elfLogFont.lfWeight = 700;
    elf.elfLogFont.lfItalic = 255;
    elf.elfLogFont.lfUnderline = 1;
    elf.elfLogFont.lfStrikeOut = 2;
    elf.elfLogFont.lfCharSet = 3;
    elf.elfLogFont.lfOutPrecision = 4;
    elf.elfLogFont.lfClipPrecision = 5;
    elf.elfLogFont.lfQuality = 6;
    elf.elfLogFont.lfPitchAndFamily = 0x22;
    std::strcpy(elf.elfLogFont.lfFaceName, "Face");
    std::strcpy(elf.elfFullName, "Face Bold");
    std::strcpy(elf.elfStyle, "Bold");

    // Starting from zeros means that any byte not set below, such as the tail of a name, is
    // expected to be zero.
    std::vector<unsigned char> expected(156, 0);
    PutLong(expected, 0, static_cast<std::uint32_t>(-2048));
    PutLong(expected, 4, 7);
    PutLong(expected, 8, 1);
    PutLong(expected, 12, 2);
    PutLong(expected, 16, 700);
    // The eight single-byte fields fill offsets 20 to 27. Their values all differ, so two swapped
    // fields would show.
    const unsigned char bytes20[] = {255, 1, 2, 3, 4, 5, 6, 0x22};
    std::memcpy(&expected[20], bytes20, sizeof bytes20);
    // The names start at 28, 60 and 124, which gives arrays of 32, 64 and 32 bytes up to the end
    // at 156. The terminators need no copying because the vector is already zero.
    std::memcpy(&expected[28], "Face", 4);
    std::memcpy(&expected[60], "Face Bold", 9);
    std::memcpy(&expected[124], "Bold", 4);
    EXPECT_EQ(BytesOf(elf), expected);
}

TEST(FontRecordLayout, NewTextMetricBytes)
{
    NEWTEXTMETRICA ntm{};
    // Pointers in the expected memory order let one loop give every long its own value: 0x01010101
    // for the first up to 0x0B0B0B0B for the eleventh.
    LONG* longs[] = {&ntm.tmHeight, &ntm.tmAscent, &ntm.tmDescent, &ntm.tmInternalLeading,
                     &ntm.tmExternalLeading, &ntm.tmAveCharWidth, &ntm.tmMaxCharWidth, &ntm.tmWeight,
                     &ntm.tmOverhang, &ntm.tmDigitizedAspectX, &ntm.tmDigitizedAspectY};
    for (int i = 0; i < 11; ++i)
        *longs[i] = 0x01010101 * (i + 1);
    // This order is itself part of the check: the pitch and family byte comes before the character
    // set. The nine values 0xA0 to 0xA8 land on offsets 44 to 52, and the three bytes up to 56
    // stay zero.
    BYTE* bytes[] = {&ntm.tmFirstChar, &ntm.tmLastChar, &ntm.tmDefaultChar, &ntm.tmBreakChar, &ntm.tmItalic,
                     &ntm.tmUnderlined, &ntm.tmStruckOut, &ntm.tmPitchAndFamily, &ntm.tmCharSet};
    for (int i = 0; i < 9; ++i)
        *bytes[i] = static_cast<BYTE>(0xA0 + i);
    ntm.ntmFlags = 0x11223344;
    ntm.ntmSizeEM = 2048;
    ntm.ntmCellHeight = 2384;
    ntm.ntmAvgWidth = 1038;

    std::vector<unsigned char> expected(72, 0);
    for (int i = 0; i < 11; ++i)
        PutLong(expected, 4 * i, 0x01010101u * (i + 1));
    for (int i = 0; i < 9; ++i)
        expected[44 + i] = static_cast<unsigned char>(0xA0 + i);
    PutLong(expected, 56, 0x11223344);
    PutLong(expected, 60, 2048);
    PutLong(expected, 64, 2384);
    PutLong(expected, 68, 1038);
    EXPECT_EQ(BytesOf(ntm), expected);
}

TEST(FontRecordLayout, OutlineRecordBytes)
{
    // The record is 16 bytes long, and the 40 is only a value for its size field. Each coordinate
    // stores the fraction before the whole part: 0x8000 with -3 gives 00 80 FD FF, and 0 with 1200
    // gives 00 00 B0 04.
    TTPOLYGONHEADER header{40, TT_POLYGON_TYPE, {{0x8000, -3}, {0, 1200}}};
    const std::vector<unsigned char> expected = {40, 0, 0, 0, 24, 0, 0, 0, 0x00, 0x80, 0xFD, 0xFF, 0, 0, 0xB0, 0x04};
    EXPECT_EQ(BytesOf(header), expected);
    EXPECT_DOUBLE_EQ(fonttest::FixedToDouble(header.pfxStart.x), -2.5);
}

namespace {

// The three vectors grow together, one entry per callback, so the same index means the same face
// in each.
struct Collected {
    std::vector<ENUMLOGFONTA> faces;
    std::vector<NEWTEXTMETRICA> metrics;
    std::vector<DWORD> types;
};

// The user value carries the address of a Collected, which must outlive the enumeration. Records
// are copied so that they can be examined afterwards, and returning 1 lets the enumeration go on.
int Collect(const ENUMLOGFONTA* elf, const NEWTEXTMETRICA* ntm, DWORD type, std::intptr_t user)
{
    auto* c = reinterpret_cast<Collected*>(user);
    c->faces.push_back(*elf);
    c->metrics.push_back(*ntm);
    c->types.push_back(type);
    return 1;
}

// The fcStyle member serves to find the installed file, while style is the text expected in the
// record itself.
struct KnownFace {
    const char* family;
    const char* fcStyle;
    const char* fullName;
    const char* style;
    UINT em;
    LONG weight;
    BYTE pitchAndFamily;
};

// The values the font's tables give, read with FreeType directly and turned
// into the records' units by the rules the enumeration documents.
struct TableFacts {
    NEWTEXTMETRICA ntm{};
};

// Only values derived from the tables are filled in. Weight, flags, pitch and the like stay zero
// here and are checked against KnownFace or constants instead.
TableFacts ReadTables(const std::filesystem::path& file)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    EXPECT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    TableFacts facts;
    NEWTEXTMETRICA& m = facts.ntm;
    const double cell = os2->usWinAscent + os2->usWinDescent;
    // Everything is scaled so that the Windows cell, ascent plus descent, becomes 16 pixels. With
    // a cell of 2384 units and an average width of 1038, the width is 1038 * 16 / 2384, about
    // 6.97, so 7.
    const double s = 16.0 / cell;
    m.tmHeight = 16;
    m.tmAscent = static_cast<LONG>(std::lround(os2->usWinAscent * s));
    // The descent is the remainder and is not rounded on its own, so ascent and descent always add
    // up to 16.
    m.tmDescent = 16 - m.tmAscent;
    // The leading is what the cell has beyond the em: 2048 units in a cell of 2384 scale to 13.7,
    // rounded to 14, which leaves 2.
    m.tmInternalLeading = 16 - static_cast<LONG>(std::lround(head->Units_Per_EM * s));
    // The line gap shrinks by whatever the Windows cell has beyond the hhea height, where the
    // descender is normally negative. With ascender 800, descender -200 and gap 100, a cell of
    // 1000 leaves 100, while a cell of 1150 gives -50, which counts as 0.
    const double gap = hhea->Line_Gap - (cell - (hhea->Ascender - hhea->Descender));
    m.tmExternalLeading = static_cast<LONG>(std::lround((gap > 0 ? gap : 0) * s));
    m.tmAveCharWidth = static_cast<LONG>(std::lround(os2->xAvgCharWidth * s));
    m.tmMaxCharWidth = static_cast<LONG>(std::lround(hhea->advance_Width_Max * s));
    // The index is capped at 255 before 2 is taken off, and the result does not go below 0: 32
    // gives 30, 1 gives 0, and 0xF020 gives 253.
    m.tmFirstChar = static_cast<BYTE>(std::max(0, std::min<int>(os2->usFirstCharIndex, 255) - 2));
    m.tmLastChar = static_cast<BYTE>(std::min<int>(os2->usLastCharIndex, 255));
    m.ntmCellHeight = static_cast<UINT>(cell);
    m.ntmAvgWidth = static_cast<UINT>(os2->xAvgCharWidth);
    m.ntmSizeEM = head->Units_Per_EM;
    // The tables belong to the face, so it is closed only after the last value has been read, and
    // before the library that owns it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return facts;
}

} // namespace

TEST(FontEnumeration, RecordsOfKnownFacesFollowTheirTables)
{
    const KnownFace known[] = {
        {"DejaVu Sans", "Book", "DejaVu Sans", "Book", 2048, 400, VARIABLE_PITCH | FF_SWISS},
        {"Liberation Serif", "Regular", "Liberation Serif", "Regular", 2048, 400, VARIABLE_PITCH | FF_ROMAN},
        {"FreeSerif", "Regular", "FreeSerif", "Regular", 1000, 400, VARIABLE_PITCH | FF_ROMAN},
        {"DejaVu Sans Mono", "Book", "DejaVu Sans Mono", "Book", 2048, 400, FIXED_PITCH | FF_MODERN},
    };
    for (const KnownFace& k : known) {
        SCOPED_TRACE(k.fullName);
        Collected c;
        EnumFontFamilies(k.family, Collect, reinterpret_cast<std::intptr_t>(&c));
        // The size of the vector stands for "not found", which the assertion below turns into a
        // failure before the index is used.
        std::size_t at = c.faces.size();
        for (std::size_t i = 0; i < c.faces.size(); ++i)
            if (std::string(c.faces[i].elfFullName) == k.fullName)
                at = i;
        ASSERT_LT(at, c.faces.size());
        const ENUMLOGFONTA& elf = c.faces[at];
        const NEWTEXTMETRICA& ntm = c.metrics[at];
        EXPECT_EQ(c.types[at], TRUETYPE_FONTTYPE);
        EXPECT_STREQ(elf.elfLogFont.lfFaceName, k.family);
        EXPECT_STREQ(elf.elfStyle, k.style);
        EXPECT_EQ(ntm.ntmSizeEM, k.em);
        EXPECT_EQ(ntm.tmWeight, k.weight);
        EXPECT_EQ(elf.elfLogFont.lfWeight, k.weight);
        EXPECT_EQ(elf.elfLogFont.lfItalic, 0);
        EXPECT_EQ(ntm.tmItalic, 0);
        EXPECT_EQ(ntm.ntmFlags, NTM_REGULAR);
        EXPECT_EQ(elf.elfLogFont.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(ntm.tmCharSet, ANSI_CHARSET);
        EXPECT_EQ(elf.elfLogFont.lfPitchAndFamily, k.pitchAndFamily);
        const bool fixed = (k.pitchAndFamily & FIXED_PITCH) != 0;
        // TMPF_FIXED_PITCH is set for a variable pitch font, contrary to its name. DejaVu Sans
        // with 0x22 therefore gives 0x20 | 4 | 2 | 1 = 0x27, and the fixed pitch DejaVu Sans Mono
        // with 0x31 gives 0x36.
        EXPECT_EQ(ntm.tmPitchAndFamily,
                  (k.pitchAndFamily & 0xF0) | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
        EXPECT_EQ(elf.elfLogFont.lfOutPrecision, 3);
        EXPECT_EQ(elf.elfLogFont.lfClipPrecision, 2);
        EXPECT_EQ(elf.elfLogFont.lfQuality, 1);

        const auto file = test::InstalledFontFile(k.family, k.fcStyle);
        ASSERT_FALSE(file.empty());
        // The expected metrics come from the file itself, read without the enumeration, so they
        // hold for whichever release of the font is installed.
        const NEWTEXTMETRICA want = ReadTables(file).ntm;
        EXPECT_EQ(ntm.tmHeight, want.tmHeight);
        EXPECT_EQ(ntm.tmAscent, want.tmAscent);
        EXPECT_EQ(ntm.tmDescent, want.tmDescent);
        EXPECT_EQ(ntm.tmInternalLeading, want.tmInternalLeading);
        EXPECT_EQ(ntm.tmExternalLeading, want.tmExternalLeading);
        EXPECT_EQ(ntm.tmAveCharWidth, want.tmAveCharWidth);
        EXPECT_EQ(elf.elfLogFont.lfWidth, want.tmAveCharWidth);
        EXPECT_EQ(elf.elfLogFont.lfHeight, 16);
        EXPECT_EQ(ntm.tmMaxCharWidth, want.tmMaxCharWidth);
        EXPECT_EQ(ntm.tmFirstChar, want.tmFirstChar);
        // The default character lies one above the first: a font whose table starts at 32 has
        // first character 30 and default character 31.
        EXPECT_EQ(ntm.tmDefaultChar, want.tmFirstChar + 1);
        EXPECT_EQ(ntm.tmLastChar, want.tmLastChar);
        EXPECT_EQ(ntm.tmBreakChar, 0x20);
        EXPECT_EQ(ntm.ntmCellHeight, want.ntmCellHeight);
        EXPECT_EQ(ntm.ntmAvgWidth, want.ntmAvgWidth);
        EXPECT_EQ(ntm.tmDigitizedAspectX, 96);
        EXPECT_EQ(ntm.tmDigitizedAspectY, 96);
    }
}

TEST(FontEnumeration, StylesOfAFamilyCarryWeightAndItalic)
{
    Collected c;
    EnumFontFamilies("Liberation Serif", Collect, reinterpret_cast<std::intptr_t>(&c));
    // Keyed by full name, so the order of enumeration does not matter, while a missing or
    // additional style makes the maps differ.
    std::map<std::string, std::pair<LONG, BYTE>> seen;
    for (std::size_t i = 0; i < c.faces.size(); ++i)
        seen[c.faces[i].elfFullName] = {c.faces[i].elfLogFont.lfWeight, c.faces[i].elfLogFont.lfItalic};
    const std::map<std::string, std::pair<LONG, BYTE>> expected = {
        {"Liberation Serif", {400, 0}},
        {"Liberation Serif Bold", {700, 0}},
        {"Liberation Serif Italic", {400, 255}},
        {"Liberation Serif Bold Italic", {700, 255}},
    };
    EXPECT_EQ(seen, expected);
    for (std::size_t i = 0; i < c.faces.size(); ++i) {
        const DWORD flags = c.metrics[i].ntmFlags;
        const bool italic = c.faces[i].elfLogFont.lfItalic != 0, bold = c.faces[i].elfLogFont.lfWeight == 700;
        // NTM_REGULAR appears only when neither other flag does: bold italic carries NTM_ITALIC
        // and NTM_BOLD together, and plain bold only NTM_BOLD.
        EXPECT_EQ(flags, (italic ? NTM_ITALIC : 0u) | (bold ? NTM_BOLD : 0u) | (!italic && !bold ? NTM_REGULAR : 0u))
            << c.faces[i].elfFullName;
    }
}

TEST(FontEnumeration, FamiliesOnceThenEveryFaceOfEachByFullName)
{
    // The two-level walk: one representative per family, then each family
    // enumerated under the representative's full name.
    Collected families;
    EnumFontFamilies(nullptr, Collect, reinterpret_cast<std::intptr_t>(&families));
    // Counting the faces by family name reveals a family that is reported more than once.
    std::map<std::string, int> familyCount;
    for (const ENUMLOGFONTA& f : families.faces)
        ++familyCount[f.elfLogFont.lfFaceName];
    for (const auto& [name, count] : familyCount)
        EXPECT_EQ(count, 1) << name;
    for (const char* family : {"DejaVu Sans", "Liberation Serif", "FreeSerif", "Liberation Mono"})
        EXPECT_EQ(familyCount.count(family), 1u) << family;

    std::map<std::string, int> faces;
    for (const ENUMLOGFONTA& f : families.faces) {
        Collected c;
        EnumFontFamilies(f.elfFullName, Collect, reinterpret_cast<std::intptr_t>(&c));
        for (const ENUMLOGFONTA& face : c.faces) {
            // A full name passed as the family must lead back to the family it represents, not to
            // some other one.
            EXPECT_STREQ(face.elfLogFont.lfFaceName, f.elfLogFont.lfFaceName);
            // The count runs across all families, so a face that turns up under two of them
            // reaches 2.
            ++faces[face.elfFullName];
        }
    }
    for (const char* full : {"DejaVu Sans", "DejaVu Sans Bold Oblique", "Liberation Serif Bold Italic",
                             "FreeSerif", "FreeSans Bold Oblique", "Liberation Mono Italic"})
        EXPECT_EQ(faces[full], 1) << full;
}

// The font list's walk: each family enumerated from inside the walk's own callback,
// where the faces the walk has read are taken again instead of opened anew. Every
// face, its records and their order must be those of the same enumeration run alone.
TEST(FontEnumeration, FamilyEnumeratedInsideTheWalkMatchesItAlone)
{
    std::vector<std::pair<std::string, Collected>> inside;
    auto walk = [](const ENUMLOGFONTA* elf, const NEWTEXTMETRICA*, DWORD, std::intptr_t user) {
        auto* families = reinterpret_cast<std::vector<std::pair<std::string, Collected>>*>(user);
        // The address of the new last element stays valid for the nested call, because Collect
        // adds to that element and not to the outer vector. A later emplace_back may move the
        // elements, so the address is not kept.
        families->emplace_back(elf->elfFullName, Collected{});
        EnumFontFamilies(elf->elfFullName, Collect, reinterpret_cast<std::intptr_t>(&families->back().second));
        return 1;
    };
    EnumFontFamilies(nullptr, walk, reinterpret_cast<std::intptr_t>(&inside));
    // Without a minimum the loop below could pass without comparing anything.
    ASSERT_GE(inside.size(), 4u);
    for (const auto& [name, found] : inside) {
        Collected alone;
        EnumFontFamilies(name.c_str(), Collect, reinterpret_cast<std::intptr_t>(&alone));
        // The sizes must agree before the loop uses one index for both results.
        ASSERT_EQ(found.faces.size(), alone.faces.size()) << name;
        EXPECT_FALSE(found.faces.empty()) << name;
        for (std::size_t i = 0; i < alone.faces.size(); ++i) {
            // Comparing whole records by memory also covers the bytes behind the terminators, so
            // both routes must fill those alike.
            EXPECT_EQ(std::memcmp(&found.faces[i], &alone.faces[i], sizeof(ENUMLOGFONTA)), 0)
                << name << ": " << alone.faces[i].elfFullName;
            EXPECT_EQ(std::memcmp(&found.metrics[i], &alone.metrics[i], sizeof(NEWTEXTMETRICA)), 0)
                << name << ": " << alone.faces[i].elfFullName;
        }
    }
}

TEST(FontEnumeration, StopsWhenTheCallbackSaysSo)
{
    int calls = 0;
    auto once = [](const ENUMLOGFONTA*, const NEWTEXTMETRICA*, DWORD, std::intptr_t user) {
        ++*reinterpret_cast<int*>(user);
        return 0;
    };
    // The callback's 0 ends the enumeration after one face and becomes its return value.
    EXPECT_EQ(EnumFontFamilies("DejaVu Sans", once, reinterpret_cast<std::intptr_t>(&calls)), 0);
    EXPECT_EQ(calls, 1);
    // With no matching family the callback is not called at all: the result is 1, and the count
    // stays at the 1 from before.
    EXPECT_EQ(EnumFontFamilies("No Such Family Anywhere", once, reinterpret_cast<std::intptr_t>(&calls)), 1);
    EXPECT_EQ(calls, 1);
}
