// Lights: the stored forms of the light and of the older light, the OpenGL light state a
// drawn light leaves, a quad lit by it, the flashlight glyph and undo.
#include "scene/CLightObject.h"
#include "scene/LightObject.h"

#include "afx/Exceptions.h"
#include "mesh/CMeshObject.h"
#include "render/CDrawingParameters.h"
#include "scene/NodeBytes.h"
#include "support/ArchiveBytes.h"
#include "support/OffscreenGL.h"
#include "support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using test::ByteWriter;
using test::Bytes;
using test::NodePart;
using test::StoredInPlace;

namespace {


// Builds a named colour set with black ambient and the same colour for diffuse and specular.
// Without ambient, whatever a lit surface shows comes from the light's direction-dependent terms.
CNamedColor Colors(const std::string& name, float r, float g, float b)
{
    CNamedColor colors(name);
    CColor color;
    color.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    colors.SetAmbientColor(color);
    color.SetColor(r, g, b, 1.0f);
    colors.SetDiffuseColor(color);
    colors.SetSpecularColor(color);
    return colors;
}

// Render mode with the object and its children shown. The flag that shows lights is left out;
// DrawGlyph adds it for itself.
CDrawingParameters RenderParameters()
{
    CDrawingParameters parameters;
    parameters.SetRender();
    parameters.SetShowObject();
    parameters.SetShowChildren();
    return parameters;
}

// Compares as many components as the list holds, at most four. OpenGL writes four values for a
// position or colour, three for the spot direction and one for cut-off or exponent, so a shorter
// list also leaves out a colour's alpha.
void ExpectLight(GLenum light, GLenum which, std::initializer_list<float> expected, const char* what)
{
    // No expected value is -9, so a component that the query never wrote fails the comparison.
    float values[4] = {-9, -9, -9, -9};
    glGetLightfv(light, which, values);
    int i = 0;
    for (float v : expected) {
        EXPECT_NEAR(values[i], v, 1e-5) << what << " component " << i;
        ++i;
    }
}

// The square from (-1, -1) to (1, 1) in the x-y plane, facing +z.
void DrawQuad()
{
    glBegin(GL_QUADS);
    // Lighting depends on the normal, and the one set here holds for all four corners.
    glNormal3f(0, 0, 1);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
}

} // namespace

