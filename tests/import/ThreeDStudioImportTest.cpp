// Importing 3D Studio files: files written by lib3ds, an independent writer; files laid
// out here byte by byte for the cases a writer would not make; damaged files.
#include "import/ThreeDStudioObject.h"
#include "mesh/TriangularMeshObject.h"
#include "support/ArchiveBytes.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <array>

using test::ByteWriter;
using test::Bytes;

namespace {

// A chunk: its id, its whole length, then its parts.
Bytes Chunk(std::uint16_t id, std::initializer_list<Bytes> parts = {})
{
    Bytes body;
    for (const Bytes& part : parts)
        body.insert(body.end(), part.begin(), part.end());
    ByteWriter chunk;
    chunk.u16(id).u32(std::uint32_t(body.size() + 6)).append(body);
    return chunk.bytes();
}

Bytes Name(const std::string& name)
{
    return ByteWriter().raw(name).u8(0).bytes();
}

Bytes FloatColor(std::uint16_t id, float r, float g, float b)
{
    return Chunk(id, {Chunk(0x0010, {ByteWriter().f32(r).f32(g).f32(b)})});
}

Bytes Percent(std::uint16_t id, std::int16_t percent)
{
    return Chunk(id, {Chunk(0x0030, {ByteWriter().u16(std::uint16_t(percent))})});
}

// A triangle object: vertices (x, y, z) as the file holds them, faces, material groups.
Bytes Triangles(const std::string& name, const std::vector<CSVector>& vertices,
                const std::vector<std::array<std::uint16_t, 3>>& faces, std::initializer_list<Bytes> faceGroups = {},
                std::initializer_list<Bytes> beforeMesh = {}, std::initializer_list<Bytes> afterMesh = {})
{
    ByteWriter points;
    points.u16(std::uint16_t(vertices.size()));
    for (const CSVector& v : vertices)
        points.f32(v.x).f32(v.y).f32(v.z);
    ByteWriter faceList;
    faceList.u16(std::uint16_t(faces.size()));
    for (const auto& f : faces)
        faceList.u16(f[0]).u16(f[1]).u16(f[2]).u16(7);
    for (const Bytes& group : faceGroups)
        faceList.append(group);
    std::vector<Bytes> parts{Name(name)};
    parts.insert(parts.end(), beforeMesh);
    parts.push_back(Chunk(0x4100, {Chunk(0x4110, {points}), Chunk(0x4120, {faceList}),
                                   Chunk(0x4160, {Bytes(48, 0)})}));
    parts.insert(parts.end(), afterMesh);
    Bytes body;
    for (const Bytes& p : parts)
        body.insert(body.end(), p.begin(), p.end());
    return Chunk(0x4000, {body});
}

Bytes Group(const std::string& material, std::initializer_list<std::uint16_t> faces)
{
    ByteWriter group;
    group.append(Name(material)).u16(std::uint16_t(faces.size()));
    for (std::uint16_t f : faces)
        group.u16(f);
    return Chunk(0x4130, {group});
}

const std::vector<CSVector> kTriangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};

struct Imported {
    int result = 0;
    std::unique_ptr<ThreeDStudioObject> node = std::make_unique<ThreeDStudioObject>();
};

Imported ImportBytes(const Bytes& bytes)
{
    // A new name for every file: rewriting one file in place makes the file system
    // flush it each time.
    static const test::TempDir dir;
    static int serial = 0;
    const auto path = dir / ("file" + std::to_string(++serial) + ".3ds");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    Imported imported;
    imported.result = imported.node->CreateFromFile(path.string());
    std::filesystem::remove(path);
    return imported;
}

TriangularMeshObject* Mesh(const ThreeDStudioObject& node, int index)
{
    C3DObject* child = node.GetChildByIndex(index);
    return child && child->IsKindOf(KV_RUNTIME_CLASS(TriangularMeshObject)) ? static_cast<TriangularMeshObject*>(child)
                                                                            : nullptr;
}

