/*
 * Keeps a box and a sphere in local space and derives their global counterparts through a
 * transform. Boxes are either set in one step or gathered by a reset, a run of accumulations and a
 * final CalculateBounds. Accumulating changes only the local side, so the global values are stale
 * until that last call. The defined flag decides whether CalculateBounds derives anything or
 * zeroes the extremes.
 */
#include "math/BoundingElement.h"

#include "math/CObjectBounds.h"
#include "math/CTransform.h"
#include "math/VersionWord.h"

#include <algorithm>
#include <limits>
#include <vector>

KV_IMPLEMENT_SERIAL(BoundingElement, CObject, 0x80000002)

namespace {
const CSVector zero(0, 0, 0);
}

BoundingElement::BoundingElement()
{
    std::fill(std::begin(m_globalCorners), std::end(m_globalCorners), zero);
    std::fill(std::begin(m_localCorners), std::end(m_localCorners), zero);
    m_globalMaximum = m_globalMinimum = m_localMaximum = m_localMinimum = zero;
}

BoundingElement& BoundingElement::operator=(const BoundingElement& other)
{
    m_flags = other.m_flags;
    std::copy(std::begin(other.m_globalCorners), std::end(other.m_globalCorners), m_globalCorners);
    m_globalMaximum = other.m_globalMaximum;
    m_globalMinimum = other.m_globalMinimum;
    m_globalSphere = other.m_globalSphere;
    std::copy(std::begin(other.m_localCorners), std::end(other.m_localCorners), m_localCorners);
    m_localMaximum = other.m_localMaximum;
    m_localMinimum = other.m_localMinimum;
    m_localSphere = other.m_localSphere;
    return *this;
}

void BoundingElement::ResetLocalBounds()
{
    ClearDefined();
    // An inside-out box lets the first accumulated box win every comparison: the minimum of the
    // largest float and 2 is 2. Starting from zero would pull the origin into the box.
    const float largest = std::numeric_limits<float>::max();
    m_localMinimum = CSVector(largest, largest, largest);
    m_localMaximum = CSVector(-largest, -largest, -largest);
    m_localSphere.ClearDefined();
    m_globalSphere.ClearDefined();
}

void BoundingElement::AccumulateLocalBounds(const CSVector& minimum, const CSVector& maximum, const Sphere& sphere)
{
    m_localSphere += sphere;
    // Without a defined sphere the incoming box is ignored and the element counts as undefined.
    if (!m_localSphere.IsDefined()) {
        ClearDefined();
        return;
    }
    m_localMinimum = CSVector(std::min(m_localMinimum.x, minimum.x), std::min(m_localMinimum.y, minimum.y),
                              std::min(m_localMinimum.z, minimum.z));
    m_localMaximum = CSVector(std::max(m_localMaximum.x, maximum.x), std::max(m_localMaximum.y, maximum.y),
                              std::max(m_localMaximum.z, maximum.z));
    SetDefined();
}

void BoundingElement::SetLocalBounds(const CSVector& minimum, const CSVector& maximum, const CTransform& t)
{
    m_localMinimum = minimum;
    m_localMaximum = maximum;
    // Must precede CalculateBounds, which would otherwise zero the extremes just set.
    SetDefined();
    CalculateBounds(t);
}

void BoundingElement::CalculateBounds(const CTransform& t)
{
    if (!IsDefined()) {
        // The local extremes are zeroed as well, so call ResetLocalBounds before accumulating
        // again.
        m_globalMinimum = m_globalMaximum = m_localMinimum = m_localMaximum = zero;
        m_globalSphere.ClearDefined();
        m_localSphere.ClearDefined();
        return;
    }
    BoxCorners(m_localMinimum, m_localMaximum, m_localCorners);
    // All eight corners are carried over, because under rotation any of them can become an
    // extreme. A square from -1 to 1 turned by 45 degrees about z reaches about 1.414 along x and
    // y.
    t.TransformPoints(m_localCorners, m_globalCorners, 8);
    // These starting values suit corner coordinates between -1e7 and 1e7.
    CSVector low(1e7f, 1e7f, 1e7f), high(-1e7f, -1e7f, -1e7f);
    for (const CSVector& c : m_globalCorners) {
        low = CSVector(std::min(low.x, c.x), std::min(low.y, c.y), std::min(low.z, c.z));
        high = CSVector(std::max(high.x, c.x), std::max(high.y, c.y), std::max(high.z, c.z));
    }
    m_globalMinimum = low;
    m_globalMaximum = high;
    // Replaces the sphere gathered by AccumulateLocalBounds with one computed from the box.
    m_localSphere.CalculateSphere(m_localMaximum, m_localMinimum);
    m_globalSphere.CalculateSphere(m_globalCorners[0], m_globalCorners[6]);
}

void BoundingElement::Serialize(CArchive& ar)
{
    // Fixes the stored order for both directions: eight corners, then maximum, then minimum. With
    // the global set before the local one, that makes twenty vectors, and each set ends with its
    // sphere. Changing the order would make existing files unreadable.
    const auto vectors = [](BoundingElement& e, bool global) {
        std::vector<CSVector*> list;
        CSVector* corners = global ? e.m_globalCorners : e.m_localCorners;
        for (int i = 0; i < 8; ++i)
            list.push_back(&corners[i]);
        list.push_back(global ? &e.m_globalMaximum : &e.m_localMaximum);
        list.push_back(global ? &e.m_globalMinimum : &e.m_localMinimum);
        return list;
    };
    if (ar.IsStoring()) {
        ar << std::uint32_t(2) << m_flags;
        for (bool global : {true, false}) {
            for (CSVector* v : vectors(*this, global))
                v->Serialize(ar);
            (global ? m_globalSphere : m_localSphere).Serialize(ar);
        }
        return;
    }
    const std::uint32_t version = ReadVersionWord(ar, 2);
    // Reading goes into a separate element, so an exception midway leaves this one as it was.
    BoundingElement loaded;
    ar >> loaded.m_flags;
    for (bool global : {true, false}) {
        for (CSVector* v : vectors(loaded, global)) {
            // Only the vectors differ between the versions; the flags and spheres are read the
            // same way for both.
            if (version == 2)
                v->Serialize(ar);
            else
                v->DeserializeVersion1(ar);
        }
        (global ? loaded.m_globalSphere : loaded.m_localSphere).Serialize(ar);
    }
    *this = loaded;
}
