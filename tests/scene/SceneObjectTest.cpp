// The scene root: its eight lights, adding and removing them, saved views, copying and
// undo, the lighting model and light names while picking, and the stored forms.
#include "scene/CSceneObject.h"

#include "material/CMaterial.h"
#include "material/CMaterialCategoryList.h"
#include "mesh/CMeshObject.h"
#include "render/CProjection.h"
#include "render/CDrawingParameters.h"
#include "scene/CLightObject.h"
#include "scene/LightObject.h"
#include "scene/SceneFixtures.h"
#include "scene/NodeBytes.h"
#include "support/ArchiveBytes.h"
#include "support/OffscreenGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using test::ByteWriter;
using test::Bytes;
using test::NodePart;
using test::StoredInPlace;
using test::LoadCause;

namespace {


CColor Color(float r, float g, float b, float a)
{
    CColor c;
    c.SetColor(r, g, b, a);
    return c;
}

// An unrotated light shines along its own -z axis, so turning that vector by the light's transform
// gives the direction it shines in.
CVector Direction(const CLightObject* light)
{
    return light->GetTransform().TransformDirection(CVector(0, 0, -1));
}

} // namespace

TEST(SceneObject, NewSceneHasEightLightsAroundItWithTwoInUse)
{
    CSceneObject scene;
    ASSERT_EQ(scene.GetLightCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const CLightObject* light = scene.GetLightByIndex(i);
        ASSERT_NE(light, nullptr);
        EXPECT_TRUE(light->IsDirectional()) << i;
        EXPECT_TRUE(light->IsActive()) << i;
        // IsInUse returns a flag value, so it is compared with 0 first to get a bool that can be
        // matched against the condition. Only lights 1 and 7 start in use, and of these only light
        // 7 casts the shadow.
        EXPECT_EQ(light->IsInUse() != 0, i == 1 || i == 7) << i;
        EXPECT_EQ((light->GetFlags() & C3DObject::ShadowObject) != 0, i == 7) << i;
        EXPECT_EQ(light->GetLightNumber(), std::uint32_t(GL_LIGHT0 + i));
        EXPECT_EQ(light->GetParent(), &scene);
        // Tilted 30 degrees downwards, every 45 degrees about y.
        const CVector d = Direction(light);
        // A tilt of 30 degrees gives y = -sin 30 = -0.5, whatever the turn about y.
        EXPECT_NEAR(d.y, -0.5, 1e-9) << i;
        const double angle = std::atan2(-d.x, -d.z) * 180.0 / std::numbers::pi;
        // atan2 gives angles between -180 and 180 while 45 * i runs up to 315. For light 5 the
        // angle is -135 and the expected value 225. Their difference of -360 is a full turn, which
        // remainder reduces to 0.
        EXPECT_NEAR(std::remainder(angle - 45.0 * i, 360.0), 0.0, 1e-9) << i;
    }
    EXPECT_EQ(scene.GetLightByIndex(8), nullptr);
    EXPECT_EQ(scene.GetLightByIndex(-1), nullptr);
    EXPECT_EQ(scene.CanAddLight(), 1);
    EXPECT_EQ(scene.GetSceneFlags(), std::uint32_t(CSceneObject::RotateLightsWithScene));
    // Loading depends on these defaults too: a version 4 scene has no shadow colour or plane
    // distance in its bytes and keeps the values set here.
    EXPECT_FLOAT_EQ(scene.GetShadowColor().GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(scene.GetShadowColor().GetRed(), 0.25f);
    EXPECT_FLOAT_EQ(scene.GetGlobalAmbientColor().GetGreen(), 0.2f);
    EXPECT_FLOAT_EQ(scene.GetBackgroundColor().GetBlue(), 1.0f);
    EXPECT_EQ(scene.GetBackgroundFillStyle(), 1u);
    EXPECT_EQ(scene.GetShadowPlaneDistance(), 1.0);
}

TEST(SceneObject, AddingAndRemovingLightsSwitchesTheirInUseBit)
{
    C3DObjectStack document; // outlives the scene attached to it
    CSceneObject scene;
    scene.AttachExternalUndoStack(&document);

    // Lights 1 and 7 are in use from the start, so AddLight hands out the six free ones in index
    // order. It creates no light; it returns one of the eight existing ones with its in-use bit
    // set. Once all are taken it returns null and CanAddLight gives 0.
    const std::vector<int> expectedOrder = {0, 2, 3, 4, 5, 6};
    for (int index : expectedOrder) {
        CLightObject* light = scene.AddLight();
        ASSERT_EQ(light, scene.GetLightByIndex(index));
        EXPECT_TRUE(light->IsInUse());
        EXPECT_EQ(document.Peek(), light) << "the light saved itself to undo";
    }
    EXPECT_EQ(scene.AddLight(), nullptr);
    EXPECT_EQ(scene.CanAddLight(), 0);

    // Removing light 7 keeps its shadow flag; adding reuses the first free light.
    CLightObject* seven = scene.GetLightByIndex(7);
    EXPECT_EQ(scene.RemoveLight(seven), 1);
    EXPECT_FALSE(seven->IsInUse());
    EXPECT_TRUE(seven->GetFlags() & C3DObject::ShadowObject);
    // Both 7 and 0 are free at this point, and AddLight picks 0. The choice goes by index, not by
    // which light was removed last.
    EXPECT_EQ(scene.RemoveLight(scene.GetLightByIndex(0)), 1);
    EXPECT_EQ(scene.AddLight(), scene.GetLightByIndex(0));

    // A light that is not in the scene's list, and a null pointer, are both refused with 0.
    CLightObject stranger;
    EXPECT_EQ(scene.RemoveLight(&stranger), 0);
    EXPECT_EQ(scene.RemoveLight(nullptr), 0);

    // Undo of the last add takes light 0 out of use again.
    ASSERT_EQ(document.Pop(), scene.GetLightByIndex(0));
    ASSERT_EQ(scene.GetLightByIndex(0)->RestoreFromUndo(), 1);
    EXPECT_FALSE(scene.GetLightByIndex(0)->IsInUse());
    // Drops the saved states of the scene and of each light while the stack they were registered
    // with still exists.
    scene.ClearUndoAll();
    for (POSITION pos = scene.GetLights().GetHeadPosition(); pos;)
        scene.GetLights().GetNext(pos)->ClearUndo();
}

TEST(SceneObject, SavedViewsByNameAndIndex)
{
    CSceneObject scene;
    CTransform first, second;
    first.Translate(CVector(1, 2, 3));
    second.Rotate(45, CVector(0, 1, 0));
    CProjection wide, narrow;
    wide.SetFieldOfViewAngle(60);
    narrow.SetFieldOfViewAngle(20);
    narrow.SetOrthographic();

    // Saving under a name already in use replaces that view, and names differ by case. Three calls
    // therefore leave two views: "Front" at index 0 with the second transform and the narrow
    // projection, and "front" at index 1 with the first transform and the wide one.
    scene.SaveCurrentView("Front", first, wide);
    scene.SaveCurrentView("Front", second, narrow);
    scene.SaveCurrentView("front", first, wide);
    ASSERT_EQ(scene.GetSavedViews().GetCount(), 2);
    EXPECT_EQ(scene.IsSavedViewNameUsed("Front"), 1);
    EXPECT_EQ(scene.IsSavedViewNameUsed("FRONT"), 0);

    CTransform transform;
    CProjection projection;
    ASSERT_EQ(scene.RestoreSavedView("Front", &transform, &projection), 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(transform.GetCompositeMatrix()[i], second.GetCompositeMatrix()[i]);
    EXPECT_DOUBLE_EQ(projection.GetFieldOfViewAngle(), 20);
    EXPECT_TRUE(projection.IsOrthographic());
    ASSERT_EQ(scene.RestoreSavedView(1, &transform, &projection), 1);
    EXPECT_DOUBLE_EQ(transform.GetTranslation().z, 3);
    EXPECT_DOUBLE_EQ(projection.GetFieldOfViewAngle(), 60);
    // An unknown name and indexes outside 0 to 1 are refused with 0. With two views saved, index 2
    // is the first one past the end.
    EXPECT_EQ(scene.RestoreSavedView("Side", &transform, &projection), 0);
    EXPECT_EQ(scene.RestoreSavedView(2, &transform, &projection), 0);
    EXPECT_EQ(scene.RestoreSavedView(-1, &transform, &projection), 0);

    EXPECT_EQ(scene.DeleteSavedView("Side"), 0);
    // Index 0 is "Front", so "front" is the one view left. The first DestroySavedViews removes it
    // and returns 1, and the second finds nothing to remove and returns 0.
    EXPECT_EQ(scene.DeleteSavedView(0), 1);
    EXPECT_EQ(scene.IsSavedViewNameUsed("Front"), 0);
    EXPECT_EQ(scene.DestroySavedViews(), 1);
    EXPECT_EQ(scene.DestroySavedViews(), 0);
}

TEST(SceneObject, CopiesKeepTheirOwnLightsAndUndoLeavesLightsAlone)
{
    // Kept on the heap so that the original can be destroyed while its copy lives on. Using the
    // copy's bounds after the reset then exercises lights that must belong to the copy alone.
    auto original = std::make_unique<CSceneObject>();
    original->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1));
    original->SetCheckeredBackground();
    original->GetLightByIndex(3)->SetInUse();
    original->SaveCurrentView("View", CTransform(), CProjection());

    CSceneObject copy(*original);
    EXPECT_FLOAT_EQ(copy.GetBackgroundColor().GetGreen(), 0.2f);
    EXPECT_TRUE(copy.IsCheckeredBackground());
    ASSERT_EQ(copy.GetLightCount(), 8);
    EXPECT_TRUE(copy.GetLightByIndex(3)->IsInUse());
    EXPECT_NE(copy.GetLightByIndex(3), original->GetLightByIndex(3));
    EXPECT_EQ(copy.GetSavedViews().GetCount(), 0) << "saved views are never copied";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(copy.GetLightByIndex(i)->GetParent(), &copy) << i;
    original.reset();
    copy.CalculateBounds(0.0); // the lights must not reach back to the deleted scene

    // A second argument of 0 copies the settings and leaves the light list empty. The snapshot
    // that SaveToUndo makes further down has the same form.
    CSceneObject settingsOnly(copy, 0);
    EXPECT_EQ(settingsOnly.GetLightCount(), 0);
    EXPECT_TRUE(settingsOnly.IsCheckeredBackground());

    // Undo keeps a light-less copy: restoring brings the settings back and leaves the
    // lights as they are now.
    C3DObject parent;
    // The parent is set before the snapshot and cleared before the restore. The parent stays null
    // afterwards, so undo brings back settings but not the place in the tree, which would
    // otherwise point to a node that may be gone.
    copy.SetParent(&parent);
    ASSERT_EQ(copy.SaveToUndo(), 1);
    ASSERT_EQ(copy.GetUndoStack().Peek()->IsKindOf(KV_RUNTIME_CLASS(CSceneObject)), true);
    EXPECT_EQ(static_cast<CSceneObject*>(copy.GetUndoStack().Peek())->GetLightCount(), 0);
    // Settings and a light are changed after the snapshot. The restore returns red from 1 to 0.1
    // and the checkered background to on, but light 3 stays out of use because the snapshot has no
    // lights to restore from.
    copy.SetBackgroundColor(Color(1, 0, 0, 1));
    copy.ClearCheckeredBackground();
    copy.GetLightByIndex(3)->ClearInUse();
    copy.SetParent(nullptr);
    ASSERT_EQ(copy.RestoreFromUndo(), 1);
    EXPECT_FLOAT_EQ(copy.GetBackgroundColor().GetRed(), 0.1f);
    EXPECT_TRUE(copy.IsCheckeredBackground());
    EXPECT_FALSE(copy.GetLightByIndex(3)->IsInUse());
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetLightCount(), 8);
}

