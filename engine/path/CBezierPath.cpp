/*
 * Implements a path of cubic pieces between control points that it owns, with editing, storage,
 * evaluation, drawing and hit testing. Deletion has two stages: points are first marked, and
 * GetNextBCP and GetPrevBCP skip marked ones, so that counts and segments see live points only; a
 * later call frees them. Segments are numbered from 1 and built on demand from neighbouring live
 * points. Evaluation and drawing divide by m_totalLength, so CalculateTotalLength must have run
 * after the last change to the geometry.
 */
#include "path/CBezierPath.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>
#include <vector>

KV_IMPLEMENT_SERIAL(CBezierPath, CPath, 0x80000001)

namespace {
constexpr std::uint32_t kVersion = 1;
// Tolerance that lets x = 1 still reach the last segment when the summed shares round to just
// under 1.
constexpr double kEpsilon = 2.220446e-16;
constexpr double kThird = 0.3333333333333333;
constexpr double kRadiansToDegrees = 57.29577951308232;
const CVector kZero(0.0, 0.0, 0.0);

// Handles of a point towards (next) and away from (previous) a chord, a third of its
// length each.
void HandlesAlong(CBezierControlPoint* point, const CVector& chord)
{
    // A chord of (9, 0, 0) gives both handles length 3, the next direction (1, 0, 0) and the
    // previous direction (-1, 0, 0).
    CVector unit = chord;
    unit.Normalize();
    const double length = chord.Length() * kThird;
    point->SetNextLength(length);
    point->SetPrevLength(length);
    point->SetNextUnitVector(unit);
    point->SetPrevUnitVector(-unit);
}

// Even-odd test of a point against a polygon.
bool InsidePolygon(const CVector* corners, int count, double x, double y)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const CVector& a = corners[i];
        const CVector& b = corners[j];
        // An edge counts only if its ends lie on different sides of the horizontal line through y.
        // This also keeps the division from meeting b.y == a.y, since a horizontal edge fails the
        // first test.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

CVector Truncated(const CVector& v)
{
    // Drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    return CVector(std::trunc(v.x), std::trunc(v.y), std::trunc(v.z));
}
} // namespace

CBezierPath::CBezierPath(const CBezierPath& other) : CPath(other)
{
    Copy(other);
}

CBezierPath& CBezierPath::operator=(const CBezierPath& other)
{
    if (&other != this) {
        CPath::operator=(other);
        // Must come before Copy, because duplicating the point list appends to what is there.
        Clear();
        Copy(other);
    }
    return *this;
}

CBezierPath::~CBezierPath()
{
    DeleteAllPoints();
}

// Clones the points, so each path deletes its own. Expects this path to have no points yet.
void CBezierPath::Copy(const CBezierPath& other)
{
    m_points.Duplicate(other.m_points);
    m_pathFlags = other.m_pathFlags;
}

void CBezierPath::DeleteAllPoints()
{
    m_points.RemoveAndDeleteAll();
}

void CBezierPath::Clear()
{
    // An empty path returns early and keeps its flags; the assignment operator overwrites them in
    // Copy afterwards.
    if (m_points.IsEmpty())
        return;
    DeleteAllPoints();
    m_pathFlags = 0;
}

void CBezierPath::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        CPath::Serialize(ar);
        ar << m_pathFlags;
        // Loading does not call the list's Serialize but reads a count and then the objects, so
        // DeserializeVersion1 depends on the layout written here.
        m_points.Serialize(ar);
        return;
    }
    ReadVersionWord(ar, kVersion);
    DeserializeVersion1(ar);
}

void CBezierPath::DeserializeVersion1(CArchive& ar)
{
    CPath::Serialize(ar);
    ar >> m_pathFlags;
    // The points are read one by one as control points the path owns, so that damaged
    // data can neither slip in an object of another class nor a point read before. A
    // path has no empty places: a null entry is passed over.
    for (DWORD count = ar.ReadCount(); count > 0; --count) {
        std::unique_ptr<CBezierControlPoint> point(
            static_cast<CBezierControlPoint*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CBezierControlPoint))));
        if (point) {
            // The pointer is released only after AddTail has returned, so a point is still freed
            // if linking it throws.
            m_points.AddTail(point.get());
            point.release();
        }
    }
}

