/*
 * Checks triangle meshes by joining vertices at equal positions into ids and working on those ids
 * instead of the mesh's own indices. One MeasureMesh copies the mesh arrays into plain lists and
 * hands them to the other, which counts how the triangles use each edge and sums up volume and z
 * extent. SectionCrossings works apart from them: it slices the mesh between its z levels and
 * tests the cut segments of each slice against one another.
 */
#include "support/MeshChecks.h"

#include "math/CSVectorArray.h"
#include "math/CVector.h"
#include "mesh/CMeshTriangleArray.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

namespace test {

std::string MeshMeasures::Describe() const
{
    std::ostringstream text;
    text << triangles << " triangles, " << degenerate << " degenerate, " << flat << " flat, " << openEdges << " open edges, "
         << overusedEdges << " edges of more than two triangles, " << sameWayEdges << " edges run the same way, "
         << againstNormal << " against their normal, volume " << volume << ", z " << minZ << " to " << maxZ;
    return text.str();
}

MeshMeasures MeasureMesh(const std::vector<CSVector>& positions, const std::vector<MeshTriangle>& triangles)
{
    MeshMeasures measures;
    measures.triangles = int(triangles.size());

    // One id per distinct position.
    std::map<std::tuple<float, float, float>, int> ids;
    std::vector<int> idOf(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const CSVector& p = positions[i];
        // emplace keeps an entry that is already there and returns it, so equal positions get the
        // id of the first: positions A, B, A get 0, 1, 0.
        idOf[i] = ids.emplace(std::make_tuple(p.x, p.y, p.z), int(ids.size())).first->second;
    }

    // Directed edge uses, keyed by the unordered pair.
    std::map<std::pair<int, int>, std::pair<int, int>> edges;  // (forward uses, backward uses)
    // The first corner sets both bounds; starting from the default 0 would pull 0 into the extent
    // of a mesh that lies wholly above or below it.
    bool first = true;
    for (const MeshTriangle& triangle : triangles) {
        const CVector a = positions[triangle.corners[0]];
        const CVector b = positions[triangle.corners[1]];
        const CVector c = positions[triangle.corners[2]];
        for (const CVector& p : {a, b, c}) {
            measures.minZ = first ? p.z : std::min(measures.minZ, p.z);
            measures.maxZ = first ? p.z : std::max(measures.maxZ, p.z);
            first = false;
        }
        const CVector cross = (b - a).Cross(c - a);
        const double longest = std::max({(b - a).Length(), (c - b).Length(), (a - c).Length()});
        const int ia = idOf[triangle.corners[0]], ib = idOf[triangle.corners[1]], ic = idOf[triangle.corners[2]];
        // Positions are floats: a triangle of points on one line keeps a facing below their
        // rounding, which says nothing about the way it turns.
        const double magnitude = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z), std::fabs(b.x), std::fabs(b.y),
                                           std::fabs(b.z), std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)});
        // The bound grows with the triangle's size and its distance from the origin: for a longest
        // side of 10 and a largest coordinate of 100 it is about 0.001 (8 * 1.19e-7 * 10 * 100). A
        // repeated corner is tested before it, because its cross product is zero too and would
        // count as flat.
        const double rounding = 8.0 * FLT_EPSILON * longest * magnitude;
        if (ia == ib || ib == ic || ia == ic)
            ++measures.degenerate;
        else if (cross.Length() <= rounding)
            ++measures.flat;
        else if (cross.Dot(CVector(triangle.normal)) <= 0.0)
            ++measures.againstNormal;
        // The signed volume of the tetrahedron from the origin to the triangle: corners (1,0,0),
        // (0,1,0), (0,0,1) give 1/6. Over a closed surface the parts outside the solid cancel,
        // wherever the origin lies; with open edges the sum depends on the origin. Degenerate and
        // flat triangles still add their edges below.
        measures.volume += a.Dot(b.Cross(c)) / 6.0;
        // The smaller id comes first in the key and the direction picks the counter: an edge run
        // from 5 to 2 is a backward use of (2, 5).
        for (const auto& [from, to] : {std::pair{ia, ib}, std::pair{ib, ic}, std::pair{ic, ia}}) {
            if (from < to)
                ++edges[{from, to}].first;
            else
                ++edges[{to, from}].second;
        }
    }
    for (const auto& [edge, uses] : edges) {
        // Two triangles that turn alike run their shared edge once each way, counts 1 and 1. With
        // a total of 2, a forward count of 0 or 2 means that both run it the same way.
        const int total = uses.first + uses.second;
        if (total == 1)
            ++measures.openEdges;
        else if (total > 2)
            ++measures.overusedEdges;
        else if (uses.first != 1)
            ++measures.sameWayEdges;
    }
    return measures;
}

