#pragma once
// The extent of a scene object: an axis-aligned box and a sphere, with a defined flag.
#include "math/CBoundingBox.h"
#include "math/CBoundingSphere.h"

class CObjectBounds : public CObject {
    KV_DECLARE_SERIAL(CObjectBounds)
public:
    enum : std::uint32_t { Defined = 0x1 };

    CObjectBounds() = default;
    CObjectBounds(const CObjectBounds& other) : CObject(other) { Copy(other); }
    CObjectBounds& operator=(const CObjectBounds& other)
    {
        Copy(other);
        return *this;
    }
    void Copy(const CObjectBounds& other)
    {
        m_box = other.m_box;
        m_sphere = other.m_sphere;
        m_flags = other.m_flags;
    }

    void FromMinMax(const CSVector& minimum, const CSVector& maximum);
    void SetBounds(const CSVector& minimum, const CSVector& maximum, const CTransform& t);
    // Undefined, with an empty box and an undefined sphere.
    void Reset();
    // Adds a child's extent: the sphere first; the box only when the sphere is then defined.
    void Accumulate(const CSVector& minimum, const CSVector& maximum, const CBoundingSphere& sphere);
    void CalculateBounds(const CTransform& t);
    void CalculateInverseBounds(const CTransform& t);

    CBoundingBox GetBoundingBox() const { return m_box; }
    CBoundingSphere GetBoundingSphere() const { return m_sphere; }
    // Writes the eight corners of the box: with n the minimum and x the maximum,
    // (n.x, n.y, n.z), (n.x, x.y, n.z), (n.x, x.y, x.z), (n.x, n.y, x.z),
    // (x.x, n.y, n.z), (x.x, x.y, n.z), (x.x, x.y, x.z), (x.x, n.y, x.z).
    void GetBoundingBox(CSVector* corners) const;
    CSVector GetMinimum() const { return m_box.GetMinimum(); }
    CSVector GetMaximum() const { return m_box.GetMaximum(); }
    CSVector GetCenter() const { return m_sphere.GetCenter(); }
    float GetRadius() const { return m_sphere.GetRadius(); }
    int IsDefined() const { return int(m_flags & Defined); }
    void SetDefined() { m_flags |= Defined; }
    void ClearDefined() { m_flags &= ~std::uint32_t(Defined); }

    // The word 1, the box and the sphere (their own Serialize, no class tags), the flags.
    void Serialize(CArchive& ar) override;

private:
    CBoundingBox m_box;
    CBoundingSphere m_sphere;
    std::uint32_t m_flags = 0;
};

// The corners of the box from minimum to maximum in the order above.
void BoxCorners(const CSVector& minimum, const CSVector& maximum, CSVector* corners);
