/*
 * Checks paths from the single control point up to the drawn trail: handle geometry, one curve
 * segment, whole paths, hit testing, the stored byte format and the rendering. Control points
 * carry a position and two handles; a segment joins two of them, and a path builds its segments
 * from the points that are not marked deleted. Expected values are mostly worked out by hand from
 * straight curves of even speed, while curved paths are compared with a finely sampled copy of
 * themselves. The storage tests compare exact bytes, so a change in field order or width fails
 * here.
 */
#include "path/CBezierPath.h"

#include "support/ArchiveBytes.h"
#include "support/BezierPaths.h"
#include "support/OffscreenGL.h"
#include "support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using test::ByteWriter;
using test::Bytes;

namespace {

// A reference to the helper function under a short local name. The point it returns is on the
// heap: either a unique_ptr here holds it or a path takes it over.
constexpr auto& Point = test::BezierPoint;
constexpr auto& PathThrough = test::BezierPathThrough;

// Compares each component on its own, so a failure names the axis. It is reported at these lines,
// not at the caller's.
void ExpectVector(const CVector& v, double x, double y, double z, double tolerance = 1e-9)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

} // namespace

TEST(CPath, PlainPathHasNoShapeAndStoresItsTypeAndLength)
{
    CPath path;
    path.SetName("Plain");
    path.SetDisplayName("Shown");
    path.SetPathType(3);
    for (double t : {0.0, 0.5, 1.0}) {
        // A plain path answers with zero vectors at the start, the middle and the end alike.
        ExpectVector(path.GetCoordsAtTime(t), 0, 0, 0);
        ExpectVector(path.GetTangentAtPercentLength(t), 0, 0, 0);
        ExpectVector(path.GetNormatlAtTime(t), 0, 0, 0);
    }
    EXPECT_EQ(path.GetTotalPathLength(), 0.0);
    EXPECT_EQ(path.Draw(0, 0, CVector(1, 1, 1)), 1);

    const Bytes bytes = test::Store([&](CArchive& ar) { ar.WriteObject(&path); });
    // The display name is written before the name, then the type and, as a double, the length.
    EXPECT_EQ(bytes, ByteWriter().newClass("CPath", 1).u32(1).u32(1).str("Shown").str("Plain").i32(3).f64(0.0).bytes());
    test::Load(bytes, [](CArchive& ar) {
        std::unique_ptr<CObject> back(ar.ReadObject(KV_RUNTIME_CLASS(CPath)));
        const auto* loaded = static_cast<CPath*>(back.get());
        EXPECT_EQ(loaded->GetName(), "Plain");
        EXPECT_EQ(loaded->GetDisplayName(), "Shown");
        EXPECT_EQ(loaded->GetPathType(), 3);
    });
}

