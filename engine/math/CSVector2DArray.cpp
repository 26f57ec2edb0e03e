#include "math/CSVector2DArray.h"

#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CSVector2DArray, CObject, 0x80000001)

int CSVector2DArray::AddHash(const CSVector2D& v)
{
    const std::uint32_t bucket = HashTerm(v.y * 694.7) ^ HashTerm(v.x * 326.0);
    return AddHashed(v, bucket, [](const CSVector2D& a, const CSVector2D& b) {
        return Close(a.x, b.x) && Close(a.y, b.y);
    });
}

void CSVector2DArray::Serialize(CArchive& ar)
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
    LoadElements(count, [&](CSVector2D& v) { v.Serialize(ar); });
}