TEST(SceneObject, LightingModelAndLightNamesWhilePicking)
{
    constexpr int kSize = 64;
    // The GL calls below need a current context, so this comes before them. Being declared ahead
    // of the scene, it is also destroyed after it.
    test::OffscreenGL gl(kSize, kSize);
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4, 4, -4, 4, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    CSceneObject scene;
    scene.SetGlobalAmbientColor(Color(0.3f, 0.4f, 0.5f, 1));
    scene.SetLightingLocalViewer();
    for (int i = 0; i < 2; ++i) {
        // The squares stand at x = -2 and x = 2 with y = -2, both inside the -4 to 4 view and
        // clear of the lights at y = 2. They have no slots of their own, so their surface index 0
        // resolves to the scene's "Faces" slot added below.
        scene.AddChild(test::SquareMesh(-2.0 + 4.0 * i, -2, 0, 1.0f));
    }
    scene.GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", nullptr));
    // Light 3 becomes a point light at (0, 2, 0) in use; light 5 is a directional light in
    // use standing right there too.
    CLightObject* point = scene.GetLightByIndex(3);
    point->SetInUse();
    point->ClearDirectional();
    // The light starts tilted and turned about y. Clearing the orientation first means the
    // translation is applied to an unrotated light, which ends up at (0, 2, 0).
    point->ResetOrientation();
    point->Translate(CVector(0, 2, 0));
    scene.GetLightByIndex(5)->SetInUse();

    CDrawingParameters parameters;
    parameters.SetRender();
    parameters.SetShowObject();
    parameters.SetShowChildren();
    ASSERT_EQ(scene.DrawLights(&parameters), 1);
    GLfloat ambient[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(ambient[2], 0.5f);
    // Starting at -1, which GL does not return for this setting, makes sure that the 1 checked
    // below was really read.
    GLint localViewer = -1;
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    EXPECT_EQ(localViewer, 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT5));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    // The scene's local viewer setting is still on, so the change from 1 to 0 comes from the
    // drawing parameters alone. DrawLights must write the value each time and not only when it is
    // on, or the 1 from the first call would remain.
    parameters.SetFastRender();
    ASSERT_EQ(scene.DrawLights(&parameters), 1);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer);
    EXPECT_EQ(localViewer, 0) << "fast render never uses a local viewer";

    // Picking with lights shown: the two children, then the point light named after them.
    std::vector<GLuint> buffer(512);
    // GL wants the selection buffer set before it enters GL_SELECT, and glInitNames has an effect
    // only in that mode, so these three calls must keep their order.
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    parameters.SetSelecting();
    parameters.SetFlags(parameters.GetFlags() | CDrawingParameters::Render);
    parameters.SetShowLights();
    ASSERT_EQ(scene.Draw(&parameters), 1);
    // Leaving selection mode returns the number of hit records. A full buffer would give -1, and
    // the loop below would then collect nothing.
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<GLuint> firstNames;
    // A hit record holds the number of names, the least and the greatest depth, and then the
    // names. The first name is therefore at offset 3, and the next record starts 3 plus the name
    // count further on.
    for (GLint h = 0, at = 0; h < hits; ++h) {
        firstNames.push_back(buffer[std::size_t(at) + 3]);
        at += 3 + GLint(buffer[std::size_t(at)]);
    }
    // Children are named by their index, 0 and 1, and a light by the child count plus its own
    // index, 2 + 3 = 5. Its record comes first because lights are drawn before the children.
    // Lights 1, 5 and 7 are in use too, but being directional they leave no hit.
    EXPECT_EQ(firstNames, (std::vector<GLuint>{2 + 3, 0, 1}));
}

