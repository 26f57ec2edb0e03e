/*
 * Implements four picture effects that have nothing to set. Each constructor registers its numbers
 * through SetKind, Apply hands the bitmap to one imaging function, and Serialize keeps the base
 * record followed by an effect version.
 */
#include "picture/PlainEffects.h"

#include "imaging/ColorReduction.h"
#include "imaging/Effects.h"

KV_IMPLEMENT_SERIAL(CInvertEffect, CBitmapEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CReverseEffect, CBitmapEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CFlipEffect, CBitmapEffect, 0x80000001)
KV_IMPLEMENT_SERIAL(CGrayScaleEffect, CBitmapEffect, 0x80000001)

CInvertEffect::CInvertEffect()
{
    SetKind(14, 1413, 1463, false);
}

int CInvertEffect::Apply(platform::Bitmap* bitmap)
{
    // Without a bitmap the result is 0 and nothing is done; 1 means that the imaging function was
    // called.
    if (!bitmap)
        return 0;
    platform::Invert(*bitmap);
    return 1;
}

void CInvertEffect::Serialize(CArchive& ar)
{
    // The base part comes before the version in the record, so swapping these calls would make
    // stored effects unreadable.
    CBitmapEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}

CReverseEffect::CReverseEffect()
{
    SetKind(15, 1414, 1464, false);
}

int CReverseEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::Reverse(*bitmap);
    return 1;
}

void CReverseEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}

CFlipEffect::CFlipEffect()
{
    SetKind(16, 1415, 1465, false);
}

int CFlipEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::Flip(*bitmap);
    return 1;
}

void CFlipEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}

CGrayScaleEffect::CGrayScaleEffect()
{
    // The first number equals CFlipEffect's, so it cannot tell the two effects apart; the other
    // two numbers differ.
    SetKind(16, 1416, 1466, false);
}

int CGrayScaleEffect::Apply(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 0;
    platform::ConvertToGrey(*bitmap);
    return 1;
}

void CGrayScaleEffect::Serialize(CArchive& ar)
{
    CBitmapEffect::Serialize(ar);
    SerializeEffectVersion(ar);
}
