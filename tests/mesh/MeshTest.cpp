// Triangle meshes: smoothing by crease angle, triangle records, face validation and the
// stored forms.
#include "mesh/CMeshObject.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>

using test::ByteWriter;
using test::Bytes;

namespace {

// Sets only the three corner indices and checks none of them, so a test can name a vertex that
// does not exist. Normal indices, primitive type and surface keep whatever a new triangle starts
// with.
CMeshTriangle Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    CMeshTriangle t;
    t.SetVertices(a, b, c);
    return t;
}

// A cube of side 2 around the origin with its eight corners shared by twelve triangles
// that run counter-clockwise seen from outside.
void BuildCube(CMeshObject& mesh)
{
    // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
    // is therefore (1, -1, 1).
    for (int i = 0; i < 8; ++i)
        mesh.GetVerticies().Add(CSVector(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
    // Each face as a quad a, b, c, d counter-clockwise from outside.
    const std::uint16_t faces[6][4] = {{4, 5, 7, 6}, {1, 0, 2, 3}, {5, 1, 3, 7},
                                       {0, 4, 6, 2}, {6, 7, 3, 2}, {0, 1, 5, 4}};
    // Each quad splits along its a-c diagonal, so those two corners belong to both triangles of
    // the face and the other two to only one. That uneven count is what spreads the crease angles
    // at the corners.
    for (const auto& f : faces) {
        mesh.GetTriangles().Add(Triangle(f[0], f[1], f[2]));
        mesh.GetTriangles().Add(Triangle(f[0], f[2], f[3]));
    }
}

// The mean of the three corners. With the cube centred on the origin it also serves as a direction
// pointing out of the solid.
CVector Centroid(CMeshObject& mesh, const CMeshTriangle& t)
{
    CVector sum(0, 0, 0);
    for (int k = 0; k < 3; ++k)
        sum += CVector(mesh.GetVerticies()[t.GetVertexArray()[k]]);
    return sum / 3.0;
}

// Calls Serialize directly instead of going through WriteObject, so the bytes hold the contents
// without a class record. This gives the pieces from which a longer expected record is put
// together.
template <typename T>
Bytes StoredInPlace(T& object)
{
    return test::Store([&](CArchive& ar) { object.Serialize(ar); });
}

} // namespace

TEST(Mesh, CubeCornersKeepFaceNormalsBelowTheCreaseAndAverageAbove)
{
    // The averaged normal at a cube corner lies between 35.3 and 70.6 degrees from each
    // face meeting there, depending on how many of that face's triangles share the corner.
    struct Case {
        // The angles stay outside the range where corners differ. Corner 1 counts its faces 2, 1
        // and 1 times, so the nearest is acos(2/√6) = 35.3 degrees away; corner 0 counts 2, 2 and
        // 1, so the farthest is acos(1/3) = 70.5 degrees away. Hence 35 smooths nothing and 71
        // smooths everything.
        float crease;
        bool smooth;
    } const cases[] = {{1, false}, {30, false}, {35, false}, {71, true}, {89, true}, {120, true}};
    for (const Case& c : cases) {
        CMeshObject mesh;
        BuildCube(mesh);
        mesh.SetCreaseAngle(c.crease);
        ASSERT_EQ(mesh.CalculateNormals(), 1);
        EXPECT_TRUE(mesh.AreNormalsCalculated());
        // One normal per triangle comes first, then one per vertex. The vertex slots are there
        // even when the crease keeps every corner on its face normal.
        ASSERT_EQ(mesh.GetNormals().GetSize(), 12 + 8);
        for (int i = 0; i < 12; ++i) {
            const CMeshTriangle& t = mesh.GetTriangles()[i];
            const CVector face = mesh.GetNormals()[t.GetFaceNormalIndex()];
            // Each face plane lies 1 from the origin, so an outward unit normal gives a dot
            // product of 1; a reversed one would give -1.
            EXPECT_GT(face.Dot(Centroid(mesh, t)), 0.9) << "face normals point outwards";
            EXPECT_EQ(t.IsSmooth() != 0, c.smooth) << "crease " << c.crease << ", triangle " << i;
            for (int k = 0; k < 3; ++k) {
                const int vertex = t.GetVertexArray()[k];
                const int normal = t.GetNormalArray()[k];
                // A smooth corner on vertex 5 uses normal 12 + 5 = 17, while a sharp corner of
                // triangle i uses that triangle's own face normal, i.
                EXPECT_EQ(normal, c.smooth ? 12 + vertex : i) << "crease " << c.crease;
                if (c.smooth) {
                    const CVector averaged = mesh.GetNormals()[normal];
                    const CVector outwards = CVector(mesh.GetVerticies()[vertex]);
                    EXPECT_GT(averaged.Dot(outwards), 0.0);
                    EXPECT_NEAR(averaged.Length(), 1.0, 1e-6);
                }
            }
        }
    }
}

TEST(Mesh, AFlatMeshSharesVertexNormalsAndIsSmooth)
{
    // No crease angle is set here, so the mesh's initial one applies. All three triangles turn
    // counter-clockwise in the plane z = 0, so averaged and face normals coincide.
    CMeshObject mesh;
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {2.0f, 0.5f}})
        mesh.GetVerticies().Add(CSVector(x, y, 0));
    mesh.GetTriangles().Add(Triangle(0, 1, 2));
    mesh.GetTriangles().Add(Triangle(0, 2, 3));
    mesh.GetTriangles().Add(Triangle(1, 4, 2));
    ASSERT_EQ(mesh.CalculateNormals(), 1);
    for (int i = 0; i < 3; ++i) {
        const CMeshTriangle& t = mesh.GetTriangles()[i];
        EXPECT_TRUE(t.IsSmooth());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(t.GetNormalArray()[k], 3 + t.GetVertexArray()[k]);
    }
    // Vertex 2 is the one corner shared by all three triangles; its normal sits after the three
    // face normals.
    EXPECT_FLOAT_EQ(mesh.GetNormals()[3 + 2].z, 1.0f);

    CMeshObject empty;
    EXPECT_EQ(empty.CalculateNormals(), 0);
}

