/*
 * Adds two transparency terms to the three-component colour and carries them through clipping,
 * squaring and archiving. Alpha is not stored but derived as 1 minus the second term. An archived
 * colour is this class's version word, then the base's record with its own version word, then the
 * two terms.
 */
#include "color/CColor.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <cmath>
#include <new>

KV_IMPLEMENT_SERIAL(CColor, CRGBColor, 2)

void CColor::GetRGBAColors(float rgba[4]) const
{
    rgba[0] = m_red;
    rgba[1] = m_green;
    rgba[2] = m_blue;
    rgba[3] = 1.0f - m_secondTerm;
}

void CColor::Clip()
{
    CRGBColor::Clip();
    m_firstTerm = Clipped(m_firstTerm);
    m_secondTerm = Clipped(m_secondTerm);
}

CColor CColor::SquareTerms() const
{
    return *this * *this;
}

int CColor::IsOpaque() const
{
    // Both terms must be near 0: alpha 1 gives a second term of 0 and counts as opaque, alpha 0.5
    // does not.
    return std::fabs(m_firstTerm) <= 1e-10 && std::fabs(m_secondTerm) <= 1e-10 ? 1 : 0;
}

int CColor::EvaluateColor(const CVector&, CColor* result) const
{
    *result = *this;
    return 1;
}

CBlendObject* CColor::Duplicate() const
{
    return new (std::nothrow) CColor(*this);
}

void CColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2);
        CRGBColor::Serialize(ar);
        ar << m_firstTerm << m_secondTerm;
        return;
    }
    if (ReadVersionWord(ar, 2) == 1)
        DeserializeVersion1(ar);
    else
        DeserializeVersion2(ar);
}

void CColor::DeserializeVersion1(CArchive& ar)
{
    CRGBColor::Serialize(ar);
    float alpha = 0.0f, unused = 0.0f;
    // The second float is read just to move the archive past it. An alpha of 0.25 becomes a second
    // term of 0.75.
    ar >> alpha >> unused;
    m_firstTerm = 0.0f;
    m_secondTerm = 1.0f - alpha;
}

void CColor::DeserializeVersion2(CArchive& ar)
{
    CRGBColor::Serialize(ar);
    ar >> m_firstTerm >> m_secondTerm;
}

void CColor::DeserializeAsColorVector(CArchive& ar)
{
    float alpha = 0.0f;
    ar >> m_red >> m_green >> m_blue >> alpha;
    m_secondTerm = 1.0f - alpha;
}
