// Drawing triangle meshes in an off-screen context: quad-strip runs that follow shared
// edges and restart where the edges break, flat face runs lit by one face normal, the
// material of each surface, and termination polled every 50 triangles inside a run.
#include "material/CMaterial.h"
#include "mesh/CMeshObject.h"
#include "render/CDrawingParameters.h"
#include "support/FeedbackPolygons.h"
#include "support/OffscreenGL.h"
#include "system/Event.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSize = 64; // 16 pixels a unit over -2..2

// Normals the meshes below index: a face normal towards the light, and a corner normal
// tilted away from it (lit at 0.6 of full).
constexpr std::uint16_t kFront = 0;
constexpr std::uint16_t kTilted = 1;

int PixelX(double x) { return int((x + 2.0) * kSize / 4.0); }
int PixelY(double y) { return int((y + 2.0) * kSize / 4.0); }

CMaterial Plain(const char* name, float r, float g, float b)
{
    CMaterial material;
    material.SetName(name);
    CGLColor color;
    CColor black;
    black.SetColor(0, 0, 0);
    CColor diffuse;
    diffuse.SetColor(r, g, b);
    color.SetAmbientColor(black);
    color.SetSpecularColor(black);
    color.SetEmissionColor(black);
    color.SetDiffuseColor(diffuse);
    material.SetGLColor(color);
    return material;
}

// An orthographic view of -2..2 lit by one white light shining along -z.
void SetUpLitView()
{
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const float towardsViewer[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    const float none[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glShadeModel(GL_SMOOTH);
}

CMeshTriangle Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t type, std::uint16_t surface)
{
    CMeshTriangle t;
    t.SetVertices(a, b, c);
    t.SetFaceNormalIndex(kFront);
    t.SetPrimitiveType(type);
    t.SetSurfaceIndex(surface);
    return t;
}

// A mesh with one surface slot bound to `material` and the two normals above.
class TestMesh : public CMeshObject {
public:
    explicit TestMesh(CMaterial* material)
    {
        GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", material));
        GetNormals().Add(CSVector(0, 0, 1));
        GetNormals().Add(CSVector(0, -0.8f, 0.6f));
    }
    using CMeshObject::DrawRenderedFace;
    using CMeshObject::DrawRenderedQuadStrip;
};

// Draws the mesh as a frame after its first does: the first drawing of a mesh as it is
// sends it a call per corner, so a drawing that writes nothing goes before it.
void Draw(CMeshObject& mesh, bool fast)
{
    CDrawingParameters parameters;
    if (fast)
        parameters.SetFastRender();
    else
        parameters.SetRender();
    parameters.SetShowObject();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    ASSERT_EQ(mesh.Draw(&parameters), 1);
    glPopAttrib();
    ASSERT_EQ(mesh.Draw(&parameters), 1);
    glFinish();
}

} // namespace

TEST(MeshDrawing, QuadStripRunsFollowSharedEdgesAndRestartWhereTheyBreak)
{
    test::OffscreenGL gl(kSize, kSize);
    CMaterial red = Plain("Red", 1, 0, 0);
    TestMesh mesh(&red);
    // Columns of a top and a bottom vertex. Columns 0 to 2 make one strip of two quads;
    // columns 3 and 4 make a quad that shares no edge with it, in the same run.
    const double columns[] = {-1.75, -1.0, -0.25, 0.5, 1.25};
    for (double x : columns) {
        mesh.GetVerticies().Add(CSVector(float(x), 0.75f, 0)); // top: 2 i
        mesh.GetVerticies().Add(CSVector(float(x), -0.75f, 0)); // bottom: 2 i + 1
    }
    // Each quad as A = (top i, bottom i, bottom i+1) and B = (bottom i+1, top i+1, top i);
    // top corners lit fully, bottom corners by the tilted normal.
    auto pair = [&](std::uint16_t i, std::uint16_t firstType, std::uint16_t secondType) {
        const auto top = std::uint16_t(2 * i), bottom = std::uint16_t(2 * i + 1);
        const auto nextTop = std::uint16_t(2 * i + 2), nextBottom = std::uint16_t(2 * i + 3);
        CMeshTriangle a = Triangle(top, bottom, nextBottom, firstType, 0);
        a.SetNormals(kFront, kTilted, kTilted);
        CMeshTriangle b = Triangle(nextBottom, nextTop, top, secondType, 0);
        b.SetNormals(kTilted, kFront, kFront);
        mesh.GetTriangles().Add(a);
        mesh.GetTriangles().Add(b);
    };
    pair(0, CMeshTriangle::FirstOfQuadStrip, CMeshTriangle::SingleTriangle);
    pair(1, CMeshTriangle::SingleTriangle, CMeshTriangle::SingleTriangle);
    pair(3, CMeshTriangle::SingleTriangle, CMeshTriangle::LastOfRun);

    SetUpLitView();
    Draw(mesh, false);
    const int top = PixelY(0.65), bottom = PixelY(-0.65);
    for (double x : {-1.4, -0.6, 0.9}) {
        const test::Rgba high = gl.Pixel(PixelX(x), top);
        const test::Rgba low = gl.Pixel(PixelX(x), bottom);
        EXPECT_GT(high.r, 235) << "x " << x << ": top corners carry the front normal";
        EXPECT_NEAR(low.r, 160, 12) << "x " << x << ": bottom corners carry the tilted normal";
        EXPECT_EQ(high.g, 0);
    }
    EXPECT_EQ(gl.Pixel(PixelX(0.12), PixelY(0)), (test::Rgba{0, 0, 0, 255}))
        << "the strip ends where the next triangle shares no edge: nothing bridges the gap";
    EXPECT_EQ(gl.Pixel(PixelX(1.6), PixelY(0)), (test::Rgba{0, 0, 0, 255}));

    // Fast rendering lights every quad with its triangles' face normal.
    SetUpLitView();
    Draw(mesh, true);
    for (double x : {-1.4, -0.6, 0.9}) {
        EXPECT_GT(gl.Pixel(PixelX(x), top).r, 250) << "x " << x;
        EXPECT_GT(gl.Pixel(PixelX(x), bottom).r, 250) << "x " << x;
    }
    EXPECT_EQ(gl.Pixel(PixelX(0.12), PixelY(0)).r, 0);
}

