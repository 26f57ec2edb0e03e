/*
 * Provides the base of the path classes: it copies, stores and resets a type and a total length,
 * and its shape queries return the zero vector until a derived class overrides them.
 */
#include "path/CPath.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CPath, CNamedObject, 0x80000001)

namespace {
constexpr std::uint32_t kVersion = 1;
const CVector kZero(0.0, 0.0, 0.0);
} // namespace

CPath::CPath(const CPath& other) : CNamedObject(other)
{
    Copy(other);
}

CPath& CPath::operator=(const CPath& other)
{
    if (&other != this) {
        CNamedObject::operator=(other);
        Copy(other);
    }
    return *this;
}

CPath::~CPath()
{
    // A plain path's own reset; a derived path has cleaned up in its own destructor.
    CPath::Clear();
}

void CPath::Copy(const CPath& other)
{
    m_pathType = other.m_pathType;
    m_totalLength = other.m_totalLength;
}

void CPath::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        // The base class's data lies between the version and the path's own fields.
        // DeserializeVersion1 reads in this order, so the two must change together.
        CNamedObject::Serialize(ar);
        ar << m_pathType << m_totalLength;
        return;
    }
    ReadVersionWord(ar, kVersion);
    DeserializeVersion1(ar);
}

void CPath::DeserializeVersion1(CArchive& ar)
{
    CNamedObject::Serialize(ar);
    ar >> m_pathType >> m_totalLength;
}

// Leaves both corners as passed, so a path without shape adds nothing to extents being gathered.
void CPath::CalculateMinMax(CVector*, CVector*)
{
}

void CPath::CalculateTotalLength()
{
    m_totalLength = 0.0;
}

void CPath::Clear()
{
    // These are also the members' initial values, so the type and length end up as in a new path.
    m_pathType = -1;
    m_totalLength = 0.0;
}

int CPath::Draw(int, int, const CVector&)
{
    return 1;
}

CVector CPath::GetCoordsAtTime(double)
{
    return kZero;
}

CVector CPath::GetCoordsAtPercentLength(double)
{
    return kZero;
}

CVector CPath::GetNormatlAtTime(double)
{
    return kZero;
}

CVector CPath::GetNormatlAtPercentLength(double)
{
    return kZero;
}

CVector CPath::GetTangentAtTime(double)
{
    return kZero;
}

CVector CPath::GetTangentAtPercentLength(double)
{
    return kZero;
}

void CPath::ScaleControlPoints(CVector)
{
}
