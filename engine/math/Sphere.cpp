/*
 * Keeps a bounding sphere whose setters derive radius and diameter from each other and mark it
 * defined, grows it to enclose another sphere, and stores or loads it.
 */
#include "math/Sphere.h"

#include "math/SphereUnion.h"
#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(Sphere, CObject, 0x80000002)

Sphere& Sphere::operator=(const Sphere& other)
{
    m_center = other.m_center;
    m_diameter = other.m_diameter;
    m_flags = other.m_flags;
    m_radius = other.m_radius;
    return *this;
}

void Sphere::CalculateSphere(const CSVector& a, const CSVector& b)
{
    const float radius = (b - a).Length() / 2.0f;
    if (radius > 0.00001f) {
        SetCenter((a + b) / 2.0f);
        SetRadius(radius);
    } else {
        ClearDefined();
    }
}

void Sphere::SetCenter(const CSVector& c)
{
    m_center = c;
    SetDefined();
}

void Sphere::SetRadius(float r)
{
    m_radius = r;
    m_diameter = 2.0f * r;
    SetDefined();
}

void Sphere::SetDiameter(float d)
{
    m_diameter = d;
    m_radius = d / 2.0f;
    SetDefined();
}

void Sphere::ClearDefined()
{
    // Only the Defined bit is cleared; other flag bits survive.
    m_flags &= ~std::uint32_t(Defined);
    m_center = CSVector(0, 0, 0);
    m_diameter = m_radius = 0.0f;
}

Sphere& Sphere::operator+=(const Sphere& other)
{
    // An undefined sphere has no extent to merge, so the other is taken whole, flags included.
    if (!IsDefined())
        return *this = other;
    const SphereUnionResult u = SphereUnion(m_center, m_radius, m_diameter, other.m_center, other.m_radius, other.m_diameter);
    // Spheres of radius 1 at x = 0 and x = 4 give centre x = 2 and diameter 6, from which
    // SetDiameter derives radius 3.
    SetCenter(u.centre);
    SetDiameter(u.diameter);
    return *this;
}

Sphere Sphere::operator+(const Sphere& other) const
{
    Sphere sum(*this);
    return sum += other;
}

void Sphere::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2);
        m_center.Serialize(ar);
        ar << m_diameter << m_flags << m_radius;
        return;
    }
    const std::uint32_t version = ReadVersionWord(ar, 2);
    // Reading into a local keeps this sphere unchanged if the archive throws partway.
    Sphere loaded;
    if (version == 2)
        loaded.m_center.Serialize(ar);
    else
        loaded.m_center.DeserializeVersion1(ar);
    ar >> loaded.m_diameter >> loaded.m_flags >> loaded.m_radius;
    *this = loaded;
}
