/*
 * Builds old node bytes from two sources: single fields written by hand, and sub-objects such as
 * bounds and transforms that the present classes store through their own Serialize. The order of
 * the write calls is the layout itself, so moving one shifts everything behind it.
 */
#include "support/OlderNodeBytes.h"

#include "color/CNamedColor.h"
#include "math/BoundingElement.h"
#include "math/CTransform.h"

namespace test {

namespace {

template <typename T>
Bytes StoredInPlace(T& object)
{
    return Store([&](CArchive& ar) { object.Serialize(ar); });
}

} // namespace

ByteWriter& Vector(ByteWriter& w, double x, double y, double z)
{
    return w.f64(x).f64(y).f64(z);
}

Bytes OlderNamedColor(const std::string& name, std::uint32_t group, float shininess)
{
    CGLColor color;
    color.SetShininess(shininess);
    return ByteWriter().append(StoredInPlace(color)).u32(1).u32(group).str(name);
}

Bytes OlderNodeBody(int version, const std::string& colorName, std::uint32_t flags, const CVector& scale,
                    const CVector& translation, const Bytes& children, const OldTexture& texture,
                    const Bytes* namedTransforms, std::uint16_t namedTransformClass)
{
    ByteWriter w;
    // Layout 1 begins with the bounds at once; 2 and 3 have one more vector ahead of them.
    if (version >= 2)
        Vector(w, 9, 9, 9);
    BoundingElement bounds;
    w.append(StoredInPlace(bounds));
    // Both branches carry the same name, group and shininess; only layout 3 uses the hand-built
    // colour form.
    if (version == 3) {
        w.append(OlderNamedColor(colorName, 4, 12.0f));
    } else {
        CNamedColor color(colorName);
        color.SetColorGroup(4);
        color.SetShininess(12.0f);
        w.append(StoredInPlace(color));
    }
    w.u32(flags);
    // Each vector differs, such as (2, -2, 1) for i = 2, so a reader that is out of step gets
    // other values.
    for (int i = 0; i < 16; ++i)
        Vector(w, i, -i, 0.5 * i);
    Vector(w, scale.x, scale.y, scale.z);
    if (version < 3 && namedTransforms) {
        w.append(*namedTransforms);
    } else if (version < 3) {
        CTransform t;
        // The first object brings its class name along; the second refers back to that class by
        // index with the top bit set, 0x8003 for index 3. Objects stored earlier in the archive
        // change the index.
        w.u16(2).newClass("NamedTransform", 1).u32(1).str("Front").append(StoredInPlace(t));
        w.u16(std::uint16_t(0x8000 | namedTransformClass)).u32(1).str("Back").append(StoredInPlace(t));
    }
    Vector(w, 1, 2, 3);
    w.raw({0xDE, 0xAD, 0xBE, 0xEF, 0xDE, 0xAD, 0xBE, 0xEF});
    w.u32(2).u32(texture.application).str(texture.file).u32(texture.flags).str(texture.name).u32(texture.quality)
        .f64(texture.repeat).u32(texture.fill).f64(0.25).f64(0.75);
    CTransform transform;
    transform.SetTranslation(translation);
    w.append(StoredInPlace(transform));
    Vector(w, 4, 5, 6);
    w.append(children);
    return w;
}

} // namespace test