void ExpectColor(const CColor& c, float r, float g, float b, float alpha, float tolerance = 1e-6f)
{
    EXPECT_NEAR(c.GetRed(), r, tolerance);
    EXPECT_NEAR(c.GetGreen(), g, tolerance);
    EXPECT_NEAR(c.GetBlue(), b, tolerance);
    EXPECT_NEAR(c.GetAlpha(), alpha, 1e-6);
}

// ---- lib3ds ----

Lib3dsMaterial* Material(const char* name, float r, float g, float b)
{
    Lib3dsMaterial* m = lib3ds_material_new();
    std::strcpy(m->name, name);
    const float rgb[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        m->ambient[i] = rgb[i] * 0.2f;
        m->diffuse[i] = rgb[i];
        m->specular[i] = 1.0f;
    }
    m->shininess = 0.25f;
    m->transparency = 0.5f;
    return m;
}

// A cube of 8 corners and 12 faces, the first 6 faces red, the others with no material;
// and one triangle in blue.
void WriteWithLib3ds(const std::string& path)
{
    Lib3dsFile* file = lib3ds_file_new();
    lib3ds_file_insert_material(file, Material("Red", 1, 0, 0));
    lib3ds_file_insert_material(file, Material("Blue", 0, 0.2f, 1));

    Lib3dsMesh* cube = lib3ds_mesh_new("Cube");
    lib3ds_mesh_new_point_list(cube, 8);
    for (int i = 0; i < 8; ++i) {
        cube->pointL[i].pos[0] = float(i & 1);
        cube->pointL[i].pos[1] = float(i >> 1 & 1);
        cube->pointL[i].pos[2] = float(i >> 2 & 1);
    }
    const std::uint16_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                        {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    lib3ds_mesh_new_face_list(cube, 12);
    for (int i = 0; i < 12; ++i) {
        std::memcpy(cube->faceL[i].points, faces[i], sizeof faces[i]);
        if (i < 6)
            std::strcpy(cube->faceL[i].material, "Red");
    }
    lib3ds_file_insert_mesh(file, cube);

    Lib3dsMesh* triangle = lib3ds_mesh_new("Tri");
    lib3ds_mesh_new_point_list(triangle, 3);
    for (int i = 0; i < 3; ++i) {
        triangle->pointL[i].pos[0] = kTriangle[i].x;
        triangle->pointL[i].pos[1] = kTriangle[i].y;
        triangle->pointL[i].pos[2] = kTriangle[i].z + 5;
    }
    lib3ds_mesh_new_face_list(triangle, 1);
    triangle->faceL[0].points[0] = 0;
    triangle->faceL[0].points[1] = 1;
    triangle->faceL[0].points[2] = 2;
    std::strcpy(triangle->faceL[0].material, "Blue");
    lib3ds_file_insert_mesh(file, triangle);

    ASSERT_TRUE(lib3ds_file_save(file, path.c_str()));
    lib3ds_file_free(file);
}

} // namespace

