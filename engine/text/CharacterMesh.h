#pragma once
// A character's built mesh as the kept glyphs hold it, so that a character of the same
// glyph and extrusion settings takes it instead of building it again: the vertex, normal
// and triangle arrays, whose blocks are shared with the characters that took them, and
// the advance width.
#include "math/CSVectorArray.h"
#include "mesh/CMeshTriangleArray.h"

#include <cstddef>

class CharacterMesh {
public:
    CSVectorArray vertices;
    CSVectorArray normals;
    CMeshTriangleArray triangles;
    float advanceWidth = 0.0f;

    std::size_t SizeOf() const
    {
        return sizeof(*this) + std::size_t(vertices.GetSize() + normals.GetSize()) * sizeof(CSVector) +
               std::size_t(triangles.GetSize()) * sizeof(CMeshTriangle);
    }
};
