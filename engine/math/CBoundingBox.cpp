/*
 * Keeps an axis-aligned box, grows it by other boxes and carries it through transforms. Both
 * unions end in the overload that takes a box, and both transform calls pass a composite matrix to
 * CarryCorners, which rebuilds the box through FromMinMax. Because the maximum is derived,
 * changing either stored member moves it.
 */
#include "math/CBoundingBox.h"

#include "math/CTransform.h"
#include "math/VersionWord.h"

#include <algorithm>

KV_IMPLEMENT_SERIAL(CBoundingBox, CObject, 0x80000001)

namespace {
// Coordinates must lie within plus or minus this value for the first box added after Reset to
// replace both bounds. The lengths become -4e10, and 2e10 - 4e10 gives back exactly -2e10 in
// float.
constexpr float emptyBound = 2e10f;

CSVector Lower(const CSVector& a, const CSVector& b)
{
    return CSVector(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

CSVector Upper(const CSVector& a, const CSVector& b)
{
    return CSVector(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}
} // namespace

void CBoundingBox::FromMinMax(const CSVector& minimum, const CSVector& maximum)
{
    m_minimum = minimum;
    m_lengths = maximum - minimum;
}

void CBoundingBox::SetBounds(const CSVector& minimum, const CSVector& lengths)
{
    m_minimum = minimum;
    m_lengths = lengths;
}

void CBoundingBox::Reset()
{
    FromMinMax(CSVector(emptyBound, emptyBound, emptyBound), CSVector(-emptyBound, -emptyBound, -emptyBound));
}

void CBoundingBox::Accumulate(const CBoundingBox& other)
{
    // Taken before m_minimum changes, since GetMaximum adds the lengths to the current corner.
    const CSVector maximum = Upper(GetMaximum(), other.GetMaximum());
    m_minimum = Lower(m_minimum, other.m_minimum);
    m_lengths = maximum - m_minimum;
}

void CBoundingBox::Accumulate(const CSVector& minimum, const CSVector& maximum)
{
    CBoundingBox other;
    other.FromMinMax(minimum, maximum);
    Accumulate(other);
}

void CBoundingBox::CalculateBounds(const CTransform& t)
{
    CarryCorners(CMatrix(t.GetCompositeMatrix()));
}

void CBoundingBox::CalculateInverseBounds(const CTransform& t)
{
    CarryCorners(CMatrix(t.GetCompositeInverse()));
}

void CBoundingBox::CarryCorners(const CMatrix& m)
{
    CSVector low(emptyBound, emptyBound, emptyBound), high(-emptyBound, -emptyBound, -emptyBound);
    for (int bits = 1; bits <= 8; ++bits) {
        // Bits 1, 2 and 4 pick the far side in x, y and z: 7 gives the maximum, and 8, with none
        // of them set, the minimum.
        const CSVector offset(bits & 1 ? m_lengths.x : 0.0f, bits & 2 ? m_lengths.y : 0.0f,
                              bits & 4 ? m_lengths.z : 0.0f);
        const CSVector corner = m.TransformPoint(m_minimum + offset);
        low = Lower(low, corner);
        high = Upper(high, corner);
    }
    FromMinMax(low, high);
}

void CBoundingBox::Serialize(CArchive& ar)
{
    CBoundingElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        m_lengths.Serialize(ar);
        m_minimum.Serialize(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    // The archive holds the lengths before the minimum, the reverse of SetBounds' parameters.
    CSVector lengths, minimum;
    lengths.Serialize(ar);
    minimum.Serialize(ar);
    SetBounds(minimum, lengths);
}
