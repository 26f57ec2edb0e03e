/*
 * Checks line segments in the x-y plane: where two of them cross, whether a point lies on one, and
 * the direction and normal derived from the end points. The queries return a bit code for where
 * the hit falls and write a fraction t, which runs from 0 at end1 to 1 at end2 of the segment
 * asked. Zero-length segments appear in each group, because they have no direction to divide by.
 */
#include "math/Line.h"

#include <gtest/gtest.h>

namespace {
CSVector P(float x, float y)
{
    return CSVector(x, y, 0);
}
} // namespace

TEST(Line, SegmentIntersectionCodes)
{
    const Line base(P(0, 0), P(2, 0));
    struct Case {
        CSVector a, b;
        int code;
        float t;
    };
    // The low digit places the hit on this segment and the high digit on the other: 2 or 0x10 for
    // inside, 4 or 0x20 for end1, 8 or 0x40 for end2. So 0x42 means inside this segment and at the
    // other's end2. Zero means the hit lies outside a segment, and 256 means parallel.
    const Case cases[] = {
        {P(1, -1), P(1, 1), 0x12, 0.5f},  // crossing inside both
        {P(2, -1), P(2, 1), 0x18, 1.0f},  // at this end2, inside the other
        {P(0, 0), P(0, 5), 0x24, 0.0f},   // at this end1 and the other's end1
        {P(1, 1), P(1, -3), 0x12, 0.5f},  // inside, other direction
        {P(1, 4), P(1, 0), 0x42, 0.5f},   // inside this, at the other's end2
        {P(3, -1), P(3, 1), 0, 1.5f},     // beyond this segment
        {P(1, 1), P(1, 3), 0, 0.5f},      // beyond the other segment
        {P(0, 1), P(2, 1), 256, -1.0f},   // parallel
        {P(5, 0), P(7, 0), 256, -1.0f},   // collinear counts as parallel
        {P(1, 1), P(1, 1), 256, -1.0f},   // a zero-length other segment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")");
        // The nines make it visible if an output is left unwritten; both are expected to be set
        // even when the segments miss.
        CSVector point(9, 9, 9);
        float t = 9;
        EXPECT_EQ(base.DoLinesIntersect(Line(c.a, c.b), &point, &t), c.code);
        EXPECT_FLOAT_EQ(t, c.t);
        if (c.code == 256) {
            EXPECT_EQ(point.x, 0.0f);
            EXPECT_EQ(point.y, 0.0f);
        } else {
            // The base runs from x = 0 to 2, so the hit lies at 2t. On a miss this is still where
            // the extended lines cross: t = 1.5 gives x = 3.
            EXPECT_FLOAT_EQ(point.x, 2 * c.t);
            EXPECT_NEAR(point.y, 0.0f, 1e-6f);
        }
    }
    // A zero-length segment is parallel to everything, either way round.
    CSVector point;
    float t;
    EXPECT_EQ(Line(P(1, 1), P(1, 1)).DoLinesIntersect(base, &point, &t), 256);
    EXPECT_EQ(Line(P(1, 1), P(1, 1)).Length(), 0.0f);
}

TEST(Line, IntersectionGivesPointAndFractionOfASlantedSegment)
{
    const Line diagonal(P(0, 0), P(4, 4));
    CSVector point;
    float t;
    // This call returns plain 1 for a hit instead of the bit code. The diagonal reaches y = 2
    // halfway, so t = 0.5.
    EXPECT_EQ(diagonal.Intersection(Line(P(0, 2), P(10, 2)), &point, &t), 1);
    EXPECT_FLOAT_EQ(point.x, 2);
    EXPECT_FLOAT_EQ(point.y, 2);
    EXPECT_FLOAT_EQ(t, 0.5f);
}

TEST(Line, PointOnLine)
{
    const Line base(P(0, 0), P(2, 0));
    struct Case {
        CSVector p;
        int code;
        float t;
    };
    // The low digit has the same meaning as for intersections, with 0x80 added when the point is
    // on the segment. A point past an end gives t = -1, not its extended fraction.
    const Case cases[] = {
        {P(1, 0), 0x82, 0.5f},
        {P(2, 0), 0x88, 1.0f},
        {P(0, 0), 0x84, 0.0f},  // end1 itself
        {P(3, 0), 0, -1.0f},
        {P(-1, 0), 0, -1.0f},
        {P(1, 1), 0, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        float t = 9;
        EXPECT_EQ(base.IsPointOnLine(c.p, &t), c.code);
        EXPECT_FLOAT_EQ(t, c.t);
    }
    float t;
    EXPECT_EQ(Line(P(1, 1), P(1, 1)).IsPointOnLine(P(2, 2), &t), 0);
}

TEST(Line, DerivedDirectionAndNormal)
{
    Line line(P(0, 0), P(0, 3));
    // The normal is the direction turned a quarter left in x-y: (0, 1) becomes (-1, 0).
    EXPECT_EQ(line.GetNormal().x, -1.0f);
    EXPECT_EQ(line.GetNormal().y, 0.0f);
    EXPECT_EQ(line.GetDirection21().y, -1.0f);
    EXPECT_FLOAT_EQ(line.Length(), 3);
    // Moving an end must refresh the derived values: (4, 3) has length 5, so the direction is
    // (0.8, 0.6) and the normal (-0.6, 0.8).
    line.SetEnd2(P(4, 3));
    EXPECT_FLOAT_EQ(line.GetDirection().x, 0.8f);
    EXPECT_FLOAT_EQ(line.GetNormal().x, -0.6f);
    EXPECT_FLOAT_EQ(line.GetNormal().y, 0.8f);
    // Both ends now coincide, and the direction and normal must become zero, not keep old values
    // or divide by a zero length.
    line.SetEnd1(P(4, 3));
    EXPECT_EQ(line.GetDirection().x, 0.0f);
    EXPECT_EQ(line.GetNormal().y, 0.0f);
    // A segment along z has a direction but no x-y normal.
    const Line vertical(CSVector(0, 0, 0), CSVector(0, 0, 2));
    EXPECT_EQ(vertical.GetDirection().z, 1.0f);
    EXPECT_EQ(vertical.GetNormal().x, 0.0f);
    EXPECT_EQ(vertical.GetNormal().y, 0.0f);
    const Line empty;
    EXPECT_EQ(empty.GetEnd2().x, 0.0f);
    EXPECT_EQ(empty.GetNormal().y, 0.0f);
}