namespace {

// Stores a scene with its lights and one saved view as an object.
struct StoredScene {
    CSceneObject scene;
    Bytes bytes;
    StoredScene()
    {
        // Nearly all of these values differ from those of a new scene, for instance fill style 2
        // instead of 1 and plane distance 2.5 instead of 1, so a field that is not stored or not
        // loaded shows up. The store comes last, and the scene is kept next to the bytes for
        // comparison.
        scene.SetName("Scene");
        scene.SetBackgroundColor(Color(0.5f, 0.25f, 0.125f, 1));
        scene.SetBackgroundFillStyle(2);
        scene.SetBackgroundHorizontalLocation(10.5);
        scene.SetBackgroundVerticalLocation(-3);
        scene.SetGlobalAmbientColor(Color(0.1f, 0.1f, 0.1f, 1));
        scene.SetCheckeredBackground();
        scene.SetShadowColor(Color(0, 0, 0.5f, 0.75f));
        scene.SetShadowPlaneDistance(2.5);
        scene.GetLightByIndex(2)->SetInUse();
        CTransform transform;
        transform.Translate(CVector(0, 0, -7));
        scene.SaveCurrentView("Close", transform, CProjection());
        bytes = test::Store([&](CArchive& ar) { ar.WriteObject(&scene); });
    }
};

// The layout of the settings of a stored scene from the backdrop to the plane distance.
ByteWriter& Settings(ByteWriter& w, CSceneObject& scene)
{
    // This is the order of version 6, where the shadow colour and plane distance come before the
    // lights. Version 5 has them after the saved views, and version 4 lacks them. The writer is
    // passed by reference and grows in place, so the calls must follow the order of the stream.
    CColor background = scene.GetBackgroundColor();
    CColor ambient = scene.GetGlobalAmbientColor();
    CColor shadow = scene.GetShadowColor();
    return w.append(StoredInPlace(*scene.GetBackdrop()))
        .append(StoredInPlace(background))
        .u32(scene.GetBackgroundFillStyle())
        .f64(scene.GetBackgroundHorizontalLocation())
        .f64(scene.GetBackgroundVerticalLocation())
        .append(StoredInPlace(ambient))
        .u32(scene.GetSceneFlags())
        .append(StoredInPlace(shadow))
        .f64(scene.GetShadowPlaneDistance());
}

// The light list: the first light brings its class record (object tag `classIndex`), the
// others name it.
ByteWriter& Lights(ByteWriter& w, CSceneObject& scene, std::uint16_t classIndex)
{
    // The class index depends on what the archive has met before the lights: 3 in a whole stored
    // scene, where the scene's class and the scene itself come first, and 1 in the selection form,
    // where nothing does.
    w.u16(std::uint16_t(scene.GetLightCount()));
    for (int i = 0; i < scene.GetLightCount(); ++i) {
        if (i == 0)
            w.newClass("CLightObject", 1);
        else
            w.u16(std::uint16_t(0x8000 | classIndex));
        w.append(StoredInPlace(*scene.GetLightByIndex(i)));
    }
    return w;
}

ByteWriter& Views(ByteWriter& w, CSceneObject& scene)
{
    // Every view gets a full class record here, which matches the archive only while there is at
    // most one view, as in StoredScene. A second one would have to name the class by its index, as
    // the light list does.
    w.u16(std::uint16_t(scene.GetSavedViews().GetCount()));
    for (POSITION pos = scene.GetSavedViews().GetHeadPosition(); pos;) {
        NamedView* view = scene.GetSavedViews().GetNext(pos);
        w.newClass("NamedView", 2).append(StoredInPlace(*view));
    }
    return w;
}

void ExpectSettingsEqual(CSceneObject& a, CSceneObject& b)
{
    EXPECT_EQ(a.GetSceneFlags(), b.GetSceneFlags());
    EXPECT_FLOAT_EQ(a.GetBackgroundColor().GetGreen(), b.GetBackgroundColor().GetGreen());
    EXPECT_EQ(a.GetBackgroundFillStyle(), b.GetBackgroundFillStyle());
    EXPECT_EQ(a.GetBackgroundHorizontalLocation(), b.GetBackgroundHorizontalLocation());
    EXPECT_FLOAT_EQ(a.GetShadowColor().GetAlpha(), b.GetShadowColor().GetAlpha());
    EXPECT_EQ(a.GetShadowPlaneDistance(), b.GetShadowPlaneDistance());
    // A fatal check leaves only this helper, and the caller goes on. It is needed before the loop,
    // which would otherwise ask for lights that one of the scenes does not have.
    ASSERT_EQ(a.GetLightCount(), b.GetLightCount());
    for (int i = 0; i < a.GetLightCount(); ++i) {
        EXPECT_EQ(a.GetLightByIndex(i)->GetLightFlags(), b.GetLightByIndex(i)->GetLightFlags()) << i;
        EXPECT_EQ(a.GetLightByIndex(i)->GetParent(), &a);
    }
    EXPECT_EQ(a.GetSavedViews().GetCount(), b.GetSavedViews().GetCount());
}

} // namespace

