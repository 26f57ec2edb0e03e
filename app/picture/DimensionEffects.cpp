/*
 * Blurs a picture, breaks it into tiles or reduces its noise, each by a single size, m_size, that
 * starts at 2. EditRange changes the size between the shared bounds kMinimumSize and kMaximumSize,
 * and Apply passes it on to the imaging function, which works on the caller's bitmap.
 */
#include "picture/DimensionEffects.h"

#include "imaging/Effects.h"

KV_IMPLEMENT_SERIAL(CBlurEffect, CDimensionEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CMosaicEffect, CDimensionEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CReduceNoiseEffect, CDimensionEffect, 0x80000001)

CBlurEffect::CBlurEffect()
{
    SetKind(1, 1400, 1450, true);
    m_size = 2;
}

int CBlurEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    // The size goes in as it is, with no scaling: 2 means 2.
    platform::AverageFilter(*bitmap, m_size);
    return 1;
}

int CBlurEffect::EditParameters()
{
    return EditRange(kMinimumSize, kMaximumSize, 1300);
}

void CBlurEffect::Serialize(CArchive& ar)
{
    // Base data first, then the version, both when storing and when reading; stored effects depend
    // on this order.
    CDimensionEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}

CMosaicEffect::CMosaicEffect()
{
    SetKind(2, 1401, 1451, true);
    m_size = 2;
}

int CMosaicEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::Mosaic(*bitmap, m_size);
    return 1;
}

int CMosaicEffect::EditParameters()
{
    return EditRange(kMinimumSize, kMaximumSize, 1301);
}

void CMosaicEffect::Serialize(CArchive& ar)
{
    CDimensionEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}

CReduceNoiseEffect::CReduceNoiseEffect()
{
    SetKind(3, 1402, 1452, true);
    m_size = 2;
}

int CReduceNoiseEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::MedianFilter(*bitmap, m_size);
    return 1;
}

int CReduceNoiseEffect::EditParameters()
{
    return EditRange(kMinimumSize, kMaximumSize, 1302);
}

void CReduceNoiseEffect::Serialize(CArchive& ar)
{
    CDimensionEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}