TEST(CBezierControlPoint, HandlesByPointType)
{
    CBezierControlPoint point;
    EXPECT_TRUE(point.IsSelected());
    point.SetPoint(1, 2, 0);
    point.SetNextUnitVector(CVector(1, 0, 0));
    point.SetNextLength(2);
    point.SetPrevUnitVector(CVector(0, 1, 0));
    point.SetPrevLength(3);
    // A handle's end is the point plus its unit vector times its length: (1, 2) + 2 * (1, 0) = (3,
    // 2), and (1, 2) + 3 * (0, 1) = (1, 5).
    ExpectVector(point.CalcNextTangentPoint(), 3, 2, 0);
    ExpectVector(point.CalcPreviousTangentPoint(), 1, 5, 0);
    // A corner point reports both handles at the point itself but keeps their stored vectors and
    // lengths: the incoming length is still 3 after the type changes again below.
    point.SetPointType(CBezierControlPoint::corner);
    ExpectVector(point.CalcNextTangentPoint(), 1, 2, 0);
    ExpectVector(point.CalcPreviousTangentPoint(), 1, 2, 0);
    // 7 is none of the three types used here; the result is then the zero vector, not the point's
    // position.
    point.SetPointType(7);
    ExpectVector(point.CalcNextTangentPoint(), 0, 0, 0);

    // Dragging the outgoing handle: a curve point turns its incoming handle opposite and
    // keeps that handle's length; a tangent point leaves it alone.
    point.SetPointType(CBezierControlPoint::curve);
    // The new handle is the drag target minus the point: (1, 6) - (1, 2) = (0, 4), so length 4 and
    // direction (0, 1).
    point.UpdateNextTangentPoint(CPoint(1, 6));
    EXPECT_DOUBLE_EQ(point.GetNextLength(), 4);
    ExpectVector(point.GetNextUnitVector(), 0, 1, 0);
    ExpectVector(point.GetPrevUnitVector(), 0, -1, 0);
    EXPECT_DOUBLE_EQ(point.GetPrevLength(), 3);
    point.SetPointType(CBezierControlPoint::tangent);
    // (4, 2) - (1, 2) = (3, 0) sets the outgoing length to 3, which the scaling below starts from.
    point.UpdateNextTangentPoint(CPoint(4, 2));
    ExpectVector(point.GetNextUnitVector(), 1, 0, 0);
    ExpectVector(point.GetPrevUnitVector(), 0, -1, 0);

    // Scaling divides: (1, 2) becomes (1 / 2, 2 / 4). Both handle lengths go from 3 to 1.5, by the
    // factor 2 even for the incoming handle that runs along y, and the directions stay as they
    // are.
    point.ScaleControlPoint(CVector(2, 4, 1));
    ExpectVector(point.GetPoint(), 0.5, 0.5, 0);
    EXPECT_DOUBLE_EQ(point.GetNextLength(), 1.5);
    EXPECT_DOUBLE_EQ(point.GetPrevLength(), 1.5);
    ExpectVector(point.GetPrevUnitVector(), 0, -1, 0);
}

TEST(CBezierControlPoint, StoresElevenDoublesTypeAndFlags)
{
    CBezierControlPoint point;
    point.SetPoint(1, 2, 3);
    point.SetNextUnitVector(CVector(0, 1, 0));
    point.SetNextLength(0.5);
    point.SetPrevUnitVector(CVector(0, -1, 0));
    point.SetPrevLength(0.25);
    point.SetPointType(CBezierControlPoint::tangent);
    point.SetBCPDeleted();
    const Bytes bytes = test::Store([&](CArchive& ar) { point.Serialize(ar); });
    // The order is outgoing vector and length, position, incoming vector and length, type, flags.
    // Flags 0x3 combine selected, which a new point already is, with deleted.
    EXPECT_EQ(bytes, ByteWriter()
                         .u32(1)
                         .f64(0).f64(1).f64(0).f64(0.5)
                         .f64(1).f64(2).f64(3)
                         .f64(0).f64(-1).f64(0).f64(0.25)
                         .i32(2).u32(0x3)
                         .bytes());
    CBezierControlPoint back;
    test::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_TRUE(back.IsSelected());
    EXPECT_TRUE(back.IsBCPDeleted());
    EXPECT_EQ(back.GetPointType(), CBezierControlPoint::tangent);
    // (1, 2, 3) plus 0.25 times (0, -1, 0).
    ExpectVector(back.CalcPreviousTangentPoint(), 1, 1.75, 3);
}

