#pragma once
// Expected bytes of stored scene nodes for the suites of this folder.
#include "scene/C3DObject.h"
#include "support/ArchiveBytes.h"

namespace test {

// What `object.Serialize` writes on its own.
template <typename T>
Bytes StoredInPlace(T& object)
{
    return Store([&](CArchive& ar) { object.Serialize(ar); });
}

// The stored node part of a node with no animations, surfaces or children; the view
// bits of its flags are not stored.
inline Bytes NodePart(const C3DObject& node)
{
    CAnimationSet noAnimations;
    CNamedColor extentsColor = node.GetExtentsBoxColor();
    CTransform transform = node.GetTransform();
    return ByteWriter()
        .u32(5)
        .u32(1).str(node.GetDisplayName()).str(node.GetName())
        .append(StoredInPlace(noAnimations))
        .append(StoredInPlace(extentsColor))
        .u32(node.GetFlags() & ~std::uint32_t(C3DObject::ViewFlags))
        .u16(0)
        .append(StoredInPlace(transform))
        .u16(0);
}

} // namespace test
