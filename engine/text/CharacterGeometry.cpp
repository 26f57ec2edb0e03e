#include "text/CharacterGeometry.h"

#include "glyph/CGlyph.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// A ring's area against its outline's below which the ring has folded into a line.
constexpr double kVanishingArea = 1e-9;

// Halvings of the reach of a glyph's corners where the limits along its rings leave bands
// that do not keep clear.
constexpr int kReachSteps = 10;

double SignOf(float v)
{
    return v == 0.0f ? 1.0 : double(v) / std::fabs(double(v));
}

} // namespace

CharacterGeometry::CharacterGeometry(CSVectorArray& vertices, CSVectorArray& normals, CMeshTriangleArray& triangles,
                                     int cornerStyle, int cornerLocation, float emSquare)
    : m_vertices(vertices), m_normals(normals), m_triangles(triangles), m_cornerStyle(cornerStyle),
      m_cornerLocation(cornerLocation), m_emSquare(emSquare)
{
}

int CharacterGeometry::InitializeMeshArrays(const CGlyph* glyph)
{
    if (!glyph)
        return 0;
    int faceTriangles = 0;
    const VertexIndexPolygonArray& polygons = glyph->GetFacePolygons();
    for (int p = 0; p < polygons.GetSize(); ++p) {
        const int size = polygons[p].GetSize();
        switch (polygons[p].GetType()) {
        case GL_TRIANGLES:
            faceTriangles += size / 3;
            break;
        case GL_TRIANGLE_STRIP:
            faceTriangles += size - 2 + ((size - 1) % 2);
            break;
        case GL_TRIANGLE_FAN:
            faceTriangles += size - 2;
            break;
        default:
            break;
        }
    }
    int contourVertices = 0;
    for (int c = 0; c < glyph->GetContours().GetSize(); ++c)
        contourVertices += glyph->GetContours()[c].GetVertexCount();
    int rings = 1;
    if (m_cornerStyle == Bevel)
        rings = 3;
    else if (m_cornerStyle >= OuterRound && m_cornerStyle <= StepUp)
        rings = m_cornerLocation == BothFaces ? 5 : 4;
    const int triangles = (faceTriangles + contourVertices * rings) * 2;
    const int points = contourVertices * (rings + 1);
    if (triangles == 0 || points == 0)
        return 1;
    m_triangles.SetMaxSize(triangles);
    m_vertices.SetMaxSize(points);
    m_normals.SetMaxSize(2 * points);
    return 1;
}

int CharacterGeometry::CalculateVertexPoints(const ExtrusionData& data, const Vertex* vertex,
                                             tagVERTEXPOINTS* points, int bevel, int round, int edge) const
{
    const CSVector& size = data.GetSize();
    const double gx = SignOf(size.x);
    const double gy = SignOf(size.y);
    const double cornerX = data.ShouldScaleCorners() ? double(size.x) : gx;
    const double cornerY = data.ShouldScaleCorners() ? double(size.y) : gy;

    const float inverseEm = 1.0f / m_emSquare;
    CVector outline = vertex->GetPoint() * double(inverseEm);
    outline.x *= size.x;
    outline.y *= size.y;
    outline.z = 0.0;
    points->outlinePoint = outline;

    if (!bevel && !round)
        return 1;
    const double depth = data.GetCornerDepth();
    // A sharp concave (interior) corner takes, like every other corner, the point where
    // the offset lines of its two edges cross: with a separate point for each edge the
    // rings of the two edges would cross each other and leave the solid open between them.
    const bool interior = vertex->IsInterior();
    const CVector mitred = vertex->GetNormal(Vertex::VertexNormal) * (vertex->GetMitreFactor() * depth);
    if (bevel) {
        const CVector offset = interior ? mitred : vertex->GetBevelPoint(depth, edge);
        points->bevelPoint = outline + CVector(offset.x * cornerX, offset.y * cornerY, 0.0);
    }
    if (round) {
        const bool outer = m_cornerStyle == OuterRound;
        const CVector offset = interior ? mitred * (outer ? 0.7071 : 0.2929)
                               : outer  ? vertex->GetOuterRoundPoint(depth, edge)
                                        : vertex->GetInnerRoundPoint(depth, edge);
        points->roundPoint = outline + CVector(offset.x * cornerX, offset.y * cornerY, 0.0);
    }
    return 1;
}

float CharacterGeometry::CalculateAdvanceWidth(const CGlyph* glyph, const ExtrusionData& data) const
{
    const double width = glyph->IsInvalid() ? 0.0 : double(glyph->GetGlyphMetrics().gmCellIncX);
    const double sx = data.GetSize().x;
    double advance = width * sx / m_emSquare;
    if (m_cornerStyle != Square) {
        const double c = data.GetCornerDepth();
        const double reach = data.ShouldScaleCorners() ? c * sx : c * SignOf(float(sx));
        advance += 2.0 * reach;
    }
    return float(advance);
}

bool CharacterGeometry::IsMirrored(const ExtrusionData& data) const
{
    return double(data.GetSize().x) * double(data.GetSize().y) < 0.0;
}

// Side normals come from the outline in design units; a negative size turns them with
// the geometry.
CVector CharacterGeometry::Mirrored(const CVector& normal) const
{
    return CVector(normal.x * m_signX, normal.y * m_signY, normal.z);
}

bool CharacterGeometry::IsDegenerate(const CMeshTriangle& triangle)
{
    const std::uint16_t* v = triangle.GetVertexArray();
    return v[0] == v[1] || v[1] == v[2] || v[0] == v[2];
}

CVector CharacterGeometry::Facing(const CMeshTriangle& triangle) const
{
    const std::uint16_t* v = triangle.GetVertexArray();
    const CVector a = m_vertices[v[0]];
    return (CVector(m_vertices[v[1]]) - a).Cross(CVector(m_vertices[v[2]]) - a);
}

bool CharacterGeometry::FacingAgainstFaceNormal(const CMeshTriangle& triangle) const
{
    return Facing(triangle).Dot(CVector(m_normals[triangle.GetFaceNormalIndex()])) < 0.0;
}

double CharacterGeometry::AlongNormals(const CMeshTriangle& triangle) const
{
    const std::uint16_t* n = triangle.GetNormalArray();
    return Facing(triangle).Dot(CVector(m_normals[n[0]]) + CVector(m_normals[n[1]]) + CVector(m_normals[n[2]]));
}

std::uint16_t CharacterGeometry::AddFaceNormal(const CMeshTriangle& triangle)
{
    const std::uint16_t* v = triangle.GetVertexArray();
    const CVector a = m_vertices[v[0]];
    const CVector b = m_vertices[v[1]];
    const CVector c = m_vertices[v[2]];
    CVector normal = (b - a).Cross(c - a);
    normal.Normalize();
    return std::uint16_t(m_normals.AddHash(normal));
}