TEST(LightObject, ConstructionGivesTheDefaultLight)
{
    CLightObject light;
    EXPECT_EQ(light.GetLightFlags(), CLightObject::Active);
    EXPECT_EQ(light.GetLightNumber(), std::uint32_t(GL_LIGHT0));
    // In OpenGL a cut-off of 180 means light in all directions rather than a cone, so the exponent
    // of 128, the largest OpenGL accepts, has no visible effect until the cut-off is narrowed.
    EXPECT_EQ(light.GetSpotCutoffAngle(), 180.0);
    EXPECT_EQ(light.GetSpotExponent(), 128.0);
    EXPECT_TRUE(light.IsEditable());
    const CNamedColor colors = light.GetColors();
    EXPECT_EQ(colors.GetName(), "Default Light");
    EXPECT_FLOAT_EQ(colors.GetDiffuseColor().GetRed(), 0.6f);
    EXPECT_FLOAT_EQ(colors.GetSpecularColor().GetGreen(), 0.9f);
    EXPECT_FLOAT_EQ(colors.GetAmbientColor().GetBlue(), 0.0f);
    EXPECT_FLOAT_EQ(colors.GetAmbientColor().GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(colors.GetShininess(), 64.0f);
    // The glyph's box from (-0.2, -0.2, 0) to (0.2, 0.2, 0.95).
    EXPECT_FLOAT_EQ(light.GetLocalBoundsMaximum().z, 0.95f);
    EXPECT_FLOAT_EQ(light.GetBoundsMinimum().x, -0.2f);

    // Reset keeps the directional and in-use bits and switches the light on.
    light.SetDirectional();
    light.SetInUse();
    light.ClearActive();
    // The colours and the cut-off are moved off their defaults first, so that finding the defaults
    // again proves Reset wrote them.
    light.SetColors(Colors("Red", 1, 0, 0));
    light.SetSpotCutoffAngle(30);
    light.Reset();
    EXPECT_EQ(light.GetLightFlags(), CLightObject::Directional | CLightObject::Active | CLightObject::InUse);
    EXPECT_EQ(light.GetColors().GetName(), "Default Light");
    EXPECT_FLOAT_EQ(light.GetColors().GetDiffuseColor().GetRed(), 0.6f);
    EXPECT_EQ(light.GetSpotCutoffAngle(), 180.0);
}

// Spells out the stored form by hand, so that a change in the order or width of a field fails here
// even if writing and reading still agree with each other.
TEST(LightObject, StoresByteForByteAndLoadsEqual)
{
    CLightObject light;
    light.SetName("Key");
    light.Rotate(-30, CVector(1, 0, 0));
    light.SetDirectional();
    light.SetInUse();
    // The number is stored as the full OpenGL constant, not as an index from 0.
    light.SetLightNumber(GL_LIGHT0 + 5);
    light.SetSpotCutoffAngle(45.5);
    light.SetSpotExponent(3.25);
    CNamedColor colors = Colors("Warm", 1.0f, 0.75f, 0.5f);
    colors.SetColorGroup(3);
    light.SetColors(colors);

    // The order is the file format: class header, version word, node part, colours, flags, light
    // number, cut-off, exponent. The version comes before the node part; in the older layout it
    // comes after.
    const Bytes expected = ByteWriter()
                               .newClass("CLightObject", 1)
                               .u32(1)
                               .append(NodePart(light))
                               .append(StoredInPlace(colors))
                               .u32(CLightObject::Directional | CLightObject::Active | CLightObject::InUse)
                               .u32(GL_LIGHT0 + 5)
                               .f64(45.5)
                               .f64(3.25);
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(&light); });
    ASSERT_EQ(stored, expected) << test::Hex(stored) << "\n" << test::Hex(expected);

    std::unique_ptr<CObject> loaded;
    // Asking for the base class accepts a light, and the object that comes back is of the class
    // named in the bytes.
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(C3DObject))); }), 0u);
    auto* copy = dynamic_cast<CLightObject*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Key");
    EXPECT_EQ(copy->GetLightFlags(), light.GetLightFlags());
    EXPECT_EQ(copy->GetLightNumber(), light.GetLightNumber());
    EXPECT_EQ(copy->GetColors().GetName(), "Warm");
    EXPECT_EQ(copy->GetColors().GetColorGroup(), 3u);
    // Storing the copy again covers what is not compared one by one above, such as the rotation in
    // the node part.
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(copy); }), stored);

    // Any other version word is refused.
    Bytes bad = ByteWriter().newClass("CLightObject", 1).u32(2).append(NodePart(light));
    // The bytes end after the node part, so a reader that accepted version 2 would run out of data
    // instead. The cause tells the two failures apart.
    EXPECT_EQ(test::LoadCause(bad, [](CArchive& ar) { delete ar.ReadObject(nullptr); }), CArchiveException::badSchema);
    // A file cut inside the light's own fields.
    Bytes cut(stored.begin(), stored.end() - 4);
    // The exponent is the last field and takes 8 bytes, so dropping 4 leaves half of it.
    EXPECT_EQ(test::LoadCause(cut, [](CArchive& ar) { delete ar.ReadObject(nullptr); }), CArchiveException::endOfFile);
}

