/*
 * Stores two coordinates behind a version word and loads them back.
 */
#include "math/CSVector2D.h"

#include "math/VersionWord.h"

void CSVector2D::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << x << y;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CSVector2D::DeserializeVersion1(CArchive& ar)
{
    // Locals first: a throwing read changes no coordinate.
    float px, py;
    ar >> px >> py;
    SetVector(px, py);
}
