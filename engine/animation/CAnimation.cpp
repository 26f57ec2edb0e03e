/*
 * Keeps the base animation's five stored values together through reset, copying and the archive,
 * and maps run time into the animation's own window. Assignment copies the named-object part first
 * and then calls Copy. Loading takes the version word before the fields.
 */
#include "animation/CAnimation.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CAnimation, CNamedObject, 0x80000001)

CAnimation& CAnimation::operator=(const CAnimation& other)
{
    if (this != &other) {
        CNamedObject::operator=(other);
        Copy(other);
    }
    return *this;
}

CAnimation* CAnimation::Duplicate() const
{
    return new CAnimation(*this);
}

int CAnimation::Draw(CDrawingParameters*, C3DObject*)
{
    return 1;
}

int CAnimation::Interpolate(double time, C3DObject*)
{
    CalculateLocalTime(time);
    return 1;
}

void CAnimation::Reset()
{
    m_acceleration = 0.0;
    m_reserved = 0;
    m_endTime = 1.0;
    m_maximumVelocity = 0.0;
    m_startTime = 0.0;
}

void CAnimation::Copy(const CAnimation& other)
{
    m_acceleration = other.m_acceleration;
    m_reserved = other.m_reserved;
    m_endTime = other.m_endTime;
    m_maximumVelocity = other.m_maximumVelocity;
    m_startTime = other.m_startTime;
}

double CAnimation::CalculateLocalTime(double time) const
{
    // Equal ends would divide by zero. Otherwise a window from 0.2 to 0.6 turns time 0.3 into 0.1
    // / 0.4 = 0.25.
    if (m_startTime == m_endTime)
        return 0.0;
    return (time - m_startTime) / (m_endTime - m_startTime);
}

void CAnimation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        CNamedObject::Serialize(ar);
        // DeserializeVersion1 must read these fields in this same order.
        ar << m_acceleration << m_reserved << m_endTime << m_maximumVelocity << m_startTime;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CAnimation::DeserializeVersion1(CArchive& ar)
{
    CNamedObject::Serialize(ar);
    ar >> m_acceleration >> m_reserved >> m_endTime >> m_maximumVelocity >> m_startTime;
}