CBezierControlPointList* CBezierPath::GetBCPList()
{
    return m_points.IsEmpty() ? nullptr : &m_points;
}

// Returns the next live point and leaves pos behind it, or null once the last entry has been
// passed. Callers can therefore use the result as their loop condition, but can't take pos as the
// position of the returned point.
CBezierControlPoint* CBezierPath::GetNextBCP(POSITION& pos) const
{
    if (m_points.IsEmpty() || !pos)
        return nullptr;
    while (pos) {
        CBezierControlPoint* point = m_points.GetNext(pos);
        if (point && !point->IsBCPDeleted())
            return point;
    }
    return nullptr;
}

CBezierControlPoint* CBezierPath::GetPrevBCP(POSITION& pos) const
{
    if (m_points.IsEmpty() || !pos)
        return nullptr;
    while (pos) {
        CBezierControlPoint* point = m_points.GetPrev(pos);
        if (point && !point->IsBCPDeleted())
            return point;
    }
    return nullptr;
}

int CBezierPath::GetBCPCount() const
{
    int count = 0;
    for (POSITION pos = m_points.GetHeadPosition(); GetNextBCP(pos);)
        ++count;
    return count;
}

int CBezierPath::GetSelectedBCPCount() const
{
    int count = 0;
    for (POSITION pos = m_points.GetHeadPosition(); CBezierControlPoint* point = GetNextBCP(pos);)
        if (point->IsSelected())
            ++count;
    return count;
}

// Three live points make two segments on an open path and three on a closed one. A path without
// entries gives -1, which loops from 1 to the count treat as nothing to do.
int CBezierPath::GetSegmentCount() const
{
    if (m_points.IsEmpty())
        return -1;
    return GetBCPCount() - 1 + (IsClosedPath() ? 1 : 0);
}

CBezierPathSegment CBezierPath::GetSegment(int n) const
{
    CBezierPathSegment segment;
    // An n out of range gives a default-constructed segment.
    if (n < 1 || n > GetSegmentCount())
        return segment;
    std::vector<CBezierControlPoint*> live;
    for (POSITION pos = m_points.GetHeadPosition(); CBezierControlPoint* point = GetNextBCP(pos);)
        live.push_back(point);
    const std::size_t start = static_cast<std::size_t>(n - 1);
    // Segment n starts at live point n. The modulo serves the closing segment: with three live
    // points, segment 3 runs from index 2 to 3 % 3 = 0.
    segment.Create(live[start], live[(start + 1) % live.size()]);
    return segment;
}

POSITION CBezierPath::GetFirstSelectedBCPPosition() const
{
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the examined entry is kept here to be returned.
        const POSITION here = pos;
        const CBezierControlPoint* point = m_points.GetNext(pos);
        if (point->IsSelected() && !point->IsBCPDeleted())
            return here;
    }
    return nullptr;
}

POSITION CBezierPath::GetLastSelectedBCPPosition() const
{
    for (POSITION pos = m_points.GetTailPosition(); pos;) {
        const POSITION here = pos;
        const CBezierControlPoint* point = m_points.GetPrev(pos);
        if (point->IsSelected() && !point->IsBCPDeleted())
            return here;
    }
    return nullptr;
}

POSITION CBezierPath::GetNextSelectedBCPPosition(POSITION pos) const
{
    if (!pos)
        return nullptr;
    // Steps over the given entry, so the search begins behind it even if that entry is selected
    // itself.
    m_points.GetNext(pos);
    while (pos) {
        const POSITION here = pos;
        const CBezierControlPoint* point = m_points.GetNext(pos);
        if (point->IsSelected() && !point->IsBCPDeleted())
            return here;
    }
    return nullptr;
}

