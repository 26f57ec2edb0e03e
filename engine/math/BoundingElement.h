#pragma once
// The bounds record of files written by the 1.x program: local bounds (corners, extremes
// and sphere in the object's space) and the same carried into the parent's space. The
// readers of those files read it and discard it.
#include "afx/CObject.h"
#include "math/CSVector.h"
#include "math/Sphere.h"

class CTransform;

class BoundingElement : public CObject {
    KV_DECLARE_SERIAL(BoundingElement)
public:
    enum : std::uint32_t { Defined = 0x1 };

    BoundingElement();
    BoundingElement(const BoundingElement& other) : CObject(other) { *this = other; }
    BoundingElement& operator=(const BoundingElement& other);

    // Undefined, with the local extremes at the largest finite float and its negative.
    void ResetLocalBounds();
    void AccumulateLocalBounds(const CSVector& minimum, const CSVector& maximum, const Sphere& sphere);
    void SetLocalBounds(const CSVector& minimum, const CSVector& maximum, const CTransform& t);
    // Recomputes the corners, extremes and spheres from the local extremes and t.
    void CalculateBounds(const CTransform& t);

    const CSVector* GetGlobalBoundingBox() const { return m_globalCorners; }
    const CSVector* GetLocalBoundingBox() const { return m_localCorners; }
    CSVector GetGlobalMinimum() const { return m_globalMinimum; }
    CSVector GetGlobalMaximum() const { return m_globalMaximum; }
    CSVector GetLocalMinimum() const { return m_localMinimum; }
    CSVector GetLocalMaximum() const { return m_localMaximum; }
    CSVector GetGlobalCenter() const { return m_globalSphere.GetCenter(); }
    CSVector GetLocalCenter() const { return m_localSphere.GetCenter(); }
    float GetGlobalRadius() const { return m_globalSphere.GetRadius(); }
    float GetLocalRadius() const { return m_localSphere.GetRadius(); }
    float GetGlobalDiameter() const { return m_globalSphere.GetDiameter(); }
    float GetLocalDiameter() const { return m_localSphere.GetDiameter(); }
    Sphere GetGlobalSphere() const { return m_globalSphere; }
    Sphere GetLocalSphere() const { return m_localSphere; }
    int IsDefined() const { return int(m_flags & Defined); }
    void SetDefined() { m_flags |= Defined; }
    void ClearDefined() { m_flags &= ~std::uint32_t(Defined); }

    // Version 2 writes every vector with its word; version 1 held bare floats.
    void Serialize(CArchive& ar) override;

private:
    std::uint32_t m_flags = 0;
    CSVector m_globalCorners[8];
    CSVector m_globalMaximum;
    CSVector m_globalMinimum;
    Sphere m_globalSphere;
    CSVector m_localCorners[8];
    CSVector m_localMaximum;
    CSVector m_localMinimum;
    Sphere m_localSphere;
};
