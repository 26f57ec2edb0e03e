#include "mesh/CMeshTriangleArray.h"

#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CMeshTriangleArray, CObject, 0x80000001)

void CMeshTriangleArray::Serialize(CArchive& ar)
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
    LoadElements(count, [&](CMeshTriangle& t) { t.Serialize(ar); });
}