// Counts live points from 1, with 0 meaning that none is selected. If the first entry is marked
// deleted and the third is selected, the result is 2.
int CBezierPath::GetFirstSelectedBCPIndex() const
{
    int index = 0;
    for (POSITION pos = m_points.GetHeadPosition(); CBezierControlPoint* point = GetNextBCP(pos);) {
        ++index;
        if (point->IsSelected())
            return index;
    }
    return 0;
}

void CBezierPath::ClearAllSelectedPoints()
{
    for (POSITION pos = m_points.GetHeadPosition(); CBezierControlPoint* point = GetNextBCP(pos);)
        point->ClearSelected();
}

// The path takes ownership of the point, which is deleted along with the others. Earlier points
// lose their selection.
int CBezierPath::AddPointToList(CBezierControlPoint* point)
{
    ClearAllSelectedPoints();
    if (!m_points.IsEmpty()) {
        CBezierControlPoint* last = m_points.GetTail();
        const CVector chord = point->GetPoint() - last->GetPoint();
        // The first point of a path is added without computed handles, as it has no chord yet;
        // they are filled in when the second one arrives. Handles that already exist are left
        // alone.
        const bool lastHasHandles = last->GetNextLength() != 0.0 || last->GetPrevLength() != 0.0 ||
                                    last->GetNextUnitVector().x != 0.0 || last->GetNextUnitVector().y != 0.0;
        if (!lastHasHandles)
            HandlesAlong(last, chord);
        // Uses the same chord as the previous point, so the new point's previous handle points
        // back at it.
        HandlesAlong(point, chord);
    }
    m_points.AddTail(point);
    return 1;
}

// The point goes behind pos, with handles along the chord from that entry; its neighbours keep
// theirs. With a null pos the point is not linked in and the caller still owns it, although the
// result is 1 here too.
int CBezierPath::InsertPointBetween(CBezierControlPoint* point, POSITION pos)
{
    ClearAllSelectedPoints();
    if (!pos)
        return 1;
    HandlesAlong(point, point->GetPoint() - m_points.GetAt(pos)->GetPoint());
    m_points.InsertAfter(pos, point);
    return 1;
}

// Only marks the points; they stay in the list and in memory until DeleteDeletedPointsFromList.
// The selection is cleared with the marking.
int CBezierPath::DeleteSelectedPointsFromList()
{
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        CBezierControlPoint* point = m_points.GetNext(pos);
        if (point->IsSelected()) {
            point->SetBCPDeleted();
            point->ClearSelected();
        }
    }
    return 1;
}

// Frees the marked points for good, so pointers and positions referring to them become invalid.
int CBezierPath::DeleteDeletedPointsFromList()
{
    for (POSITION pos = m_points.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CBezierControlPoint* point = m_points.GetNext(pos);
        if (point->IsBCPDeleted()) {
            // pos has already moved on, so removing this entry does not disturb the walk.
            m_points.RemoveAt(here);
            delete point;
        }
    }
    return 1;
}

void CBezierPath::CalculateMinMax(CVector* min, CVector* max)
{
    const int count = GetSegmentCount();
    for (int n = 1; n <= count; ++n)
        GetSegment(n).CalculateMinMax(min, max);
    // A path without entries has count -1 and leaves both vectors untouched.
    if (count >= 0) {
        min->z = 0.0;
        max->z = 0.0;
    }
}

void CBezierPath::CalculateTotalLength()
{
    if (m_points.IsEmpty())
        return;
    double total = 0.0;
    const int count = GetSegmentCount();
    for (int n = 1; n <= count; ++n)
        total += GetSegment(n).GetPathLength();
    // The basis for the shares used by EvaluateShared and Draw. A path without entries returns
    // above and keeps its old value.
    m_totalLength = total;
}