TEST(ThreeDStudioImport, FileWrittenByLib3dsGivesItsMeshesAndMaterialColours)
{
    test::TempDir dir;
    const std::string path = (dir / "lib3ds.3ds").string();
    WriteWithLib3ds(path);

    ThreeDStudioObject node;
    ASSERT_EQ(node.CreateFromFile(path), 1);
    EXPECT_TRUE(node.IsDefined());
    EXPECT_TRUE(node.IsEditable());

    const CNamedColorArray& colors = node.GetMaterialColors();
    ASSERT_EQ(colors.GetSize(), 3);
    EXPECT_EQ(colors[0].GetName(), "Undefined");
    ExpectColor(colors[0].GetDiffuseColor(), 0.5f, 0.5f, 0.5f, 1);
    // lib3ds keeps its materials sorted by name.
    const int red = colors.FindName("Red");
    const int blue = colors.FindName("Blue");
    ASSERT_GT(red, 0);
    ASSERT_GT(blue, 0);
    // Colours come as bytes: 0.2 is 51 / 255.
    ExpectColor(colors[red].GetDiffuseColor(), 1, 0, 0, 0.5f);
    ExpectColor(colors[blue].GetDiffuseColor(), 0, 0.2f, 1, 0.5f);
    ExpectColor(colors[blue].GetAmbientColor(), 0, 0.04f, 0.2f, 1, 0.5f / 255); // 10.2 / 255 as a byte
    ExpectColor(colors[red].GetSpecularColor(), 1, 1, 1, 1);
    EXPECT_FLOAT_EQ(colors[red].GetShininess(), 96);

    ASSERT_EQ(node.GetChildCount(), 2);
    TriangularMeshObject* cube = Mesh(node, 0);
    TriangularMeshObject* tri = Mesh(node, 1);
    ASSERT_TRUE(cube && tri);
    EXPECT_EQ(cube->GetMeshName(), "Cube");
    EXPECT_EQ(tri->GetMeshName(), "Tri");
    EXPECT_EQ(cube->GetVerticies().GetSize(), 8);
    EXPECT_EQ(cube->GetFaces().GetSize(), 12);
    EXPECT_EQ(tri->GetVerticies().GetSize(), 3);
    EXPECT_EQ(tri->GetFaces().GetSize(), 1);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cube->GetFaces()[i].GetMaterialIndex(), i < 6 ? red : 0) << "face " << i;
    EXPECT_EQ(tri->GetFaces()[0].GetMaterialIndex(), blue);
    EXPECT_EQ(cube->GetMaterialColors(), &node.GetMaterialColors());
    EXPECT_TRUE(cube->IsDefined());

    // The file's z axis is up; ours is y: (0, 0, 5 + 1) becomes (0, 6, 0).
    const CSVector top = tri->GetVerticies()[2];
    EXPECT_NEAR(top.x, 0, 1e-6);
    EXPECT_NEAR(top.y, 6, 1e-6);
    EXPECT_NEAR(top.z, 0, 1e-6);
    EXPECT_NEAR(cube->GetLocalBoundsMaximum().y, 1, 1e-6);
    EXPECT_NEAR(cube->GetLocalBoundsMinimum().z, -1, 1e-6);
}

