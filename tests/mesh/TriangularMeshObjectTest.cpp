// Imported meshes: normals, shared material colours, stored versions and drawing with the
// smoothing threshold.
#include "mesh/TriangularMeshObject.h"
#include "render/CDrawingParameters.h"
#include "support/ArchiveBytes.h"
#include "support/OffscreenGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

// A tent seen from +z: two slopes rising from x = -2 and x = 2 to a ridge at x = 0, z = 1,
// each of two faces; vertex 6 belongs to no face.
void MakeTent(TriangularMeshObject& mesh)
{
    for (const CSVector& v : {CSVector(-2, -2, 0), CSVector(0, -2, 1), CSVector(0, 2, 1), CSVector(-2, 2, 0),
                              CSVector(2, -2, 0), CSVector(2, 2, 0), CSVector(9, 9, 9)})
        mesh.GetVerticies().Add(v);
    for (const TriangularFace& f : {TriangularFace(0, 1, 2), TriangularFace(0, 2, 3), TriangularFace(1, 4, 5),
                                    TriangularFace(1, 5, 2)})
        mesh.GetFaces().Add(f);
}

testing::AssertionResult Near(const CSVector& a, const CSVector& b)
{
    if (std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

void AddGrey(CNamedColorArray& colors)
{
    colors.Add(CNamedColor("Undefined"));
}

} // namespace

TEST(TriangularMeshObject, FaceAndVertexNormals)
{
    TriangularMeshObject mesh;
    EXPECT_TRUE(mesh.IsEditable());
    EXPECT_EQ(mesh.ValidateFaces(), 0);
    EXPECT_EQ(mesh.CalculateFaceNormals(), 0);
    EXPECT_EQ(mesh.CalculateVertexNormals(), 0);

    MakeTent(mesh);
    mesh.GetFaces().Add(TriangularFace(0, 7, 0xFFFF));
    ASSERT_EQ(mesh.ValidateFaces(), 1);
    EXPECT_EQ(mesh.GetFaces()[4].GetB(), 0);
    EXPECT_EQ(mesh.GetFaces()[4].GetC(), 0);
    mesh.GetFaces().RemoveAt(4);

    ASSERT_EQ(mesh.CalculateFaceNormals(), 1);
    ASSERT_EQ(mesh.GetFaceNormals().GetSize(), 4);
    // (P(a) - P(b)) x (P(c) - P(b)): faces wound counter-clockwise from +z face -z.
    const float s = float(1 / std::sqrt(5.0));
    EXPECT_TRUE(Near(mesh.GetFaceNormals()[0], CSVector(s, 0, -2 * s)));
    EXPECT_TRUE(Near(mesh.GetFaceNormals()[3], CSVector(-s, 0, -2 * s))) << "right slope";

    ASSERT_EQ(mesh.CalculateVertexNormals(), 1);
    ASSERT_EQ(mesh.GetVertexNormals().GetSize(), 7);
    EXPECT_TRUE(Near(mesh.GetVertexNormals()[0], CSVector(s, 0, -2 * s)));
    // Ridge vertex 1 is in one face of the left slope and two of the right one.
    const float r = float(1 / std::sqrt(37.0));
    EXPECT_TRUE(Near(mesh.GetVertexNormals()[1], CSVector(-r, 0, -6 * r)));
    EXPECT_TRUE(Near(mesh.GetVertexNormals()[6], CSVector(0, 0, 0)));  // in no face

    // Marked as current, they are not computed again.
    mesh.SetFaceNormalsCalculated();
    mesh.SetVertexNormalsCalculated();
    mesh.GetFaces().RemoveAll();
    EXPECT_EQ(mesh.CalculateFaceNormals(), 1);
    EXPECT_EQ(mesh.GetFaceNormals().GetSize(), 4);
    EXPECT_EQ(mesh.CalculateVertexNormals(), 1);
}

TEST(TriangularMeshObject, BoundsComeFromTheVerticesOnce)
{
    TriangularMeshObject mesh;
    MakeTent(mesh);
    mesh.Translate(CVector(10, 0, 0));
    ASSERT_EQ(mesh.CalculateBounds(0), 1);
    EXPECT_TRUE(mesh.AreBoundsCalculated());
    EXPECT_TRUE(Near(mesh.GetLocalBoundsMinimum(), CSVector(-2, -2, 0)));
    EXPECT_TRUE(Near(mesh.GetLocalBoundsMaximum(), CSVector(9, 9, 9)));
    EXPECT_TRUE(Near(mesh.GetBoundsMinimum(), CSVector(8, -2, 0)));
    // Until the flag is cleared, moved vertices do not change the local box.
    mesh.GetVerticies()[6] = CSVector(1, 1, 1);
    mesh.CalculateBounds(0);
    EXPECT_TRUE(Near(mesh.GetLocalBoundsMaximum(), CSVector(9, 9, 9)));
    mesh.ClearBoundsCalculated();
    mesh.CalculateBounds(0);
    EXPECT_TRUE(Near(mesh.GetLocalBoundsMaximum(), CSVector(2, 2, 1)));
}

TEST(TriangularMeshObject, SurfaceColourChangesTheSharedMaterialColour)
{
    CNamedColorArray colors;
    for (int i = 0; i < 4; ++i)
        colors.Add(CNamedColor("Colour " + std::to_string(i)));
    TriangularMeshObject a, b;
    MakeTent(a);
    MakeTent(b);
    a.SetMaterialColors(&colors);
    b.SetMaterialColors(&colors);
    a.GetFaces()[2].SetMaterialIndex(3);
    b.GetFaces()[0].SetMaterialIndex(3);

    const CNamedColor red("Red");
    a.SetSurfaceColor(red, 2);
    EXPECT_EQ(colors[3].GetName(), "Red");
    EXPECT_EQ(b.GetMaterialColors()->GetAt(b.GetFaces()[0].GetMaterialIndex()).GetName(), "Red");
    EXPECT_EQ(colors[0].GetName(), "Colour 0");

    // Face indices outside the faces, and a mesh without colours, change nothing.
    a.SetSurfaceColor(CNamedColor("X"), 4);
    a.SetSurfaceColor(CNamedColor("X"), -1);
    TriangularMeshObject alone;
    MakeTent(alone);
    alone.SetSurfaceColor(CNamedColor("X"), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(colors[i].GetName(), "X");
}

TEST(TriangularMeshObject, StoresVersionTwoAndReadsVersionOne)
{
    TriangularMeshObject mesh;
    MakeTent(mesh);
    mesh.SetName("Tent");
    mesh.SetShadow();
    mesh.SetSmoothingThreshold(0.5f);
    mesh.CalculateFaceNormals();
    mesh.CalculateVertexNormals();
    mesh.CalculateBounds(0);
    EXPECT_EQ(mesh.GetName(), ""); // the node's own name stays

    const auto part = [&](auto&& write) { return test::Store([&](CArchive& ar) { write(ar); }); };
    const Bytes node = part([&](CArchive& ar) { mesh.C3DObject::Serialize(ar); });
    const Bytes arrays = ByteWriter()
                             .append(part([&](CArchive& ar) { mesh.GetFaceNormals().Serialize(ar); }))
                             .append(part([&](CArchive& ar) { mesh.GetFaces().Serialize(ar); }))
                             .append(part([&](CArchive& ar) { mesh.GetVertexNormals().Serialize(ar); }))
                             .append(part([&](CArchive& ar) { mesh.GetVerticies().Serialize(ar); }));
    const std::uint32_t flags = TriangularMeshObject::Shadow | TriangularMeshObject::BoundsCalculated;
    const Bytes expected = ByteWriter().u32(2).append(node).u32(flags).str("Tent").append(arrays).f32(0.5f);
    EXPECT_EQ(part([&](CArchive& ar) { mesh.Serialize(ar); }), expected);

    TriangularMeshObject back;
    EXPECT_EQ(test::Load(expected, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetMeshName(), "Tent");
    EXPECT_TRUE(back.IsShadow());
    EXPECT_FALSE(back.AreBoundsCalculated());
    EXPECT_EQ(back.GetSmoothingThreshold(), 0.5f);
    EXPECT_EQ(back.GetFaces().GetSize(), 4);
    EXPECT_EQ(back.GetVertexNormals().GetSize(), 7);
    EXPECT_EQ(back.GetMaterialColors(), nullptr);

    const Bytes version1 = ByteWriter().u32(1).append(node).u32(flags).str("Old").append(arrays);
    TriangularMeshObject old;
    old.SetSmoothingThreshold(0.25f);
    EXPECT_EQ(test::Load(version1, [&](CArchive& ar) { old.Serialize(ar); }), 0u);
    EXPECT_EQ(old.GetSmoothingThreshold(), 1.0f);
    EXPECT_EQ(old.GetMeshName(), "Old");

    TriangularMeshObject bad;
    EXPECT_THROW(test::Load(ByteWriter().u32(3).append(node), [&](CArchive& ar) { bad.Serialize(ar); }),
                 CArchiveException);

    // Copies keep the mesh but not the colour list.
    CNamedColorArray colors;
    AddGrey(colors);
    mesh.SetMaterialColors(&colors);
    const TriangularMeshObject copy(mesh);
    EXPECT_EQ(copy.GetMeshName(), "Tent");
    EXPECT_EQ(copy.GetVerticies().GetSize(), 7);
    EXPECT_EQ(copy.GetSmoothingThreshold(), 0.5f);
    EXPECT_EQ(copy.GetMaterialColors(), nullptr);
}

TEST(TriangularMeshObject, SmoothingThresholdChoosesFaceOrVertexNormals)
{
    constexpr int size = 64;
    test::OffscreenGL gl(size, size);
    CNamedColorArray colors;
    AddGrey(colors);
    TriangularMeshObject mesh;
    MakeTent(mesh);
    mesh.SetMaterialColors(&colors);
    mesh.CalculateFaceNormals();
    mesh.CalculateVertexNormals();

    CDrawingParameters parameters;
    parameters.SetFlags(CDrawingParameters::Render | CDrawingParameters::ShowObject);
    // Two points on the left slope: near its outer edge and near the ridge.
    const auto slope = [&](float threshold) {
        glViewport(0, 0, size, size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-4, 4, -4, 4, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const GLfloat light[4] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glShadeModel(GL_SMOOTH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        mesh.SetSmoothingThreshold(threshold);
        EXPECT_EQ(mesh.DrawObject(&parameters), 1);
        glFinish();
        return std::pair{gl.Pixel(18, 32), gl.Pixel(30, 32)};
    };

    const auto [flatOuter, flatInner] = slope(1.0f);
    EXPECT_GT(flatOuter.r, 40);
    EXPECT_LE(std::abs(flatOuter.r - flatInner.r), 1);
    const auto [smoothOuter, smoothInner] = slope(0.0f);
    // The ridge's corners face the light, the outer ones keep the slope's normal: the
    // slope brightens towards the ridge.
    EXPECT_GT(smoothInner.r, smoothOuter.r + 5);
    EXPECT_GT(smoothInner.r, flatInner.r + 5);
    // The state the mesh changed is put back.
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    // Without colours nothing is drawn, and that is no failure.
    mesh.SetMaterialColors(nullptr);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(mesh.DrawObject(&parameters), 1);
    glFinish();
    EXPECT_EQ(gl.Pixel(30, 32).r, 0);
}

// Rendering sends the faces from arrays recorded once per change of the mesh: the frame is
// the one the faces draw sent one call per corner, byte for byte, with faces of two colours
// and one whose colour index lies beyond the list, a face that names a missing vertex,
// and a smoothing threshold that gives some corners the face's normal and some the
// vertex's. A vertex moved after drawing is drawn where it is now.
TEST(TriangularMeshObject, FacesSentFromArraysDrawTheSamePixelsAsOneCallPerCorner)
{
    constexpr int size = 64;
    test::OffscreenGL gl(size, size);
    CNamedColorArray colors;
    for (const auto& [name, r, g, b] : {std::tuple{"Blue", 0.1f, 0.2f, 0.9f}, std::tuple{"Orange", 0.9f, 0.5f, 0.1f}}) {
        CGLColor color;
        CColor diffuse;
        diffuse.SetColor(r, g, b);
        color.SetDiffuseColor(diffuse);
        colors.Add(CNamedColor(color, name));
    }
    TriangularMeshObject mesh;
    MakeTent(mesh);
    mesh.GetFaces()[1].SetMaterialIndex(1);
    mesh.GetFaces()[3].SetMaterialIndex(7); // beyond the list: the first colour
    mesh.SetMaterialColors(&colors);
    mesh.CalculateFaceNormals();
    mesh.CalculateVertexNormals();
    mesh.GetFaces().Add(TriangularFace(0, 1, 40)); // no vertex 40: not drawn
    mesh.GetFaceNormals().Add(CSVector(0, 0, 1));
    mesh.SetSmoothingThreshold(0.85f); // the ridge's corners: smooth on the right slope only
    mesh.Rotate(30.0, CVector(1.0, 0.4, 0.0));

    CDrawingParameters parameters;
    parameters.SetFlags(CDrawingParameters::Render | CDrawingParameters::ShowObject);
    const auto frame = [&](bool arrays) {
        gl.LitOrthoView(-4, 4, -4, 4);
        glDepthRange(0, 1);
        mesh.SetDrawFromArrays(arrays);
        EXPECT_EQ(mesh.Draw(&parameters), 1);
        glFinish();
        std::vector<test::Rgba> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels.push_back(gl.Pixel(x, y));
        return pixels;
    };
    const auto corners = frame(false);
    const auto arrays = frame(true);
    EXPECT_TRUE(arrays == corners);
    // Both colours show, in shades.
    std::set<std::tuple<int, int, int>> shades;
    for (const test::Rgba& p : corners)
        shades.insert({p.r, p.g, p.b});
    EXPECT_GT(shades.size(), 6u);

    // Drawn again from arrays (the plan kept), then after a vertex moved.
    EXPECT_TRUE(frame(true) == arrays);
    mesh.GetVerticies()[0] = CSVector(-3, -3, 0);
    const auto moved = frame(true);
    EXPECT_FALSE(moved == arrays);
    EXPECT_TRUE(moved == frame(false));
}
