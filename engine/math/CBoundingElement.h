#pragma once
// The common base of the bounding volumes: four operations that the box and the sphere
// give their meaning. The base has no members and does nothing.
#include "afx/CObject.h"
#include "math/CSVector.h"

class CMatrix;
class CTransform;

class CBoundingElement : public CObject {
    KV_DECLARE_SERIAL(CBoundingElement)
public:
    virtual void CalculateBounds(const CTransform& t) {}
    virtual void CalculateInverseBounds(const CTransform& t) {}
    virtual void FromMinMax(const CSVector& minimum, const CSVector& maximum) {}
    virtual void Reset() {}

    // The version word 1 and nothing else.
    void Serialize(CArchive& ar) override;
};
