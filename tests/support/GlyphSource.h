#pragma once
// Outlines for the geometry suites: characters of an installed test font, and
// hand-made outlines of straight contours.
#include "fonts/Font.h"
#include "glyph/TTGlyph.h"

#include <memory>
#include <utility>
#include <vector>

namespace test {

class FontGlyphs {
public:
    // The face of this full name at an em height of its design units.
    explicit FontGlyphs(const char* fullName);
    bool IsOpen() const { return m_font != nullptr; }
    float Em() const { return float(m_em); }
    // The parsed outline of a character, its curves cut into `smoothness` steps; its
    // buffer size in *dataSize when asked.
    TTGlyph Outline(char32_t code, unsigned* dataSize = nullptr, unsigned smoothness = 4) const;

private:
    std::unique_ptr<platform::Font> m_font;
    unsigned m_em = 0;
};

// A parsed outline of closed straight contours given as integer points.
TTGlyph LineOutline(const std::vector<std::vector<std::pair<int, int>>>& contours);

} // namespace test
