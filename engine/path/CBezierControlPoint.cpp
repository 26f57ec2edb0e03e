/*
 * Implements a Bezier control point and the list that holds such points. A point stores each
 * handle as direction and length; the Calc methods turn these into end positions, and the Update
 * methods turn an editor position back into them. Serialize writes the fields in the order in
 * which DeserializeVersion1 reads them, so the two must change together.
 */
#include "path/CBezierControlPoint.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"
#include "undo/CUndoData.h"

// The run-time class names the object root as its base, as stored files expect.
KV_IMPLEMENT_SERIAL(CBezierControlPoint, CObject, 0x80000001)

namespace {
constexpr std::uint32_t kVersion = 1;

void WriteVector(CArchive& ar, const CVector& v)
{
    ar << v.x << v.y << v.z;
}

void ReadVector(CArchive& ar, CVector& v)
{
    ar >> v.x >> v.y >> v.z;
}
} // namespace

CBezierControlPoint::CBezierControlPoint(const CBezierControlPoint& other) : CUndoObject(other)
{
    Copy(other);
}

CBezierControlPoint& CBezierControlPoint::operator=(const CBezierControlPoint& other)
{
    if (&other != this) {
        CUndoObject::operator=(other);
        Copy(other);
    }
    return *this;
}

void CBezierControlPoint::Copy(const CBezierControlPoint& other)
{
    m_pointFlags = other.m_pointFlags;
    m_nextUnitVector = other.m_nextUnitVector;
    m_nextLength = other.m_nextLength;
    m_point = other.m_point;
    m_prevUnitVector = other.m_prevUnitVector;
    m_prevLength = other.m_prevLength;
    m_pointType = other.m_pointType;
}

int CBezierControlPoint::RestoreFromUndo(CUndoData* record)
{
    if (!record->m_snapshot)
        return 0;
    *this = *static_cast<const CBezierControlPoint*>(record->m_snapshot);
    // Comes after the assignment, because the record gives up its snapshot here.
    CUndoObject::RestoreFromUndo(record);
    return 1;
}

void CBezierControlPoint::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        WriteVector(ar, m_nextUnitVector);
        ar << m_nextLength;
        WriteVector(ar, m_point);
        WriteVector(ar, m_prevUnitVector);
        ar << m_prevLength << m_pointType << m_pointFlags;
        return;
    }
    ReadVersionWord(ar, kVersion);
    DeserializeVersion1(ar);
}

void CBezierControlPoint::DeserializeVersion1(CArchive& ar)
{
    ReadVector(ar, m_nextUnitVector);
    ar >> m_nextLength;
    ReadVector(ar, m_point);
    ReadVector(ar, m_prevUnitVector);
    ar >> m_prevLength >> m_pointType >> m_pointFlags;
}

// A point at (10, 0, 0) with direction (0, 1, 0) and length 5 yields (10, 5, 0). A type outside
// the enum yields the origin, not the point.
CVector CBezierControlPoint::HandleEnd(const CVector& unit, double length) const
{
    switch (m_pointType) {
    case curve:
    case tangent: return m_point + unit * length;
    case corner: return m_point;
    default: return CVector(0.0, 0.0, 0.0);
    }
}

CVector CBezierControlPoint::CalcNextTangentPoint() const
{
    return HandleEnd(m_nextUnitVector, m_nextLength);
}

CVector CBezierControlPoint::CalcPreviousTangentPoint() const
{
    return HandleEnd(m_prevUnitVector, m_prevLength);
}

void CBezierControlPoint::UpdateNextTangentPoint(CPoint p)
{
    CVector handle = CVector(p.x, p.y, 0.0) - m_point;
    // The length has to be taken before Normalize discards it. With the point at the origin and p
    // at (3, 4), the length is 5 and the direction (0.6, 0.8, 0); a curve point's previous
    // direction becomes (-0.6, -0.8, 0).
    m_nextLength = handle.Length();
    handle.Normalize(); // a handle dragged onto its point keeps a zero direction
    m_nextUnitVector = handle;
    if (m_pointType == curve)
        m_prevUnitVector = -m_nextUnitVector;
}

void CBezierControlPoint::UpdatePreviousTangentPoint(CPoint p)
{
    CVector handle = CVector(p.x, p.y, 0.0) - m_point;
    m_prevLength = handle.Length();
    handle.Normalize();
    m_prevUnitVector = handle;
    if (m_pointType == curve)
        m_nextUnitVector = -m_prevUnitVector;
}

// The scale is a divisor, so a factor of 2 halves the lengths, and s.x must not be zero. The
// directions are normalised again because division changes their length.
void CBezierControlPoint::ScaleControlPoint(CVector s)
{
    m_point /= s;
    m_nextUnitVector /= s;
    m_nextUnitVector.Normalize();
    m_prevUnitVector /= s;
    m_prevUnitVector.Normalize();
    m_nextLength /= s.x;
    m_prevLength /= s.x;
}

CBezierControlPointList* CBezierControlPointList::Duplicate() const
{
    auto* list = new CBezierControlPointList(10);
    list->Duplicate(*this);
    return list;
}

// Existing entries stay, so a caller that wants an exact copy must empty this list first, as
// CBezierPath does in its assignment.
void CBezierControlPointList::Duplicate(const CBezierControlPointList& other)
{
    if (&other == this)
        return;
    for (POSITION pos = other.GetHeadPosition(); pos;)
        AddTail(other.GetNext(pos)->Duplicate());
}

// Deletes no point, and returns 1 even if nothing matched.
int CBezierControlPointList::RemoveAllOccurances(const CBezierControlPoint* point)
{
    RemoveEvery(point);
    return 1;
}

// Each point may be in the list only once, or it would be deleted twice.
void CBezierControlPointList::RemoveAndDeleteAll()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
    RemoveAll();
}