int CharacterGeometry::ConstructFaceTriangles(const CGlyph* glyph, const ExtrusionData& data)
{
    if (!glyph)
        return 0;
    const VertexIndexPolygonArray& polygons = glyph->GetFacePolygons();
    if (polygons.GetSize() == 0)
        return 1;
    m_signX = SignOf(data.GetSize().x);
    m_signY = SignOf(data.GetSize().y);
    const bool mirrored = IsMirrored(data);
    const VertexArray& glyphVertices = glyph->GetVerticies();
    m_faceGlyph = glyph;
    int faceTriangles = 0;
    for (int p = 0; p < polygons.GetSize(); ++p)
        faceTriangles += std::max(polygons[p].GetSize() - 2, 0);

    for (const bool front : {true, false}) {
        const std::uint16_t normal =
            std::uint16_t(m_normals.AddHash(front ? Vertex::FrontFaceNormal : Vertex::BackFaceNormal));
        const float z = front ? data.GetFrontFaceZ() : data.GetBackFaceZ();
        // Each glyph vertex takes its place on the face once; the triangles that meet
        // there share its index.
        FaceVertices& kept = m_faceVertices[front ? 0 : 1];
        kept.made.assign(std::size_t(std::max(glyphVertices.GetSize(), 0)), -1);
        kept.z = z;
        std::vector<int>& made = kept.made;
        const auto faceVertex = [&](int index) {
            if (index < 0 || std::size_t(index) >= made.size())
                return ConstructFaceVertex(data, glyphVertices.GetElement(index), z);
            int& vertex = made[std::size_t(index)];
            if (vertex < 0)
                vertex = ConstructFaceVertex(data, glyphVertices.GetElement(index), z);
            return vertex;
        };
        std::vector<std::array<std::uint16_t, 3>> face;
        face.reserve(std::size_t(faceTriangles));
        for (int p = 0; p < polygons.GetSize(); ++p) {
            const VertexIndexPolygon& polygon = polygons[p];
            // The polygon's own facing against the facing this face needs.
            const bool reverse = front ? polygon.IsClockwiseWinding() : !polygon.IsClockwiseWinding();
            ForEachPolygonTriangle(polygon, [&](const std::array<int, 3>& positions) {
                std::array<std::uint16_t, 3> corners;
                for (int k = 0; k < 3; ++k)
                    corners[k] = std::uint16_t(faceVertex(polygon.GetVertex(positions[k])));
                if (reverse != mirrored)
                    std::swap(corners[0], corners[1]);
                if (corners[0] != corners[1] && corners[1] != corners[2] && corners[0] != corners[2])
                    face.push_back(corners);
            });
        }
        SplitSlivers(face);
        for (const auto& corners : face) {
            CMeshTriangle triangle;
            triangle.SetVertices(corners[0], corners[1], corners[2]);
            triangle.SetNormals(normal, normal, normal);
            triangle.SetFaceNormalIndex(normal);
            triangle.SetSurfaceIndex(FacesSurface);
            triangle.SetPrimitiveType(CMeshTriangle::FirstOfFaceRun);
            triangle.ClearSmooth();
            m_triangles.Add(triangle);
        }
        if (!face.empty())
            m_triangles.ElementAt(m_triangles.GetSize() - 1).SetPrimitiveType(CMeshTriangle::LastOfRun);
    }
    return 1;
}

int CharacterGeometry::ConstructFaceVertex(const ExtrusionData& data, const Vertex* vertex, float z)
{
    tagVERTEXPOINTS points;
    CalculateVertexPoints(data, vertex, &points, 0, 0, Vertex::VertexNormal);
    points.outlinePoint.z = z;
    return m_vertices.AddHash(points.outlinePoint);
}

// The tessellator makes triangles without area where outline points lie on a straight
// line. Such a sliver's longest edge is shared with one other face triangle; both are
// replaced by two triangles that meet at the sliver's middle point, which keeps the face
// whole and closed and leaves no triangle without area.
void CharacterGeometry::SplitSlivers(std::vector<std::array<std::uint16_t, 3>>& face) const
{
    const auto position = [&](std::uint16_t index) { return CVector(m_vertices[index]); };
    // Each triangle's verdict, kept until the triangle changes: -2 not yet judged, -1 no
    // sliver, else the corner that starts its longest edge.
    std::vector<signed char> verdicts(face.size(), -2);
    const auto judge = [&](std::size_t t) {
        signed char& verdict = verdicts[t];
        if (verdict != -2)
            return int(verdict);
        const CVector p[3] = {position(face[t][0]), position(face[t][1]), position(face[t][2])};
        double square[3];
        for (int k = 0; k < 3; ++k)
            square[k] = (p[(k + 1) % 3] - p[k]).SumSquare();
        const double area = (p[1] - p[0]).Cross(p[2] - p[0]).SumSquare();
        // Most triangles are far from slivers: squared, with a margin well above rounding,
        // the test needs no root. The rest are judged on the lengths themselves.
        const double limit = kSliverRatio * std::max({square[0], square[1], square[2]});
        if (area > limit * limit * (1.0 + 1e-9)) {
            verdict = -1;
            return -1;
        }
        double length[3];
        for (int k = 0; k < 3; ++k)
            length[k] = std::sqrt(square[k]);
        const int k = int(std::max_element(length, length + 3) - length);
        verdict = std::sqrt(area) <= kSliverRatio * length[k] * length[k] ? k : -1;
        return int(verdict);
    };
    for (std::size_t pass = 0, t = 0; t < face.size() && pass < 4 * face.size() + 4; ++pass) {
        // Find the next sliver from t on.
        int longest = -1;
        for (; t < face.size(); ++t) {
            longest = judge(t);
            if (longest >= 0)
                break;
        }
        if (longest < 0)
            return;
        // The sliver runs s -> e along its longest edge and m is its middle point; the
        // neighbour runs e -> s with a third point r.
        const std::uint16_t s = face[t][longest], e = face[t][(longest + 1) % 3], m = face[t][(longest + 2) % 3];
        std::size_t u = 0;
        int r = -1;
        for (; u < face.size() && r < 0; ++u)
            for (int k = 0; k < 3 && u != t && r < 0; ++k)
                if (face[u][k] == e && face[u][(k + 1) % 3] == s)
                    r = face[u][(k + 2) % 3];
        --u;
        if (r < 0) {
            ++t;  // on the rim of the face: nothing to split
            continue;
        }
        face[u] = {m, s, std::uint16_t(r)};
        face[t] = {e, m, std::uint16_t(r)};
        verdicts[u] = verdicts[t] = -2;
        t = 0;  // the new triangles may be slivers themselves
    }
}

CharacterGeometry::Corner CharacterGeometry::MakeCorner(const ContourRings& rings, int a, const Vertex& vertex,
                                                        int edge, const Row& row, RowMemo& memo,
                                                        const RowMemo* twin, bool sameNormal)
{
    int& vertexIndex = memo.vertices[std::size_t(a)];
    if (vertexIndex < 0) {
        CVector position = rings.outline[a];
        if (row.ring == Ring::Bevel)
            position += rings.offset[a];
        else if (row.ring == Ring::Round)
            position += rings.offset[a] * rings.roundFactor;
        position.z = row.z;
        vertexIndex = m_vertices.AddHash(position);
    }
    // The twin row made its normal alike for this corner: the same vector, unless the
    // vector is not a number, which the normal hash never finds again.
    if (sameNormal && twin && twin->normalIndex >= 0 && twin->normal.x == twin->normal.x &&
        twin->normal.y == twin->normal.y && twin->normal.z == twin->normal.z) {
        memo.normal = twin->normal;
        memo.normalIndex = twin->normalIndex;
        return {std::uint16_t(vertexIndex), std::uint16_t(memo.normalIndex)};
    }
    CVector normal = row.fixed;
    switch (row.normal) {
    case NormalKind::Fixed:
        break;
    case NormalKind::Bevel:
        normal = Mirrored(vertex.GetBevelNormal(row.face, edge));
        break;
    case NormalKind::Edge:
        normal = Mirrored(vertex.GetEdgeNormal(edge));
        break;
    case NormalKind::NegatedEdge:
        normal = -Mirrored(vertex.GetEdgeNormal(edge));
        break;
    }
    const CSVector stored = normal;
    const auto same = [&](const CSVector& v) { return stored.x == v.x && stored.y == v.y && stored.z == v.z; };
    if (memo.normalIndex < 0 || !same(memo.normal)) {
        memo.normal = stored;
        // Both rows of a wall ask for the same normal at each corner.
        memo.normalIndex = twin && twin->normalIndex >= 0 && same(twin->normal) ? twin->normalIndex
                                                                                 : m_normals.AddHash(stored);
    }
    return {std::uint16_t(vertexIndex), std::uint16_t(memo.normalIndex)};
}

