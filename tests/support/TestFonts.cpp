/*
 * Finds installed fonts through fontconfig and uses them in two ways: as raw bytes to make a
 * renamed copy, and as FreeType faces whose outlines serve as a reference. Both start from
 * InstalledFontFile, so they read the same installed files. A ReferenceFace owns its FreeType
 * library and face, and its outline and size queries give an empty result or zero when the face
 * did not open.
 */
#include "support/TestFonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace test {

std::filesystem::path InstalledFontFile(const std::string& family, const std::string& style)
{
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::filesystem::path found;
    for (int i = 0; set && i < set->nfont && found.empty(); ++i) {
        FcChar8* file = nullptr;
        // The string belongs to the pattern inside the set, so it is copied into the path before
        // the set is destroyed. The 17 is the length of the folder prefix.
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            std::strncmp(reinterpret_cast<const char*>(file), "/usr/share/fonts/", 17) == 0)
            found = reinterpret_cast<const char*>(file);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

namespace {

// Overwrites each match in place. Both strings must have the same length, because a font's tables
// are found by byte offsets that must not move.
void ReplaceAll(std::vector<char>& bytes, const std::string& from, const std::string& to)
{
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end(); it += from.size())
        std::copy(to.begin(), to.end(), it);
}

// Puts a zero byte before each character, which is UTF-16BE for ASCII only: "De" becomes 00 44 00
// 65.
std::string Utf16BE(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out += '\0';
        out += c;
    }
    return out;
}

std::string WithoutSpaces(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

} // namespace

std::filesystem::path MakeRenamedDejaVuSans(const std::filesystem::path& folder, const std::string& fileName,
                                            const std::string& family)
{
    const std::string original = "DejaVu Sans";
    EXPECT_EQ(family.size(), original.size());
    std::ifstream in(InstalledFontFile(original, "Book"), std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(bytes.empty());
    // Names occur with and without spaces, each in single-byte and UTF-16 form. A new family needs
    // one space like the original, so that both spaceless forms have 10 characters.
    for (const auto& [from, to] : {std::pair{original, family}, std::pair{WithoutSpaces(original), WithoutSpaces(family)}}) {
        ReplaceAll(bytes, from, to);
        ReplaceAll(bytes, Utf16BE(from), Utf16BE(to));
    }
    const auto path = folder / fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

ReferenceFace::ReferenceFace(const std::string& family, const std::string& style)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    m_library = library;
    const auto file = InstalledFontFile(family, style);
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0) << family << " " << style;
    m_face = face;
}

ReferenceFace::~ReferenceFace()
{
    // The face goes first, since closing the library also frees the faces still open in it.
    if (m_face)
        FT_Done_Face(static_cast<FT_Face>(m_face));
    FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

unsigned ReferenceFace::UnitsPerEm() const
{
    return m_face ? static_cast<FT_Face>(m_face)->units_per_EM : 0;
}

std::vector<std::vector<ReferencePoint>> ReferenceFace::Contours(char32_t code, long* advance)
{
    std::vector<std::vector<ReferencePoint>> contours;
    auto face = static_cast<FT_Face>(m_face);
    if (!face)
        return contours;
    EXPECT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    const FT_Outline& o = face->glyph->outline;
    if (advance)
        *advance = face->glyph->metrics.horiAdvance;
    int first = 0;
    for (int c = 0; c < o.n_contours; ++c) {
        // FreeType stores the index of each contour's last point, so the next contour begins one
        // after it.
        const int last = o.contours[c];
        const int n = last - first + 1;
        if (n < 2) {
            first = last + 1;
            continue;
        }
        int start = first;
        while (start <= last && FT_CURVE_TAG(o.tags[start]) != FT_CURVE_TAG_ON)
            ++start;
        EXPECT_LE(start, last) << "the test fonts have no contour of off-curve points only";
        std::vector<ReferencePoint> points;
        for (int k = 0; k < n; ++k) {
            // Walks the contour once from its first on-curve point, wrapping at the end: with
            // first 4, last 7 and start 6 the order is 6, 7, 4, 5.
            const int i = first + (start - first + k) % n;
            points.push_back({static_cast<double>(o.points[i].x), static_cast<double>(o.points[i].y),
                              FT_CURVE_TAG(o.tags[i]) == FT_CURVE_TAG_ON});
        }
        // A trailing control point needs an end point for its curve; a closing straight line stays
        // implied.
        if (!points.back().onCurve)
            points.push_back(points.front());
        contours.push_back(points);
        first = last + 1;
    }
    return contours;
}

} // namespace test
