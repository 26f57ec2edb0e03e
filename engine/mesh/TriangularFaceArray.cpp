#include "mesh/TriangularFaceArray.h"

#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(TriangularFaceArray, CObject, 0x80000001)

void TriangularFaceArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << std::int32_t(GetSize());
        for (int i = 0; i < GetSize(); ++i)
            ElementAt(i).Serialize(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    std::int32_t count = 0;
    ar >> count;
    LoadElements(count, [&](TriangularFace& face) { face.Serialize(ar); });
}