TEST(Mesh, RefusesNormalsForTrianglesThatNameMissingVertices)
{
    CMeshObject mesh;
    mesh.GetVerticies().Add(CSVector(0, 0, 0));
    // Index 9 is out of range with a single vertex, so the calculation must report 0 and leave the
    // calculated flag unset.
    mesh.GetTriangles().Add(Triangle(0, 0, 9));
    EXPECT_EQ(mesh.CalculateNormals(), 0);
    EXPECT_FALSE(mesh.AreNormalsCalculated());
}

TEST(Mesh, ValidateFacesZeroesVertexIndicesBeyondTheVertices)
{
    CMeshObject mesh;
    EXPECT_EQ(mesh.ValidateFaces(), 0);
    for (int i = 0; i < 4; ++i)
        mesh.GetVerticies().Add(CSVector(float(i), 0, 0));
    // With four vertices, 4 is the first index out of range. Bad indices become 0 and good ones
    // stay, so (4, 1, 7) turns into (0, 1, 0): the triangle remains in the array, now with a
    // repeated corner.
    mesh.GetTriangles().Add(Triangle(4, 1, 7));
    mesh.GetTriangles().Add(Triangle(3, 0xFFFF, 2));
    EXPECT_EQ(mesh.ValidateFaces(), 1);
    const std::uint16_t* first = mesh.GetTriangles()[0].GetVertexArray();
    const std::uint16_t* second = mesh.GetTriangles()[1].GetVertexArray();
    EXPECT_EQ((std::array<int, 6>{first[0], first[1], first[2], second[0], second[1], second[2]}),
              (std::array<int, 6>{0, 1, 0, 3, 0, 2}));
}

TEST(Mesh, StoresItsArraysOnlyWithTheSaveMeshFlag)
{
    CMeshObject mesh;
    mesh.SetName("Mesh");
    BuildCube(mesh);
    mesh.CalculateNormals();
    // Set after the normals are calculated: the expected record below still carries
    // NormalsCalculated, so a new crease angle must not clear that flag.
    mesh.SetCreaseAngle(45.0f);
    C3DObject& nodePart = mesh;
    const Bytes node = [&] {
        // The node part as a plain node writes it, without the class record.
        C3DObject plain;
        plain.SetName("Mesh");
        plain.SetFlags(nodePart.GetFlags());
        return StoredInPlace(plain);
    }();
    ASSERT_TRUE(mesh.ShouldSaveMesh());
    // The arrays follow the crease angle in a fixed order: normals, triangles, then vertices.
    const Bytes withMesh = ByteWriter()
                               .newClass("CMeshObject", 1)
                               .u32(1)
                               .append(node)
                               .u32(CMeshObject::SaveMesh | CMeshObject::NormalsCalculated)
                               .f32(45.0f)
                               .append(StoredInPlace(mesh.GetNormals()))
                               .append(StoredInPlace(mesh.GetTriangles()))
                               .append(StoredInPlace(mesh.GetVerticies()));
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(&mesh); });
    ASSERT_EQ(stored, withMesh);

    std::unique_ptr<CObject> loaded;
    test::Load(stored, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(CMeshObject))); });
    auto* copy = dynamic_cast<CMeshObject*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTriangles().GetSize(), 12);
    EXPECT_EQ(copy->GetVerticies().GetSize(), 8);
    // Storing the copy again must give identical bytes, which also covers the flags, crease angle
    // and array contents not compared one by one above.
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(copy); }), stored);

    mesh.ClearSaveMesh();
    // Clearing the flag changes the stored flags word and ends the record at the crease angle,
    // though the mesh in memory still has its arrays.
    const Bytes withoutMesh = ByteWriter()
                                  .newClass("CMeshObject", 1)
                                  .u32(1)
                                  .append(node)
                                  .u32(CMeshObject::NormalsCalculated)
                                  .f32(45.0f);
    const Bytes bare = test::Store([&](CArchive& ar) { ar.WriteObject(&mesh); });
    ASSERT_EQ(bare, withoutMesh);
    // The reset destroys the first loaded mesh, so copy dangles until the next line assigns it
    // again.
    test::Load(bare, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(CMeshObject))); });
    copy = dynamic_cast<CMeshObject*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTriangles().GetSize(), 0);
    EXPECT_EQ(copy->GetVerticies().GetSize(), 0);
}

TEST(Mesh, BoundsComeFromTheVerticesOnce)
{
    CMeshObject mesh;
    BuildCube(mesh);
    mesh.Translate(CVector(0, 0, 5));
    ASSERT_EQ(mesh.CalculateBounds(0.0), 1);
    EXPECT_TRUE(mesh.AreBoundsCalculated());
    // Local bounds ignore the translation, while the others include it: z runs from 5 - 1 = 4 to 5
    // + 1 = 6.
    EXPECT_FLOAT_EQ(mesh.GetLocalBoundsMinimum().x, -1.0f);
    EXPECT_FLOAT_EQ(mesh.GetBoundsMinimum().z, 4.0f);
    EXPECT_FLOAT_EQ(mesh.GetBoundsMaximum().z, 6.0f);

    // Having no vertices is not a failure: the call still returns 1, but the bounds stay marked as
    // not calculated.
    CMeshObject empty;
    EXPECT_EQ(empty.CalculateBounds(0.0), 1);
    EXPECT_FALSE(empty.AreBoundsCalculated());
}