TEST(CBezierPathSegment, StraightSegmentWithHandlesAlongTheChord)
{
    // The segment gets raw pointers to these two points, so they are declared first and outlive
    // it.
    std::unique_ptr<CBezierControlPoint> start(Point(0, 0)), end(Point(3, 0));
    start->SetNextUnitVector(CVector(1, 0, 0));
    // Handles of a third of the chord put the control values at x = 0, 1, 2, 3, so x(t) = 3t and
    // the derivative is 3 everywhere.
    start->SetNextLength(1);
    end->SetPrevUnitVector(CVector(-1, 0, 0));
    end->SetPrevLength(1);
    CBezierPathSegment segment;
    EXPECT_EQ(segment.Create(start.get(), end.get()), 0);
    EXPECT_NEAR(segment.GetPathLength(), 3.0, 1e-12);
    ExpectVector(segment.GetCoordsAtPercentLength(0.5), 1.5, 0, 0);
    ExpectVector(segment.GetCoordsAtPercentLength(0.0), 0, 0, 0);
    // A fraction above 1 is not clamped to the end point; it gives the zero vector.
    ExpectVector(segment.GetCoordsAtPercentLength(1.5), 0, 0, 0);
    ExpectVector(segment.GetTangentAtTime(0.5), 3, 0, 0);
    // The normal is the tangent turned a quarter turn counterclockwise, (3, 0) to (0, 3), and is
    // not scaled to length 1.
    ExpectVector(segment.GetNormalAtTime(0.5), 0, 3, 0);
    // The derivative where the length walk lands, not a zero for an even speed.
    ExpectVector(segment.GetTangentAtPercentLength(0.5), 3, 0, 0);
    // x and y start inverted, so that the first value on the curve replaces them. z ends as 0 in
    // both, even in max, which starts higher at 5.
    CVector min(10, 10, 5), max(-10, -10, 5);
    segment.CalculateMinMax(&min, &max);
    ExpectVector(min, 0, 0, 0);
    ExpectVector(max, 3, 0, 0);
}

TEST(CBezierPath, CountsSegmentsOfLivePoints)
{
    CBezierPath path;
    // An open path has one segment fewer than points, hence -1 when empty; closing it adds one.
    EXPECT_EQ(path.GetSegmentCount(), -1);
    ExpectVector(path.GetCoordsAtTime(0.5), 0, 0, 0);
    path.AddPointToList(Point(0, 0));
    EXPECT_EQ(path.GetSegmentCount(), 0);
    path.SetClosedPath();
    EXPECT_EQ(path.GetSegmentCount(), 1);
    // Segments are numbered from 1. Closing a path of one point gives a segment from that point to
    // itself, and a number past the count gives a segment without a start.
    const CBezierPathSegment loop = path.GetSegment(1);
    EXPECT_EQ(loop.GetStart(), loop.GetEnd());
    EXPECT_EQ(path.GetSegment(2).GetStart(), nullptr);
    // Reopened so that only the segment from (0, 0) to (3, 0) counts; a closing segment would add
    // to the length expected below.
    path.ClearClosedPath();

    // Adding a second point to a handle-less first one gives both handles along the chord.
    path.AddPointToList(Point(3, 0));
    const CBezierControlPoint* first = path.GetBCPList()->GetHead();
    const CBezierControlPoint* second = path.GetBCPList()->GetTail();
    // The handles are a third of the chord: 3 / 3 = 1.
    EXPECT_DOUBLE_EQ(first->GetNextLength(), 1.0);
    ExpectVector(first->GetNextUnitVector(), 1, 0, 0);
    ExpectVector(first->GetPrevUnitVector(), -1, 0, 0);
    EXPECT_DOUBLE_EQ(second->GetPrevLength(), 1.0);
    ExpectVector(second->GetPrevUnitVector(), -1, 0, 0);
    // Adding a point deselects the previous one, and the new point arrives selected.
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    // The total is a stored value; this call works it out from the points before it is read.
    path.CalculateTotalLength();
    EXPECT_NEAR(path.GetTotalPathLength(), 3.0, 1e-12);
    ExpectVector(path.GetCoordsAtPercentLength(0.5), 1.5, 0, 0);
    ExpectVector(path.GetCoordsAtTime(1.5), 0, 0, 0);
}

