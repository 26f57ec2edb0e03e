#pragma once
// A glyph extruded into mesh arrays by the character geometry, for the geometry suites.
#include "support/MeshChecks.h"
#include "math/CSVectorArray.h"
#include "mesh/CMeshTriangleArray.h"
#include "text/ExtrusionData.h"

#include <memory>

class CGlyph;

namespace test {

struct GlyphMesh {
    CSVectorArray vertices;
    CSVectorArray normals;
    CMeshTriangleArray triangles;
    MeshMeasures Measure() const { return MeasureMesh(vertices, normals, triangles); }
};

// The glyph's faces, corners and walls in a corner style and location (hashed arrays).
std::unique_ptr<GlyphMesh> ExtrudeGlyph(const CGlyph& glyph, int style, int location, const ExtrusionData& data,
                                        float em);

} // namespace test
