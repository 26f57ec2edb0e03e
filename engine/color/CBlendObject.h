#pragma once
// The polymorphic base of anything that can give a colour at a point. It carries a blend
// weight; the base itself has no colour anywhere and is never opaque.
#include "afx/CObject.h"

class CArchive;
class CColor;
class CVector;

class CBlendObject : public CObject {
    KV_DECLARE_SERIAL(CBlendObject)
public:
    CBlendObject() = default;
    explicit CBlendObject(float blendValue) : m_blendValue(blendValue) {}
    CBlendObject(const CBlendObject& other) : CObject(), m_blendValue(other.m_blendValue) {}
    CBlendObject& operator=(const CBlendObject& other)
    {
        Copy(other);
        return *this;
    }
    void Copy(const CBlendObject& other) { m_blendValue = other.m_blendValue; }

    float GetBlendValue() const { return m_blendValue; }
    void SetBlendValue(float value) { m_blendValue = value; }

    // A new copy owned by the caller; nullptr when memory runs out.
    virtual CBlendObject* Duplicate() const;
    // The colour at a point into `result`; 1 when there is one. The base has none.
    virtual int EvaluateColor(const CVector& point, CColor* result) const;
    virtual int EvaluateNormal(const CVector& point, float offset, CVector* result) const;
    virtual int IsOpaque() const;

    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);

    float m_blendValue = 0.0f;
};