TEST(CBezierPath, SelectionIterationAndTwoStepDeletion)
{
    CBezierPath path;
    for (double x : {0.0, 1.0, 2.0, 3.0})
        path.AddPointToList(Point(x, 0));
    CBezierControlPointList& points = *path.GetBCPList();
    POSITION pos = points.GetHeadPosition();
    CBezierControlPoint* a = points.GetNext(pos);
    CBezierControlPoint* b = points.GetNext(pos);
    CBezierControlPoint* c = points.GetNext(pos);
    CBezierControlPoint* d = points.GetNext(pos);
    a->SetSelected();
    c->SetSelected();
    d->ClearSelected();
    // b is both selected and deleted, so a walk that looked at the selection alone would wrongly
    // stop at it.
    b->SetSelected();
    b->SetBCPDeleted();

    POSITION at = path.GetFirstSelectedBCPPosition();
    EXPECT_EQ(points.GetAt(at), a);
    at = path.GetNextSelectedBCPPosition(at);
    EXPECT_EQ(points.GetAt(at), c);
    EXPECT_EQ(path.GetNextSelectedBCPPosition(at), nullptr);
    EXPECT_EQ(points.GetAt(path.GetLastSelectedBCPPosition()), c);
    // Of the four points, a, c and d are live, of which a and c are selected. Three live points
    // make two segments, and the first runs from a past b straight to c.
    EXPECT_EQ(path.GetBCPCount(), 3);
    EXPECT_EQ(path.GetSelectedBCPCount(), 2);
    EXPECT_EQ(path.GetSegmentCount(), 2);
    EXPECT_EQ(path.GetSegment(1).GetEnd(), c);

    // The first step only marks a and c as deleted, as b already is, so the list still holds four
    // entries. The second step takes the marked points out.
    path.DeleteSelectedPointsFromList();
    EXPECT_EQ(path.GetBCPCount(), 1);
    EXPECT_EQ(path.GetFirstSelectedBCPIndex(), 0);
    EXPECT_EQ(points.GetCount(), 4);
    path.DeleteDeletedPointsFromList();
    EXPECT_EQ(points.GetCount(), 1);
    EXPECT_EQ(points.GetHead(), d);
}

TEST(CBezierPath, TimeAndLengthAgreeWithAFinelySampledCurve)
{
    const std::unique_ptr<CBezierPath> paths[] = {
        PathThrough({{0, 0}, {3, 0}}),
        PathThrough({{0, 0}, {2, 3}, {5, -1}}),
        PathThrough({{-1, -1}, {0, 4}, {4, 4}, {5, 0}}),
    };
    for (const auto& path : paths) {
        constexpr int fine = 20000;
        // arc[i] is the summed chord length up to time i / 20000, and arc[fine] the whole length.
        // This is the reference for both checks below.
        std::vector<double> arc(fine + 1, 0.0);
        CVector previous = path->GetCoordsAtTime(0.0);
        for (int i = 1; i <= fine; ++i) {
            const CVector current = path->GetCoordsAtTime(double(i) / fine);
            arc[i] = arc[i - 1] + (current - previous).Length();
            previous = current;
        }
        // The stored length comes from 31 samples a segment: close to the true length.
        EXPECT_NEAR(path->GetTotalPathLength() / arc[fine], 1.0, 2e-3);
        // A fraction of the length lands where the fine arc length reaches that fraction.
        for (double u : {0.1, 0.25, 0.5, 0.8, 1.0}) {
            const CVector byLength = path->GetCoordsAtPercentLength(u);
            // Looks for the sample nearest to the point found by length; its index gives the arc
            // length actually reached there.
            double best = 1e9;
            int at = 0;
            for (int i = 0; i <= fine; ++i) {
                const double d = (path->GetCoordsAtTime(double(i) / fine) - byLength).Length();
                if (d < best) {
                    best = d;
                    at = i;
                }
            }
            // Checked first because the index means something only if the point really lies on the
            // curve. For u = 0.5 the second check then wants half of the whole arc length at that
            // sample.
            EXPECT_LT(best, 1e-2) << u;
            EXPECT_NEAR(arc[at] / arc[fine], u, 5e-3) << u;
        }
    }
}

