/*
 * Supplies the defaults for a colour source that has no colour, no normal and no opacity, and
 * archives the blend weight behind a version word that reading must consume first.
 */
#include "color/CBlendObject.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <new>

KV_IMPLEMENT_SERIAL(CBlendObject, CObject, 1)

CBlendObject* CBlendObject::Duplicate() const
{
    return new (std::nothrow) CBlendObject(*this);
}

int CBlendObject::EvaluateColor(const CVector&, CColor*) const
{
    // `result` is left untouched, so callers must test the return value before reading it.
    return 0;
}

int CBlendObject::EvaluateNormal(const CVector&, float, CVector*) const
{
    return 0;
}

int CBlendObject::IsOpaque() const
{
    return 0;
}

void CBlendObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << m_blendValue;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CBlendObject::DeserializeVersion1(CArchive& ar)
{
    ar >> m_blendValue;
}
