#pragma once
// An axis-aligned box kept as its low corner and its lengths; the maximum is derived.
#include "math/CBoundingElement.h"

class CBoundingBox : public CBoundingElement {
    KV_DECLARE_SERIAL(CBoundingBox)
public:
    // Leaves the corner and the lengths unset; Reset or FromMinMax gives them values.
    CBoundingBox() = default;
    CBoundingBox(const CBoundingBox& other) : CBoundingElement(other) { Copy(other); }
    CBoundingBox& operator=(const CBoundingBox& other)
    {
        Copy(other);
        return *this;
    }
    void Copy(const CBoundingBox& other)
    {
        m_lengths = other.m_lengths;
        m_minimum = other.m_minimum;
    }

    void FromMinMax(const CSVector& minimum, const CSVector& maximum) override;
    // Stores the low corner and the lengths (not the maximum) as given.
    void SetBounds(const CSVector& minimum, const CSVector& lengths);
    CSVector GetMinimum() const { return m_minimum; }
    CSVector GetLengths() const { return m_lengths; }
    CSVector GetMaximum() const { return m_minimum + m_lengths; }
    // An empty box: minimum 2e10 and maximum -2e10 in every coordinate.
    void Reset() override;
    // The union with another box.
    void Accumulate(const CBoundingBox& other);
    void Accumulate(const CSVector& minimum, const CSVector& maximum);
    // The axis-aligned box around the eight corners carried by the composite (or inverse).
    void CalculateBounds(const CTransform& t) override;
    void CalculateInverseBounds(const CTransform& t) override;

    // The base part (its word 1) first, then the word 1, the lengths and the minimum.
    void Serialize(CArchive& ar) override;

private:
    void CarryCorners(const CMatrix& m);

    CSVector m_lengths;
    CSVector m_minimum;
};