TEST(SceneObject, StoresVersionSixByteForByteAndLoadsEqual)
{
    StoredScene stored;
    CSceneObject& scene = stored.scene;
    ByteWriter expected;
    // The 6 in the class record and the version word are separate values, and the node part
    // follows the version. Version 3 and earlier have it the other way round, with the node part
    // first.
    expected.newClass("CSceneObject", 6).u32(6).append(NodePart(scene));
    Settings(expected, scene);
    // Class 1 the scene's, object 2 the scene, class 3 the lights'.
    Lights(expected, scene, 3);
    Views(expected, scene);
    ASSERT_EQ(stored.bytes, expected.bytes()) << test::Hex(stored.bytes) << "\n" << test::Hex(expected.bytes());

    std::unique_ptr<CObject> loaded;
    // Asking for the base class is enough: the object is created from the class named in the
    // bytes, so a CSceneObject comes back and the cast succeeds.
    EXPECT_EQ(test::Load(stored.bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(C3DObject))); }),
              0u);
    auto* copy = dynamic_cast<CSceneObject*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Scene");
    ExpectSettingsEqual(*copy, scene);
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(copy); }), stored.bytes);
}

TEST(SceneObject, SelectionFormCarriesSettingsLightsAndViewsOnly)
{
    StoredScene stored;
    CSceneObject& scene = stored.scene;
    // This form has no class record and no node part, so it starts directly with the version word.
    // Name, children and placement are not carried.
    const Bytes bytes = test::Store([&](CArchive& ar) { scene.SelectionSerialize(ar); });
    EXPECT_FALSE(scene.IsSerializingSelection());
    ByteWriter expected;
    expected.u32(6);
    // The selection bit travels in the stored flags while it is set.
    CSceneObject flagged(scene);
    // The scene's own bit is already cleared again after the store, so the expected flags word is
    // taken from a copy that has it set. The lights and views still come from the scene, because a
    // copy has no saved views.
    flagged.SetSerializingSelection();
    Settings(expected, flagged);
    Lights(expected, scene, 1);
    Views(expected, scene);
    ASSERT_EQ(bytes, expected.bytes()) << test::Hex(bytes) << "\n" << test::Hex(expected.bytes());

    CSceneObject target;
    target.SetName("Target");
    target.AddChild(new C3DObject);
    // The flags word read here has the selection bit set, so loading must clear it afterwards. The
    // target keeps its name and its child, while its settings, lights and views are replaced.
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { target.SelectionSerialize(ar); }), 0u);
    EXPECT_FALSE(target.IsSerializingSelection());
    EXPECT_EQ(target.GetName(), "Target");
    EXPECT_EQ(target.GetChildCount(), 1);
    EXPECT_TRUE(target.IsCheckeredBackground());
    EXPECT_TRUE(target.GetLightByIndex(2)->IsInUse());
    EXPECT_EQ(target.IsSavedViewNameUsed("Close"), 1);
}

