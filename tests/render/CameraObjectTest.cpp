// The camera: its flags and stored forms, the projection it sets up for drawing and
// picking, the frame it prepares, and framing the scene.
#include "scene/CCameraObject.h"

#include "material/CSurfaceMaterial.h"
#include "mesh/CMeshObject.h"
#include "render/CDrawingParameters.h"
#include "render/NamedView.h"
#include "scene/CSceneObject.h"
#include "support/ArchiveBytes.h"
#include "support/OffscreenGL.h"
#include "support/Picking.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

constexpr int kSize = 100;

// An axis-aligned box of mesh vertices with the two triangles of its front face, so
// that it has bounds and something to pick.
CMeshObject* Box(const CSVector& minimum, const CSVector& maximum)
{
    auto* mesh = new CMeshObject;
    for (int corner = 0; corner < 8; ++corner)
        mesh->GetVerticies().Add(CSVector(corner & 1 ? maximum.x : minimum.x, corner & 2 ? maximum.y : minimum.y,
            corner & 4 ? maximum.z : minimum.z));
    CMeshTriangle a, b;
    a.SetVertices(4, 5, 7);
    b.SetVertices(4, 7, 6);
    a.SetPrimitiveType(CMeshTriangle::FirstOfFaceRun);
    b.SetPrimitiveType(CMeshTriangle::LastOfRun);
    a.SetSurfaceIndex(0);
    b.SetSurfaceIndex(0);
    mesh->GetTriangles().Add(a);
    mesh->GetTriangles().Add(b);
    mesh->CalculateNormals();
    return mesh;
}

// A camera looking at a scene, set up for a square picture of kSize pixels.
struct View {
    CSceneObject scene;
    CCameraObject camera;
    View()
    {
        // One surface slot for the boxes to draw with.
        scene.GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", nullptr));
        camera.AttachScene(&scene);
        camera.SetScaledSize(kSize, kSize);
        camera.SetViewSize(kSize, kSize);
    }
};

CDrawingParameters Parameters(const CCameraObject& camera)
{
    CDrawingParameters parameters;
    parameters.SetFlags(camera.GetStandardDrawingFlags() & ~std::uint32_t(CDrawingParameters::ShowShadows));
    parameters.SetColorResolution(24);
    return parameters;
}

// The name stacks of the hits of a pick at a window point (y downwards).
std::vector<std::vector<GLuint>> Pick(View& view, int x, int y, bool accurate)
{
    CDrawingParameters parameters = Parameters(view.camera);
    parameters.SetSelecting();
    parameters.SetFlags(parameters.GetFlags() | CDrawingParameters::Render);
    if (accurate)
        parameters.SetAccurateSelection();
    view.camera.SetSelectionPoint(CPoint(x, y));
    return test::SelectionHits([&] { view.camera.Draw(&parameters); });
}

Bytes NodePart(const C3DObject& node)
{
    return test::Store([&](CArchive& ar) { const_cast<C3DObject&>(node).C3DObject::Serialize(ar); });
}

Bytes ProjectionPart(const CProjection& projection)
{
    return test::Store([&](CArchive& ar) { const_cast<CProjection&>(projection).Serialize(ar); });
}

// The node part every camera here stores: a plain node 5 units back from the scene.
C3DObject EyeNode()
{
    C3DObject node;
    node.Translate(CVector(0, 0, -5));
    return node;
}

} // namespace

TEST(CCameraObject, NewCameraAndDrawingModes)
{
    CCameraObject camera;
    EXPECT_EQ(camera.GetCameraFlags(), 0x8200001u);
    EXPECT_EQ(camera.GetStandardDrawingFlags(), 0xDE04001u);
    EXPECT_EQ(camera.GetTranslation().z, -5.0);
    EXPECT_EQ(camera.GetZoomNumerator(), CSize(1, 1));
    EXPECT_EQ(camera.GetZoomDenominator(), CSize(1, 1));
    EXPECT_EQ(camera.GetScene(), nullptr);
    EXPECT_EQ(camera.GetSavedViews(), nullptr);
    EXPECT_EQ(camera.RestoreSavedView("any"), 0);

    struct Case {
        int set;
        std::uint32_t mode;
        int index;
    };
    for (const Case& c : {Case{0, 0x1, 0}, Case{1, 0x2, 1}, Case{2, 0x4, 2}, Case{3, 0x8, 3}, Case{4, 0x10, 3},
             Case{5, 0x10, 3}, Case{-1, 0x10, 3}}) {
        camera.SetDrawingModeIndex(c.set);
        EXPECT_EQ(camera.GetDrawingMode(), c.mode) << c.set;
        EXPECT_EQ(camera.GetDrawingModeIndex(), c.index) << c.set;
    }
    EXPECT_EQ(camera.GetCameraFlags() & ~0xFFu, 0x8200000u) << "mode changes keep the show options";
}

