/*
 * Gives picture effects their shared behaviour: neutral results for applying and editing, and a
 * stored form led by a version word. A derived kind calls SetKind to fill the members that
 * Serialize writes and reads in one fixed order.
 */
#include "picturedata/CBitmapEffect.h"

#include "afx/CArchive.h"
#include "afx/Exceptions.h"
#include "resources/AppStrings.h"

KV_IMPLEMENT_SERIAL(CBitmapEffect, CObject, 0x80000001)

void ReadEffectVersion(CArchive& ar)
{
    std::uint32_t version = 0;
    ar >> version;
    if (version != 1)
        throw CArchiveException(CArchiveException::badSchema);
}

void SerializeEffectVersion(CArchive& ar)
{
    if (ar.IsStoring())
        ar << std::uint32_t(1);
    else
        ReadEffectVersion(ar);
}

void CBitmapEffect::SetKind(std::int32_t number, unsigned nameId, unsigned progressTextId, bool hasParameters)
{
    m_effectNumber = number;
    m_name = LoadAppString(nameId);
    m_progressText = LoadAppString(progressTextId);
    m_hasParameters = hasParameters ? 1 : 0;
}

int CBitmapEffect::Apply(platform::Bitmap*)
{
    return 1;
}

int CBitmapEffect::EditParameters()
{
    return 1;
}

std::string CBitmapEffect::GetDescription() const
{
    return m_name;
}

void CBitmapEffect::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << m_name << m_hasParameters << m_effectNumber << m_progressText;
        return;
    }
    // An unknown version throws here, before a member is read, so the effect keeps its old texts,
    // flag and number.
    ReadEffectVersion(ar);
    ar >> m_name >> m_hasParameters >> m_effectNumber >> m_progressText;
}
