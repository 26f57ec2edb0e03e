/*
 * Keeps one signed 16-bit amount on top of the base effect: a range dialog edits it, the
 * description shows it, and the archive holds it after the base class's data.
 */
#include "picture/CChangeEffect.h"

#include "afx/CArchive.h"
#include "picture/EffectDialogs.h"
#include "picturedata/FormatText.h"
#include "resources/AppStrings.h"

KV_IMPLEMENT_SERIAL(CChangeEffect, CBitmapEffect, 0x80000001)

namespace {
constexpr unsigned kChangeDescription = 1551;
}

CChangeEffect::CChangeEffect()
{
    m_effectNumber = 0;
}

int CChangeEffect::EditChange(int minimum, int maximum, unsigned captionId, unsigned minimumLabelId,
                              unsigned maximumLabelId)
{
    return EditRangeValue(m_change, minimum, maximum, captionId, minimumLabelId, maximumLabelId) ? 1 : 0;
}

std::string CChangeEffect::GetDescription() const
{
    return FormatText(LoadAppString(kChangeDescription), m_name.c_str(), int(m_change));
}

void CChangeEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    if (ar.IsStoring()) {
        // The version number goes ahead of the amount, because loading calls ReadEffectVersion
        // before it reads the amount.
        ar << std::uint32_t(1) << m_change;
        return;
    }
    ReadEffectVersion(ar);
    ar >> m_change;
}