MeshMeasures MeasureMesh(const CSVectorArray& vertices, const CSVectorArray& normals,
                         const CMeshTriangleArray& triangles)
{
    std::vector<CSVector> positions(vertices.GetData(), vertices.GetData() + vertices.GetSize());
    std::vector<MeshTriangle> list;
    for (int i = 0; i < triangles.GetSize(); ++i) {
        const CMeshTriangle& t = triangles.GetData()[i];
        const std::uint16_t* v = t.GetVertexArray();
        list.push_back({{v[0], v[1], v[2]}, normals[t.GetFaceNormalIndex()]});
    }
    return MeasureMesh(positions, list);
}

int SectionCrossings(const CSVectorArray& vertices, const CMeshTriangleArray& triangles)
{
    // One id per distinct position, so that an edge shared by two triangles is cut at the
    // same point, bit for bit, from both.
    std::map<std::tuple<float, float, float>, int> ids;
    std::vector<int> idOf(std::size_t(vertices.GetSize()));
    std::vector<CVector> positions;
    for (int i = 0; i < vertices.GetSize(); ++i) {
        const CSVector& p = vertices[i];
        const auto [found, added] = ids.emplace(std::make_tuple(p.x, p.y, p.z), int(positions.size()));
        if (added)
            positions.push_back(CVector(p));
        idOf[std::size_t(i)] = found->second;
    }
    std::vector<double> levels;
    for (const CVector& p : positions)
        levels.push_back(p.z);
    std::sort(levels.begin(), levels.end());
    // unique drops neighbouring equals only, hence the sort before it. Levels 0, 0, 5, 5 become 0,
    // 5 and give one plane at 2.5; a mesh with a single level gives none.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    struct Segment {
        CVector a, b;
        double left, right;
    };
    // The side of the line from p to q on which r lies, seen in x and y: 1 for left, -1 for right,
    // 0 on the line. (0,0), (1,0), (0,1) gives 1.
    const auto orientation = [](const CVector& p, const CVector& q, const CVector& r) {
        const double value = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return value > 0.0 ? 1 : value < 0.0 ? -1 : 0;
    };
    const auto same = [](const CVector& p, const CVector& q) { return p.x == q.x && p.y == q.y; };
    int crossings = 0;
    for (std::size_t level = 0; level + 1 < levels.size(); ++level) {
        // Halfway between neighbouring levels no vertex lies on the plane, so a triangle is cut
        // through two of its edges or not at all.
        const double z = 0.5 * (levels[level] + levels[level + 1]);
        std::vector<Segment> section;
        for (int t = 0; t < triangles.GetSize(); ++t) {
            const std::uint16_t* v = triangles.GetData()[t].GetVertexArray();
            std::vector<CVector> cut;
            for (int k = 0; k < 3; ++k) {
                // Both triangles of an edge must interpolate from the same end, the smaller id, or
                // rounding could give two slightly different points and the neighbour test below
                // would miss that they meet.
                int from = idOf[v[k]], to = idOf[v[(k + 1) % 3]];
                if (from > to)
                    std::swap(from, to);
                const CVector& p = positions[std::size_t(from)];
                const CVector& q = positions[std::size_t(to)];
                // The ends lie on different sides of the plane, so q.z - p.z is not zero. For z
                // from 0 to 10 and a plane at 5 the factor is 0.5.
                if ((p.z < z) != (q.z < z))
                    cut.push_back(p + (q - p) * ((z - p.z) / (q.z - p.z)));
            }
            if (cut.size() == 2 && !same(cut[0], cut[1]))
                section.push_back({cut[0], cut[1], std::min(cut[0].x, cut[1].x), std::max(cut[0].x, cut[1].x)});
        }
        // Sorted by left end, the inner loop can stop at the first segment that starts beyond
        // s.right: those after it start no earlier and cannot overlap s in x.
        std::sort(section.begin(), section.end(), [](const Segment& s, const Segment& t) { return s.left < t.left; });
        for (std::size_t i = 0; i < section.size(); ++i) {
            const Segment& s = section[i];
            for (std::size_t j = i + 1; j < section.size() && section[j].left <= s.right; ++j) {
                const Segment& t = section[j];
                if (same(s.a, t.a) || same(s.a, t.b) || same(s.b, t.a) || same(s.b, t.b))
                    continue;  // neighbours along the section
                // Each segment must have its ends strictly on opposite sides of the other. An end
                // that just touches, or segments along one line, give a product of 0 and do not
                // count.
                if (orientation(s.a, s.b, t.a) * orientation(s.a, s.b, t.b) < 0 &&
                    orientation(t.a, t.b, s.a) * orientation(t.a, t.b, s.b) < 0)
                    ++crossings;
            }
        }
    }
    return crossings;
}

} // namespace test
