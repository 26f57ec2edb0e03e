// Mesh triangle records and their array: corner order, smoothness and stored forms.
#include "mesh/CMeshTriangleArray.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

using test::ByteWriter;
using test::Bytes;

namespace {

CMeshTriangle Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    CMeshTriangle t;
    t.SetVertices(a, b, c);
    return t;
}

// Calls Serialize on the object itself, not through WriteObject, so the bytes begin with the
// object's own version word and carry no class record.
template <typename T>
Bytes StoredInPlace(T& object)
{
    return test::Store([&](CArchive& ar) { object.Serialize(ar); });
}

} // namespace

TEST(MeshTriangle, CornersReverseAndSmoothnessFollowsTheNormals)
{
    CMeshTriangle t = Triangle(10, 11, 12);
    t.SetNormals(20, 21, 22);
    // Arguments 1 and 3 exchange the first and third corner, in the vertex and the normal array
    // alike: 10 11 12 becomes 12 11 10.
    t.ReverseDirection(1, 3);
    EXPECT_EQ(t.GetVertexArray()[0], 12);
    EXPECT_EQ(t.GetVertexArray()[1], 11);
    EXPECT_EQ(t.GetVertexArray()[2], 10);
    EXPECT_EQ(t.GetNormalArray()[0], 22);
    EXPECT_EQ(t.GetNormalArray()[2], 20);

    t.SetFaceNormalIndex(5);
    t.SetNormals(5, 5, 5);
    t.SetSmooth();
    // CheckSmooth overrides the flag just set, because the three normal indices equal the face
    // normal index 5. One differing index, the 6 below, sets it again.
    t.CheckSmooth();
    EXPECT_FALSE(t.IsSmooth());
    t.SetNormals(5, 6, 5);
    t.CheckSmooth();
    EXPECT_TRUE(t.IsSmooth());
}

TEST(MeshTriangle, StoresEveryMemberInOrder)
{
    CMeshTriangle t = Triangle(1, 2, 3);
    t.SetNormals(4, 5, 6);
    t.SetPlaneConstant(-2.5f);
    t.SetProjectionAxis(2);
    t.SetFaceNormalIndex(9);
    t.SetFlags(CMeshTriangle::Smooth);
    t.SetInterpolationVector(CSVector(0.5f, 0, -1));
    t.SetPrimitiveType(CMeshTriangle::FirstOfQuadStrip);
    t.SetEdgeAxis(1);
    t.SetSurfaceIndex(7);
    const Bytes expected = ByteWriter()
                               .u32(1).f32(-2.5f).u16(2).u16(9).u32(1)
                               .u32(1).f32(0.5f).f32(0).f32(-1)
                               .u16(3).u16(1).u16(7)
                               .u16(1).u16(2).u16(3).u16(4).u16(5).u16(6);
    EXPECT_EQ(StoredInPlace(t), expected);
    CMeshTriangle loaded;
    EXPECT_EQ(test::Load(expected, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    // Storing the loaded triangle again compares every stored member in one step.
    EXPECT_EQ(StoredInPlace(loaded), expected);

    const Bytes bad = ByteWriter().u32(2);
    EXPECT_THROW(test::Load(bad, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

TEST(MeshTriangle, ArrayStoresACountThenTheTriangles)
{
    CMeshTriangleArray array;
    array.Add(Triangle(0, 1, 2));
    CMeshTriangle only = array[0];
    EXPECT_EQ(StoredInPlace(array), ByteWriter().u32(1).i32(1).append(StoredInPlace(only)).bytes());
    array.SetSize(200);
    EXPECT_EQ(array.GetMaxSize(), 200);
    // The capacity is exactly 200 here, so one more element has to enlarge it: 200 + 128 = 328,
    // not 201.
    array.SetSize(201);
    EXPECT_EQ(array.GetMaxSize(), 328) << "grows by 128";
}