// The older layout puts its version word after the node part and stores plain colours followed by
// a separate version, group and name. Reading it must fill the same members as the current layout,
// and writing it is refused.
TEST(LightObject, ReadsTheOlderLightLayoutAndNeverWritesIt)
{
    CLightObject node;
    node.SetName("Old");
    node.SetDirectional(); // not part of the node flags: only the name and the editable bit travel
    CGLColor materials;
    CColor blue;
    blue.SetColor(0.1f, 0.2f, 0.8f, 1.0f);
    materials.SetDiffuseColor(blue);

    const Bytes bytes = ByteWriter()
                            .newClass("LightObject", 1)
                            .append(NodePart(node))
                            .u32(1)
                            .append(StoredInPlace(materials))
                            .u32(1).u32(7).str("Old Blue") // version, group, name
                            .u32(CLightObject::InUse)
                            .u32(GL_LIGHT0 + 2)
                            .f64(90.0)
                            .f64(8.0);
    std::unique_ptr<CObject> loaded;
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(CLightObject))); }), 0u);
    // The older class derives from the current one, which is why a request for the current class
    // can return it.
    auto* old = dynamic_cast<LightObject*>(loaded.get());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetName(), "Old");
    // The stored flags replace those set by construction: a new light is active, but this one
    // holds only the in-use bit.
    EXPECT_EQ(old->GetLightFlags(), CLightObject::InUse);
    EXPECT_EQ(old->GetLightNumber(), std::uint32_t(GL_LIGHT0 + 2));
    EXPECT_EQ(old->GetSpotCutoffAngle(), 90.0);
    EXPECT_EQ(old->GetSpotExponent(), 8.0);
    EXPECT_EQ(old->GetColors().GetName(), "Old Blue");
    EXPECT_EQ(old->GetColors().GetColorGroup(), 7u);
    EXPECT_FLOAT_EQ(old->GetColors().GetDiffuseColor().GetBlue(), 0.8f);

    // The replacement the scene makes is a current light with the same values.
    CLightObject replacement(*old);
    // Copying into the base type drops the older class, so the replacement reports the current
    // class as its own.
    EXPECT_EQ(replacement.GetRuntimeClass(), KV_RUNTIME_CLASS(CLightObject));
    EXPECT_EQ(replacement.GetColors().GetName(), "Old Blue");
    EXPECT_EQ(replacement.GetLightNumber(), std::uint32_t(GL_LIGHT0 + 2));

    // Only the current class has a written form, so an older light has to be replaced before it
    // can be stored.
    EXPECT_THROW(test::Store([&](CArchive& ar) { old->Serialize(ar); }), CNotSupportedException);
    Bytes wrongWord = bytes;
    // The size of everything written before the version word is the index of its first byte.
    const std::size_t wordAt = ByteWriter().newClass("LightObject", 1).append(NodePart(node)).bytes().size();
    // One changed byte is enough to make the word differ from 1.
    wrongWord[wordAt] = 2;
    EXPECT_EQ(test::LoadCause(wrongWord, [](CArchive& ar) { delete ar.ReadObject(nullptr); }),
              CArchiveException::badSchema);
}