void CBezierPath::ScaleControlPoints(CVector scale)
{
    if (m_points.IsEmpty())
        return;
    // Includes points marked deleted, so one whose mark is cleared later still fits the scale of
    // the others.
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        m_points.GetNext(pos)->ScaleControlPoint(scale);
    CalculateTotalLength();
}

// Maps x in 0..1 to a segment by its share of the total length, then rescales it to that segment.
// With lengths 30 and 10 the shares are 0.75 and 0.25; x = 0.8 passes the first and enters the
// second at (0.8 - 0.75) / 0.25 = 0.2. If no segment reaches x, the result is the zero vector.
CVector CBezierPath::EvaluateShared(double x, SegmentFunction function) const
{
    double before = 0.0;
    const int count = GetSegmentCount();
    for (int n = 1; n <= count; ++n) {
        const CBezierPathSegment segment = GetSegment(n);
        const double share = segment.GetPathLength() / m_totalLength;
        // A segment of zero length has share 0 and is evaluated at its start instead of dividing
        // by zero.
        if (before + share + kEpsilon >= x)
            return (segment.*function)(share > 0.0 ? (x - before) / share : 0.0);
        before += share;
    }
    return kZero;
}

// The segment is chosen by length here too; only within it does the local value go to the
// segment's time function.
CVector CBezierPath::GetCoordsAtTime(double x)
{
    return EvaluateShared(x, &CBezierPathSegment::GetCoordsAtTime);
}

CVector CBezierPath::GetCoordsAtPercentLength(double x)
{
    return EvaluateShared(x, &CBezierPathSegment::GetCoordsAtPercentLength);
}

CVector CBezierPath::GetNormatlAtTime(double x)
{
    return EvaluateShared(x, &CBezierPathSegment::GetNormalAtTime);
}

CVector CBezierPath::GetNormatlAtPercentLength(double x)
{
    return EvaluateShared(x, &CBezierPathSegment::GetNormalAtPercentLength);
}

CVector CBezierPath::GetTangentAtTime(double x)
{
    return EvaluateShared(x, &CBezierPathSegment::GetTangentAtTime);
}

CVector CBezierPath::GetTangentAtPercentLength(double x)
{
    return EvaluateShared(x, &CBezierPathSegment::GetTangentAtPercentLength);
}

// Draws each segment as 20 cones, from the path's start moved to the origin. Colour runs from
// green to red along the path, or from red to green when reverse is set, and the cones then narrow
// along the path instead of widening.
int CBezierPath::Draw(int reverse, int constantLength, const CVector& scale)
{
    const SegmentFunction at =
        constantLength ? &CBezierPathSegment::GetCoordsAtPercentLength : &CBezierPathSegment::GetCoordsAtTime;
    const CVector origin = constantLength ? GetCoordsAtPercentLength(0.0) : GetCoordsAtTime(0.0);
    // The marks' colours are materials of their own: whatever is drawn next (the next
    // frame's objects among them) finds the material state as it was before.
    glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
    gluQuadricNormals(quadric, GLU_SMOOTH);

    const double radius = 0.01 * scale.x;
    double before = 0.0;
    const int count = GetSegmentCount();
    for (int n = 1; n <= count; ++n) {
        const CBezierPathSegment segment = GetSegment(n);
        const double share = segment.GetPathLength() / m_totalLength;
        CVector c = ((segment.*at)(0.0) - origin) * scale;
        // The bound lies just above 1 because adding 0.05 repeatedly can overshoot slightly; a
        // bound of exactly 1 could lose the last cone.
        for (double u = 0.05; u <= 1.0000000000000002; u += 0.05) {
            const double e = before + share * u;
            const GLfloat colour[4] = {static_cast<GLfloat>(reverse ? 1.0 - e : e),
                                       static_cast<GLfloat>(reverse ? e : 1.0 - e), 0.0f, 1.0f};
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
            const CVector g = ((segment.*at)(u)-origin) * scale;
            const CVector step = g - c;
            const double length = step.Length();
            glPushMatrix();
            glTranslated(c.x, c.y, c.z);
            // Turn the cylinder's axis, +z, onto the step.
            const CVector axis(-step.y, step.x, 0.0);
            // The axis is the cross product of +z and the step. A step of (1, 0, 0) gives axis (0,
            // 1, 0) and 90 degrees, which turns +z onto +x. A step along z has no such axis:
            // upwards needs no turn, downwards takes the half turn about x below.
            if (length > 0.0 && axis.Length() > 0.0)
                glRotated(std::acos(step.z / length) * kRadiansToDegrees, axis.x, axis.y, axis.z);
            else if (length > 0.0 && step.z < 0.0)
                glRotated(180.0, 1.0, 0.0, 0.0);
            gluCylinder(quadric, reverse ? radius : 0.0, reverse ? 0.0 : radius, length, 8, 1);
            glPopMatrix();
            // Each cone starts where the last one ended.
            c = g;
        }
        before += share;
    }
    gluDeleteQuadric(quadric);
    glPopAttrib();
    return 1;
}

