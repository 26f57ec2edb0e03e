#include "math/CSVectorArray.h"

#include "math/VersionWord.h"

#include <utility>

KV_IMPLEMENT_SERIAL(CSVectorArray, CObject, 0x80000002)

namespace {

// HashTerm's value for the scaled coordinates of everyday vectors, which fit 32 bits
// whole: truncated to 32 bits, they are the low 32 bits of the 64-bit truncation.
template <typename Full>
std::uint32_t Term(double value, Full full)
{
    if (std::fabs(value) < 2147483648.0)
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    return full(value);
}

} // namespace

int CSVectorArray::AddHash(const CSVector& v)
{
    const auto full = [](double value) { return HashTerm(value); };
    const std::uint64_t cell =
        Cell(Term(v.x * 326.0, full), Term(v.y * 694.7, full), Term(v.z * 1423.6, full));
    return AddHashed(v, cell, [](const CSVector& a, const CSVector& b) {
        return Close(a.x, b.x) && Close(a.y, b.y) && Close(a.z, b.z);
    });
}

void CSVectorArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2) << std::int32_t(GetSize());
        // Each vector stores from a copy, so a shared block stays shared.
        for (int i = 0; i < GetSize(); ++i) {
            CSVector v = std::as_const(*this)[i];
            v.Serialize(ar);
        }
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
