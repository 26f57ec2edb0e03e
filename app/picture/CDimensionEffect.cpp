#include "picture/CDimensionEffect.h"

#include "afx/CArchive.h"
#include "picture/EffectDialogs.h"
#include "picturedata/FormatText.h"
#include "resources/AppStrings.h"

#include <algorithm>

KV_IMPLEMENT_SERIAL(CDimensionEffect, CBitmapEffect, 0x80000001)

namespace {
constexpr unsigned kSizeDescription = 1550;
}

CDimensionEffect::CDimensionEffect()
{
    m_name = "Dimension";
    m_hasParameters = 1;
}

int CDimensionEffect::EditRange(int minimum, int maximum, unsigned captionId)
{
    return EditRangeValue(m_size, minimum, maximum, captionId, 0, 0) ? 1 : 0;
}

std::string CDimensionEffect::GetDescription() const
{
    return FormatText(LoadAppString(kSizeDescription), m_name.c_str(), int(m_size));
}

void CDimensionEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << m_size;
        return;
    }
    ReadEffectVersion(ar);
    ar >> m_size;
    // Every size effect works on 2 to 10 pixels; a damaged size would make the filter's
    // work grow with its square, so it is brought back into that range.
    m_size = std::clamp<std::int16_t>(m_size, kMinimumSize, kMaximumSize);
}
