// The scene's background and cast shadows on pixels of real off-screen renders: which
// background wins, the checkered pattern, the backdrop tiled, stretched and centred, and
// shadows on the shadow plane drawn once per light. Each case leaves a picture in the
// test output folder.
#include "scene/CSceneObject.h"

#include "image/CMipmapImage.h"
#include "imaging/Dib.h"
#include "imaging/PictureFile.h"
#include "mesh/CMeshObject.h"
#include "mesh/TriangularMeshObject.h"
#include "render/CDrawingParameters.h"
#include "render/CProjection.h"
#include "scene/CLightObject.h"
#include "scene/SceneFixtures.h"
#include "support/CameraFraming.h"
#include "support/OffscreenGL.h"
#include "support/QuarterPicture.h"
#include "support/TestPaths.h"
#include "system/Event.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

using test::Rgba;

namespace {

CColor Color(float r, float g, float b)
{
    CColor c;
    c.SetColor(r, g, b, 1.0f);
    return c;
}

// True when every channel of `p` is within `tolerance` of (r, g, b).
bool Near(Rgba p, int r, int g, int b, int tolerance = 3)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::string Show(Rgba p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// A picture of width x height pixels seen through a perspective projection, with the
// camera's usual framing: the projection current and the model-view matrix at identity.
struct Picture {
    test::OffscreenGL gl;
    CProjection projection;
    CDrawingParameters parameters;

    Picture(int width, int height) : gl(width, height)
    {
        test::FrameLikeCamera(projection, width, height);
        parameters.SetRender();
        parameters.SetShowObject();
        parameters.SetShowChildren();
        parameters.SetProjection(&projection);
    }
    Rgba At(int x, int y)
    {
        glFinish();
        return gl.Pixel(x, y);
    }
    void Save(const char* name)
    {
        glFinish();
        gl.SavePng(test::OutputPath(name).c_str());
    }
};

// A backdrop of four solid quarters (top left red, top right green, bottom left blue,
// bottom right white), size x size pixels.
CGLTexture Backdrop(const test::TempDir& dir, int size)
{
    const auto path = dir / "backdrop.png";
    EXPECT_TRUE(platform::SavePicture(path, imagetest::Quarters(size, size), platform::PictureFormat::Png, 24, 0));
    CGLTexture texture;
    EXPECT_EQ(texture.CreateFromFile(path.c_str()), 1);
    return texture;
}

} // namespace

TEST(SceneBackground, CheckeredPatternWinsOverEverythingAndKeepsItsColoursUnderLighting)
{
    Picture picture(64, 48);
    test::TempDir dir;
    CSceneObject scene;
    scene.SetCheckeredBackground();
    scene.SetBackdrop(Backdrop(dir, 16));
    picture.parameters.SetShowBackgroundTexture();
    picture.parameters.SetForceSolidBackground();
    picture.parameters.SetSolidBackgroundColor(Color(0, 1, 0));
    // Lighting on with a red material current, as a previous frame leaves them.
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    const float red[4] = {1, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, red);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, red);