// Draws lights and reads back what they left in OpenGL. First comes the on or off state for each
// pair of flags, then the values set for a point light, a directional light without a parent and
// one with a parent.
TEST(LightObject, DrawnLightLeavesTheOpenGLLightStateOfItsFlags)
{
    // The context must exist before any OpenGL call below, and its state carries over from one
    // case to the next.
    test::OffscreenGL gl(8, 8);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    struct Case {
        const char* what;
        bool inUse, active;
        bool enabled;
    };
    // Both flags are needed: a light that is active but not in use is off, just like one that is
    // in use but switched off.
    const Case cases[] = {
        {"in use and active", true, true, true},
        {"in use, switched off", true, false, false},
        {"not in use, active bit set", false, true, false},
        {"neither", false, false, false},
    };
    for (const Case& c : cases) {
        CLightObject light;
        light.SetLightNumber(GL_LIGHT3);
        c.inUse ? light.SetInUse() : light.ClearInUse();
        c.active ? light.SetActive() : light.ClearActive();
        // Switched on beforehand, so that a disabled light can only be the work of Draw and not a
        // leftover of the case before.
        glEnable(GL_LIGHT3);
        CDrawingParameters parameters = RenderParameters();
        EXPECT_EQ(light.Draw(&parameters), 1) << c.what;
        EXPECT_EQ(glIsEnabled(GL_LIGHT3) == GL_TRUE, c.enabled) << c.what;
    }

    // A point light moved to (1, 2, 3): its position in eye space, its spot along -z and
    // its colours.
    CLightObject point;
    point.SetInUse();
    point.SetLightNumber(GL_LIGHT1);
    point.Translate(CVector(1, 2, 3));
    point.SetColors(Colors("Pink", 1.0f, 0.5f, 0.25f));
    point.SetSpotExponent(7);
    CDrawingParameters parameters = RenderParameters();
    ASSERT_EQ(point.Draw(&parameters), 1);
    // The last component of 1 marks a position rather than a direction. OpenGL transforms it by
    // the modelview matrix current when it is set; that is the identity here, so the light's own
    // translation comes back unchanged.
    ExpectLight(GL_LIGHT1, GL_POSITION, {1, 2, 3, 1}, "point position");
    ExpectLight(GL_LIGHT1, GL_SPOT_DIRECTION, {0, 0, -1}, "spot direction");
    ExpectLight(GL_LIGHT1, GL_DIFFUSE, {1.0f, 0.5f, 0.25f}, "diffuse");
    ExpectLight(GL_LIGHT1, GL_AMBIENT, {0, 0, 0}, "ambient");
    ExpectLight(GL_LIGHT1, GL_SPOT_CUTOFF, {180}, "cut-off");
    ExpectLight(GL_LIGHT1, GL_SPOT_EXPONENT, {7}, "exponent");

    // A directional light without a parent stays a point light.
    CLightObject orphan;
    orphan.SetInUse();
    orphan.SetDirectional();
    ASSERT_EQ(orphan.Draw(&parameters), 1);
    ExpectLight(GL_LIGHT0, GL_POSITION, {0, 0, 0, 1}, "orphan directional");

    // With a parent it shines from its own +z side: turned 90 degrees about y, from +x.
    C3DObject scene;
    CLightObject directional;
    directional.SetParent(&scene);
    directional.SetInUse();
    directional.SetDirectional();
    directional.Rotate(90, CVector(0, 1, 0));
    ASSERT_EQ(directional.Draw(&parameters), 1);
    // A last component of 0 makes this a direction towards the light. Turning +z by 90 degrees
    // about y gives (1, 0, 0), and the light shines the opposite way, (-1, 0, 0).
    ExpectLight(GL_LIGHT0, GL_POSITION, {1, 0, 0, 0}, "directional position");
    ExpectLight(GL_LIGHT0, GL_SPOT_DIRECTION, {-1, 0, 0}, "directional spot");
    // OpenGL keeps an error until it is asked for, so this one check covers the draws and queries
    // above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(LightObject, LitQuadShowsTheLightsColour)
{
    constexpr int kSize = 32;
    struct Case {
        float r, g, b;
    };
    for (const Case c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{0.2f, 0.4f, 1.0f}}) {
        // A new context for each colour, so that no light or material state survives from the one
        // before.
        test::OffscreenGL gl(kSize, kSize);
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The view spans -1 to 1 both ways, so the quad fills the picture and the centre pixel
        // lies on it.
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_LIGHTING);
        const float noAmbient[4] = {0, 0, 0, 1};
        // OpenGL starts with a global ambient light of 0.2. Setting it to zero leaves the light
        // under test as the only source.
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);

        // A point light far in front of the quad, shining at it.
        CLightObject light;
        light.SetInUse();
        // OpenGL computes lighting at the corners and interpolates between them. From 50 units
        // away a corner still gets 50 / sqrt(2502) = 0.9992 of the full light, well within the
        // tolerance of 3 steps.
        light.Translate(CVector(0, 0, 50));
        light.SetColors(Colors("Test", c.r, c.g, c.b));
        CDrawingParameters parameters = RenderParameters();
        ASSERT_EQ(light.Draw(&parameters), 1);

        const float white[4] = {1, 1, 1, 1};
        const float black[4] = {0, 0, 0, 1};
        // With a white diffuse material and the other terms black, the pixel is the light's
        // diffuse colour alone: (0.2, 0.4, 1.0) becomes (51, 102, 255).
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
        DrawQuad();
        glFinish();

        // Straight under the light the diffuse term is the light's colour itself.
        const test::Rgba p = gl.Pixel(kSize / 2, kSize / 2);
        EXPECT_NEAR(p.r, 255 * c.r, 3);
        EXPECT_NEAR(p.g, 255 * c.g, 3);
        EXPECT_NEAR(p.b, 255 * c.b, 3);
        // Switched off, the light leaves the quad black.
        light.ClearActive();
        // Clearing the flag changes only the object. The light must be drawn again before OpenGL
        // switches it off.
        ASSERT_EQ(light.Draw(&parameters), 1);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawQuad();
        glFinish();
        EXPECT_EQ(gl.Pixel(kSize / 2, kSize / 2), (test::Rgba{0, 0, 0, 255}));
    }
}