TEST(SceneObject, ReadsVersionsFourAndFiveWithTheBackdropFromSurfaceZero)
{
    // A library material with a texture, the way older scenes kept their backdrop.
    auto* category = new CMaterialList;
    category->SetName("Backdrops");
    auto* material = new CMaterial;
    material->SetName("Sky");
    CGLTexture sky;
    sky.SetName("Sky texture");
    sky.SetDefined();
    material->SetGLTexture(sky);
    material->SetDefined();
    material->SetLoaded();
    category->AddTail(material);
    // The list is global and the slot below finds its material in it by the name "Sky". It has to
    // be emptied at the end of the test, or the material would stay visible to other tests in the
    // same process.
    GetMaterialCategoryList()->AddTail(category);

    CSceneObject source;
    source.SetName("Old");
    for (std::uint32_t version : {4u, 5u}) {
        CAnimationSet noAnimations;
        CNamedColor extentsColor;
        CTransform identity;
        CColor background = Color(0, 0.5f, 1, 1);
        CColor ambient = Color(0.3f, 0.3f, 0.3f, 1);
        ByteWriter w;
        // The class record stays at 6, and the version word alone selects the older layout.
        w.newClass("CSceneObject", 6).u32(version);
        // The node part with one surface slot bound to the material "Sky".
        w.u32(5).u32(1).str("").str("Old")
            .append(StoredInPlace(noAnimations))
            .append(StoredInPlace(extentsColor))
            .u32(0)
            .u16(1).newClass("CSurfaceMaterial", 1).u32(1).u32(1).str("").str("Backdrop").str("Sky").u32(0)
            .append(StoredInPlace(identity))
            .u16(0);
        // These layouts start with the background colour, because the backdrop is not stored as
        // part of the settings. The single light after them replaces the eight that a new scene
        // creates, so the loaded scene has just one.
        w.append(StoredInPlace(background)).u32(0).f64(4).f64(5).append(StoredInPlace(ambient)).u32(0x5);
        w.u16(1).newClass("CLightObject", 1).append(StoredInPlace(*source.GetLightByIndex(7)));
        w.u16(0);
        CColor shadow = Color(0.5f, 0, 0, 0.25f);
        if (version == 5)
            w.append(StoredInPlace(shadow)).f64(3);

        std::unique_ptr<CObject> loaded;
        EXPECT_EQ(test::Load(w, [&](CArchive& ar) { loaded.reset(ar.ReadObject(nullptr)); }), 0u) << version;
        auto* scene = dynamic_cast<CSceneObject*>(loaded.get());
        ASSERT_NE(scene, nullptr);
        // The backdrop carries the texture's name, not the material's: the texture is taken out of
        // the material bound to slot 0. The slot is then removed, so that the next store does not
        // write the backdrop twice.
        EXPECT_EQ(scene->GetBackdrop()->GetName(), "Sky texture") << version;
        EXPECT_TRUE(scene->GetBackdrop()->IsDefined());
        EXPECT_EQ(scene->GetSurfaceMaterials().GetSize(), 0) << version;
        EXPECT_FLOAT_EQ(scene->GetBackgroundColor().GetGreen(), 0.5f);
        EXPECT_EQ(scene->GetBackgroundFillStyle(), 0u);
        EXPECT_EQ(scene->GetBackgroundVerticalLocation(), 5.0);
        EXPECT_EQ(scene->GetSceneFlags(), 0x5u);
        ASSERT_EQ(scene->GetLightCount(), 1);
        EXPECT_EQ(scene->GetLightByIndex(0)->GetParent(), scene);
        // Version 5 brings 3.0 and 0.5 in its bytes. Version 4 ends after the views, and the
        // defaults 1.0 and 0.25 of a new scene remain.
        EXPECT_EQ(scene->GetShadowPlaneDistance(), version == 5 ? 3.0 : 1.0);
        EXPECT_FLOAT_EQ(scene->GetShadowColor().GetRed(), version == 5 ? 0.5f : 0.25f);
    }
    GetMaterialCategoryList()->RemoveAndDeleteAll();
}

