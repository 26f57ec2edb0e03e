/*
 * Computes a palette from the bits of each index, stretching every field to the range 0 to 255;
 * unsupported depths yield an empty vector.
 */
#include "render/DIBColourTable.h"

#include <cstdint>

std::vector<platform::RgbQuad> DIBColourTable(int bits)
{
    std::vector<platform::RgbQuad> table;
    if (bits == 8) {
        // Integer division truncates: a three-bit field of 3 becomes 109.
        for (int i = 0; i < 256; ++i)
            table.push_back({std::uint8_t(((i >> 6) & 3) * 85), std::uint8_t(((i >> 3) & 7) * 255 / 7),
                             std::uint8_t((i & 7) * 255 / 7), 0});
    } else if (bits == 4) {
        for (int i = 0; i < 16; ++i)
            table.push_back({std::uint8_t(i & 4 ? 255 : 0), std::uint8_t(i & 2 ? 255 : 0),
                             std::uint8_t(i & 1 ? 255 : 0), 0});
    }
    return table;
}