// A point of an outline row at a face's z is where that face put the glyph vertex, and
// the vertex array answers it with the face's vertex when that vertex holds the very
// same coordinates: no other vertex entered since can be equal to it. The memo takes
// that index instead of asking the vertex array again.
void CharacterGeometry::TakeFaceVertices(const CGlyph* glyph, const TTPolyContour& contour,
                                         const ContourRings& rings, const Row& row, RowMemo& memo) const
{
    if (row.ring != Ring::Outline || glyph != m_faceGlyph)
        return;
    for (const FaceVertices& face : m_faceVertices) {
        if (face.made.empty() || face.z != row.z)
            continue;
        const int first = contour.GetFirstVertexIndex();
        for (std::size_t a = 0; a < memo.vertices.size() && a < rings.outline.size(); ++a) {
            const std::size_t g = std::size_t(first) + a;
            if (first < 0 || g >= face.made.size() || face.made[g] < 0)
                continue;
            CVector position = rings.outline[a];
            position.z = row.z;
            const CSVector stored = m_vertices[face.made[g]];
            const CSVector wanted = position;
            if (stored.x == wanted.x && stored.y == wanted.y && stored.z == wanted.z)
                memo.vertices[a] = face.made[g];
        }
        return;
    }
}

CharacterGeometry::ContourRings CharacterGeometry::CalculateContourRings(const ExtrusionData& data,
                                                                         const TTPolyContour& contour) const
{
    ContourRings rings;
    const int n = contour.GetVertexCount();
    rings.roundFactor = m_cornerStyle == OuterRound ? 0.7071 : 0.2929;
    rings.outline.reserve(std::size_t(std::max(n, 0)));
    rings.offset.reserve(std::size_t(std::max(n, 0)));
    // Square corners stand on the outline alone: no band of theirs reads the offsets.
    if (m_cornerStyle == Square) {
        for (int a = 0; a < n; ++a) {
            tagVERTEXPOINTS points;
            CalculateVertexPoints(data, contour.GetVertexElement(a), &points, 0, 0, Vertex::LeavingEdge);
            rings.outline.push_back(points.outlinePoint);
        }
        rings.offset.assign(rings.outline.size(), CVector(0.0, 0.0, 0.0));
        return rings;
    }
    for (int a = 0; a < n; ++a) {
        tagVERTEXPOINTS points;
        CalculateVertexPoints(data, contour.GetVertexElement(a), &points, 1, 0, Vertex::LeavingEdge);
        rings.outline.push_back(points.outlinePoint);
        rings.offset.push_back(points.bevelPoint - points.outlinePoint);
    }
    return rings;
}

const std::vector<CharacterGeometry::ContourRings>& CharacterGeometry::GlyphRings(const CGlyph* glyph,
                                                                                   const ExtrusionData& data)
{
    const CSVector& size = data.GetSize();
    if (glyph == m_ringsGlyph && size.x == m_ringsSize.x && size.y == m_ringsSize.y &&
        data.GetCornerDepth() == m_ringsDepth && data.ShouldScaleCorners() == m_ringsScaled && m_reach == m_ringsReach &&
        int(m_rings.size()) == glyph->GetContours().GetSize())
        return m_rings;
    m_ringsGlyph = glyph;
    m_ringsSize = size;
    m_ringsDepth = data.GetCornerDepth();
    m_ringsScaled = data.ShouldScaleCorners();
    m_ringsReach = m_reach;
    const TTPolyContourArray& contours = glyph->GetContours();
    m_rings = LimitedRings(data, contours, glyph->AreContoursUnited(), m_reach, m_ringsClear);
    return m_rings;
}

std::vector<CharacterGeometry::ContourRings> CharacterGeometry::LimitedRings(const ExtrusionData& data,
                                                                             const TTPolyContourArray& contours,
                                                                             bool united, double share,
                                                                             bool& clear) const
{
    std::vector<ContourRings> rings;
    rings.reserve(std::size_t(std::max(contours.GetSize(), 0)));
    clear = true;
    for (int c = 0; c < contours.GetSize(); ++c) {
        rings.push_back(CalculateContourRings(data, contours[c]));
        if (share != 1.0)
            for (CVector& offset : rings.back().offset)
                offset *= share;
    }
    // Square corners stand on the outline alone: no band of theirs reads the offsets.
    if (m_cornerStyle == Square)
        return rings;
    for (int c = 0; c < contours.GetSize(); ++c)
        LimitFolds(data, contours[c], united, rings[std::size_t(c)]);
    // Rings that keep clear cross nowhere: the crossing limit would leave them as they are.
    clear = RingsKeepClear(data, contours, rings);
    if (clear)
        return rings;
    LimitCrossingRings(rings);
    clear = RingsKeepClear(data, contours, rings);
    return rings;
}

void CharacterGeometry::LimitFolds(const ExtrusionData& data, const TTPolyContour& contour, bool united,
                                   ContourRings& rings)
{
    if (rings.outline.size() < 3)
        return;
    // The outline of overlapping contours has sharp notches where their edges crossed,
    // where the corners are limited from the start; any other contour keeps its rings
    // unless they turn over.
    if (united) {
        LimitConvergingOffsets(rings);
        MergeFoldedRuns(rings);
        return;
    }
    const std::vector<CVector> offsets = rings.offset;
    MergeFoldedRuns(rings);
    if (!RingTurnsOver(data, contour, rings))
        return;
    // The corner is deeper than a feature of the glyph here: the offsets that cross are
    // shortened first, then what still folds is joined.
    rings.offset = offsets;
    LimitConvergingOffsets(rings);
    MergeFoldedRuns(rings);
}

// Where the outline turns inwards more tightly than the corner depth, neighbouring ring
// points overtake each other and the ring would fold back on itself. A ring segment that
// runs against its outline edge joins the runs of points at its two ends into one, whose
// ring points all meet at their mean, as the two rings of a sharp inward corner meet at
// one point. Runs only grow: at most n joins. With a slack the runs at the ends of a ring
// segment that turns nearly square to its outline edge (its cosine to the edge at most the
// slack) are joined too.
void CharacterGeometry::MergeFoldedRuns(ContourRings& rings, double slack)
{
    const int n = int(rings.outline.size());
    std::vector<int> run(n);
    for (int a = 0; a < n; ++a)
        run[a] = a;
    const auto folded = [&](int a, int b) {
        const CVector edge = rings.outline[b] - rings.outline[a];
        const CVector ring = edge + rings.offset[b] - rings.offset[a];
        const double along = ring.Dot(edge);
        return along <= 0.0 || (slack > 0.0 && along <= slack * ring.Length() * edge.Length());
    };
    for (int joins = 0; joins < n; ++joins) {
        int a = 0;
        while (a < n && !(run[a] != run[(a + 1) % n] && folded(a, (a + 1) % n)))
            ++a;
        if (a == n)
            break;
        const int from = run[(a + 1) % n], into = run[a];
        CVector sum(0.0, 0.0, 0.0);
        int count = 0;
        for (int k = 0; k < n; ++k) {
            if (run[k] == from)
                run[k] = into;
            if (run[k] == into) {
                sum += rings.outline[k] + rings.offset[k];
                ++count;
            }
        }
        const CVector meeting = sum / double(count);
        for (int k = 0; k < n; ++k)
            if (run[k] == into)
                rings.offset[k] = meeting - rings.outline[k];
    }
    // A ring folded into a line (a counter narrower than twice the corner depth) runs from
    // one end to the other and back, where the bands of both ways would meet on one edge:
    // its points all meet in one point instead, and the band closes the counter like a
    // cone. Folded into a line: two points, or an area that vanishes beside the outline's
    // or has turned round.
    std::vector<int> runs;  // the distinct runs, counted up to three
    for (int a = 0; a < n && runs.size() < 3; ++a)
        if (std::find(runs.begin(), runs.end(), run[a]) == runs.end())
            runs.push_back(run[a]);
    if (runs.size() < 2)
        return;
    if (runs.size() > 2) {
        double outlineArea = 0.0, ringArea = 0.0;
        for (int a = 0; a < n; ++a) {
            const int b = (a + 1) % n;
            const CVector& p = rings.outline[a];
            const CVector& q = rings.outline[b];
            outlineArea += p.x * q.y - q.x * p.y;
            const CVector r = p + rings.offset[a], t = q + rings.offset[b];
            ringArea += r.x * t.y - t.x * r.y;
        }
        if (ringArea * outlineArea > 0.0 && std::fabs(ringArea) > kVanishingArea * std::fabs(outlineArea))
            return;
    }
    CVector sum(0.0, 0.0, 0.0);
    for (int k = 0; k < n; ++k)
        sum += rings.outline[k] + rings.offset[k];
    const CVector meeting = sum / double(n);
    for (int k = 0; k < n; ++k)
        rings.offset[k] = meeting - rings.outline[k];
}