// Samples the curve in 20 chords and tests the point against a band around each. Returns -1.0 when
// no band contains it, the value IsASegment checks for.
double CBezierPath::IsPtOnCurveSegment(CPoint point, const CMatrix& coefficients)
{
    // Refreshes m_totalLength, the divisor of the result.
    CalculateTotalLength();
    double lengthSoFar = 0.0;
    for (int i = 0; i < 20; ++i) {
        const CVector p0 = Truncated(CBezierPathSegment::Evaluate(coefficients, 0.05 * i));
        const CVector p1 = Truncated(CBezierPathSegment::Evaluate(coefficients, 0.05 * (i + 1)));
        // Steps that collapse after truncation have no direction for a band, so they are passed
        // over.
        if (p0.x == p1.x && p0.y == p1.y)
            continue;
        const CVector chord = p1 - p0;
        const double chordLength = chord.Length();
        lengthSoFar += chordLength;
        // A band three units to either side of the step.
        CVector n(-chord.y, chord.x, 0.0);
        n.Normalize();
        // The corners go round the band in order, as the polygon test needs. For a step from (0,
        // 0) to (10, 0) they are (0, -3), (10, -3), (10, 3) and (0, 3).
        const CVector corners[4] = {Truncated(p0 - n * 3.0), Truncated(p1 - n * 3.0), Truncated(p1 + n * 3.0),
                                    Truncated(p0 + n * 3.0)};
        if (!InsidePolygon(corners, 4, point.x, point.y))
            continue;
        const CVector v(point.x - p0.x, point.y - p0.y, -p0.z);
        const double vLength = v.Length();
        const double cosine = vLength > 0.0 ? v.Dot(chord) / (vLength * chordLength) : 1.0;
        const double before = lengthSoFar - chordLength;
        return (before + chordLength * cosine) / m_totalLength;
    }
    return -1.0;
}

// Tests the segments between successive live points and returns the list position of the start
// point of the first one hit, which is the position InsertPointBetween inserts after. Returns
// nullptr when none is hit.
POSITION CBezierPath::IsASegment(CPoint point)
{
    if (m_points.IsEmpty())
        return nullptr;
    POSITION pos = m_points.GetHeadPosition();
    POSITION startPos = pos;
    CBezierControlPoint* start = GetNextBCP(pos);
    // GetNextBCP moves past the point, so find the start point's own position.
    startPos = m_points.Find(start);
    while (start) {
        CBezierControlPoint* end = GetNextBCP(pos);
        if (!end)
            break;
        CBezierPathSegment segment;
        segment.Create(start, end);
        if (IsPtOnCurveSegment(point, segment.GetBezierCurveCoefficents()) != -1.0)
            return startPos;
        start = end;
        // Looked up by element because pos is already past this point, and entries marked deleted
        // may lie between.
        startPos = m_points.Find(end);
    }
    return nullptr;
}