TEST(SceneObject, ReadsTheOlderSceneAndReplacesItsOlderLights)
{
    CSceneObject node;
    node.SetName("Older");
    CGLColor materials;
    for (std::uint32_t version : {1u, 2u, 3u}) {
        ByteWriter w;
        // In these versions the node part comes first and the version word after it, with no class
        // record in front. The light class is thus the first thing the archive numbers, and the
        // second light names it as 0x8001.
        w.append(NodePart(node)).u32(version);
        w.f32(0.25f).f32(0.5f).f32(0.75f).f32(1.0f); // background colour vector
        w.u32(0x1);
        w.f32(0.1f).f32(0.2f).f32(0.3f).f32(1.0f); // ambient colour vector
        // Only version 1 has this extra word, and it must be read past: if it were skipped in the
        // reading, the ambient colour and the light count after it would be out of step.
        if (version == 1)
            w.u32(0xDEADBEEF);
        // Two older lights: the first not in use, the second in use.
        w.u16(2);
        for (int i = 0; i < 2; ++i) {
            if (i == 0)
                w.newClass("LightObject", 1);
            else
                w.u16(0x8001);
            w.append(NodePart(node)).u32(1).append(StoredInPlace(materials)).u32(1).u32(0).str("Lamp");
            w.u32(i == 0 ? CLightObject::Active : CLightObject::Active | CLightObject::InUse | CLightObject::Directional)
                .u32(GL_LIGHT0 + i).f64(180).f64(128);
        }
        if (version == 3)
            w.u16(1).newClass("NamedView", 2).append(
                test::Store([](CArchive& ar) { NamedView("Top", CTransform(), CProjection()).Serialize(ar); }));

        CSceneObject scene;
        // The older layout has no background location. Setting 9 beforehand shows that loading
        // resets the value to 0 and does not leave what was there.
        scene.SetBackgroundHorizontalLocation(9);
        EXPECT_EQ(test::Load(w, [&](CArchive& ar) { scene.DeserializeVersion3AndEarlier(ar); }), 0u) << version;
        EXPECT_EQ(scene.GetName(), "Older");
        EXPECT_FLOAT_EQ(scene.GetBackgroundColor().GetBlue(), 0.75f);
        EXPECT_FLOAT_EQ(scene.GetGlobalAmbientColor().GetGreen(), 0.2f);
        EXPECT_EQ(scene.GetSceneFlags(), 0x1u);
        EXPECT_EQ(scene.GetBackgroundHorizontalLocation(), 0.0);
        EXPECT_EQ(scene.IsSavedViewNameUsed("Top"), version == 3 ? 1 : 0);
        ASSERT_EQ(scene.GetLightCount(), 2);
        EXPECT_STREQ(scene.GetLightByIndex(0)->GetRuntimeClass()->m_lpszClassName, "LightObject");

        // Loading keeps the two lights in their old class, and this call replaces them. Each new
        // light has to take over the parent, the colours and the light number of the one it
        // replaces. The shadow flag goes to light 1, because light 0 is active but not in use.
        EXPECT_EQ(scene.ConvertToVersion200(nullptr), &scene) << "the scene stays in its place";
        for (int i = 0; i < 2; ++i) {
            const CLightObject* light = scene.GetLightByIndex(i);
            EXPECT_EQ(light->GetRuntimeClass(), KV_RUNTIME_CLASS(CLightObject));
            EXPECT_EQ(light->GetParent(), &scene);
            EXPECT_EQ(light->GetColors().GetName(), "Lamp");
            EXPECT_EQ(light->GetLightNumber(), std::uint32_t(GL_LIGHT0 + i));
            EXPECT_EQ((light->GetFlags() & C3DObject::ShadowObject) != 0, i == 1) << "the first light in use";
        }
    }
}