// Whether a ring point lies on the filled side of one of the two outline edges at its
// vertex, where the band between that edge and the ring would face inwards.
bool CharacterGeometry::RingTurnsOver(const ExtrusionData& data, const TTPolyContour& contour,
                                      const ContourRings& rings)
{
    const double sx = data.GetSize().x, sy = data.GetSize().y;
    if (sx == 0.0 || sy == 0.0)
        return false;
    const int n = int(rings.outline.size());
    for (int a = 0; a < n; ++a) {
        const Vertex& vertex = *contour.GetVertexElement(a);
        for (const int edge : {int(Vertex::ArrivingEdge), int(Vertex::LeavingEdge)}) {
            // The edge's normal in object units: the outline is scaled by the size.
            const CVector normal = vertex.GetNormal(edge);
            if (rings.offset[a].x * normal.x / sx + rings.offset[a].y * normal.y / sy < 0.0)
                return true;
        }
    }
    return false;
}

// Where the outline turns inwards, the sideways offsets of neighbouring vertices converge;
// deeper than that feature of the glyph (a tight inner curve, a notch where two strokes
// meet) they would cross, and the band between the outline edge and the ring would turn
// over. Both offsets of such an edge are shortened to half the way to their crossing, so
// the ring edge runs halfway between the outline edge and the crossing, parallel to the
// outline edge; offsets that do not cross are left as they are.
void CharacterGeometry::LimitConvergingOffsets(ContourRings& rings)
{
    const std::size_t n = rings.outline.size();
    std::vector<double> scale(n, 1.0);
    for (std::size_t a = 0; a < n; ++a) {
        const std::size_t b = (a + 1) % n;
        const CVector& p = rings.offset[a];
        const CVector& q = rings.offset[b];
        // outline[a] + t p = outline[b] + u q
        const CVector d = rings.outline[b] - rings.outline[a];
        const double det = q.x * p.y - p.x * q.y;
        if (det == 0.0)
            continue;
        const double t = (q.x * d.y - d.x * q.y) / det;
        const double u = (p.x * d.y - d.x * p.y) / det;
        if (t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0) {
            scale[a] = std::min(scale[a], 0.5 * t);
            scale[b] = std::min(scale[b], 0.5 * u);
        }
    }
    for (std::size_t a = 0; a < n; ++a)
        if (scale[a] < 1.0)
            rings.offset[a] *= scale[a];
}