namespace {

// What DrawGlyph measures in its picture. The centre is the mean x of the red pixels and stays 0
// when there are none, so callers check the count first.
struct GlyphPicture {
    int redPixels = 0; // the head: clearly red, little green
    int yellowPixels = 0;
    int brightestRed = 0;
    double redCentreX = 0; // scene units
};

// Draws a directional light of a scene whose children span a box around (1, 0.5, 0),
// turned so that its +z axis points along +x, viewed from the front in a 2-unit window
// around where the glyph should stand.
GlyphPicture DrawGlyph(bool active, bool selected, const char* png, float* radius)
{
    constexpr int kSize = 128;
    // The window runs from 2.5 to 4.5 in x, 64 pixels to the unit. The box's radius is sqrt(2 * 2
    // + 1.5 * 1.5 + 1 * 1) = 2.69, so the head should begin near x = 3.69, inside the window.
    constexpr double kLeft = 2.5;
    test::OffscreenGL gl(kSize, kSize);
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(kLeft, kLeft + 2, -0.5, 1.5, -20, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.1f, 0.1f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    // A separate light from the viewer's side makes the glyph visible. It uses another number than
    // the light being drawn, which would otherwise overwrite it.
    glEnable(GL_LIGHT7);
    const float frontLight[4] = {0, 0, 1, 0};
    const float white[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT7, GL_POSITION, frontLight);
    // Lights other than GL_LIGHT0 start with a black diffuse colour, so without this one the extra
    // light would add nothing.
    glLightfv(GL_LIGHT7, GL_DIFFUSE, white);

    C3DObject scene;
    auto* mesh = new CMeshObject;
    // Two opposite corners are enough to span the bounds. The mesh needs no faces because the
    // scene itself is not drawn.
    mesh->GetVerticies().Add(CSVector(-1.0f, -1.0f, -1.0f));
    mesh->GetVerticies().Add(CSVector(3.0f, 2.0f, 1.0f));
    scene.AddChild(mesh);
    // The bounds must be up to date before the radius is read and before the light is drawn, as
    // the glyph is placed by that radius.
    scene.CalculateBounds(0.0);
    *radius = scene.GetBoundsRadius();

    CLightObject light;
    // The light only points to the scene and is not added as a child, so the bounds come from the
    // mesh alone.
    light.SetParent(&scene);
    light.SetInUse();
    light.SetDirectional();
    light.Rotate(90, CVector(0, 1, 0));
    active ? light.SetActive() : light.ClearActive();
    if (selected)
        light.SetSelected();
    light.SetLightNumber(GL_LIGHT2);
    CDrawingParameters parameters = RenderParameters();
    parameters.SetShowLights();
    EXPECT_EQ(light.Draw(&parameters), 1);
    glFinish();
    gl.SavePng(test::OutputPath(png).c_str());

    GlyphPicture picture;
    double sumX = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const test::Rgba p = gl.Pixel(x, y);
            // Red must exceed 40 and three times both green and blue. The background, about (26,
            // 26, 77), fails on each count.
            if (p.r > 40 && p.r > 3 * p.g && p.r > 3 * p.b) {
                ++picture.redPixels;
                picture.brightestRed = std::max<int>(picture.brightestRed, p.r);
                // Turns the middle of a pixel column into scene units: column 64 gives 64.5 * 2 /
                // 128 + 2.5 = 3.508.
                sumX += (x + 0.5) * 2.0 / kSize + kLeft;
            }
            // This count is not exclusive: a pixel of (255, 60, 0) passes both tests.
            if (p.r > 40 && p.g > 40 && p.r > 3 * p.b)
                ++picture.yellowPixels;
        }
    // Guards the division when nothing red was drawn.
    if (picture.redPixels)
        picture.redCentreX = sumX / picture.redPixels;
    return picture;
}

} // namespace

