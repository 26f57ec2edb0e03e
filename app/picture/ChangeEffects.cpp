/*
 * Adjusts a picture's sharpness, brightness, contrast or saturation by one signed number,
 * m_change, which the constructors set and EditChange edits between -100 and 100. Apply hands ten
 * times that number to the imaging function, which works on the caller's bitmap in place, and
 * returns 0 without doing anything when there is no bitmap. The four classes differ only in their
 * numbers and the function they call.
 */
#include "picture/ChangeEffects.h"

#include "imaging/Effects.h"

KV_IMPLEMENT_SERIAL(CSharpenEffect, CChangeEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CBrightnessEffect, CChangeEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CContrastEffect, CChangeEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CSaturationEffect, CChangeEffect, 0x80000001)

CSharpenEffect::CSharpenEffect()
{
    SetKind(5, 1404, 1454, true);
    m_change = 10;
}

int CSharpenEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    // The first setting of 10 reaches the filter as 100, and the ends of the edit range as -1000
    // and 1000.
    platform::Sharpen(*bitmap, m_change * 10);
    return 1;
}

int CSharpenEffect::EditParameters()
{
    return EditChange(-100, 100, 1304, 1500, 1501);
}

void CSharpenEffect::Serialize(CArchive& ar)
{
    // The base class's data goes before this class's version. Storing and reading share this
    // order, so changing it would misread effects already stored.
    CChangeEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}

CBrightnessEffect::CBrightnessEffect()
{
    SetKind(8, 1407, 1457, true);
    m_change = 0;
}

int CBrightnessEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::ChangeBrightness(*bitmap, m_change * 10);
    return 1;
}

int CBrightnessEffect::EditParameters()
{
    return EditChange(-100, 100, 1305, 1502, 1503);
}

void CBrightnessEffect::Serialize(CArchive& ar)
{
    CChangeEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}

CContrastEffect::CContrastEffect()
{
    SetKind(9, 1408, 1458, true);
    m_change = 0;
}

int CContrastEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::ChangeContrast(*bitmap, m_change * 10);
    return 1;
}

int CContrastEffect::EditParameters()
{
    return EditChange(-100, 100, 1306, 1504, 1505);
}

void CContrastEffect::Serialize(CArchive& ar)
{
    CChangeEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}

CSaturationEffect::CSaturationEffect()
{
    SetKind(10, 1409, 1459, true);
    m_change = 0;
}

int CSaturationEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::ChangeSaturation(*bitmap, m_change * 10);
    return 1;
}

int CSaturationEffect::EditParameters()
{
    return EditChange(-100, 100, 1307, 1506, 1507);
}

void CSaturationEffect::Serialize(CArchive& ar)
{
    CChangeEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}
