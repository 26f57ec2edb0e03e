/*
 * Turns a time into a rotation of an object, and copies, resets and stores the settings behind it.
 * Copying goes through Copy for the members and the base class for the rest. Storing writes the
 * version word 1 ahead of the base part, and reading takes everything back in that order.
 */
#include "scene/CRotationAnimation.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"
#include "object/EngineStrings.h"
#include "scene/C3DObject.h"

#include <algorithm>

KV_IMPLEMENT_SERIAL(CRotationAnimation, CAnimation, 0x80000001)

namespace {
constexpr unsigned kRotationNameId = 21239; // "Rotation"
}

CRotationAnimation& CRotationAnimation::operator=(const CRotationAnimation& other)
{
    if (this != &other) {
        CAnimation::operator=(other);
        Copy(other);
    }
    return *this;
}

int CRotationAnimation::Interpolate(double time, C3DObject* object)
{
    double local = CalculateLocalTime(time);
    if (local < 0.0)
        return 1;
    local = std::min(local, 1.0);
    if (!object)
        return 0;
    // Local time is a share of the window from 0 to 1: with 2 revolutions, 0.25 gives 0.25 * 2 *
    // 360 = 180 degrees, and later times stay at 720.
    object->RotateAnimation(local * m_revolutions * 360.0, m_axis);
    return 1;
}

void CRotationAnimation::Reset()
{
    SetName(LoadEngineString(kRotationNameId));
    m_revolutions = 1.0;
    m_reserved = 0;
    m_axis = CVector(0, 1, 0);
}

void CRotationAnimation::Copy(const CRotationAnimation& other)
{
    m_revolutions = other.m_revolutions;
    m_reserved = other.m_reserved;
    m_axis = other.m_axis;
}

void CRotationAnimation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        CAnimation::Serialize(ar);
        ar << m_revolutions << m_reserved;
        m_axis.Serialize(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CRotationAnimation::DeserializeVersion1(CArchive& ar)
{
    CAnimation::Serialize(ar);
    ar >> m_revolutions >> m_reserved;
    m_axis.Serialize(ar);
}
