/*
 * Decodes UTF-8 by taking the length from the lead byte, gathering six bits from each continuation
 * byte and then checking the range of the result. A failed check at any stage consumes one byte,
 * so decoding resumes at the very next byte and the loop over a whole text always moves forward.
 */
#include "fonts/Utf8.h"

namespace platform {

char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        // For E2 82 AC, c goes from 0x2 to 0x82 and then to 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        ++pos;
        return 0xFFFD;
    }
    pos += length;
    return c;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    std::size_t pos = 0;
    while (pos < text.size())
        out += NextCodePoint(text, pos);
    return out;
}

} // namespace platform
