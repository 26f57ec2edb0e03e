#include "support/MeshChecks.h"

#include "math/CSVectorArray.h"
#include "math/CVector.h"
#include "mesh/CMeshTriangleArray.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

namespace test {

std::string MeshMeasures::Describe() const
{
    std::ostringstream text;
    text << triangles << " triangles, " << degenerate << " degenerate, " << openEdges << " open edges, "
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
        idOf[i] = ids.emplace(std::make_tuple(p.x, p.y, p.z), int(ids.size())).first->second;
    }

    // Directed edge uses, keyed by the unordered pair.
    std::map<std::pair<int, int>, std::pair<int, int>> edges;  // (forward uses, backward uses)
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
        if (ia == ib || ib == ic || ia == ic || cross.Length() <= 1e-9 * longest * longest)
            ++measures.degenerate;
        else if (cross.Dot(CVector(triangle.normal)) <= 0.0)
            ++measures.againstNormal;
        measures.volume += a.Dot(b.Cross(c)) / 6.0;
        for (const auto& [from, to] : {std::pair{ia, ib}, std::pair{ib, ic}, std::pair{ic, ia}}) {
            if (from < to)
                ++edges[{from, to}].first;
            else
                ++edges[{to, from}].second;
        }
    }
    for (const auto& [edge, uses] : edges) {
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

} // namespace test
