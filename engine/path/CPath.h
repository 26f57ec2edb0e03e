#pragma once
// The path a translation animation follows: extents, total length, drawing as a trail,
// and the position, normal and tangent at a path parameter that runs from 0 at the
// start to 1 at the end, either as path time or as a fraction of the path's length.
// A plain path has no shape: it evaluates to the zero vector everywhere.
#include "math/CVector.h"
#include "object/CNamedObject.h"
#include "object/CNamedObjectList.h"

class CPath : public CNamedObject {
    KV_DECLARE_SERIAL(CPath)
public:
    CPath() = default;
    CPath(const CPath& other);
    CPath& operator=(const CPath& other);
    ~CPath() override;

    CNamedObject* Duplicate() const override { return new CPath(*this); }
    void Serialize(CArchive& ar) override;
    void Copy(const CPath& other);

    // Lowers `min` and raises `max` per axis to take in the path.
    virtual void CalculateMinMax(CVector* min, CVector* max);
    virtual void CalculateTotalLength();
    virtual void Clear();
    virtual int Draw(int reverse, int constantLength, const CVector& scale);
    virtual CVector GetCoordsAtTime(double t);
    virtual CVector GetCoordsAtPercentLength(double u);
    virtual CVector GetNormatlAtTime(double t);
    virtual CVector GetNormatlAtPercentLength(double u);
    virtual double GetTotalPathLength() { return m_totalLength; }
    virtual CVector GetTangentAtTime(double t);
    virtual CVector GetTangentAtPercentLength(double u);
    virtual void ScaleControlPoints(CVector scale);

    int GetPathType() const { return m_pathType; }
    void SetPathType(int type) { m_pathType = type; }

protected:
    void DeserializeVersion1(CArchive& ar);

    std::int32_t m_pathType = -1;
    double m_totalLength = 0.0;
};

// The program's library of paths: a list of paths that never deletes them on its own.
class CPathList : public CNamedObjectList {
public:
    explicit CPathList(int blockSize = 10) : CNamedObjectList(blockSize) {}
    CPathList(const CPathList& other) = default;
    CPathList& operator=(const CPathList& other) = default;

    CPath* GetHead() const { return static_cast<CPath*>(CNamedObjectList::GetHead()); }
    CPath* GetTail() const { return static_cast<CPath*>(CNamedObjectList::GetTail()); }
    CPath* GetNext(POSITION& pos) const { return static_cast<CPath*>(CNamedObjectList::GetNext(pos)); }
    CPath* GetPrev(POSITION& pos) const { return static_cast<CPath*>(CNamedObjectList::GetPrev(pos)); }
    CPath* GetAt(POSITION pos) const { return static_cast<CPath*>(CNamedObjectList::GetAt(pos)); }
};
