/*
 * Converts colours between floats and packed bytes, clamps, compares and archives them. Components
 * may lie outside 0..1 everywhere except after Clip, so packing wraps instead of saturating. The
 * archive nests the base's record, with its own version word, before the three components.
 */
#include "color/CRGBColor.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <algorithm>
#include <cmath>
#include <new>

KV_IMPLEMENT_SERIAL(CRGBColor, CBlendObject, 1)

namespace {

// The low 8 bits of component * 255 + 0.5 truncated toward zero. Values too large for
// an integer (or not a number) give 0 rather than an undefined conversion.
unsigned PackedByte(float component)
{
    // 0.5 gives 128, but 1.2 gives 306, whose low byte is 50; call Clip first where wrapping is
    // unwanted.
    const double scaled = std::trunc(double(component) * 255.0 + 0.5);
    // The negated test also catches not-a-number, which fails every comparison. The limit lies
    // just below the largest long long.
    if (!(std::fabs(scaled) < 9.0e18))
        return 0;
    return static_cast<unsigned>(static_cast<long long>(scaled) & 0xFF);
}

} // namespace

CRGBColor& CRGBColor::operator=(COLORREF packed)
{
    // Bits 24 to 31 are ignored.
    SetRGBColor(FromByte(packed & 0xFF), FromByte((packed >> 8) & 0xFF), FromByte((packed >> 16) & 0xFF));
    return *this;
}

COLORREF CRGBColor::GetRGBColorRef() const
{
    return PackedByte(m_red) | (PackedByte(m_green) << 8) | (PackedByte(m_blue) << 16);
}

float CRGBColor::Clipped(float value)
{
    if (value > 1.0f)
        return 1.0f;
    if (!(value >= 0.0f))
        return 0.0f;
    return value;
}

void CRGBColor::Clip()
{
    SetRGBColor(Clipped(m_red), Clipped(m_green), Clipped(m_blue));
}

double CRGBColor::DistanceFrom(const CRGBColor& other) const
{
    // Widening to double before subtracting avoids float rounding; black to white is 3.
    return std::fabs(double(m_red) - other.m_red) + std::fabs(double(m_green) - other.m_green) +
           std::fabs(double(m_blue) - other.m_blue);
}

float CRGBColor::GetMaximumComponent() const
{
    return std::max({m_red, m_green, m_blue});
}

int CRGBColor::IsNegligible() const
{
    const float limit = 0.003f;
    // The limit is below one byte step, about 0.0039. Signs count, so negative components are
    // negligible whatever their size.
    return m_red > limit || m_green > limit || m_blue > limit ? 0 : 1;
}

CBlendObject* CRGBColor::Duplicate() const
{
    return new (std::nothrow) CRGBColor(*this);
}

void CRGBColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        CBlendObject::Serialize(ar);
        ar << m_red << m_green << m_blue;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CRGBColor::DeserializeVersion1(CArchive& ar)
{
    CBlendObject::Serialize(ar);
    ar >> m_red >> m_green >> m_blue;
}