TEST(CCameraObject, StoresVersion7AndReadsVersion6)
{
    CCameraObject camera;
    camera.SetShowTextures();
    camera.SetZoomDenominator(CSize(3, 4));
    camera.SetZoomNumerator(CSize(5, -6));
    camera.SetProjectionFieldOfViewAngle(30.0);
    CProjection projection;
    projection.SetFieldOfViewAngle(30.0);
    projection.CalculateLensLength();

    const Bytes stored = ByteWriter()
                             .u32(7)
                             .append(NodePart(EyeNode()))
                             .u32(0x8200401)
                             .append(ProjectionPart(projection))
                             .i32(3)
                             .i32(4)
                             .i32(5)
                             .i32(-6);
    EXPECT_EQ(test::Store([&](CArchive& ar) { camera.Serialize(ar); }), stored);

    CCameraObject back;
    back.SetDrawingModeOutline();
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetCameraFlags(), 0x8200401u);
    EXPECT_EQ(back.GetZoomDenominator(), CSize(3, 4));
    EXPECT_EQ(back.GetZoomNumerator(), CSize(5, -6));
    EXPECT_DOUBLE_EQ(back.GetProjection().GetFieldOfViewAngle(), 30.0);
    EXPECT_EQ(back.GetTranslation().z, -5.0);

    // Version 6: four more flag words or-ed in, and double buffering whatever they say.
    const Bytes v6 = ByteWriter()
                         .u32(6)
                         .append(NodePart(EyeNode()))
                         .u32(0x1)
                         .append(ProjectionPart(projection))
                         .u32(0x100)
                         .u32(0)
                         .u32(0x80000)
                         .u32(0)
                         .i32(1)
                         .i32(2)
                         .i32(7)
                         .i32(8);
    EXPECT_EQ(test::Load(v6, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetCameraFlags(), 0x8080101u);
    EXPECT_EQ(back.GetZoomDenominator(), CSize(1, 2));
    EXPECT_EQ(back.GetZoomNumerator(), CSize(7, 8));

    for (std::uint32_t bad : {5u, 8u})
        EXPECT_EQ(test::LoadCause(ByteWriter().u32(bad).append(NodePart(EyeNode())),
                      [&](CArchive& ar) { back.Serialize(ar); }),
            CArchiveException::badSchema)
            << bad;
}

TEST(CCameraObject, ReadsTheOlderCameraForms)
{
    const CProjection projection;
    // Flags 0x4 (outline) everywhere, more bits from the extra words.
    auto tail = [&](ByteWriter& w) {
        w.append(ProjectionPart(projection)).u32(0x400).i32(1).i32(1).i32(2).i32(3);
    };
    ByteWriter v1;
    v1.append(NodePart(EyeNode())).u32(1).f64(1).f64(2).f64(3).u32(0x4).u32(0x100).u32(0xFFFF).u32(0xFFFF);
    tail(v1);
    ByteWriter v2;
    v2.append(NodePart(EyeNode())).u32(2).f64(9).f64(1).f64(2).f64(3).u32(0x4).u32(0x100).u32(0xFFFF).u32(0xFFFF);
    tail(v2);
    ByteWriter v3;
    v3.append(NodePart(EyeNode())).u32(3).u32(0x4).u32(0x100);
    tail(v3);
    ByteWriter v5;
    v5.append(NodePart(EyeNode())).u32(5).u32(0x4).u32(0x100);
    tail(v5);

    for (const Bytes& bytes : {v1.bytes(), v2.bytes(), v3.bytes(), v5.bytes()}) {
        CCameraObject camera;
        EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { camera.DeserializeAsCameraObject(ar); }), 0u);
        EXPECT_EQ(camera.GetCameraFlags(), 0x8000504u) << test::Hex(bytes);
        EXPECT_EQ(camera.GetZoomDenominator(), CSize(1, 1));
        EXPECT_EQ(camera.GetZoomNumerator(), CSize(2, 3));
    }

    // Version 4 carries the saved views, which go to the attached scene or are dropped.
    NamedView view;
    view.SetName("Front");
    ByteWriter v4;
    v4.append(NodePart(EyeNode())).u32(4).u32(0x4).u32(0x100);
    tail(v4);
    v4.append(test::Store([&](CArchive& ar) {
        ar.WriteCount(1);
        ar.WriteObject(&view);
    }));
    CSceneObject scene;
    CCameraObject attached;
    attached.AttachScene(&scene);
    EXPECT_EQ(test::Load(v4, [&](CArchive& ar) { attached.DeserializeAsCameraObject(ar); }), 0u);
    EXPECT_EQ(attached.IsSavedViewNameUsed("Front"), 1);
    CCameraObject alone;
    EXPECT_EQ(test::Load(v4, [&](CArchive& ar) { alone.DeserializeAsCameraObject(ar); }), 0u);
    EXPECT_EQ(alone.GetCameraFlags(), 0x8000504u);

    for (std::uint32_t bad : {0u, 6u})
        EXPECT_EQ(test::LoadCause(ByteWriter().append(NodePart(EyeNode())).u32(bad),
                      [&](CArchive& ar) { CCameraObject().DeserializeAsCameraObject(ar); }),
            CArchiveException::badSchema)
            << bad;
}