TEST(MeshDrawing, FlatFaceRunsUseTheFirstFaceNormalAndSingleTrianglesTheirCorners)
{
    test::OffscreenGL gl(kSize, kSize);
    CMaterial green = Plain("Green", 0, 1, 0);
    // A square of two triangles whose corners all carry the tilted normal; the second
    // triangle's face normal is tilted as well.
    struct Case {
        std::uint16_t firstType, secondType;
        int low, high; // expected green, both triangles
    } const cases[] = {
        {CMeshTriangle::FirstOfFaceRun, CMeshTriangle::LastOfRun, 250, 255},
        {CMeshTriangle::SingleTriangle, CMeshTriangle::LastOfRun, 140, 170},
    };
    for (const Case& c : cases) {
        TestMesh mesh(&green);
        for (auto [x, y] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            mesh.GetVerticies().Add(CSVector(x, y, 0));
        CMeshTriangle first = Triangle(0, 1, 2, c.firstType, 0);
        CMeshTriangle second = Triangle(0, 2, 3, c.secondType, 0);
        second.SetFaceNormalIndex(kTilted);
        first.SetNormals(kTilted, kTilted, kTilted);
        second.SetNormals(kTilted, kTilted, kTilted);
        mesh.GetTriangles().Add(first);
        mesh.GetTriangles().Add(second);

        SetUpLitView();
        Draw(mesh, false);
        // One point inside each triangle.
        for (auto [x, y] : {std::pair{0.5, -0.5}, {-0.5, 0.5}}) {
            const test::Rgba p = gl.Pixel(PixelX(x), PixelY(y));
            EXPECT_GE(p.g, c.low) << "type " << c.firstType << " at " << x << ", " << y;
            EXPECT_LE(p.g, c.high) << "type " << c.firstType << " at " << x << ", " << y;
            EXPECT_EQ(p.r, 0);
        }
    }
}

TEST(MeshDrawing, EachSurfaceDrawsWithItsOwnMaterial)
{
    test::OffscreenGL gl(kSize, kSize);
    CMaterial red = Plain("Red", 1, 0, 0);
    CMaterial blue = Plain("Blue", 0, 0, 1);
    TestMesh mesh(&red);
    mesh.GetSurfaceMaterials().Add(new CSurfaceMaterial("Edges", &blue));
    // Three separate single triangles on surfaces 0, 1, 0.
    const std::uint16_t surfaces[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const float x = -1.5f + 1.2f * float(i);
        const auto base = std::uint16_t(mesh.GetVerticies().GetSize());
        mesh.GetVerticies().Add(CSVector(x, -0.5f, 0));
        mesh.GetVerticies().Add(CSVector(x + 0.9f, -0.5f, 0));
        mesh.GetVerticies().Add(CSVector(x, 0.5f, 0));
        CMeshTriangle t = Triangle(base, std::uint16_t(base + 1), std::uint16_t(base + 2), 0, surfaces[i]);
        t.SetNormals(kFront, kFront, kFront);
        mesh.GetTriangles().Add(t);
    }
    SetUpLitView();
    Draw(mesh, false);
    const test::Rgba expected[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gl.Pixel(PixelX(-1.3 + 1.2 * i), PixelY(-0.3)), expected[i]) << "triangle " << i;
}

TEST(MeshDrawing, RunsStopEveryFiftyTrianglesWhenAskedToEnd)
{
    test::OffscreenGL gl(kSize, kSize);
    glViewport(0, 0, kSize, kSize);
    CMaterial red = Plain("Red", 1, 0, 0);
    constexpr int kTriangles = 120;
    auto faceRun = [&](TestMesh& mesh) {
        for (int i = 0; i < kTriangles; ++i) {
            const auto base = std::uint16_t(mesh.GetVerticies().GetSize());
            mesh.GetVerticies().Add(CSVector(-0.5f, -0.5f, 0));
            mesh.GetVerticies().Add(CSVector(0.5f, -0.5f, 0));
            mesh.GetVerticies().Add(CSVector(0, 0.5f, 0));
            const std::uint16_t type = i == 0                ? CMeshTriangle::FirstOfFaceRun
                                       : i == kTriangles - 1 ? CMeshTriangle::LastOfRun
                                                             : CMeshTriangle::SingleTriangle;
            CMeshTriangle t = Triangle(base, std::uint16_t(base + 1), std::uint16_t(base + 2), type, 0);
            t.SetNormals(kFront, kFront, kFront);
            mesh.GetTriangles().Add(t);
        }
    };
    TestMesh mesh(&red);
    faceRun(mesh);
    platform::Event event;
    CDrawingParameters parameters;
    parameters.SetRender();
    parameters.SetTerminationEvent(&event);

    int last = 0;
    EXPECT_EQ(test::FeedbackPolygons([&] { last = mesh.DrawRenderedFace(0, &parameters); }), kTriangles);
    EXPECT_EQ(last, kTriangles - 1);

    event.Set();
    EXPECT_EQ(test::FeedbackPolygons([&] { last = mesh.DrawRenderedFace(0, &parameters); }), 50)
        << "the first poll comes after 50 triangles";
    EXPECT_LT(last, 0);
    event.Reset();
    EXPECT_EQ(test::FeedbackPolygons([&] { last = mesh.DrawRenderedFace(0, &parameters); }), kTriangles);

    // Quad strips poll before each strip: raised beforehand, nothing is drawn.
    TestMesh strip(&red);
    for (auto [x, y] : {std::pair{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}})
        strip.GetVerticies().Add(CSVector(x, y, 0));
    CMeshTriangle a = Triangle(0, 1, 3, CMeshTriangle::FirstOfQuadStrip, 0);
    CMeshTriangle b = Triangle(3, 2, 0, CMeshTriangle::LastOfRun, 0);
    a.SetNormals(kFront, kFront, kFront);
    b.SetNormals(kFront, kFront, kFront);
    strip.GetTriangles().Add(a);
    strip.GetTriangles().Add(b);
    EXPECT_GE(test::FeedbackPolygons([&] { last = strip.DrawRenderedQuadStrip(0, &parameters); }), 1);
    EXPECT_EQ(last, 1);
    event.Set();
    EXPECT_EQ(test::FeedbackPolygons([&] { last = strip.DrawRenderedQuadStrip(0, &parameters); }), 0);
    EXPECT_LT(last, 0);

    // The whole node: 0 passed up, and the no-terminate bit ignores the event.
    EXPECT_EQ(mesh.DrawObject(&parameters), 0);
    parameters.SetNoTerminate();
    EXPECT_EQ(test::FeedbackPolygons([&] { EXPECT_EQ(mesh.DrawObject(&parameters), 1); }), kTriangles);
}

TEST(MeshDrawing, AMeshChangedAfterDrawingIsDrawnAsItIsNow)
{
    test::OffscreenGL gl(kSize, kSize);
    CMaterial red = Plain("Red", 1, 0, 0);
    TestMesh mesh(&red);
    for (auto [x, y] : {std::pair{-1.5f, -1.5f}, {-0.5f, -1.5f}, {-1.5f, -0.5f}})
        mesh.GetVerticies().Add(CSVector(x, y, 0));
    CMeshTriangle t = Triangle(0, 1, 2, CMeshTriangle::SingleTriangle, 0);
    t.SetNormals(kFront, kFront, kFront);
    mesh.GetTriangles().Add(t);
    const int oldX = PixelX(-1.3), oldY = PixelY(-1.3), newX = PixelX(1.2), newY = PixelY(1.2);
    SetUpLitView();
    Draw(mesh, false);
    EXPECT_GT(gl.Pixel(oldX, oldY).r, 250);

    // Moved through the vertices the mesh hands out.
    for (int i = 0; i < 3; ++i) {
        CSVector& v = mesh.GetVerticies()[i];
        v.SetVector(v.x + 2.5f, v.y + 2.5f, 0.0f);
    }
    SetUpLitView();
    Draw(mesh, false);
    EXPECT_EQ(gl.Pixel(oldX, oldY).r, 0);
    EXPECT_GT(gl.Pixel(newX, newY).r, 250);

    // A second surface for the same triangle, through the triangles handed out.
    CMaterial blue = Plain("Blue", 0, 0, 1);
    mesh.GetSurfaceMaterials().Add(new CSurfaceMaterial("Edges", &blue));
    mesh.GetTriangles()[0].SetSurfaceIndex(1);
    SetUpLitView();
    Draw(mesh, false);
    EXPECT_EQ(gl.Pixel(newX, newY), (test::Rgba{0, 0, 255, 255}));
}
