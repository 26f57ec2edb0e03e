/*
 * Makes parsed outlines in two ways that meet in TTGlyph::FromGlyphOutline: one fetches a
 * character's outline bytes from an installed font, the other writes bytes of the same layout from
 * integer points. When the font name is not found the constructor leaves m_font null, so IsOpen
 * has to hold before Outline is called.
 */
#include "support/GlyphSource.h"

#include "font/FontList.h"

namespace test {

FontGlyphs::FontGlyphs(const char* fullName)
{
    // The engine's own font list finds the face and makes it at its EM square.
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName(fullName);
    if (!position)
        return;
    const CFontData* face = GetFontDataList()->GetAt(position);
    m_font = face->CreateConstructionFont();
    m_em = face->GetEMSquare();
}

TTGlyph FontGlyphs::Outline(char32_t code, unsigned* dataSize, unsigned smoothness) const
{
    // Without a buffer the call returns the size needed; a second call then fills a buffer of that
    // size. At size 0 there is no second call.
    const auto size = m_font->GetGlyphOutline(code, nullptr, 0, nullptr);
    std::vector<unsigned char> buffer(size);
    if (size)
        m_font->GetGlyphOutline(code, nullptr, size, buffer.data());
    if (dataSize)
        *dataSize = size;
    TTGlyph glyph;
    glyph.FromGlyphOutline(buffer.data(), size, static_cast<unsigned char>(smoothness));
    return glyph;
}

TTGlyph LineOutline(const std::vector<std::vector<std::pair<int, int>>>& contours)
{
    std::vector<unsigned char> bytes;
    const auto put = [&](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + n);
    };
    const auto fixed = [](int v) { return platform::FIXED{0, static_cast<std::int16_t>(v)}; };
    for (const auto& contour : contours) {
        platform::TTPOLYGONHEADER header{};
        // The contour's whole length: the header with the first point in it, 4 bytes for the
        // record's type and count, then the other points, 3 of them for a square. A contour needs
        // at least one point, or the count would wrap.
        header.cb = DWORD(sizeof header + 4 + (contour.size() - 1) * sizeof(platform::POINTFX));
        header.dwType = platform::TT_POLYGON_TYPE;
        header.pfxStart = {fixed(contour[0].first), fixed(contour[0].second)};
        put(&header, sizeof header);
        const WORD record[2] = {1, WORD(contour.size() - 1)}; // a line record
        put(record, sizeof record);
        for (std::size_t i = 1; i < contour.size(); ++i) {
            const platform::POINTFX p{fixed(contour[i].first), fixed(contour[i].second)};
            put(&p, sizeof p);
        }
    }
    TTGlyph glyph;
    glyph.FromGlyphOutline(bytes.data(), static_cast<unsigned long>(bytes.size()), 4);
    return glyph;
}

} // namespace test