TEST(CCameraObject, PickingReturnsTheNodeUnderThePixel)
{
    test::OffscreenGL gl(kSize, kSize);
    View view;
    // Two boxes side by side at the scene's centre: left is child 0, right child 1.
    view.scene.AddChild(Box(CSVector(-1.5f, -0.5f, 0), CSVector(-0.5f, 0.5f, 0)));
    view.scene.AddChild(Box(CSVector(0.5f, -0.5f, 0), CSVector(1.5f, 0.5f, 0)));

    // A drawing that is not a pick records the viewport and the projection matrix.
    CDrawingParameters parameters = Parameters(view.camera);
    ASSERT_EQ(view.camera.Draw(&parameters), 1);
    const std::vector<int> viewport(view.camera.GetViewport(), view.camera.GetViewport() + 4);
    EXPECT_EQ(viewport, (std::vector<int>{0, 0, kSize, kSize}));
    const std::vector<double> matrix(view.camera.GetProjectionMatrix(), view.camera.GetProjectionMatrix() + 16);
    EXPECT_NE(matrix[0], 0.0);
    EXPECT_EQ(matrix[11], -1.0) << "a perspective matrix";

    // Hits read as the child's index, then the surface drawn.
    // The box edges: 5 units away with a 40 degree field, one unit is 100 / 3.64 pixels;
    // the left box spans x from about 9 to 36, the right one from 64 to 91.
    EXPECT_EQ(Pick(view, 22, 50, true), (std::vector<std::vector<GLuint>>{{0, 0}}));
    EXPECT_EQ(Pick(view, 78, 40, true), (std::vector<std::vector<GLuint>>{{1, 0}}));
    EXPECT_TRUE(Pick(view, 50, 50, true).empty());
    // Two pixels beside the right box: only the 5 x 5 box reaches it.
    EXPECT_TRUE(Pick(view, 93, 50, true).empty());
    EXPECT_EQ(Pick(view, 93, 50, false), (std::vector<std::vector<GLuint>>{{1, 0}}));
    // y counts downwards: a point above the boxes' top edge misses.
    EXPECT_TRUE(Pick(view, 22, 30, true).empty());

    // Picking left the stored viewport and matrix alone.
    EXPECT_EQ(std::vector<double>(view.camera.GetProjectionMatrix(), view.camera.GetProjectionMatrix() + 16), matrix);
}

