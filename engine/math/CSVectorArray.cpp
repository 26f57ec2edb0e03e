#include "math/CSVectorArray.h"

#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CSVectorArray, CObject, 0x80000002)

int CSVectorArray::AddHash(const CSVector& v)
{
    const std::uint64_t cell = Cell(HashTerm(v.x * 326.0), HashTerm(v.y * 694.7), HashTerm(v.z * 1423.6));
    return AddHashed(v, cell, [](const CSVector& a, const CSVector& b) {
        return Close(a.x, b.x) && Close(a.y, b.y) && Close(a.z, b.z);
    });
}

void CSVectorArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2) << std::int32_t(GetSize());
        for (int i = 0; i < GetSize(); ++i)
            ElementAt(i).Serialize(ar);
        return;
    }
    const std::uint32_t version = ReadVersionWord(ar, 2);
    std::int32_t count = 0;
    ar >> count;
    if (version == 2)
        LoadElements(count, [&](CSVector& v) { v.Serialize(ar); });
    else
        LoadElements(count, [&](CSVector& v) { v.DeserializeVersion1(ar); });
}