    ASSERT_EQ(scene.DrawBackground(&picture.parameters), 1);
    picture.Save("background_checkered.png");
    // Grey top left and bottom right, black top right and bottom left.
    EXPECT_TRUE(Near(picture.At(16, 36), 64, 64, 64)) << Show(picture.At(16, 36));
    EXPECT_TRUE(Near(picture.At(48, 12), 64, 64, 64)) << Show(picture.At(48, 12));
    EXPECT_TRUE(Near(picture.At(48, 36), 0, 0, 0)) << Show(picture.At(48, 36));
    EXPECT_TRUE(Near(picture.At(16, 12), 0, 0, 0)) << Show(picture.At(16, 12));
    // The corners of the picture belong to their cells too.
    EXPECT_TRUE(Near(picture.At(0, 47), 64, 64, 64)) << Show(picture.At(0, 47));
    EXPECT_TRUE(Near(picture.At(63, 0), 64, 64, 64)) << Show(picture.At(63, 0));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST(SceneBackground, BackdropComesBeforeTheSolidColourAndForcedColourBeforeTheScenes)
{
    test::TempDir dir;
    const CGLTexture backdrop = Backdrop(dir, 16);
    struct Case {
        const char* what;
        bool backdrop, showTexture, force, selecting;
        int r, g, b; // the pixel at the bottom-left quarter's centre
    };
    const Case cases[] = {
        {"backdrop shown", true, true, false, false, 0, 0, 255},
        {"backdrop shown, force solid", true, true, true, false, 0, 0, 255},
        {"backdrop not shown", true, false, false, false, 255, 128, 0},
        {"no backdrop", false, true, false, false, 255, 128, 0},
        {"force solid", false, true, true, false, 0, 255, 255},
        {"picking draws nothing", true, true, false, true, 50, 50, 50},
    };
    for (const Case& c : cases) {
        Picture picture(32, 32);
        CSceneObject scene;
        scene.SetBackgroundColor(Color(1, 0.5f, 0));
        scene.SetBackgroundFillStyle(CSceneObject::FillBackground);
        if (c.backdrop)
            scene.SetBackdrop(backdrop);
        if (c.showTexture)
            picture.parameters.SetShowBackgroundTexture();
        if (c.force) {
            picture.parameters.SetForceSolidBackground();
            picture.parameters.SetSolidBackgroundColor(Color(0, 1, 1));
        }
        if (c.selecting)
            picture.parameters.SetSelecting();
        glClearColor(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(scene.DrawBackground(&picture.parameters), 1) << c.what;
        EXPECT_TRUE(Near(picture.At(8, 8), c.r, c.g, c.b)) << c.what << " " << Show(picture.At(8, 8));
    }
}

TEST(SceneBackground, BackdropTilesStretchesAndCentres)
{
    constexpr int kWidth = 256, kHeight = 192, kTile = 64;
    test::TempDir dir;
    const CGLTexture backdrop = Backdrop(dir, kTile);

    // Tiled: 4 across and 3 down at the picture's own size from the bottom-left corner.
    {
        Picture picture(kWidth, kHeight);
        CSceneObject scene;
        scene.SetBackdrop(backdrop);
        scene.SetBackgroundFillStyle(CSceneObject::TileBackground);
        picture.parameters.SetShowBackgroundTexture();
        ASSERT_EQ(scene.DrawBackground(&picture.parameters), 1);
        picture.Save("background_tiled.png");
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 3; ++row) {
                const int x = column * kTile, y = row * kTile;
                EXPECT_TRUE(Near(picture.At(x + 16, y + 16), 0, 0, 255)) << column << "," << row;
                EXPECT_TRUE(Near(picture.At(x + 48, y + 16), 255, 255, 255)) << column << "," << row;
                EXPECT_TRUE(Near(picture.At(x + 16, y + 48), 255, 0, 0)) << column << "," << row;
                EXPECT_TRUE(Near(picture.At(x + 48, y + 48), 0, 255, 0)) << column << "," << row;
            }
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
    // Stretched: one picture over the whole frame.
    {
        Picture picture(kWidth, kHeight);
        CSceneObject scene;
        scene.SetBackdrop(backdrop);
        scene.SetBackgroundFillStyle(CSceneObject::FillBackground);
        picture.parameters.SetShowBackgroundTexture();
        ASSERT_EQ(scene.DrawBackground(&picture.parameters), 1);
        picture.Save("background_filled.png");
        EXPECT_TRUE(Near(picture.At(60, 45), 0, 0, 255));
        EXPECT_TRUE(Near(picture.At(196, 45), 255, 255, 255));
        EXPECT_TRUE(Near(picture.At(60, 147), 255, 0, 0));
        EXPECT_TRUE(Near(picture.At(196, 147), 0, 255, 0));
    }
    // Centred: at its own size in the middle, the background colour around it; forced
    // solid colour replaces the scene's there.
    for (bool force : {false, true}) {
        Picture picture(kWidth, kHeight);
        CSceneObject scene;
        scene.SetBackdrop(backdrop);
        scene.SetBackgroundFillStyle(2);
        scene.SetBackgroundColor(Color(1, 0.5f, 0));
        picture.parameters.SetShowBackgroundTexture();
        if (force) {
            picture.parameters.SetForceSolidBackground();
            picture.parameters.SetSolidBackgroundColor(Color(0.5f, 0, 0.5f));
        }
        ASSERT_EQ(scene.DrawBackground(&picture.parameters), 1);
        picture.Save(force ? "background_centred_forced.png" : "background_centred.png");
        const int left = (kWidth - kTile) / 2, bottom = (kHeight - kTile) / 2;
        EXPECT_TRUE(Near(picture.At(left + 4, bottom + 4), 0, 0, 255));
        EXPECT_TRUE(Near(picture.At(left + kTile - 4, bottom + kTile - 4), 0, 255, 0));
        const Rgba around = picture.At(left - 4, bottom - 4);
        EXPECT_TRUE(force ? Near(around, 128, 0, 128) : Near(around, 255, 128, 0)) << Show(around);
        EXPECT_TRUE(Near(picture.At(left + kTile + 4, bottom + 10), around.r, around.g, around.b, 0));
    }
    // No picture: nothing to draw.
    CSceneObject empty;
    Picture picture(8, 8);
    EXPECT_EQ(empty.DrawBackgroundTexture(&picture.parameters), 0);
}

namespace {

// A picture of 64 x 48 pixels cleared to grey, with depth test and lighting on as a frame
// has them, for the copies of a bitmap into the drawing surface.
struct CopyTarget : Picture {
    static constexpr int kWidth = 64, kHeight = 48;
    CopyTarget() : Picture(kWidth, kHeight)
    {
        glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
    }
    // The pixel at window point (x, y), y counted down from the top as the copies place it.
    Rgba Window(int x, int y) { return At(x, kHeight - 1 - y); }
};

// Where a case expects the four quarters of the picture (top left red, top right green,
// bottom left blue, bottom right white), in window points, and a point outside the copies
// with the colour it keeps (grey) or takes (the background around a centred picture).
struct QuarterPoints {
    int red[2], green[2], blue[2], white[2], outside[2];
    int r, g, b; // outside
};

void ExpectQuarters(CopyTarget& target, const QuarterPoints& at)
{
    const struct {
        const int* point;
        int r, g, b;
    } checks[] = {{at.red, 255, 0, 0},
                  {at.green, 0, 255, 0},
                  {at.blue, 0, 0, 255},
                  {at.white, 255, 255, 255},
                  {at.outside, at.r, at.g, at.b}};
    for (const auto& c : checks) {
        const Rgba pixel = target.Window(c.point[0], c.point[1]);
        EXPECT_TRUE(Near(pixel, c.r, c.g, c.b)) << "at " << c.point[0] << "," << c.point[1] << " " << Show(pixel);
    }
    // The frame's state is as it was.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], CopyTarget::kWidth);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

} // namespace

TEST(SceneBackground, BitmapCopiedIntoTheSurfaceTiledStretchedAndCentred)
{
    // An 8 x 8 picture of quarters as a packed bitmap: header, then the pixel rows.
    const std::vector<std::uint8_t> dib = platform::BitmapToPackedDib(imagetest::Quarters(8, 8));
    platform::DibHeader header;
    ASSERT_TRUE(platform::ReadDibHeader(dib, header));
    const std::uint8_t* bits = dib.data() + header.InfoSize();
    struct Case {
        const char* what;
        std::uint32_t style;
        double scale, horizontal, vertical, viewX;
        QuarterPoints at;
    };
    const Case cases[] = {
        // 16 x 16 tiles from (6, 4): the columns left of x = 6 stay grey.
        {"tiled from the location", CSceneObject::TileBackground, 2, 3, 2, 0,
         {{8, 6}, {16, 6}, {8, 14}, {16, 14}, {3, 30}, 64, 64, 64}},
        // The view starts 10 pixels in: the first tile begins 4 pixels left of the window,
        // and the rows above y = 4 stay grey.
        {"tiled, the view offset", CSceneObject::TileBackground, 2, 3, 2, 10,
         {{1, 6}, {5, 6}, {1, 14}, {5, 14}, {30, 1}, 64, 64, 64}},
        // From (8, 4) to the picture's far corner: 56 x 44.
        {"stretched from the location", CSceneObject::FillBackground, 1, 8, 4, 0,
         {{20, 10}, {50, 10}, {20, 40}, {50, 40}, {3, 20}, 64, 64, 64}},
        // At its own size in the middle, the scene's orange around it.
        {"centred", 2, 1, 0, 0, 0, {{29, 21}, {34, 21}, {29, 26}, {34, 26}, {5, 5}, 255, 128, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CopyTarget target;
        target.projection.SetScale(c.scale, c.scale);
        target.projection.SetViewOffset(c.viewX, 0);
        CSceneObject scene;
        scene.SetBackgroundFillStyle(c.style);
        scene.SetBackgroundHorizontalLocation(c.horizontal);
        scene.SetBackgroundVerticalLocation(c.vertical);
        scene.SetBackgroundColor(Color(1, 0.5f, 0));
        // Without show background texture nothing is copied.
        ASSERT_EQ(scene.DrawBackgroundTexture(&target.parameters, dib.data(), bits), 1);
        EXPECT_TRUE(Near(target.Window(c.at.red[0], c.at.red[1]), 64, 64, 64));
        target.parameters.SetShowBackgroundTexture();
        ASSERT_EQ(scene.DrawBackgroundTexture(&target.parameters, dib.data(), bits), 1);
        target.Save(("background_copied_" + std::to_string(&c - cases) + ".png").c_str());
        ExpectQuarters(target, c.at);
    }
}

TEST(SceneBackground, PictureFileInMemoryDecodedAndCopiedIntoTheSurface)
{
    // The backdrop's picture file, 8 x 8 quarters as a PNG in memory, centred.
    test::TempDir dir;
    const CGLTexture backdrop = Backdrop(dir, 8);
    ASSERT_NE(backdrop.GetImage(), nullptr);
    CSceneObject scene;
    scene.SetBackgroundFillStyle(2);
    scene.SetBackgroundColor(Color(1, 0.5f, 0));
    CopyTarget target;
    // Without show background texture: nothing decoded, nothing drawn.
    ASSERT_EQ(scene.DrawBackgroundTexture(&target.parameters, backdrop.GetImage()), 1);
    EXPECT_TRUE(Near(target.Window(29, 21), 64, 64, 64));
    target.parameters.SetShowBackgroundTexture();
    ASSERT_EQ(scene.DrawBackgroundTexture(&target.parameters, backdrop.GetImage()), 1);
    target.Save("background_copied_picture_file.png");
    ExpectQuarters(target, {{29, 21}, {34, 21}, {29, 26}, {34, 26}, {60, 44}, 255, 128, 0});
    // No picture, or bytes that are no picture file: 0, and the frame as it was.
    CMipmapImage empty;
    EXPECT_EQ(scene.DrawBackgroundTexture(&target.parameters, &empty), 0);
    std::vector<std::uint8_t> junk(64, 0x5A);
    CMipmapImage damaged(8.0f, 8.0f, int(junk.size()), junk);
    EXPECT_EQ(scene.DrawBackgroundTexture(&target.parameters, &damaged), 0);
    EXPECT_TRUE(Near(target.Window(29, 21), 255, 0, 0));
}

namespace {

// A shadow-casting square of side `side` facing +z at (x, y, z).
CMeshObject* Square(double x, double y, double z, float side)
{
    CMeshObject* mesh = test::SquareMesh(x, y, z, side);
    mesh->SetShadowObject();
    return mesh;
}

// A view of 4 x 4 units around the origin through a box projection, with the default
// camera placement (5 units back); light 0 (shining along (0, -0.5, -0.866)) is the only
// shadow-casting light.
struct ShadowView {
    static constexpr int kSize = 128;
    test::OffscreenGL gl{kSize, kSize};
    CSceneObject scene;
    CTransform camera;
    CDrawingParameters parameters;

    ShadowView()
    {
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, 0.1, 100);
        glMatrixMode(GL_MODELVIEW);
        camera.Translate(CVector(0, 0, -5));
        glLoadMatrixd(camera.GetCompositeMatrix());
        // Meshes draw the surfaces that have a slot.
        scene.GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", nullptr));
        scene.GetLightByIndex(7)->ClearShadowObject();
        scene.GetLightByIndex(0)->SetInUse();
        scene.GetLightByIndex(0)->SetShadowObject();
        parameters.SetRender();
        parameters.SetShowObject();
        parameters.SetShowChildren();
        parameters.SetShowShadows();
    }
    // The pixel at scene point (x, y).
    Rgba At(double x, double y)
    {
        glFinish();
        return gl.Pixel(int((x + 2) / 4 * kSize), int((y + 2) / 4 * kSize));
    }
    int Frame(const char* png)
    {
        scene.DrawBackground(&parameters);
        const int result = scene.DrawBackgroundShadows(&parameters, camera);
        glFinish();
        if (png)
            gl.SavePng(test::OutputPath(png).c_str());
        return result;
    }
};

} // namespace

TEST(SceneShadows, ShadowFallsOnThePlaneAlongTheLight)
{
    ShadowView view;
    view.scene.AddChild(Square(0, 0, 0, 0.4f));
    ASSERT_EQ(view.Frame("shadow_single.png"), 1);

    // The origin's shadow lies at (0, -0.577, -1): the square's shadow spans y from
    // -0.777 to -0.377, half-transparent grey over the white plane.
    const Rgba shadow = view.At(0, -0.577);
    EXPECT_TRUE(Near(shadow, 159, 159, 159, 4)) << Show(shadow);
    EXPECT_TRUE(Near(view.At(0.15, -0.74), 159, 159, 159, 4)) << Show(view.At(0.15, -0.74));
    EXPECT_TRUE(Near(view.At(0, -0.34), 255, 255, 255)) << "above the shadow " << Show(view.At(0, -0.34));
    EXPECT_TRUE(Near(view.At(0, -0.82), 255, 255, 255)) << "below the shadow";
    EXPECT_TRUE(Near(view.At(0.3, -0.577), 255, 255, 255)) << "beside the shadow";
    EXPECT_FALSE(view.parameters.IsDrawingShadows());
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    // The arrays the pass sent its meshes from are off again, as they were before it.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
}

TEST(SceneShadows, OverlappingPartsDarkenOnceWhenRenderedAndSolidOtherwise)
{
    struct Case {
        const char* what;
        void (CDrawingParameters::*mode)();
        int single, overlap; // grey levels
        const char* png;
    };
    const Case cases[] = {
        {"render", &CDrawingParameters::SetRender, 159, 159, "shadow_overlap_render.png"},
        {"fast render", &CDrawingParameters::SetFastRender, 64, 64, "shadow_overlap_fast.png"},
    };
    for (const Case& c : cases) {
        ShadowView view;
        view.scene.AddChild(Square(-0.2, 0, 0, 0.6f));
        view.scene.AddChild(Square(0.2, 0, 0.01, 0.6f));
        (view.parameters.*c.mode)();
        ASSERT_EQ(view.Frame(c.png), 1) << c.what;
        EXPECT_TRUE(Near(view.At(-0.4, -0.577), c.single, c.single, c.single, 4)) << c.what;
        EXPECT_TRUE(Near(view.At(0, -0.577), c.overlap, c.overlap, c.overlap, 4))
            << c.what << " " << Show(view.At(0, -0.577));
    }
}

TEST(SceneShadows, AnImportedMeshCastsTheShadowColourWhateverItsMaterials)
{
    // A square of two faces as a 3D Studio import makes it, one face bright cyan and the
    // other yellow, both self-lit; its shadow is the grey of the plain square's, whichever
    // way the faces are sent.
    const auto bright = [](float r, float g, float b) {
        CNamedColor color("Bright");
        color.SetDiffuseColor(Color(r, g, b));
        color.SetEmissionColor(Color(r, g, b));
        return color;
    };
    for (const bool arrays : {true, false}) {
        SCOPED_TRACE(arrays ? "from arrays" : "one call per corner");
        CNamedColorArray colors;
        colors.Add(bright(0, 1, 1));
        colors.Add(bright(1, 1, 0));
        ShadowView view;
        auto* mesh = new TriangularMeshObject;
        for (const CSVector& v :
             {CSVector(-0.2f, -0.2f, 0), CSVector(0.2f, -0.2f, 0), CSVector(0.2f, 0.2f, 0), CSVector(-0.2f, 0.2f, 0)})
            mesh->GetVerticies().Add(v);
        TriangularFace second(0, 2, 3);
        second.SetMaterialIndex(1);
        mesh->GetFaces().Add(TriangularFace(0, 1, 2));
        mesh->GetFaces().Add(second);
        mesh->CalculateFaceNormals();
        mesh->CalculateVertexNormals();
        mesh->CalculateBounds(0.0);
        mesh->SetMaterialColors(&colors);
        mesh->SetShadowObject();
        mesh->SetDrawFromArrays(arrays);
        view.scene.AddChild(mesh);
        ASSERT_EQ(view.Frame(arrays ? "shadow_imported_mesh.png" : nullptr), 1);
        // Both faces' shadows, as in the plain square's case above.
        for (const double x : {-0.12, 0.12}) {
            const Rgba shadow = view.At(x, x < 0 ? -0.5 : -0.65);
            EXPECT_TRUE(Near(shadow, 159, 159, 159, 4)) << "at x " << x << " " << Show(shadow);
        }
    }
}

TEST(SceneShadows, NothingDarkensWithoutACastingLightOrWhilePicking)
{
    struct Case {
        const char* what;
        void (*setUp)(ShadowView&);
    };
    const Case cases[] = {
        {"casting light not in use", [](ShadowView& v) { v.scene.GetLightByIndex(0)->ClearInUse(); }},
        {"casting light not directional", [](ShadowView& v) { v.scene.GetLightByIndex(0)->ClearDirectional(); }},
        {"no shadow-casting light", [](ShadowView& v) { v.scene.GetLightByIndex(0)->ClearShadowObject(); }},
        {"shadows not shown", [](ShadowView& v) { v.parameters.ClearShowShadows(); }},
        {"picking", [](ShadowView& v) { v.parameters.SetSelecting(); }},
    };
    for (const Case& c : cases) {
        ShadowView view;
        view.scene.AddChild(Square(0, 0, 0, 0.4f));
        c.setUp(view);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        ASSERT_EQ(view.scene.DrawBackgroundShadows(&view.parameters, view.camera), 1) << c.what;
        EXPECT_TRUE(Near(view.At(0, -0.577), 255, 255, 255)) << c.what;
        if (!view.parameters.IsSelecting() && view.parameters.ShouldShowShadows()) {
            GLboolean depthWrites = GL_FALSE;
            glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
            EXPECT_TRUE(depthWrites) << c.what;
            EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.what;
        }
    }
}

TEST(SceneShadows, CancelledShadowPassReportsItAndLeavesTheShadowMode)
{
    ShadowView view;
    platform::Event stop;
    view.parameters.SetTerminationEvent(&stop);
    view.scene.AddChild(new test::Interrupter(&stop));
    view.scene.AddChild(Square(0, 0, 0, 0.4f));
    GLint depth = 0;
    EXPECT_EQ(view.scene.DrawBackgroundShadows(&view.parameters, view.camera), 0);
    EXPECT_FALSE(view.parameters.IsDrawingShadows());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}
