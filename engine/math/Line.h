#pragma once
// A segment in a plane of constant z with its unit direction and its normal in the x-y
// plane. Intersections are computed against the other line's x-y normal.
#include "math/CSVector.h"

class Line {
public:
    // Result codes of the intersection tests; combined as bits.
    enum : int {
        NoIntersection = 0,
        InsideThis = 0x2,
        AtThisEnd1 = 0x4,
        AtThisEnd2 = 0x8,
        InsideOther = 0x10,
        AtOtherEnd1 = 0x20,
        AtOtherEnd2 = 0x40,
        OnLine = 0x80,
        Parallel = 256,
    };

    Line();
    Line(const CSVector& end1, const CSVector& end2);

    void SetEnds(const CSVector& end1, const CSVector& end2);
    void SetEnd1(const CSVector& p);
    void SetEnd2(const CSVector& p);
    // Recomputes the direction from the ends, then the normal.
    void SetDirection();
    // Recomputes the normal: the direction turned by +90 degrees in the x-y plane.
    void SetNormal();

    CSVector GetEnd1() const { return m_end1; }
    CSVector GetEnd2() const { return m_end2; }
    CSVector GetDirection() const { return m_direction; }
    CSVector GetDirection21() const { return -m_direction; }
    CSVector GetNormal() const { return m_normal; }
    float Length() const;

    // Where this line crosses the other line (taken as infinite): the point, and in *t
    // the fraction along this segment (0 at end1, 1 at end2). Returns 1, or Parallel with
    // *t = -1 and a zero point.
    int Intersection(const Line& other, CSVector* point, float* t) const;
    // Classifies the crossing of the two segments with the codes above; 0 when they do
    // not meet within both segments.
    int DoLinesIntersect(const Line& other, CSVector* point, float* t) const;
    // Whether p lies on this segment: OnLine with InsideThis, AtThisEnd1 or AtThisEnd2 and
    // the fraction in *t; otherwise 0 and *t = -1.
    int IsPointOnLine(const CSVector& p, float* t) const;

private:
    CSVector m_direction;
    CSVector m_end1;
    CSVector m_end2;
    CSVector m_normal;
};
