/*
 * Stores and loads a vector, reading into locals first so that a read that throws leaves the
 * coordinates unchanged.
 */
#include "math/CVector.h"

#include "math/VersionWord.h"

void CVector::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << x << y << z;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CVector::DeserializeVersion1(CArchive& ar)
{
    double px, py, pz;
    ar >> px >> py >> pz;
    SetVector(px, py, pz);
}
