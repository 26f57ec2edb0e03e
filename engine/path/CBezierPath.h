#pragma once
// An open or closed chain of cubic Bezier segments through a list of control points, in
// the plane z = 0 of its own coordinates: the path that translation animations follow
// and that the path editor edits. Points marked deleted stay in the list (so that undo
// can bring them back) but are invisible to iteration, counts and segments until
// DeleteDeletedPointsFromList removes them. The path owns its points.
#include "afx/CPoint.h"
#include "path/CBezierControlPoint.h"
#include "path/CBezierPathSegment.h"
#include "path/CPath.h"

class CBezierPath : public CPath {
    KV_DECLARE_SERIAL(CBezierPath)
public:
    static constexpr DWORD closedPathFlag = 0x1;

    CBezierPath() = default;
    CBezierPath(const CBezierPath& other);
    CBezierPath& operator=(const CBezierPath& other);
    ~CBezierPath() override;

    CNamedObject* Duplicate() const override { return new CBezierPath(*this); }
    void Serialize(CArchive& ar) override;
    // Appends copies of the other path's points and takes its path flags.
    void Copy(const CBezierPath& other);

    void CalculateMinMax(CVector* min, CVector* max) override;
    void CalculateTotalLength() override;
    // Deletes the points; a path that has points also loses its flags.
    void Clear() override;
    // Draws the path as a trail of cones from green at the start of the motion to red at
    // its end, widening in the direction of travel.
    int Draw(int reverse, int constantLength, const CVector& scale) override;
    CVector GetCoordsAtTime(double x) override;
    CVector GetCoordsAtPercentLength(double x) override;
    CVector GetNormatlAtTime(double x) override;
    CVector GetNormatlAtPercentLength(double x) override;
    CVector GetTangentAtTime(double x) override;
    CVector GetTangentAtPercentLength(double x) override;
    void ScaleControlPoints(CVector scale) override;

    // The point list, or nullptr when it is empty.
    CBezierControlPointList* GetBCPList();
    bool IsClosedPath() const { return (m_pathFlags & closedPathFlag) != 0; }
    void SetClosedPath() { m_pathFlags |= closedPathFlag; }
    void ClearClosedPath() { m_pathFlags &= ~closedPathFlag; }

    // The first live point at or after (before) `pos`; `pos` moves past it.
    CBezierControlPoint* GetNextBCP(POSITION& pos) const;
    CBezierControlPoint* GetPrevBCP(POSITION& pos) const;
    int GetBCPCount() const;
    int GetSelectedBCPCount() const;
    // -1 for an empty path; live points - 1, plus one closing segment for a closed path.
    int GetSegmentCount() const;
    // Segment n, counted from 1; an empty segment outside 1 to the segment count.
    CBezierPathSegment GetSegment(int n) const;

    POSITION GetFirstSelectedBCPPosition() const;
    POSITION GetLastSelectedBCPPosition() const;
    POSITION GetNextSelectedBCPPosition(POSITION pos) const;
    // The 1-based index among live points of the first selected one; 0 if none.
    int GetFirstSelectedBCPIndex() const;
    void ClearAllSelectedPoints();

    // Appends the point (the path owns it), giving it and a handle-less last point
    // handles along the chord between them, a third of its length each.
    int AddPointToList(CBezierControlPoint* point);
    // Inserts the point after `pos` with handles towards it; a null position inserts
    // nothing and leaves the point with the caller.
    int InsertPointBetween(CBezierControlPoint* point, POSITION pos);
    // Marks the selected points deleted; they stay in the list.
    int DeleteSelectedPointsFromList();
    // Removes and deletes the points marked deleted.
    int DeleteDeletedPointsFromList();

    // Where an editor point hits the curve with these coefficients: the fraction of the
    // path's length at the end of the twentieth of the curve it lies on, or -1.0.
    double IsPtOnCurveSegment(CPoint point, const CMatrix& coefficients);
    // The list position of the start point of the first segment the point hits, or
    // nullptr; the closing segment of a closed path is not tested.
    POSITION IsASegment(CPoint point);

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    using SegmentFunction = CVector (CBezierPathSegment::*)(double) const;
    // Shares the path parameter out among the segments by their share of the length.
    CVector EvaluateShared(double x, SegmentFunction function) const;
    void DeleteAllPoints();

    DWORD m_pathFlags = 0;
    CBezierControlPointList m_points{10};
};