namespace {

double Orientation(const CVector& p, const CVector& q, const CVector& r)
{
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Whether two segments cross at a point inside both; segments that only touch, share an
// end or run along one line do not.
bool SegmentsCross(const CVector& p0, const CVector& p1, const CVector& q0, const CVector& q1)
{
    const double a = Orientation(p0, p1, q0), b = Orientation(p0, p1, q1);
    if (!((a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0)))
        return false;
    const double c = Orientation(q0, q1, p0), d = Orientation(q0, q1, p1);
    return (c > 0.0 && d < 0.0) || (c < 0.0 && d > 0.0);
}

// A ring point of a glyph: contour and index.
struct RingIndex {
    std::size_t contour;
    std::size_t point;
    bool operator==(const RingIndex& other) const { return contour == other.contour && point == other.point; }
};

// Rounds of shortening where rings cross, and halvings of the common share that ends them
// when the rounds did not.
constexpr int kCrossingRounds = 32;
constexpr int kCommonShareSteps = 8;

// A run folded at its full offsets and shortened moves its points towards their outline
// points, each by its own share of its own offset, and so fans out: a ring segment between
// two of them can stand nearly square to its outline edge, where the wall on it faces
// against its edge normals. Shortened rings join such segments' runs as folded.
constexpr double kShortenedFoldSlack = 0.1;

// Ring points this close (in object units) are one point: the meeting point of a folded run
// reached from each of its outline points.
constexpr double kSamePoint = 1e-9;

// A box around a segment or a quad, in object units.
struct Box {
    double left, right, bottom, top;
    void Add(const CVector& p)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
};

constexpr Box kEmptyBox{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};

// Calls visit(i, j), i < j, once for every pair of the boxes that overlap. The boxes are
// sorted into a grid of about as many cells as boxes over the box around them, and only
// boxes that share a cell are tested against each other, each pair in the cell where the
// overlap of the two begins. The sides of a slot or a stem run close beside each other over
// their whole length, where a sweep along one axis would test every box of one side
// against every box of the other.
template <typename Visit>
void ForEachOverlappingPair(const std::vector<Box>& boxes, Visit visit)
{
    Box all = kEmptyBox;
    for (const Box& b : boxes) {
        all.Add(CVector(b.left, b.bottom, 0.0));
        all.Add(CVector(b.right, b.top, 0.0));
    }
    // Coordinates that are not numbers or not finite have no cell: such boxes are tested
    // pair by pair in one cell.
    const bool finite =
        std::isfinite(all.left) && std::isfinite(all.right) && std::isfinite(all.bottom) && std::isfinite(all.top);
    const int side = finite ? std::max(1, int(std::ceil(std::sqrt(double(boxes.size()))))) : 1;
    const double width = finite ? std::max(all.right - all.left, 1e-300) / side : 1.0;
    const double height = finite ? std::max(all.top - all.bottom, 1e-300) / side : 1.0;
    const auto column = [&](double x) { return finite ? std::clamp(int((x - all.left) / width), 0, side - 1) : 0; };
    const auto row = [&](double y) { return finite ? std::clamp(int((y - all.bottom) / height), 0, side - 1) : 0; };
    const auto cellOf = [&](double x, double y) { return std::size_t(row(y)) * std::size_t(side) + std::size_t(column(x)); };
    // The boxes of each cell, by counting.
    std::vector<int> start(std::size_t(side) * std::size_t(side) + 1, 0);
    const auto eachCell = [&](const Box& b, auto into) {
        for (int y = row(b.bottom); y <= row(b.top); ++y)
            for (int x = column(b.left); x <= column(b.right); ++x)
                into(std::size_t(y) * std::size_t(side) + std::size_t(x));
    };
    for (const Box& b : boxes)
        eachCell(b, [&](std::size_t cell) { ++start[cell + 1]; });
    for (std::size_t cell = 1; cell < start.size(); ++cell)
        start[cell] += start[cell - 1];
    std::vector<int> members(std::size_t(start.back()));
    std::vector<int> filled(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        eachCell(boxes[i], [&](std::size_t cell) { members[std::size_t(filled[cell]++)] = int(i); });

    for (std::size_t cell = 0; cell + 1 < start.size(); ++cell)
        for (int a = start[cell]; a < start[cell + 1]; ++a) {
            const int i = members[std::size_t(a)];
            const Box& s = boxes[std::size_t(i)];
            for (int b = a + 1; b < start[cell + 1]; ++b) {
                const int j = members[std::size_t(b)];
                const Box& t = boxes[std::size_t(j)];
                if (t.left > s.right || t.right < s.left || t.bottom > s.top || t.top < s.bottom ||
                    cellOf(std::max(s.left, t.left), std::max(s.bottom, t.bottom)) != cell)
                    continue;
                visit(i, j);
            }
        }
}

// The pairs of ring segments that cross, each segment named by the ring point it starts
// at; neighbouring segments of a contour, which share a point, are never a pair. Each
// contour's ring points in order. The pairs come in the order in which a sweep from left
// to right meets them, each with its segments in the order of their left ends: the
// shortening of one crossing is seen by the next, and the test of two segments that only
// touch can tell another answer the other way round.
std::vector<std::array<RingIndex, 2>> CrossingSegments(const std::vector<std::vector<CVector>>& points)
{
    struct Segment {
        RingIndex start;
        Box box;
    };
    std::vector<Segment> segments;
    for (std::size_t c = 0; c < points.size(); ++c) {
        const std::size_t n = points[c].size();
        for (std::size_t k = 0; k < n && n >= 3; ++k) {
            Segment s{{c, k}, kEmptyBox};
            s.box.Add(points[c][k]);
            s.box.Add(points[c][(k + 1) % n]);
            segments.push_back(s);
        }
    }
    std::sort(segments.begin(), segments.end(),
              [](const Segment& s, const Segment& t) { return s.box.left < t.box.left; });
    std::vector<Box> boxes;
    boxes.reserve(segments.size());
    for (const Segment& s : segments)
        boxes.push_back(s.box);
    std::vector<std::array<int, 2>> found;
    ForEachOverlappingPair(boxes, [&](int i, int j) {
        const RingIndex& s = segments[std::size_t(i)].start;
        const RingIndex& t = segments[std::size_t(j)].start;
        const std::size_t n = points[s.contour].size();
        if (t.contour == s.contour && (t.point == (s.point + 1) % n || s.point == (t.point + 1) % n))
            return;
        const auto& sp = points[s.contour];
        const auto& tp = points[t.contour];
        if (SegmentsCross(sp[s.point], sp[(s.point + 1) % n], tp[t.point], tp[(t.point + 1) % tp.size()]))
            found.push_back({i, j});
    });
    std::sort(found.begin(), found.end());
    std::vector<std::array<RingIndex, 2>> crossings;
    crossings.reserve(found.size());
    for (const auto& [i, j] : found)
        crossings.push_back({segments[std::size_t(i)].start, segments[std::size_t(j)].start});
    return crossings;
}

// Along each contour, an offset shortened by a crossing shortens its neighbours' offsets
// so that the offset lengths change by at most half the outline's length between them:
// the shortening fades out around the crossing instead of leaving a step in the ring,
// which would run back against its outline edge.
void SmoothShortening(const std::vector<std::vector<CVector>>& outline,
                      const std::vector<std::vector<CVector>>& offset, std::vector<std::vector<double>>& scale)
{
    for (std::size_t c = 0; c < outline.size(); ++c) {
        const std::size_t n = outline[c].size();
        if (n < 2)
            continue;
        std::vector<double> full(n), length(n);
        for (std::size_t k = 0; k < n; ++k) {
            full[k] = offset[c][k].Length();
            length[k] = full[k] * scale[c][k];
        }
        bool changed = false;
        for (int lap = 0; lap < 2; ++lap)
            for (const int direction : {1, -1})
                for (std::size_t step = 0; step < n; ++step) {
                    const std::size_t k = direction > 0 ? step : n - 1 - step;
                    const std::size_t from = direction > 0 ? (k + n - 1) % n : (k + 1) % n;
                    const double reach = length[from] + 0.5 * (outline[c][k] - outline[c][from]).Length();
                    if (reach < length[k]) {
                        length[k] = reach;
                        changed = true;
                    }
                }
        if (!changed)
            continue;
        for (std::size_t k = 0; k < n; ++k)
            if (full[k] > 0.0)
                scale[c][k] = std::min(scale[c][k], length[k] / full[k]);
    }
}

} // namespace

// The rings are tested against each other once; only where two of them cross are the
// offsets of the four ring points of the crossing segments shortened, each to half the
// share of its offset at which the two segments would first meet, as converging
// neighbours are shortened to half the way to their crossing. The shortening fades out
// along the contour, points that met in one point stay together, and what then folds is
// joined as before. A point shortened for one crossing can leave its neighbour's segment
// crossing, so the test runs again on the shortened rings until none cross; offsets never
// grow. The rounds are bounded: a round sweeps the whole glyph, so rounds without end
// would make a glyph of many points cost the cube of its points. The glyphs of the fonts
// at hand need at most about twenty rounds at every smoothness; a glyph whose rings still
// cross after the last round has all its offsets cut at once to the largest common share
// at which no ring crosses, and keeps what the rounds made when no such share is found.
void CharacterGeometry::LimitCrossingRings(std::vector<ContourRings>& rings)
{
    const auto ringPoints = [&rings]() {
        std::vector<std::vector<CVector>> points(rings.size());
        for (std::size_t c = 0; c < rings.size(); ++c)
            for (std::size_t k = 0; k < rings[c].outline.size(); ++k)
                points[c].push_back(rings[c].outline[k] + rings[c].offset[k]);
        return points;
    };
    std::vector<std::array<RingIndex, 2>> crossings = CrossingSegments(ringPoints());
    if (crossings.empty())
        return;

    const std::vector<ContourRings> full = rings;
    std::vector<std::vector<CVector>> outline, offset;
    std::vector<std::vector<double>> scale;
    for (const ContourRings& r : full) {
        outline.push_back(r.outline);
        offset.push_back(r.offset);
        scale.emplace_back(r.outline.size(), 1.0);
    }
    const auto ringPoint = [&](std::size_t c, std::size_t k, double share) {
        return full[c].outline[k] + full[c].offset[k] * std::min(scale[c][k], share);
    };
    // The rings of the full offsets at the scales given, points of a folded run shortened
    // alike and what folds joined.
    const auto shorten = [&](std::vector<std::vector<double>>& scales) {
        for (std::size_t c = 0; c < full.size(); ++c) {
            // Points whose rings met in one point (a folded run) are shortened alike.
            const std::size_t n = full[c].outline.size();
            for (int lap = 0; lap < 2; ++lap)
                for (std::size_t k = 0; k < n && n >= 2; ++k) {
                    const std::size_t j = (k + 1) % n;
                    if ((full[c].outline[k] + full[c].offset[k] - full[c].outline[j] - full[c].offset[j]).Length() <=
                        kSamePoint)
                        scales[c][k] = scales[c][j] = std::min(scales[c][k], scales[c][j]);
                }
            bool shortened = false;
            for (std::size_t k = 0; k < n; ++k) {
                rings[c].offset[k] = full[c].offset[k] * scales[c][k];
                shortened = shortened || scales[c][k] < 1.0;
            }
            if (shortened && n >= 3)
                MergeFoldedRuns(rings[c], kShortenedFoldSlack);
        }
    };
    std::vector<std::array<RingIndex, 2>> untouchable;
    const auto crossingNow = [&]() {
        std::vector<std::array<RingIndex, 2>> found = CrossingSegments(ringPoints());
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [&](const std::array<RingIndex, 2>& pair) {
                                       return std::find(untouchable.begin(), untouchable.end(), pair) !=
                                              untouchable.end();
                                   }),
                    found.end());
        return found;
    };
    for (int round = 0; !crossings.empty() && round < kCrossingRounds; ++round) {
        for (const auto& pair : crossings) {
            std::array<RingIndex, 4> ends;
            for (int side = 0; side < 2; ++side) {
                const RingIndex start = pair[std::size_t(side)];
                ends[std::size_t(2 * side)] = start;
                ends[std::size_t(2 * side + 1)] = {start.contour, (start.point + 1) % full[start.contour].outline.size()};
            }
            // The share of the offsets below which the two segments stay apart.
            const auto crossAt = [&](double share) {
                return SegmentsCross(ringPoint(ends[0].contour, ends[0].point, share),
                                     ringPoint(ends[1].contour, ends[1].point, share),
                                     ringPoint(ends[2].contour, ends[2].point, share),
                                     ringPoint(ends[3].contour, ends[3].point, share));
            };
            double apart = 0.0, crossing = 1.0;
            for (int step = 0; step < 24; ++step) {
                const double middle = 0.5 * (apart + crossing);
                (crossAt(middle) ? crossing : apart) = middle;
            }
            // Segments that cross however short the offsets are stem from outline edges
            // that touch: shortening cannot part them. Outlines that come very near without
            // touching (an ogonek under a stem, the caron beside a t, a hair apart)
            // part at a tiny share, and their offsets are shortened to it: there the corner
            // all but vanishes, as between two touching parts.
            if (apart == 0.0) {
                untouchable.push_back(pair);
                continue;
            }
            for (const RingIndex& end : ends)
                scale[end.contour][end.point] = std::min(scale[end.contour][end.point], 0.5 * apart);
        }
        SmoothShortening(outline, offset, scale);
        shorten(scale);
        crossings = crossingNow();
    }
    if (crossings.empty())
        return;
    // Still crossing: the largest share of a few halvings at which, every offset cut to it,
    // no ring crosses.
    const std::vector<ContourRings> reached = rings;
    double apart = 0.0, crossing = 1.0;
    for (int step = 0; step < kCommonShareSteps; ++step) {
        const double middle = 0.5 * (apart + crossing);
        std::vector<std::vector<double>> cut = scale;
        for (std::vector<double>& contour : cut)
            for (double& share : contour)
                share = std::min(share, middle);
        shorten(cut);
        (crossingNow().empty() ? apart : crossing) = middle;
    }
    if (apart == 0.0) {
        rings = reached;
        return;
    }
    for (std::vector<double>& contour : scale)
        for (double& share : contour)
            share = std::min(share, apart);
    shorten(scale);
}

