/*
 * Runs CharacterGeometry over one glyph into a new GlyphMesh, whose vertex and normal arrays get
 * their hash tables first. A Construct result other than 1 fails the calling test, but the mesh is
 * still returned.
 */
#include "support/GlyphMesh.h"

#include "glyph/CGlyph.h"
#include "text/CharacterGeometry.h"

#include <gtest/gtest.h>

namespace test {

std::unique_ptr<GlyphMesh> ExtrudeGlyph(const CGlyph& glyph, int style, int location, const ExtrusionData& data,
                                        float em)
{
    auto mesh = std::make_unique<GlyphMesh>();
    mesh->vertices.CreateHashTable();
    mesh->normals.CreateHashTable();
    CharacterGeometry geometry(mesh->vertices, mesh->normals, mesh->triangles, style, location, em);
    EXPECT_EQ(geometry.Construct(&glyph, data), 1);
    return mesh;
}

} // namespace test
