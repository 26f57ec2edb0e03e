/*
 * Keeps a sphere whose flag tells whether its centre and radius count. Setting either one marks it
 * defined, while ClearDefined or too small a diameter makes it undefined. A union into an
 * undefined sphere starts by copying the other operand, and transforms move the centre alone.
 */
#include "math/CBoundingSphere.h"

#include "math/CTransform.h"
#include "math/SphereUnion.h"
#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CBoundingSphere, CBoundingElement, 0x80000001)

void CBoundingSphere::FromMinMax(const CSVector& a, const CSVector& b)
{
    m_center = (a + b) / 2.0f;
    m_radius = (b - a).Length() / 2.0f;
    // Points (0, 0, 0) and (2, 2, 1) are 3 apart, giving radius 1.5 and centre (1, 1, 0.5).
    // Coinciding points end in ClearDefined, which also wipes the centre just computed.
    if (m_radius > 0.00001f)
        SetDefined();
    else
        ClearDefined();
}

void CBoundingSphere::SetCenter(const CSVector& c)
{
    m_center = c;
    SetDefined();
}

void CBoundingSphere::SetRadius(float r)
{
    m_radius = r;
    SetDefined();
}

void CBoundingSphere::ClearDefined()
{
    m_flags &= ~std::uint32_t(Defined);
    m_center = CSVector(0, 0, 0);
    m_radius = 0.0f;
}

CBoundingSphere& CBoundingSphere::operator+=(const CBoundingSphere& other)
{
    // The copy takes the flag too, so two undefined spheres add up to an undefined one.
    if (!IsDefined()) {
        Copy(other);
        return *this;
    }
    const SphereUnionResult u =
        SphereUnion(m_center, m_radius, 2 * m_radius, other.m_center, other.m_radius, 2 * other.m_radius);
    SetCenter(u.centre);
    SetRadius(u.diameter / 2.0f);
    return *this;
}

CBoundingSphere CBoundingSphere::operator+(const CBoundingSphere& other) const
{
    CBoundingSphere sum(*this);
    return sum += other;
}

void CBoundingSphere::CalculateBounds(const CTransform& t)
{
    m_center = t.TransformPoint(m_center);
}

void CBoundingSphere::CalculateInverseBounds(const CTransform& t)
{
    m_center = t.InverseTransformPoint(m_center);
}

void CBoundingSphere::Serialize(CArchive& ar)
{
    CBoundingElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        m_center.Serialize(ar);
        ar << m_flags << m_radius;
        return;
    }
    ReadVersionWord(ar, 1);
    // Reading into locals first means that a read that throws leaves the sphere as it was.
    CSVector center;
    std::uint32_t flags = 0;
    float radius = 0;
    center.Serialize(ar);
    ar >> flags >> radius;
    m_center = center;
    m_flags = flags;
    m_radius = radius;
}