bool CharacterGeometry::RingsKeepClear(const ExtrusionData& data, const TTPolyContourArray& contours,
                                       const std::vector<ContourRings>& rings) const
{
    // The bands that slope from one ring to the next, each by the shares of the offset at
    // its deeper and at its shallower row.
    std::vector<std::array<double, 2>> slopes;
    if (m_cornerStyle == Bevel)
        slopes.push_back({1.0, 0.0});
    if ((m_cornerStyle == OuterRound || m_cornerStyle == InnerRound) && !rings.empty()) {
        const double round = rings.front().roundFactor;
        slopes.push_back({round, 0.0});
        slopes.push_back({1.0, round});
    }
    // The lines that sections through the walls and bands follow, for each contour: the
    // outline, the ring, and halfway down each sloping band its section, which runs from the
    // middle of one row to the next through the middle of the quad's diagonal, two segments
    // for each outline edge.
    struct Lines {
        const std::vector<CVector>* outline = nullptr;
        std::vector<CVector> ring;
        std::vector<std::vector<CVector>> sections;
    };
    std::vector<Lines> lines(rings.size());
    // Where two runs of ring points meet in one point, the ring passes that point twice and
    // the walls of both passes would share its edges.
    std::vector<CVector> meetings;
    // Each outline edge's quad between outline and ring holds its segments of every line.
    std::vector<Box> quads;
    std::vector<RingIndex> edges;
    std::size_t points = 0;
    for (const ContourRings& r : rings)
        points += r.outline.size();
    meetings.reserve(points);
    quads.reserve(points);
    edges.reserve(points);
    for (std::size_t c = 0; c < rings.size(); ++c) {
        const ContourRings& r = rings[c];
        const std::size_t n = r.outline.size();
        if (n < 3)
            continue;
        if (RingTurnsOver(data, contours[int(c)], r))
            return false;
        Lines& line = lines[c];
        line.outline = &r.outline;
        line.ring.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            // Points of a folded run meet in one point, a rounding apart.
            const std::size_t j = (k + 1) % n;
            const CVector edge = r.outline[j] - r.outline[k];
            const CVector ringEdge = edge + r.offset[j] - r.offset[k];
            if (ringEdge.Length() > kSamePoint && ringEdge.Dot(edge) < 0.0)
                return false;
            line.ring[k] = r.outline[k] + r.offset[k];
        }
        line.sections.reserve(slopes.size());
        for (const auto& [deep, shallow] : slopes) {
            std::vector<CVector> section(2 * n);
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t j = (k + 1) % n;
                section[2 * k] = r.outline[k] + r.offset[k] * (0.5 * (deep + shallow));
                section[2 * k + 1] = (r.outline[k] + r.offset[k] * deep + r.outline[j] + r.offset[j] * shallow) * 0.5;
            }
            line.sections.push_back(std::move(section));
        }
        // Points of a folded run, and the section points between them, are one point: a
        // rounding apart, the segments on either side would seem to cross there.
        const auto snap = [](std::vector<CVector>& points) {
            for (std::size_t k = 1; k <= points.size(); ++k) {
                CVector& point = points[k % points.size()];
                if ((point - points[k - 1]).Length() <= kSamePoint)
                    point = points[k - 1];
            }
        };
        snap(line.ring);
        for (std::vector<CVector>& section : line.sections)
            snap(section);
        // One point of each run of ring points that meet in one vertex of the mesh, whose
        // coordinates are floats.
        const auto same = [](const CVector& p, const CVector& q) {
            return float(p.x) == float(q.x) && float(p.y) == float(q.y);
        };
        const std::size_t first = meetings.size();
        for (std::size_t k = 0; k < n; ++k)
            if (k == 0 || !same(line.ring[k], line.ring[k - 1]))
                meetings.push_back(line.ring[k]);
        if (meetings.size() - first > 1 && same(meetings.back(), meetings[first]))
            meetings.pop_back();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t j = (k + 1) % n;
            Box quad = kEmptyBox;
            for (const CVector& p : {r.outline[k], r.outline[j], line.ring[k], line.ring[j]})
                quad.Add(p);
            quads.push_back(quad);
            edges.push_back({c, k});
        }
    }
    std::sort(meetings.begin(), meetings.end(), [](const CVector& p, const CVector& q) {
        return float(p.x) < float(q.x) || (float(p.x) == float(q.x) && float(p.y) < float(q.y));
    });
    for (std::size_t i = 1; i < meetings.size(); ++i)
        if (float(meetings[i].x) == float(meetings[i - 1].x) && float(meetings[i].y) == float(meetings[i - 1].y))
            return false;
    // Whether segment a of one line crosses segment b of another, or of the same line
    // unless the two are one segment or neighbours.
    const auto cross = [](const std::vector<CVector>& p, std::size_t a, const std::vector<CVector>& q, std::size_t b,
                          bool sameLine) {
        const std::size_t m = p.size();
        if (sameLine && (a == b || b == (a + 1) % m || a == (b + 1) % m))
            return false;
        return SegmentsCross(p[a], p[(a + 1) % m], q[b], q[(b + 1) % q.size()]);
    };
    // Segments of outlines that cross each other cross at every share of the reach.
    std::vector<std::array<RingIndex, 2>> touching;
    bool touchingFound = false;
    const auto partable = [&](const RingIndex& a, const RingIndex& b) {
        if (!touchingFound) {
            std::vector<std::vector<CVector>> outlines;
            for (const ContourRings& r : rings)
                outlines.push_back(r.outline);
            touching = CrossingSegments(outlines);
            touchingFound = true;
        }
        return std::none_of(touching.begin(), touching.end(), [&](const std::array<RingIndex, 2>& t) {
            return (t[0] == a && t[1] == b) || (t[0] == b && t[1] == a);
        });
    };
    // Lines of different kinds lie at different heights, apart from the walls on the outline
    // and on the ring of stepped corners.
    const auto quadsCross = [&](const RingIndex& a, const RingIndex& b) {
        const Lines& p = lines[a.contour];
        const Lines& q = lines[b.contour];
        const bool same = a.contour == b.contour;
        if (cross(*p.outline, a.point, *q.outline, b.point, same) || cross(p.ring, a.point, q.ring, b.point, same) ||
            cross(*p.outline, a.point, q.ring, b.point, false) ||
            (!(a == b) && cross(p.ring, a.point, *q.outline, b.point, false)))
            return true;
        for (std::size_t slope = 0; slope < p.sections.size(); ++slope)
            for (const std::size_t u : {2 * a.point, 2 * a.point + 1})
                for (const std::size_t v : {2 * b.point, 2 * b.point + 1})
                    if (cross(p.sections[slope], u, q.sections[slope], v, same))
                        return true;
        return false;
    };
    bool clear = true;
    for (const RingIndex& edge : edges)
        if (quadsCross(edge, edge) && partable(edge, edge))
            return false;
    ForEachOverlappingPair(quads, [&](int i, int j) {
        if (clear && quadsCross(edges[std::size_t(i)], edges[std::size_t(j)]) &&
            partable(edges[std::size_t(i)], edges[std::size_t(j)]))
            clear = false;
    });
    return clear;
}