TEST(ThreeDStudioImport, MaterialEntriesAndObjectsLaidOutByHand)
{
    const Bytes file = Chunk(
        0xC23D, // a project file's main chunk reads like 0x4D4D
        {Chunk(0x0002, {ByteWriter().u32(3)}),
         Chunk(0x3D3D,
               {Chunk(0xAFFF, {Chunk(0xA000, {Name("Glass")}), Percent(0xA050, 25), Percent(0xA040, 25),
                               FloatColor(0xA020, 0.25f, 0.5f, 0.75f), Chunk(0xA080)}),
                Chunk(0xAFFF, {Chunk(0xA000, {Name("Odd")}),
                               Chunk(0xA010, {Chunk(0x0013, {ByteWriter().f32(1).f32(1).f32(1)})}),
                               Chunk(0xA040, {Chunk(0x0031, {ByteWriter().f32(0.5f)})}),
                               Chunk(0xA050, {Chunk(0x0032, {ByteWriter().f32(0.5f)})})}),
                // The hidden flag before the mesh does nothing; the shadow flag after it counts.
                Triangles("Flagged", kTriangle, {{0, 1, 2}, {2, 1, 0}},
                          {Group("Glass", {1, 99}), Group("Missing", {0})}, {Chunk(0x4010)}, {Chunk(0x4012)}),
                // A light: no mesh, no child, no failure.
                Chunk(0x4000, {Name("Lamp"), Chunk(0x4600, {ByteWriter().f32(0).f32(0).f32(0)})}),
                // A face with a vertex index beyond the vertices is left out and counted.
                Triangles("Loose", kTriangle, {{0, 1, 9}})})});
    const Imported imported = ImportBytes(file);
    ASSERT_EQ(imported.result, 1);
    const ThreeDStudioObject& node = *imported.node;

    const CNamedColorArray& colors = node.GetMaterialColors();
    ASSERT_EQ(colors.GetSize(), 3);
    const CNamedColor glass = colors[1];
    ExpectColor(glass.GetDiffuseColor(), 0.25f, 0.5f, 0.75f, 0.75f);
    ExpectColor(glass.GetEmissionColor(), 0.25f, 0.5f, 0.75f, 0.75f); // self-illuminated
    ExpectColor(glass.GetAmbientColor(), 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(glass.GetShininess(), 96);
    // Unknown colour and percentage kinds: the colour stays, the percentage is 0; a
    // float percentage is taken as it is.
    const CNamedColor odd = colors[2];
    ExpectColor(odd.GetAmbientColor(), 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(odd.GetShininess(), 64);
    ExpectColor(odd.GetDiffuseColor(), 0, 0, 0, 1);

    ASSERT_EQ(node.GetChildCount(), 2);
    TriangularMeshObject* flagged = Mesh(node, 0);
    TriangularMeshObject* loose = Mesh(node, 1);
    ASSERT_TRUE(flagged && loose);
    EXPECT_FALSE(flagged->IsHidden());
    EXPECT_TRUE(flagged->IsShadow());
    EXPECT_EQ(flagged->GetFaces()[0].GetMaterialIndex(), 0); // "Missing" is "Undefined"
    EXPECT_EQ(flagged->GetFaces()[1].GetMaterialIndex(), 1);
    EXPECT_EQ(flagged->GetFaces()[1].GetFlags(), 7);
    EXPECT_EQ(loose->GetFaces().GetSize(), 0);
    EXPECT_EQ(node.GetRefusedFaceCount(), 1);
    // (0, 0, 1) of the file: same x, z 0.
    EXPECT_NEAR(flagged->GetVerticies()[2].x, 0, 1e-6);
    EXPECT_NEAR(flagged->GetVerticies()[2].y, 1, 1e-6);
    EXPECT_NEAR(flagged->GetVerticies()[2].z, 0, 1e-6);
}

// A file laid out by hand: mesh "Panel" of 4 vertices with faces (0, 1, 2), (0, 2, 3) and
// (0, 2, 9), mesh "Stray" of 3 vertices with the one face (0, 1, 5). The two faces that
// point past their vertices are left out and counted; the rest comes in as it stands.
TEST(ThreeDStudioImport, FacesPointingPastTheVerticesAreLeftOutAndCounted)
{
    ThreeDStudioObject node;
    ASSERT_EQ(node.CreateFromFile(test::FixturePath("3ds/stray-faces.3ds").string()), 1);
    EXPECT_EQ(node.GetRefusedFaceCount(), 2);
    ASSERT_EQ(node.GetChildCount(), 2);
    const TriangularMeshObject* panel = Mesh(node, 0);
    const TriangularMeshObject* stray = Mesh(node, 1);
    ASSERT_TRUE(panel && stray);
    ASSERT_EQ(panel->GetFaces().GetSize(), 2);
    const std::array<int, 3> kept[2] = {{0, 1, 2}, {0, 2, 3}};
    for (int i = 0; i < 2; ++i) {
        const TriangularFace& face = panel->GetFaces()[i];
        EXPECT_EQ((std::array<int, 3>{face.GetA(), face.GetB(), face.GetC()}), kept[i]) << "face " << i;
    }
    EXPECT_EQ(stray->GetFaces().GetSize(), 0);
    EXPECT_EQ(stray->GetVerticies().GetSize(), 3);
    // A second import into the node counts its own file's faces only.
    ASSERT_EQ(node.CreateFromFile(test::FixturePath("3ds/wedge.3ds").string()), 1);
    EXPECT_EQ(node.GetRefusedFaceCount(), 0);
}

TEST(ThreeDStudioImport, LongNamesAreCutAndTheRestOfTheNameSkipped)
{
    const std::string longName(100, 'n');
    const Imported imported = ImportBytes(Chunk(0x4D4D, {Chunk(0x3D3D, {Triangles(longName, kTriangle, {{0, 1, 2}})})}));
    ASSERT_EQ(imported.result, 1);
    ASSERT_NE(Mesh(*imported.node, 0), nullptr);
    EXPECT_EQ(Mesh(*imported.node, 0)->GetMeshName(), std::string(80, 'n'));
    EXPECT_EQ(Mesh(*imported.node, 0)->GetVerticies().GetSize(), 3);
}

TEST(ThreeDStudioImport, RefusedFiles)
{
    const Bytes mesh = Triangles("Mesh", kTriangle, {{0, 1, 2}});
    ByteWriter unterminated;
    unterminated.u16(0x4000).u32(6 + 5).raw("Named");
    ByteWriter tooManyVertices;
    tooManyVertices.u16(0x4110).u32(6 + 2 + 12).u16(2).f32(0).f32(0).f32(0);
    ByteWriter shortChunk;
    shortChunk.u16(0x4010).u32(3).u8(0).u8(0).u8(0);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"not a 3D Studio file", Chunk(0x4D4E, {Chunk(0x3D3D, {mesh})})},
        {"landscape", Chunk(0x4D4D, {Chunk(0x3D3D, {Triangles("Landscape", kTriangle, {{0, 1, 2}})})})},
        {"editor chunk beyond the main chunk",
         ByteWriter().u16(0x4D4D).u32(6 + 6).u16(0x3D3D).u32(6 + std::uint32_t(mesh.size())).append(mesh)},
        {"vertex list beyond its mesh",
         Chunk(0x4D4D, {Chunk(0x3D3D, {Chunk(0x4000, {Name("M"), ByteWriter().u16(0x4100).u32(6 + 6).u16(0x4110).u32(
                                                                           0x7FFFFFFF)})})})},
        {"more vertices than the chunk holds",
         Chunk(0x4D4D, {Chunk(0x3D3D, {Chunk(0x4000, {Name("M"), Chunk(0x4100, {tooManyVertices})})})})},
        {"chunk shorter than its header", Chunk(0x4D4D, {Chunk(0x3D3D, {Chunk(0x4000, {Name("M"), shortChunk})})})},
        {"name without its terminator", Chunk(0x4D4D, {Chunk(0x3D3D, {unterminated})})},
        {"sub-chunk of a main chunk longer than the file, beyond the file",
         ByteWriter().u16(0x4D4D).u32(1000).u16(0x3D3D).u32(6 + 500).append(mesh)},
        {"stray bytes too short for a header", Chunk(0x4D4D, {Chunk(0x3D3D, {mesh, ByteWriter().u16(0x4000)})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Imported imported = ImportBytes(c.bytes);
        EXPECT_EQ(imported.result, 0);
    }

    ThreeDStudioObject missing;
    EXPECT_EQ(missing.CreateFromFile("/nonexistent/folder/file.3ds"), 0);
}

// Damage that other readers of the format load: what the file holds is read.
TEST(ThreeDStudioImport, DamageOtherReadersLoadIsReadAsFarAsItGoes)
{
    const Bytes mesh = Triangles("Mesh", kTriangle, {{0, 1, 2}}, {Group("Red", {0})});
    const Bytes editor = Chunk(
        0x3D3D,
        {Chunk(0xAFFF, {Chunk(0xA000, {ByteWriter().raw("Red")}), // no terminator: the name ends with its chunk
                        FloatColor(0xA010, 0.5f, 0.25f, 0.125f),
                        // A float colour cut short, and a colour holding bytes that are no
                        // chunk: both keep the colour they had.
                        Chunk(0xA020, {Chunk(0x0010, {ByteWriter().f32(1)})}),
                        Chunk(0xA030, {ByteWriter().u16(0x0011).u32(600).u8(9).u8(9)})}),
         mesh});
    // The main chunk's length runs far past the end of the file.
    const Bytes file = ByteWriter().u16(0x4D4D).u32(100000).append(editor);
    const Imported imported = ImportBytes(file);
    ASSERT_EQ(imported.result, 1);
    const CNamedColorArray& colors = imported.node->GetMaterialColors();
    ASSERT_EQ(colors.GetSize(), 2);
    const CNamedColor red = colors[1];
    EXPECT_EQ(red.GetName(), "Red");
    ExpectColor(red.GetAmbientColor(), 0.5f, 0.25f, 0.125f, 1);
    ExpectColor(red.GetDiffuseColor(), 0, 0, 0, 1);
    ExpectColor(red.GetSpecularColor(), 0, 0, 0, 1);
    ASSERT_EQ(imported.node->GetChildCount(), 1);
    ASSERT_NE(Mesh(*imported.node, 0), nullptr);
    EXPECT_EQ(Mesh(*imported.node, 0)->GetFaces()[0].GetMaterialIndex(), 1) << "the group found the named material";
}

TEST(ThreeDStudioImport, EveryCutOfAFileFailsUnlessItFallsBetweenTopLevelChunks)
{
    test::TempDir dir;
    const std::string path = (dir / "whole.3ds").string();
    WriteWithLib3ds(path);
    std::ifstream in(path, std::ios::binary);
    const Bytes whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 100u);
    ASSERT_EQ(ImportBytes(whole).result, 1);

    // Where the top-level chunks begin: a main chunk cut there is whole again.
    std::set<std::size_t> boundaries;
    for (std::size_t at = 6; at + 6 <= whole.size();) {
        boundaries.insert(at);
        std::uint32_t length = 0;
        std::memcpy(&length, whole.data() + at + 2, 4);
        at += length;
    }
    ASSERT_GE(boundaries.size(), 2u);

    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        Bytes bytes(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        // The main chunk is read to the end of the file: the cut is met inside a chunk,
        // unless it falls between two top-level chunks; the same with the main chunk's
        // length made to fit.
        EXPECT_EQ(ImportBytes(bytes).result, cut >= 6 && boundaries.count(cut) ? 1 : 0) << "cut at " << cut;
        if (cut < 6)
            continue;
        const std::uint32_t length = std::uint32_t(cut);
        std::memcpy(bytes.data() + 2, &length, 4);
        EXPECT_EQ(ImportBytes(bytes).result, boundaries.count(cut) ? 1 : 0) << "fitted cut at " << cut;
    }
}

TEST(ThreeDStudioImport, FileExportedByAssimpFromAWedgeModel)
{
    // wedge.obj: a wedge 2 wide, 1 high and 3 deep, its two ends green and its three
    // sides yellow; assimp wrote it as one object per material, corners not shared.
    ThreeDStudioObject node;
    ASSERT_EQ(node.CreateFromFile(test::FixturePath("3ds/wedge.3ds").string()), 1);

    const CNamedColorArray& colors = node.GetMaterialColors();
    const int green = colors.FindName("Green_1");
    const int yellow = colors.FindName("Yellow_2");
    ASSERT_GT(green, 0);
    ASSERT_GT(yellow, 0);
    ExpectColor(colors[green].GetDiffuseColor(), 0, 0.8f, 0, 1);
    ExpectColor(colors[green].GetAmbientColor(), 0, 0.2f, 0, 1);
    ExpectColor(colors[yellow].GetDiffuseColor(), 1, 1, 0, 1);
    ExpectColor(colors[yellow].GetSpecularColor(), 0.5f, 0.5f, 0.5f, 1);
    // assimp marks every material self-illuminated: the emission copies the diffuse.
    ExpectColor(colors[yellow].GetEmissionColor(), 1, 1, 0, 1);

    ASSERT_EQ(node.GetChildCount(), 2);
    const TriangularMeshObject* ends = Mesh(node, 0);
    const TriangularMeshObject* sides = Mesh(node, 1);
    ASSERT_TRUE(ends && sides);
    EXPECT_EQ(ends->GetVerticies().GetSize(), 6);
    EXPECT_EQ(ends->GetFaces().GetSize(), 2);
    EXPECT_EQ(sides->GetVerticies().GetSize(), 6);
    EXPECT_EQ(sides->GetFaces().GetSize(), 6);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ends->GetFaces()[i].GetMaterialIndex(), green);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sides->GetFaces()[i].GetMaterialIndex(), yellow);

    // assimp stored the model's coordinates as they were, so its y became the file's
    // depth and its z the file's up: the wedge now stands 3 high and 1 deep towards -z
    // (the box assimp's own reader reports for this file: (0, 0, -1) to (2, 3, 0)).
    CSVector minimum(1e9f, 1e9f, 1e9f), maximum(-1e9f, -1e9f, -1e9f);
    for (const TriangularMeshObject* mesh : {ends, sides})
        for (int i = 0; i < mesh->GetVerticies().GetSize(); ++i) {
            const CSVector v = mesh->GetVerticies().GetAt(i);
            minimum.SetVector(std::min(minimum.x, v.x), std::min(minimum.y, v.y), std::min(minimum.z, v.z));
            maximum.SetVector(std::max(maximum.x, v.x), std::max(maximum.y, v.y), std::max(maximum.z, v.z));
        }
    EXPECT_NEAR(minimum.x, 0, 1e-6);
    EXPECT_NEAR(minimum.y, 0, 1e-6);
    EXPECT_NEAR(minimum.z, -1, 1e-6);
    EXPECT_NEAR(maximum.x, 2, 1e-6);
    EXPECT_NEAR(maximum.y, 3, 1e-6);
    EXPECT_NEAR(maximum.z, 0, 1e-6);
}

