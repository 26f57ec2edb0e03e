#pragma once
// A bounding sphere with a defined flag.
#include "math/CBoundingElement.h"

class CBoundingSphere : public CBoundingElement {
    KV_DECLARE_SERIAL(CBoundingSphere)
public:
    enum : std::uint32_t { Defined = 0x1 };

    // Flags and radius 0; the centre is left unset.
    CBoundingSphere() = default;
    CBoundingSphere(const CBoundingSphere& other) : CBoundingElement(other) { Copy(other); }
    CBoundingSphere& operator=(const CBoundingSphere& other)
    {
        Copy(other);
        return *this;
    }
    void Copy(const CBoundingSphere& other)
    {
        m_center = other.m_center;
        m_flags = other.m_flags;
        m_radius = other.m_radius;
    }

    // The sphere through the two points as a diameter; undefined when it is no larger
    // than 0.00001.
    void FromMinMax(const CSVector& a, const CSVector& b) override;
    void SetCenter(const CSVector& c);
    void SetRadius(float r);
    CSVector GetCenter() const { return m_center; }
    float GetRadius() const { return m_radius; }
    std::uint32_t GetFlags() const { return m_flags; }
    int IsDefined() const { return int(m_flags & Defined); }
    void SetDefined() { m_flags |= Defined; }
    // Clears the flag and zeroes the centre and the radius.
    void ClearDefined();
    // The smallest sphere around both.
    CBoundingSphere& operator+=(const CBoundingSphere& other);
    CBoundingSphere operator+(const CBoundingSphere& other) const;
    // Moves the centre by the composite (or inverse); the radius stays.
    void CalculateBounds(const CTransform& t) override;
    void CalculateInverseBounds(const CTransform& t) override;

    // The base part (its word 1) first, then the word 1, centre, flags and radius.
    void Serialize(CArchive& ar) override;

private:
    CSVector m_center;
    std::uint32_t m_flags = 0;
    float m_radius = 0.0f;
};