int CharacterGeometry::ConstructBand(const CGlyph* glyph, const ExtrusionData& data, const Band& band)
{
    if (!glyph)
        return 0;
    m_signX = SignOf(data.GetSize().x);
    m_signY = SignOf(data.GetSize().y);
    const bool mirrored = IsMirrored(data);
    const std::uint16_t flatNormal = band.flat ? std::uint16_t(m_normals.AddHash(band.x.fixed)) : 0;
    // Rows whose normals are made alike have the same normal at each corner (the two rows
    // of a wall).
    const bool sameNormals = band.x.normal == band.y.normal && band.x.face == band.y.face &&
                             band.x.fixed.x == band.y.fixed.x && band.x.fixed.y == band.y.fixed.y &&
                             band.x.fixed.z == band.y.fixed.z;
    const int bandStart = m_triangles.GetSize();

    const auto makeTriangle = [&](Corner a, Corner b, Corner c) {
        CMeshTriangle triangle;
        triangle.SetVertices(a.vertex, b.vertex, c.vertex);
        triangle.SetNormals(a.normal, b.normal, c.normal);
        triangle.SetSurfaceIndex(band.surface);
        if (band.reversed)
            triangle.ReverseDirection(1, 2);
        if (mirrored)
            triangle.ReverseDirection(1, 2);
        return triangle;
    };
    const auto finish = [&](CMeshTriangle& triangle, const CMeshTriangle* sharesFaceNormal) {
        if (band.flat) {
            triangle.SetFaceNormalIndex(flatNormal);
            triangle.SetPrimitiveType(CMeshTriangle::FirstOfFaceRun);
            triangle.ClearSmooth();
            return;
        }
        triangle.SetFaceNormalIndex(sharesFaceNormal ? sharesFaceNormal->GetFaceNormalIndex()
                                                     : AddFaceNormal(triangle));
        triangle.SetPrimitiveType(CMeshTriangle::FirstOfQuadStrip);
        triangle.CheckSmooth();
    };

    const TTPolyContourArray& contours = glyph->GetContours();
    for (int c = 0; c < contours.GetSize(); ++c) {
        const TTPolyContour& contour = contours[c];
        const ContourRings& rings = GlyphRings(glyph, data)[std::size_t(c)];
        const int runStart = m_triangles.GetSize();
        // Triangles whose partner on the same edge is degenerate are drawn
        // singly, after the strip run, which takes triangles in pairs.
        std::vector<CMeshTriangle> singles;
        RowMemo memoX, memoY;
        memoX.vertices.assign(std::size_t(std::max(contour.GetVertexCount(), 0)), -1);
        memoY.vertices.assign(std::size_t(std::max(contour.GetVertexCount(), 0)), -1);
        TakeFaceVertices(glyph, contour, rings, band.x, memoX);
        TakeFaceVertices(glyph, contour, rings, band.y, memoY);
        // The contour's vertices lie one after another in the glyph's array.
        const int n = contour.GetVertexCount();
        const Vertex* vertices = n > 0 ? contour.GetVertexElement(0) : nullptr;
        for (int i = 0; i < n; ++i) {
            // The edge from vertex i, with its leaving-edge normals, to vertex j, with its
            // arriving-edge normals.
            const int j = i + 1 < n ? i + 1 : 0;
            const Vertex& vi = vertices[i];
            const Vertex& vj = vertices[j];
            const Corner xi = MakeCorner(rings, i, vi, Vertex::LeavingEdge, band.x, memoX);
            const Corner yi = MakeCorner(rings, i, vi, Vertex::LeavingEdge, band.y, memoY, &memoX, sameNormals);
            const Corner xj = MakeCorner(rings, j, vj, Vertex::ArrivingEdge, band.x, memoX);
            const Corner yj = MakeCorner(rings, j, vj, Vertex::ArrivingEdge, band.y, memoY, &memoX, sameNormals);
            CMeshTriangle first = makeTriangle(xi, yi, yj);
            CMeshTriangle second = makeTriangle(yj, xj, xi);
            // Where the quad bends, cut it along its other diagonal when that keeps both
            // triangles facing along their corner normals. Corners 1 and 2 stay the
            // same, so the quad strip is drawn alike either way.
            double alongFirst = AlongNormals(first), alongSecond = AlongNormals(second);
            if (!(alongFirst > 0.0) || !(alongSecond > 0.0)) {
                const CMeshTriangle otherFirst = makeTriangle(xi, yi, xj);
                const CMeshTriangle otherSecond = makeTriangle(yj, xj, yi);
                const double otherAlongFirst = AlongNormals(otherFirst), otherAlongSecond = AlongNormals(otherSecond);
                if (otherAlongFirst > 0.0 && otherAlongSecond > 0.0) {
                    first = otherFirst;
                    second = otherSecond;
                    alongFirst = otherAlongFirst;
                    alongSecond = otherAlongSecond;
                }
            }
            const bool firstOk = !IsDegenerate(first), secondOk = !IsDegenerate(second);
            // A triangle that still faces against its normals: the corners reach too far
            // for the glyph.
            if ((firstOk && alongFirst < 0.0) || (secondOk && alongSecond < 0.0))
                m_bandsTurned = true;
            if (firstOk)
                finish(first, nullptr);
            if (secondOk)
                finish(second, firstOk && !band.ownFaceNormals ? &first : nullptr);
            // The second triangle of a quad shares the first one's face normal, which a quad
            // bent far enough turns against it.
            if (firstOk && secondOk && !band.flat && !band.ownFaceNormals && FacingAgainstFaceNormal(second))
                m_bandsTurned = true;
            if (firstOk && secondOk) {
                m_triangles.Add(first);
                m_triangles.Add(second);
                continue;
            }
            for (CMeshTriangle* t : {&first, &second}) {
                if (t == &first ? !firstOk : !secondOk)
                    continue;
                if (band.flat) {
                    m_triangles.Add(*t);
                } else {
                    t->SetPrimitiveType(CMeshTriangle::SingleTriangle);
                    singles.push_back(*t);
                }
            }
        }
        if (!band.flat) {
            if (m_triangles.GetSize() > runStart)
                m_triangles.ElementAt(m_triangles.GetSize() - 1).SetPrimitiveType(CMeshTriangle::LastOfRun);
            for (const CMeshTriangle& t : singles)
                m_triangles.Add(t);
        }
    }
    if (band.flat && m_triangles.GetSize() > bandStart)
        m_triangles.ElementAt(m_triangles.GetSize() - 1).SetPrimitiveType(CMeshTriangle::LastOfRun);
    return 1;
}

int CharacterGeometry::ConstructBevelledCornerTriangles(const CGlyph* glyph, const ExtrusionData& data, int front,
                                                        int back)
{
    if (!glyph)
        return 0;
    if (front)
        ConstructBand(glyph, data,
                      {{Ring::Bevel, data.GetFrontCornerZ(), NormalKind::Bevel, {}, Vertex::FrontFace},
                       {Ring::Outline, data.GetFrontFaceZ(), NormalKind::Bevel, {}, Vertex::FrontFace},
                       false, CornersSurface});
    if (back)
        ConstructBand(glyph, data,
                      {{Ring::Bevel, data.GetBackCornerZ(), NormalKind::Bevel, {}, Vertex::BackFace},
                       {Ring::Outline, data.GetBackFaceZ(), NormalKind::Bevel, {}, Vertex::BackFace},
                       true, CornersSurface});
    return 1;
}

int CharacterGeometry::ConstructOuterRoundedCornerTriangles(const CGlyph* glyph, const ExtrusionData& data,
                                                            int front, int back)
{
    return ConstructRoundedCornerTriangles(glyph, data, front, back, true);
}

int CharacterGeometry::ConstructInnerRoundedCornerTriangles(const CGlyph* glyph, const ExtrusionData& data,
                                                            int front, int back)
{
    return ConstructRoundedCornerTriangles(glyph, data, front, back, false);
}