TEST(ThreeDStudioImport, StoredNodeGivesItsMeshesTheLoadedColours)
{
    const Imported imported = ImportBytes(Chunk(
        0x4D4D, {Chunk(0x3D3D, {Chunk(0xAFFF, {Chunk(0xA000, {Name("Blue")}), FloatColor(0xA020, 0, 0, 1),
                                               FloatColor(0xA010, 0, 0, 0.5f)}),
                                Triangles("Blue", kTriangle, {{0, 1, 2}}, {Group("Blue", {0})})})}));
    ASSERT_EQ(imported.result, 1);
    ThreeDStudioObject& node = *imported.node;

    const Bytes stored = test::Store([&](CArchive& ar) { node.Serialize(ar); });
    const Bytes colours = test::Store([&](CArchive& ar) { node.GetMaterialColors().Serialize(ar); });
    const Bytes head = ByteWriter().u32(1);
    const Bytes tail = ByteWriter().u32(0).append(colours);
    ASSERT_GT(stored.size(), head.size() + tail.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), stored.begin()));
    EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), stored.rbegin())) << test::Hex(stored);

    ThreeDStudioObject loaded;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    ASSERT_EQ(loaded.GetChildCount(), 1);
    const TriangularMeshObject* mesh = Mesh(loaded, 0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetMaterialColors(), &loaded.GetMaterialColors());
    EXPECT_EQ(loaded.GetMaterialColors().GetSize(), 2);
    EXPECT_EQ(mesh->GetFaces()[0].GetMaterialIndex(), 1);

    EXPECT_THROW(test::Load(ByteWriter().u32(2), [&](CArchive& ar) { ThreeDStudioObject().Serialize(ar); }),
                 CArchiveException);

    // Changing a colour through the node reaches every face that uses it.
    CNamedColor red("Red");
    loaded.SetSurfaceColor(red, 1);
    EXPECT_EQ(mesh->GetMaterialColors()->GetAt(1).GetName(), "Red");
    loaded.SetSurfaceColor(CNamedColor("Beyond"), 2);
    EXPECT_EQ(loaded.GetMaterialColors().GetSize(), 2);

    // Undo snapshots hold the node part only; restoring keeps the meshes and colours.
    loaded.Translate(CVector(1, 0, 0));
    ASSERT_EQ(loaded.SaveToUndo(), 1);
    loaded.Translate(CVector(5, 0, 0));
    ASSERT_EQ(loaded.RestoreFromUndo(), 1);
    EXPECT_NEAR(loaded.GetTranslation().x, 1, 1e-12);
    EXPECT_EQ(loaded.GetChildCount(), 1);
    EXPECT_EQ(loaded.GetMaterialColors().GetAt(1).GetName(), "Red");
}
