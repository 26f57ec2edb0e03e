/*
 * Stores three coordinates behind a version word and loads them back.
 */
#include "math/CSVector.h"

#include "math/VersionWord.h"

void CSVector::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << x << y << z;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CSVector::DeserializeVersion1(CArchive& ar)
{
    // Locals first: a throwing read changes no coordinate.
    float px, py, pz;
    ar >> px >> py >> pz;
    SetVector(px, py, pz);
}
