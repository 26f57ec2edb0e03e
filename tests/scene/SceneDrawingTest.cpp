// Drawing the scene graph in an off-screen context: selection names as paths of child
// indices, the termination event, the one-shot added rotation, rendered and outlined meshes.
#include "mesh/CMeshObject.h"
#include "render/CDrawingParameters.h"
#include "scene/C3DObject.h"
#include "scene/SceneFixtures.h"
#include "support/OffscreenGL.h"
#include "support/Picking.h"
#include "system/Event.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSize = 64;

// A unit square in the x-y plane facing +z: one flat face run of two triangles on one
// surface, so that a pick hits it once.
CMeshObject* Square(float x, std::uint16_t surface)
{
    return test::SquareMesh(x, 0, 0, 1.0f, surface);
}

void SetUpView()
{
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -4, 4, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The name stacks of the hits of one selection pass, in hit order.
std::vector<std::vector<GLuint>> Pick(C3DObject& root, CDrawingParameters& parameters)
{
    return test::SelectionHits([&] { root.Draw(&parameters); });
}

// The root holds a and b; b holds c and d. Leaves are squares spread along x; the root
// carries the one surface slot the meshes draw with.
struct Tree {
    C3DObject root;
    CMeshObject* a = Square(-3, 4);
    C3DObject* b = new C3DObject;
    CMeshObject* c = Square(0, 5);
    CMeshObject* d = Square(2.5f, 7);
    Tree()
    {
        root.GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", nullptr));
        root.AddChild(a);
        root.AddChild(b);
        b->AddChild(c);
        b->AddChild(d);
    }
};

// Picking: the selecting bit with the view's drawing mode or-ed back in.
CDrawingParameters SelectingParameters()
{
    CDrawingParameters parameters;
    parameters.SetSelecting();
    parameters.SetFlags(parameters.GetFlags() | CDrawingParameters::Render);
    parameters.SetShowObject();
    parameters.SetShowChildren();
    return parameters;
}

GLint ModelviewDepth()
{
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

} // namespace

TEST(SceneDrawing, SelectionHitsReadAsPathsOfChildIndices)
{
    test::OffscreenGL gl(kSize, kSize);
    SetUpView();
    Tree tree;
    CDrawingParameters parameters = SelectingParameters();
    const std::vector<std::vector<GLuint>> expected = {{0, 4}, {1, 0, 5}, {1, 1, 7}};
    EXPECT_EQ(Pick(tree.root, parameters), expected);
    EXPECT_EQ(ModelviewDepth(), 1) << "every node pops what it pushed";

    // Only d under a pick window around x = 2.5.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(2.3, 2.7, -0.2, 0.2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    EXPECT_EQ(Pick(tree.root, parameters), (std::vector<std::vector<GLuint>>{{1, 1, 7}}));
}

TEST(SceneDrawing, ShowSelectedOnlySkipsUnselectedSubtreesAndDeletedNodesDrawNothing)
{
    test::OffscreenGL gl(kSize, kSize);
    SetUpView();
    Tree tree;
    CDrawingParameters parameters = SelectingParameters();
    parameters.SetShowSelectedOnly();
    tree.root.SetSelected();
    tree.b->ClearSelected();
    tree.d->SetSelected(); // under an unselected parent: not drawn
    EXPECT_EQ(Pick(tree.root, parameters), (std::vector<std::vector<GLuint>>{{0, 4}}));

    CDrawingParameters plain = SelectingParameters();
    tree.a->SetDeleted();
    EXPECT_EQ(tree.a->Draw(&plain), 1);
    EXPECT_EQ(Pick(tree.root, plain), (std::vector<std::vector<GLuint>>{{1, 0, 5}, {1, 1, 7}}))
        << "a keeps its index; it only draws nothing";
}

TEST(SceneDrawing, ARaisedTerminationEventStopsDrawingBetweenNodes)
{
    test::OffscreenGL gl(kSize, kSize);
    SetUpView();
    platform::Event event;
    Tree tree;
    CDrawingParameters parameters = SelectingParameters();
    parameters.SetTerminationEvent(&event);

    event.Set();
    EXPECT_EQ(tree.root.Draw(&parameters), 0);
    EXPECT_EQ(ModelviewDepth(), 1);

    // Raised while the first node draws: its own geometry is done, nothing after it is.
    event.Reset();
    auto* interrupter = new test::Interrupter(&event);
    tree.root.AddChildAfter(interrupter, tree.root.FindChildPosition(tree.a));
    std::vector<GLuint> buffer(256);
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    EXPECT_EQ(tree.root.Draw(&parameters), 0);
    EXPECT_EQ(glRenderMode(GL_RENDER), 1) << "only a was hit";
    EXPECT_EQ(ModelviewDepth(), 1);

    // With the no-terminate bit the event is ignored.
    parameters.SetNoTerminate();
    EXPECT_EQ(tree.root.Draw(&parameters), 1);
}

TEST(SceneDrawing, TheAddedRotationTurnsOnlyTheFirstNodePrepared)
{
    test::OffscreenGL gl(kSize, kSize);
    SetUpView();
    Tree tree;
    CDrawingParameters parameters = SelectingParameters();
    parameters.SetAddedAnimationAngle(30);
    parameters.SetAddedAnimationAxis(CVector(0, 1, 0));
    ASSERT_EQ(tree.root.Draw(&parameters), 1);
    EXPECT_EQ(parameters.GetAddedAnimationAngle(), 0.0);
    const CVector turned = tree.root.GetAnimationTransform().TransformDirection(CVector(1, 0, 0));
    EXPECT_NEAR(turned.x, std::cos(30 * M_PI / 180), 1e-9);
    EXPECT_NEAR(turned.z, -std::sin(30 * M_PI / 180), 1e-9);
    const CVector child = tree.b->GetAnimationTransform().TransformDirection(CVector(1, 0, 0));
    EXPECT_NEAR(child.x, 1.0, 1e-12);
}

TEST(SceneDrawing, RenderedMeshFacesTheLightAndOutlinesDrawOnlyEdges)
{
    test::OffscreenGL gl(kSize, kSize);
    SetUpView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const float towardsViewer[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    const float noAmbient[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    CNamedColor white;
    CColor full;
    full.SetColor(1, 1, 1, 1);
    white.SetDiffuseColor(full);
    white.SetAmbientColor(CColor());
    C3DObject::PrepareMaterialColors(white);

    Tree tree;
    CDrawingParameters parameters;
    parameters.SetRender();
    parameters.SetShowObject();
    parameters.SetShowChildren();
    ASSERT_EQ(tree.root.Draw(&parameters), 1);
    glFinish();
    // c sits at the centre: lit from the front, so its face normal points at the viewer.
    const test::Rgba centre = gl.Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 200) << "a face lit from the front is bright";
    EXPECT_EQ(gl.Pixel(kSize / 2, kSize - 2), (test::Rgba{0, 0, 0, 255}));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    parameters.SetOutline();
    ASSERT_EQ(tree.root.Draw(&parameters), 1);
    glFinish();
    EXPECT_EQ(gl.Pixel(kSize / 2, kSize / 2 + 2).r, 0) << "inside the square: no fill";
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "outline drawing restores the depth test";
}