TEST(CBezierPath, HitTestOnAHorizontalStretch)
{
    auto path = PathThrough({{0, 0}, {100, 0}});
    CBezierControlPointList& points = *path->GetBCPList();
    const CMatrix c = path->GetSegment(1).GetBezierCurveCoefficents();
    // The straight curve runs at an even speed: twentieths are 5 units long.
    EXPECT_NEAR(path->IsPtOnCurveSegment(CPoint(52, 0), c), 0.55, 1e-12);
    // Beside the curve the step's length counts by the cosine of the angle to the point.
    EXPECT_NEAR(path->IsPtOnCurveSegment(CPoint(52, 2), c), (50 + 5 * std::sqrt(0.5)) / 100, 1e-12);
    // Two units beside the curve is still a hit, four on either side is a miss, reported as -1.
    EXPECT_EQ(path->IsPtOnCurveSegment(CPoint(52, 4), c), -1.0);
    EXPECT_EQ(path->IsPtOnCurveSegment(CPoint(52, -4), c), -1.0);
    // A hit returns the list position of the point where the segment starts, a miss returns null.
    EXPECT_EQ(path->IsASegment(CPoint(52, 1)), points.GetHeadPosition());
    EXPECT_EQ(path->IsASegment(CPoint(52, 9)), nullptr);

    // A diagonal stretch is hit too: the band lies across the curve's direction.
    auto diagonal = PathThrough({{0, 0}, {100, 100}});
    EXPECT_NE(diagonal->IsASegment(CPoint(50, 50)), nullptr);
    // (50, 60) is 10 away vertically but only about 7.07 across the diagonal, which is still
    // outside the band.
    EXPECT_EQ(diagonal->IsASegment(CPoint(50, 60)), nullptr);
}