TEST(LightObject, GlyphStandsOnTheLightsAxisAtTheScenesRadius)
{
    float radius = 0;
    const GlyphPicture active = DrawGlyph(true, false, "light_glyph_active.png", &radius);
    // The sphere around the box from (-1, -1, -1) to (3, 2, 1): centre (1, 0.5, 0).
    ASSERT_GT(radius, 2.5f);
    // Enough red pixels are required before their mean position means anything.
    ASSERT_GT(active.redPixels, 200);
    // The head spans 0 to 0.25 beyond the radius along the light's axis, here +x.
    EXPECT_NEAR(active.redCentreX, 1.0 + radius + 0.125, 0.03);
    EXPECT_GT(active.brightestRed, 200) << "a switched-on light glows";

    const GlyphPicture inactive = DrawGlyph(false, false, "light_glyph_inactive.png", &radius);
    ASSERT_GT(inactive.redPixels, 200);
    EXPECT_LT(inactive.brightestRed, 150) << "a switched-off light has a dark red head";
    // Switching the light off changes the head's brightness but not its place; 0.02 units is
    // little more than one pixel.
    EXPECT_NEAR(inactive.redCentreX, active.redCentreX, 0.02);

    const GlyphPicture wire = DrawGlyph(true, true, "light_glyph_selected.png", &radius);
    EXPECT_GT(wire.redPixels, 0);
    // Lines cover far fewer pixels than a filled head, so less than half the red count tells the
    // two apart.
    EXPECT_LT(wire.redPixels * 2, active.redPixels) << "a selected light draws a wire frame";
}

TEST(LightObject, UndoRestoresTheLightAndKeepsSelectionAndParent)
{
    C3DObjectStack document; // outlives the light attached to it
    C3DObject scene;
    CLightObject light;
    light.SetParent(&scene);
    light.SetInUse();
    light.AttachExternalUndoStack(&document);
    ASSERT_EQ(light.SaveToUndo(), 1);
    // Saving also puts the light itself on the attached document stack, which is how the document
    // knows whose change to undo.
    EXPECT_EQ(document.Peek(), &light);

    // Colours, in-use flag and cut-off must go back to the saved values; selection and parent,
    // changed after the same save, must keep their new ones.
    light.SetColors(Colors("Changed", 0, 0, 1));
    light.ClearInUse();
    light.SetSpotCutoffAngle(20);
    light.SetSelected();
    C3DObject otherParent;
    light.SetParent(&otherParent);

    ASSERT_EQ(light.RestoreFromUndo(), 1);
    EXPECT_EQ(light.GetColors().GetName(), "Default Light");
    EXPECT_TRUE(light.IsInUse());
    EXPECT_EQ(light.GetSpotCutoffAngle(), 180.0);
    EXPECT_TRUE(light.IsSelected());
    EXPECT_EQ(light.GetParent(), &otherParent);
    // One save allows one restore, and with nothing left the call returns 0.
    EXPECT_EQ(light.RestoreFromUndo(), 0);
    // Emptied while the light that was put on the stack still exists.
    document.RemoveAll();
}
