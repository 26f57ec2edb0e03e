#pragma once
// One control point of a Bezier path: a position with an outgoing (next) and an
// incoming (previous) tangent handle, each kept as a unit direction and a length.
// A curve point keeps its two handles opposite, a corner point has none, a tangent
// point moves its handles independently. Points take part in the editor's undo.
#include "afx/CObList.h"
#include "afx/CPoint.h"
#include "math/CVector.h"
#include "undo/CUndoObject.h"

class CBezierControlPoint : public CUndoObject {
    KV_DECLARE_SERIAL(CBezierControlPoint)
public:
    enum PointType { curve = 0, corner = 1, tangent = 2 };
    static constexpr DWORD selectedFlag = 0x1;
    static constexpr DWORD deletedFlag = 0x2;

    CBezierControlPoint() = default;
    CBezierControlPoint(const CBezierControlPoint& other);
    CBezierControlPoint& operator=(const CBezierControlPoint& other);

    void Copy(const CBezierControlPoint& other);
    CBezierControlPoint* Duplicate() const { return new CBezierControlPoint(*this); }
    CUndoObject* DuplicateForUndo() const override { return Duplicate(); }
    // Assigns the record's snapshot to this point, then lets the record drop it.
    int RestoreFromUndo(CUndoData* record) override;
    void Serialize(CArchive& ar) override;

    const CVector& GetPoint() const { return m_point; }
    void SetPoint(double x, double y, double z) { m_point = CVector(x, y, z); }
    int GetPointType() const { return m_pointType; }
    void SetPointType(int type) { m_pointType = type; }
    const CVector& GetNextUnitVector() const { return m_nextUnitVector; }
    void SetNextUnitVector(const CVector& v) { m_nextUnitVector = v; }
    const CVector& GetPrevUnitVector() const { return m_prevUnitVector; }
    void SetPrevUnitVector(const CVector& v) { m_prevUnitVector = v; }
    double GetNextLength() const { return m_nextLength; }
    void SetNextLength(double length) { m_nextLength = length; }
    double GetPrevLength() const { return m_prevLength; }
    void SetPrevLength(double length) { m_prevLength = length; }
    bool IsSelected() const { return (m_pointFlags & selectedFlag) != 0; }
    void SetSelected() { m_pointFlags |= selectedFlag; }
    void ClearSelected() { m_pointFlags &= ~selectedFlag; }
    bool IsBCPDeleted() const { return (m_pointFlags & deletedFlag) != 0; }
    void SetBCPDeleted() { m_pointFlags |= deletedFlag; }
    void ClearBCPDeleted() { m_pointFlags &= ~deletedFlag; }

    // The ends of the handles: the point itself for a corner point.
    CVector CalcNextTangentPoint() const;
    CVector CalcPreviousTangentPoint() const;
    // Makes the handle reach the editor point (p.x, p.y, 0); a curve point turns its
    // other handle to the opposite direction and keeps that handle's length.
    void UpdateNextTangentPoint(CPoint p);
    void UpdatePreviousTangentPoint(CPoint p);
    // Divides the point, the handle directions (normalised again) and the handle
    // lengths (by s.x) by the scale.
    void ScaleControlPoint(CVector s);

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    CVector HandleEnd(const CVector& unit, double length) const;

    DWORD m_pointFlags = selectedFlag;
    CVector m_nextUnitVector{0.0, 0.0, 0.0};
    double m_nextLength = 0.0;
    CVector m_point{0.0, 0.0, 0.0};
    CVector m_prevUnitVector{0.0, 0.0, 0.0};
    double m_prevLength = 0.0;
    std::int32_t m_pointType = curve;
};

// The control points of a path, in order; the list itself never deletes them.
class CBezierControlPointList : public CObList {
public:
    explicit CBezierControlPointList(int blockSize = 10) : CObList(blockSize) {}

    CBezierControlPoint* GetHead() const { return Cast(CObList::GetHead()); }
    CBezierControlPoint* GetTail() const { return Cast(CObList::GetTail()); }
    CBezierControlPoint* GetNext(POSITION& pos) const { return Cast(CObList::GetNext(pos)); }
    CBezierControlPoint* GetPrev(POSITION& pos) const { return Cast(CObList::GetPrev(pos)); }
    CBezierControlPoint* GetAt(POSITION pos) const { return Cast(CObList::GetAt(pos)); }
    CBezierControlPoint* RemoveHead() { return Cast(CObList::RemoveHead()); }
    CBezierControlPoint* RemoveTail() { return Cast(CObList::RemoveTail()); }

    // A new list holding copies of the points, in order; the caller owns it all.
    CBezierControlPointList* Duplicate() const;
    // Appends copies of the other list's points.
    void Duplicate(const CBezierControlPointList& other);
    int RemoveAllOccurances(const CBezierControlPoint* point);
    void RemoveAndDeleteAll();

private:
    static CBezierControlPoint* Cast(CObject* object) { return static_cast<CBezierControlPoint*>(object); }
};
