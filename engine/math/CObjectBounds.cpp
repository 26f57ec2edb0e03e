/*
 * Keeps a box and a sphere around the same object in step, with a flag of its own that decides
 * whether transforms apply to them. Extents are either set from two corners or gathered from
 * children after a Reset, and then carried through a transform, which replaces them in place.
 */
#include "math/CObjectBounds.h"

#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CObjectBounds, CObject, 0x80000001)

void BoxCorners(const CSVector& n, const CSVector& x, CSVector* corners)
{
    // The caller provides room for eight corners. Corners i and i + 4 differ only in x, and each
    // group of four runs round one face.
    corners[0] = CSVector(n.x, n.y, n.z);
    corners[1] = CSVector(n.x, x.y, n.z);
    corners[2] = CSVector(n.x, x.y, x.z);
    corners[3] = CSVector(n.x, n.y, x.z);
    corners[4] = CSVector(x.x, n.y, n.z);
    corners[5] = CSVector(x.x, x.y, n.z);
    corners[6] = CSVector(x.x, x.y, x.z);
    corners[7] = CSVector(x.x, n.y, x.z);
}

void CObjectBounds::FromMinMax(const CSVector& minimum, const CSVector& maximum)
{
    m_box.FromMinMax(minimum, maximum);
    m_sphere.FromMinMax(minimum, maximum);
    // This flag is separate from the sphere's: two equal corners leave the sphere undefined but
    // the bounds defined.
    SetDefined();
}

void CObjectBounds::SetBounds(const CSVector& minimum, const CSVector& maximum, const CTransform& t)
{
    // Must come first, because CalculateBounds discards the extents unless the flag is set.
    FromMinMax(minimum, maximum);
    CalculateBounds(t);
}

void CObjectBounds::Reset()
{
    ClearDefined();
    m_box.Reset();
    m_sphere.ClearDefined();
}

void CObjectBounds::Accumulate(const CSVector& minimum, const CSVector& maximum, const CBoundingSphere& sphere)
{
    // Call Reset before the first child, since a default-constructed box has no values to take a
    // union with.
    m_sphere += sphere;
    if (m_sphere.IsDefined()) {
        m_box.Accumulate(minimum, maximum);
        SetDefined();
    } else {
        ClearDefined();
    }
}

void CObjectBounds::CalculateBounds(const CTransform& t)
{
    // An empty box must not reach the corner transform: its reversed extents would come out, under
    // the identity, as a box from -2e10 to 2e10.
    if (IsDefined()) {
        m_box.CalculateBounds(t);
        m_sphere.CalculateBounds(t);
    } else {
        m_box.Reset();
        m_sphere.ClearDefined();
    }
}

void CObjectBounds::CalculateInverseBounds(const CTransform& t)
{
    if (IsDefined()) {
        m_box.CalculateInverseBounds(t);
        m_sphere.CalculateInverseBounds(t);
    } else {
        m_box.Reset();
        m_sphere.ClearDefined();
    }
}

void CObjectBounds::GetBoundingBox(CSVector* corners) const
{
    BoxCorners(m_box.GetMinimum(), m_box.GetMaximum(), corners);
}

void CObjectBounds::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        m_box.Serialize(ar);
        m_sphere.Serialize(ar);
        ar << m_flags;
        return;
    }
    ReadVersionWord(ar, 1);
    // Box, sphere and flags are replaced together once all reads have succeeded.
    CObjectBounds loaded;
    loaded.m_box.Serialize(ar);
    loaded.m_sphere.Serialize(ar);
    ar >> loaded.m_flags;
    Copy(loaded);
}