// A rounded corner in two bands: from the face edge to the 45-degree ring, then on to the
// bevel ring where the side wall starts. Where the quarter circle runs along the face its
// normal is the face's; where it meets the wall, the edge's. An outer (convex) rounding
// leaves the face along the face and meets the wall along the wall; an inner (concave)
// one the other way round.
int CharacterGeometry::ConstructRoundedCornerTriangles(const CGlyph* glyph, const ExtrusionData& data, int front,
                                                       int back, bool outer)
{
    if (!glyph)
        return 0;
    for (const bool frontFace : {true, false}) {
        if (!(frontFace ? front : back))
            continue;
        const int face = frontFace ? Vertex::FrontFace : Vertex::BackFace;
        const CVector& faceNormal = frontFace ? Vertex::FrontFaceNormal : Vertex::BackFaceNormal;
        const float roundZ = outer ? (frontFace ? data.GetFrontOuterRoundZ() : data.GetBackOuterRoundZ())
                                   : (frontFace ? data.GetFrontInnerRoundZ() : data.GetBackInnerRoundZ());
        const Row round{Ring::Round, roundZ, NormalKind::Bevel, {}, face};
        const Row outline = outer ? Row{Ring::Outline, frontFace ? data.GetFrontFaceZ() : data.GetBackFaceZ(),
                                        NormalKind::Fixed, faceNormal}
                                  : Row{Ring::Outline, frontFace ? data.GetFrontFaceZ() : data.GetBackFaceZ(),
                                        NormalKind::Edge};
        const float cornerZ = frontFace ? data.GetFrontCornerZ() : data.GetBackCornerZ();
        const Row bevel = outer ? Row{Ring::Bevel, cornerZ, NormalKind::Edge}
                                : Row{Ring::Bevel, cornerZ, NormalKind::Fixed, faceNormal};
        ConstructBand(glyph, data, {round, outline, !frontFace, CornersSurface, false, true});
        ConstructBand(glyph, data, {bevel, round, !frontFace, CornersSurface, false, true});
    }
    return 1;
}

int CharacterGeometry::ConstructFlatCornerTriangles(const CGlyph* glyph, const ExtrusionData& data,
                                                    const CVector& normal, float z)
{
    return ConstructBand(glyph, data,
                         {{Ring::Bevel, z, NormalKind::Fixed, normal}, {Ring::Outline, z, NormalKind::Fixed, normal},
                          normal.z < 0.0, CornersSurface, true});
}

int CharacterGeometry::ConstructOuterEdgeTriangles(const CGlyph* glyph, const ExtrusionData& data, int useBevelRing,
                                                   float zFrom, float zTo)
{
    const Ring ring = useBevelRing ? Ring::Bevel : Ring::Outline;
    return ConstructBand(glyph, data,
                         {{ring, zFrom, NormalKind::Edge}, {ring, zTo, NormalKind::Edge}, false, EdgesSurface});
}

int CharacterGeometry::ConstructInnerEdgeTriangles(const CGlyph* glyph, const ExtrusionData& data, int useBevelRing,
                                                   float zFrom, float zTo)
{
    const Ring ring = useBevelRing ? Ring::Bevel : Ring::Outline;
    return ConstructBand(glyph, data,
                         {{ring, zFrom, NormalKind::NegatedEdge}, {ring, zTo, NormalKind::NegatedEdge}, true,
                          EdgesSurface});
}

int CharacterGeometry::ConstructCornerAndEdgeTriangles(const CGlyph* glyph, const ExtrusionData& data)
{
    if (!glyph)
        return 0;
    const float zf = data.GetFrontFaceZ(), zb = data.GetBackFaceZ();
    const float zfc = data.GetFrontCornerZ(), zbc = data.GetBackCornerZ();
    const float c = data.GetCornerDepth();
    const bool front = m_cornerLocation != BackOnly;
    const bool back = m_cornerLocation != FrontOnly;
    const CVector& up = Vertex::FrontFaceNormal;
    const CVector& down = Vertex::BackFaceNormal;

    switch (m_cornerStyle) {
    case Square:
        return ConstructOuterEdgeTriangles(glyph, data, 0, zb, zf);
    case Bevel:
    case OuterRound:
    case InnerRound:
        if (m_cornerStyle == Bevel)
            ConstructBevelledCornerTriangles(glyph, data, front, back);
        else if (m_cornerStyle == OuterRound)
            ConstructOuterRoundedCornerTriangles(glyph, data, front, back);
        else
            ConstructInnerRoundedCornerTriangles(glyph, data, front, back);
        if (!back)
            ConstructFlatCornerTriangles(glyph, data, down, zb);
        if (!front)
            ConstructFlatCornerTriangles(glyph, data, up, zf);
        return ConstructOuterEdgeTriangles(glyph, data, 1, back ? zbc : zb, front ? zfc : zf);
    case StepDown:
        ConstructFlatCornerTriangles(glyph, data, up, front ? zfc : zf);
        ConstructFlatCornerTriangles(glyph, data, down, back ? zbc : zb);
        if (front)
            ConstructOuterEdgeTriangles(glyph, data, 0, zfc, zf);
        if (back)
            ConstructOuterEdgeTriangles(glyph, data, 0, zb, zbc);
        return ConstructOuterEdgeTriangles(glyph, data, 1, back ? zbc : zb, front ? zfc : zf);
    case StepUp:
        ConstructFlatCornerTriangles(glyph, data, up, front ? zf + c : zf);
        ConstructFlatCornerTriangles(glyph, data, down, back ? zb - c : zb);
        if (front)
            ConstructInnerEdgeTriangles(glyph, data, 0, zf, zf + c);
        if (back)
            ConstructInnerEdgeTriangles(glyph, data, 0, zb - c, zb);
        return ConstructOuterEdgeTriangles(glyph, data, 1, back ? zb - c : zb, front ? zf + c : zf);
    default:
        return 1;
    }
}

void CharacterGeometry::ConstructAtReach(const CGlyph* glyph, const ExtrusionData& data, double reach)
{
    m_reach = reach;
    m_bandsTurned = false;
    m_rings.clear();  // rings of an earlier glyph are never taken for this one
    m_ringsGlyph = nullptr;
    m_faceGlyph = nullptr;  // nor faces
    InitializeMeshArrays(glyph);
    ConstructFaceTriangles(glyph, data);
    ConstructCornerAndEdgeTriangles(glyph, data);
}

int CharacterGeometry::Construct(const CGlyph* glyph, const ExtrusionData& data)
{
    if (!glyph)
        return 0;
    const bool empty = m_vertices.GetSize() == 0 && m_normals.GetSize() == 0 && m_triangles.GetSize() == 0;
    ConstructAtReach(glyph, data, 1.0);
    if (m_cornerStyle == Square || (m_ringsClear && !m_bandsTurned) || !empty)
        return 1;
    // The corners are deeper than a feature of the glyph that the limits along the rings
    // could not make room for: a band still turns over or runs through another. The reach
    // of every corner of the glyph is cut to the largest share, found by halving, at which
    // every band keeps clear; when none is found the glyph keeps its corners at full reach.
    const bool vertexHash = m_vertices.HasHashTable(), normalHash = m_normals.HasHashTable();
    const auto rebuild = [&](double reach) {
        m_vertices.RemoveAll();
        m_normals.RemoveAll();
        m_triangles.RemoveAll();
        if (vertexHash)
            m_vertices.CreateHashTable();
        if (normalHash)
            m_normals.CreateHashTable();
        ConstructAtReach(glyph, data, reach);
        return m_ringsClear && !m_bandsTurned;
    };
    double clear = 0.0, blocked = 1.0;
    for (int step = 0; step < kReachSteps; ++step) {
        const double share = 0.5 * (clear + blocked);
        (rebuild(share) ? clear : blocked) = share;
    }
    const double chosen = clear > 0.0 ? clear : 1.0;
    if (m_reach != chosen)
        rebuild(chosen);
    return 1;
}
