/*
 * Enters plane vectors without duplicates, choosing a cell from the scaled coordinates and
 * comparing both coordinates for closeness.
 */
#include "math/CSVector2DArray.h"

KV_IMPLEMENT_SERIAL(CSVector2DArray, CObject, 0x80000001)

int CSVector2DArray::AddHash(const CSVector2D& v)
{
    // Unequal factors separate swapped coordinates.
    const std::uint64_t cell = Cell(HashTerm(v.x * 326.0), HashTerm(v.y * 694.7));
    return AddHashed(v, cell, [](const CSVector2D& a, const CSVector2D& b) {
        return Close(a.x, b.x) && Close(a.y, b.y);
    });
}

void CSVector2DArray::Serialize(CArchive& ar)
{
    SerializeElements(ar);
}
