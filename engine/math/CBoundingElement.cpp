/*
 * Writes or reads one version word, which box and sphere put ahead of their own data.
 */
#include "math/CBoundingElement.h"

#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CBoundingElement, CObject, 0x80000001)

void CBoundingElement::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << std::uint32_t(1);
    else
        ReadVersionWord(ar, 1);
}