TEST(CBezierPath, StoresItsPointsWithClassTags)
{
    CBezierPath path;
    path.SetName("Arc");
    path.AddPointToList(Point(0, 0));
    path.AddPointToList(Point(3, 0));
    path.SetClosedPath();
    path.CalculateTotalLength();
    const double length = path.GetTotalPathLength();
    const Bytes bytes = test::Store([&](CArchive& ar) { ar.WriteObject(&path); });
    // The expected bytes run up to the first field of the first point. The -1 is the type of a
    // path on which none was set, 0x1 marks the path as closed and the 16-bit 2 is the number of
    // points.
    const Bytes head = ByteWriter()
                           .newClass("CBezierPath", 1).u32(1)
                           .u32(1).u32(1).str("").str("Arc").i32(-1).f64(length)
                           .u32(0x1).u16(2)
                           .newClass("CBezierControlPoint", 1).u32(1);
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
    // One point takes 4 + 88 + 4 + 4 = 100 bytes. Its first 4 are already part of head, so they
    // are subtracted wherever the two are added.
    const std::size_t pointSize = 4 + 11 * 8 + 4 + 4;
    EXPECT_EQ(bytes.size(), head.size() - 4 + pointSize + 2 + pointSize);
    // The class name is written only once. The second point refers to it by the high bit plus
    // index 3, as the path's class is 1 and the path itself 2; the low byte comes first.
    EXPECT_EQ(bytes[head.size() - 4 + pointSize], 0x03); // second point: tag 0x8003
    EXPECT_EQ(bytes[head.size() - 4 + pointSize + 1], 0x80);

    test::Load(bytes, [&](CArchive& ar) {
        std::unique_ptr<CObject> back(ar.ReadObject(KV_RUNTIME_CLASS(CPath)));
        auto* loaded = static_cast<CBezierPath*>(back.get());
        EXPECT_TRUE(loaded->IsClosedPath());
        EXPECT_EQ(loaded->GetBCPCount(), 2);
        EXPECT_DOUBLE_EQ(loaded->GetTotalPathLength(), length);
        ExpectVector(loaded->GetCoordsAtTime(0.25), path.GetCoordsAtTime(0.25).x, 0, 0);
    });

    // The same point twice, or an object that is not a point, is damage.
    CNamedObject stranger("x");
    // Written field by field, without a class tag for the path, because target.Serialize reads the
    // contents directly. The second WriteObject of the same point stores a reference to the first,
    // so reading meets one object twice.
    const Bytes twice = test::Store([&](CArchive& ar) {
        ar << std::uint32_t(1) << std::uint32_t(1) << std::uint32_t(1) << std::string() << std::string("P")
           << std::int32_t(-1) << 0.0 << std::uint32_t(0);
        ar.WriteCount(2);
        ar.WriteObject(path.GetBCPList()->GetHead());
        ar.WriteObject(path.GetBCPList()->GetHead());
    });
    CBezierPath target;
    EXPECT_THROW(test::Load(twice, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
}

// A path owns its points: a second path of the same archive that names a point of the
// first fails as a bad index instead of sharing it (which would delete it twice).
TEST(CBezierPath, RefusesAPointThatAnotherPathOwns)
{
    // Writes everything of a path that precedes its points, with a count of 1, so the caller must
    // append exactly one point. It returns the writer it was given so that calls can be chained.
    const auto pathHead = [](ByteWriter& bytes, const std::string& name) -> ByteWriter& {
        return bytes.u32(1).u32(1).u32(1).str("").str(name).i32(-1).f64(0.0).u32(0).u16(1);
    };
    ByteWriter point;
    // The contents of one point without its tag, in the layout checked above: eleven zero doubles,
    // type 0 and no flags.
    point.u32(1);
    for (int i = 0; i < 11; ++i)
        point.f64(0.0);
    point.i32(0).u32(0);
    // Indexes: class CBezierPath 1, path A 2, class CBezierControlPoint 3, its point 4,
    // path B 5.
    ByteWriter first;
    pathHead(first.newClass("CBezierPath", 1), "A").newClass("CBezierControlPoint", 1).append(point);
    ByteWriter shared(first), own(first);
    // Both archives continue with path B by class reference 0x8001. In shared its point is 0x0004,
    // the object path A already read; in own, 0x8003 starts a new point of the known class.
    pathHead(shared.u16(0x8001), "B").u16(0x0004);
    pathHead(own.u16(0x8001), "B").u16(0x8003).append(point);

    // Kept outside the lambda so that path A can still be examined after the exception.
    std::unique_ptr<CObject> a, b;
    const auto readBoth = [&](CArchive& ar) {
        a.reset(ar.ReadObject(KV_RUNTIME_CLASS(CPath)));
        b.reset(ar.ReadObject(KV_RUNTIME_CLASS(CPath)));
    };
    try {
        test::Load(shared, readBoth);
        ADD_FAILURE() << "a shared point was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    // Path A was complete before the error, and b was never set because reading it threw.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(static_cast<CBezierPath*>(a.get())->GetBCPCount(), 1);
    EXPECT_EQ(b, nullptr);

    EXPECT_EQ(test::Load(own, readBoth), 0u);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(static_cast<CBezierPath*>(b.get())->GetBCPCount(), 1);
}

TEST(CBezierPath, DrawsATrailFromGreenToRed)
{
    // Creates the GL context, so it has to come before the view setup and the drawing.
    test::OffscreenGL gl(400, 100);
    // Two units across 400 pixels and half a unit down 100 pixels are both 200 pixels per unit, so
    // shapes are not distorted.
    gl.LitOrthoView(-1, 1, -0.25, 0.25);

    auto path = PathThrough({{0, 0}, {0.8, 0}}); // drawn twice as large
    // The trail starts at the path's own start, so shift it to the left edge.
    glTranslated(-0.8, 0, 0);
    EXPECT_EQ(path->Draw(0, 0, CVector(2, 2, 2)), 1);
    // Waits until the drawing is complete before the image is saved and pixels are read.
    glFinish();
    gl.SavePng(test::OutputPath("bezier-trail.png").c_str());

    // Near the start of the motion the trail is green, near its end red; the cones
    // widen along the travel, so sample near the wide end of a step.
    const test::Rgba start = gl.Pixel(55, 50);
    const test::Rgba end = gl.Pixel(358, 50);
    EXPECT_GT(start.g, 100);
    EXPECT_LT(start.r, 40);
    EXPECT_GT(end.r, 100);
    EXPECT_LT(end.g, 40);
    // 40 pixels off the middle row, where the trail does not reach, the background must still be
    // black.
    EXPECT_EQ(gl.Pixel(200, 90), (test::Rgba{0, 0, 0, 255}));
}
