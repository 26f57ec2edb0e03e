#pragma once
// Byte layouts of scene nodes written by the older program version, built field by field
// for the suites that read such files.
#include "math/CVector.h"
#include "support/ArchiveBytes.h"

#include <cstdint>
#include <string>

namespace test {

// An old per-object texture record in its newest stored version (2).
struct OldTexture {
    std::uint32_t application = 0;
    std::string file = "/textures/Oak Wood.bmp";
    std::uint32_t flags = 0x2 | 0x4;  // enabled, scale with object
    std::string name = "Oak Wood";
    std::uint32_t quality = 2;
    double repeat = 3.5;
    std::uint32_t fill = 7;
};

// Three 64-bit floats.
ByteWriter& Vector(ByteWriter& w, double x, double y, double z);

// A named colour in the older colour layout: the material colours, then the word 1,
// the group and the name.
Bytes OlderNamedColor(const std::string& name, std::uint32_t group, float shininess);

// The body of a node in older layout 1, 2 or 3, after its version word: the extents-box
// colour (named `colorName`, group 4, shininess 12), the flags, the scale factor, the
// old texture, the translation and the given children bytes (count and objects). For
// layouts 1 and 2 the named transforms are two, the first objects of their class in the
// archive with the class at index `namedTransformClass`, unless `namedTransforms` gives
// their bytes.
Bytes OlderNodeBody(int version, const std::string& colorName, std::uint32_t flags, const CVector& scale,
                    const CVector& translation, const Bytes& children, const OldTexture& texture = {},
                    const Bytes* namedTransforms = nullptr, std::uint16_t namedTransformClass = 3);

} // namespace test
