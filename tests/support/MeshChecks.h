#pragma once
// Measures of a triangle mesh that say whether it is a closed, consistently wound solid:
// how edges are shared, which triangles are degenerate or turn against their normal,
// the enclosed volume and the z extent. Vertices at the same position count as one,
// whatever their indices.
#include "math/CSVector.h"

#include <array>
#include <string>
#include <vector>

class CSVectorArray;
class CMeshTriangleArray;

namespace test {

struct MeshTriangle {
    std::array<int, 3> corners;  // vertex indices
    CSVector normal;             // the normal the triangle is meant to face along
};

struct MeshMeasures {
    int triangles = 0;
    int degenerate = 0;     // a repeated corner position
    int flat = 0;           // three distinct points on one line, to the rounding of floats
    int openEdges = 0;      // edges used by one triangle only
    int overusedEdges = 0;  // edges used by more than two triangles
    int sameWayEdges = 0;   // edges whose two triangles run along them the same way
    int againstNormal = 0;  // triangles that run clockwise seen from the side their normal points to
    double volume = 0.0;    // enclosed volume, positive when the triangles face outwards
    double minZ = 0.0;
    double maxZ = 0.0;

    // Every edge shared by exactly two triangles running it in opposite directions, no
    // corner repeated, and every triangle with an area counter-clockwise about its normal.
    // A flat triangle (three outline points along a straight edge) closes the surface as
    // well as any other; its edges show whether it turns with its neighbours.
    bool IsClosedSolid() const
    {
        return triangles > 0 && degenerate == 0 && openEdges == 0 && overusedEdges == 0 && sameWayEdges == 0 &&
               againstNormal == 0;
    }
    std::string Describe() const;
};

MeshMeasures MeasureMesh(const std::vector<CSVector>& positions, const std::vector<MeshTriangle>& triangles);
// A mesh's arrays: each triangle faces along the normal of its face-normal index.
MeshMeasures MeasureMesh(const CSVectorArray& vertices, const CSVectorArray& normals,
                         const CMeshTriangleArray& triangles);

// Where parts of a closed surface pass through each other, for a mesh whose vertices lie on
// a few z levels (an extruded outline): cut by a plane of constant z halfway between each
// two neighbouring levels, the section's edges cross. The number of crossing pairs of
// section edges summed over those planes; 0 for a surface that nowhere runs through itself
// between its levels.
int SectionCrossings(const CSVectorArray& vertices, const CMeshTriangleArray& triangles);

} // namespace test