TEST(CCameraObject, ZoomExtentsFramesTheScene)
{
    // A cube from (-1, -1, -1) to (1, 1, 1) in eye coordinates: the scene is 5 units in
    // front of the eye, so the cube stands there.
    View view;
    view.scene.AddChild(Box(CSVector(-1, -1, -1), CSVector(1, 1, 1)));
    view.camera.ZoomExtents(0.0);
    CVector t = view.camera.GetTranslation();
    EXPECT_NEAR(t.x, 0.0, 1e-9);
    EXPECT_NEAR(t.y, 0.0, 1e-9);
    EXPECT_NEAR(t.z, -3.7475, 5e-5) << "the front face 2.7475 in front of the eye";

    // Off the axis and wider than high: centred, and the width decides the distance.
    View wide;
    wide.scene.AddChild(Box(CSVector(1, 2, -1), CSVector(5, 3, 1)));
    wide.camera.ZoomExtents(0.0);
    t = wide.camera.GetTranslation();
    EXPECT_NEAR(t.x, -3.0, 1e-6);
    EXPECT_NEAR(t.y, -2.5, 1e-6);
    // Front face at the distance where the half width (2) fills the half angle.
    EXPECT_NEAR(t.z, -1.0 - 2.0 / std::tan(20.0 * M_PI / 180.0), 2e-5);

    // Orthographic: the box's height sets the box of a square picture.
    View flat;
    flat.camera.SetProjectionOrthographic();
    flat.scene.AddChild(Box(CSVector(-1, 0, -1), CSVector(1, 4, 1)));
    flat.camera.ZoomExtents(0.0);
    EXPECT_NEAR(flat.camera.GetProjectionOrthographicHeight(), 4.0, 1e-6);
    EXPECT_NEAR(flat.camera.GetTranslation().y, -2.0, 1e-6);

    // Without a scene there is nothing to frame.
    CCameraObject lone;
    lone.ZoomExtents(0.0);
    EXPECT_EQ(lone.GetTranslation().z, -5.0);
}

TEST(CCameraObject, FrameStateAndTheStencilAlphaMask)
{
    test::OffscreenGL gl(kSize, kSize);
    View view;
    view.scene.AddChild(Box(CSVector(-0.5f, -0.5f, 0), CSVector(0.5f, 0.5f, 0)));

    struct Case {
        int colorResolution;
        std::uint32_t mode;
        bool stencil;
        bool depth;
        GLint shade;
    };
    for (const Case& c : {Case{32, CDrawingParameters::Render, true, true, GL_SMOOTH},
             Case{24, CDrawingParameters::Render, false, true, GL_SMOOTH},
             Case{32, CDrawingParameters::FastRender, true, true, GL_FLAT},
             Case{32, CDrawingParameters::Outline, false, false, GL_FLAT}}) {
        CDrawingParameters parameters = Parameters(view.camera);
        parameters.SetFlags((parameters.GetFlags() & ~0xFFu) | c.mode);
        parameters.SetColorResolution(c.colorResolution);
        parameters.SetBackgroundAlpha(0.0);
        parameters.SetForegroundAlpha(1.0);
        // Clear and return prepares the frame only: the state the objects are drawn in.
        parameters.SetClearAndReturn();
        ASSERT_EQ(view.camera.Draw(&parameters), 1);
        EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), c.stencil ? GL_TRUE : GL_FALSE) << c.colorResolution << " " << c.mode;
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), c.depth ? GL_TRUE : GL_FALSE) << c.mode;
        GLint shade = 0;
        glGetIntegerv(GL_SHADE_MODEL, &shade);
        EXPECT_EQ(shade, c.shade) << c.mode;
    }

    // A whole frame at 32 bits: the stencil holds 255 where the box was drawn, 0 around it.
    CDrawingParameters parameters = Parameters(view.camera);
    parameters.SetColorResolution(32);
    parameters.SetBackgroundAlpha(0.0);
    parameters.SetForegroundAlpha(1.0);
    glClearStencil(7);
    glClear(GL_STENCIL_BUFFER_BIT);
    ASSERT_EQ(view.camera.Draw(&parameters), 1);
    glFinish();
    GLubyte inside = 0, outside = 0;
    glReadPixels(50, 50, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &inside);
    glReadPixels(5, 5, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &outside);
    EXPECT_EQ(inside, 255);
    EXPECT_EQ(outside, 0);
}

TEST(CCameraObject, UndoTakesBackTheLensAndTheFlags)
{
    CCameraObject camera;
    camera.SetProjectionLensLength(35.0);
    ASSERT_EQ(camera.SaveToUndo(), 1);
    camera.SetProjectionLensLength(100.0);
    camera.SetDrawingModeOutline();
    camera.Translate(CVector(1, 0, 0));
    ASSERT_EQ(camera.RestoreFromUndo(), 1);
    EXPECT_DOUBLE_EQ(camera.GetProjection().GetLensLength(), 35.0);
    EXPECT_EQ(camera.GetDrawingMode(), 0x1u);
    EXPECT_EQ(camera.GetTranslation().x, 0.0);
    EXPECT_EQ(camera.RestoreFromUndo(), 0);
}