TEST(SceneObject, RefusesBadVersionsAndLightListsThatAreNotLights)
{
    CSceneObject scene;
    const Bytes head = ByteWriter().newClass("CSceneObject", 6);
    const auto read = [](CArchive& ar) { delete ar.ReadObject(nullptr); };
    // Version 3 is refused although it exists, because its layout is read by
    // DeserializeVersion3AndEarlier. The check after the loop is the reverse, with that method
    // refusing version 4.
    for (std::uint32_t version : {0u, 3u, 7u})
        EXPECT_EQ(LoadCause(ByteWriter().append(head).u32(version), read), CArchiveException::badSchema) << version;
    EXPECT_EQ(LoadCause(ByteWriter().append(NodePart(scene)).u32(4),
                        [&](CArchive& ar) { CSceneObject s; s.DeserializeVersion3AndEarlier(ar); }),
              CArchiveException::badSchema);

    ByteWriter body;
    // A valid stream up to the light count. Each case extends its own copy, so nothing added for
    // one case reaches the next.
    body.append(head).u32(6).append(NodePart(scene));
    Settings(body, scene);
    // A saved view where a light belongs.
    EXPECT_EQ(LoadCause(ByteWriter(body).u16(1).newClass("NamedView", 2), read), CArchiveException::badClass);
    // The same light twice.
    Bytes light = StoredInPlace(*scene.GetLightByIndex(0));
    // Class CSceneObject is 1, the scene 2, class CLightObject 3 and the first light 4, so 0x0004
    // names that light again. Accepting it would put one pointer in the list twice and delete it
    // twice.
    EXPECT_EQ(LoadCause(ByteWriter(body).u16(2).newClass("CLightObject", 1).append(light).u16(0x0004), read),
              CArchiveException::badIndex);
    // An empty light entry; the scene itself as its own light.
    EXPECT_EQ(LoadCause(ByteWriter(body).u16(1).u16(0), read), CArchiveException::badIndex);
    // Index 2 does lead to an object already read, so the lookup succeeds and the failure is about
    // its class: a scene is not a light.
    EXPECT_EQ(LoadCause(ByteWriter(body).u16(1).u16(0x0002), read), CArchiveException::badClass);
    // A light that is already the scene's child (object 4) named again as one of its lights.
    CAnimationSet noAnimations;
    CNamedColor extentsColor;
    CTransform identity;
    ByteWriter withChild;
    // The node part is written out by hand because its child list has to hold a light. That light
    // becomes object 4 and is owned as a child, so the light list may not take it as well.
    withChild.append(head).u32(6)
        .u32(5).u32(1).str("").str("")
        .append(StoredInPlace(noAnimations))
        .append(StoredInPlace(extentsColor))
        .u32(0).u16(0)
        .append(StoredInPlace(identity))
        .u16(1).newClass("CLightObject", 1).append(light);
    Settings(withChild, scene);
    EXPECT_EQ(LoadCause(ByteWriter(withChild).u16(1).u16(0x0004), read), CArchiveException::badIndex);
    // The same bytes with no lights and no views load, which shows that a light as an ordinary
    // child is accepted and that only naming it a second time is refused.
    EXPECT_EQ(LoadCause(ByteWriter(withChild).u16(0).u16(0), read), -1);
    // Cut inside the light list.
    EXPECT_EQ(LoadCause(ByteWriter(body).u16(2).newClass("CLightObject", 1).append(light), read),
              CArchiveException::endOfFile);
}
