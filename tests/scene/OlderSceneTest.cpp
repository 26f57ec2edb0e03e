// Scenes of the older program version: the older node layouts, the retired root class
// and the upgrade of a loaded tree to the current classes.
#include "scene/C3DObject.h"
#include "scene/CSceneObject.h"
#include "scene/DrawingObject.h"

#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "image/CMipmapImage.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "support/ArchiveBytes.h"
#include "support/OlderNodeBytes.h"
#include "support/TestPaths.h"
#include "support/WxSuiteTest.h"
#include "ui/CProgressTextWindow.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

// The children of a node, in list order.
std::vector<C3DObject*> Children(const C3DObject& node)
{
    std::vector<C3DObject*> children;
    for (POSITION pos = node.GetChildren().GetHeadPosition(); pos;)
        children.push_back(node.GetChildren().GetNext(pos));
    return children;
}

} // namespace

TEST(OlderScene, DrawingObjectRootBecomesAPlainNodeWithItsChildrenInOrder)
{
    auto root = std::make_unique<DrawingObject>();
    root->SetName("Root");
    root->Translate(CVector(1, 2, 3));
    root->SetGrouped();
    auto* a = new C3DObject;
    auto* b = new DrawingObject;  // a retired node deeper down is replaced too
    auto* c = new C3DObject;
    auto* grandchild = new C3DObject;
    b->SetName("b");
    b->AddChild(grandchild);
    root->AddChild(a);
    root->AddChild(b);
    root->AddChild(c);

    std::unique_ptr<C3DObject> upgraded(root->ConvertToVersion200(nullptr));
    ASSERT_NE(upgraded.get(), root.get());
    EXPECT_EQ(upgraded->GetRuntimeClass(), KV_RUNTIME_CLASS(C3DObject));
    EXPECT_EQ(upgraded->GetName(), "Root");
    EXPECT_EQ(upgraded->GetTranslation().x, 1.0);
    EXPECT_EQ(upgraded->GetTranslation().z, 3.0);
    EXPECT_TRUE(upgraded->IsGrouped());
    const std::vector<C3DObject*> children = Children(*upgraded);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], a);
    EXPECT_EQ(children[2], c);
    C3DObject* newB = children[1];
    EXPECT_EQ(newB->GetRuntimeClass(), KV_RUNTIME_CLASS(C3DObject));
    EXPECT_EQ(newB->GetName(), "b");
    for (C3DObject* child : children)
        EXPECT_EQ(child->GetParent(), upgraded.get());
    ASSERT_EQ(newB->GetChildCount(), 1);
    EXPECT_EQ(newB->GetHeadChild(), grandchild);
    EXPECT_EQ(grandchild->GetParent(), newB);
    // The old root keeps nothing: deleting it must not take the children along.
    EXPECT_EQ(root->GetChildCount(), 0);
    root.reset();
    EXPECT_EQ(upgraded->GetChildCount(), 3);
}

TEST(OlderScene, CurrentNodesConvertToThemselves)
{
    C3DObject root;
    auto* child = new C3DObject;
    root.AddChild(child);
    EXPECT_EQ(root.ConvertToVersion200(nullptr), &root);
    EXPECT_EQ(root.GetHeadChild(), child);
}

namespace {

// A root of the retired class in an older layout with one child in layout 3; the root's
// named transforms take the archive indexes 3 to 5, the child's class 6.
Bytes OlderScene(int version)
{
    const Bytes child = ByteWriter()
                            .u16(1)
                            .newClass("C3DObject", 5)
                            .u32(3)
                            .append(test::OlderNodeBody(3, "Child Colour", C3DObject::Defined, CVector(1, 1, 1),
                                                  CVector(0, 0, -1), ByteWriter().u16(0)));
    return ByteWriter()
        .newClass("DrawingObject", 4)
        .u32(version)
        .append(test::OlderNodeBody(version, "Box Blue", C3DObject::TextureEnabled | C3DObject::Grouped,
                              CVector(2, 3, 0.5), CVector(1, -2, 3), child));
}

std::unique_ptr<C3DObject> LoadNode(const Bytes& bytes, std::size_t* left = nullptr)
{
    std::unique_ptr<C3DObject> node;
    const std::size_t rest = test::Load(bytes, [&](CArchive& ar) {
        node.reset(static_cast<C3DObject*>(ar.ReadObject(KV_RUNTIME_CLASS(C3DObject))));
    });
    if (left)
        *left = rest;
    return node;
}

int LoadCause(const Bytes& bytes)
{
    return test::LoadCause(bytes, [](CArchive& ar) { delete ar.ReadObject(KV_RUNTIME_CLASS(C3DObject)); });
}

} // namespace

TEST(OlderScene, ReadsTheThreeOlderNodeLayouts)
{
    for (int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        std::size_t left = 99;
        const std::unique_ptr<C3DObject> root = LoadNode(OlderScene(version), &left);
        ASSERT_TRUE(root);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(root->GetRuntimeClass(), KV_RUNTIME_CLASS(DrawingObject));
        EXPECT_EQ(root->GetExtentsBoxColor().GetName(), "Box Blue");
        EXPECT_EQ(root->GetExtentsBoxColor().GetColorGroup(), 4u);
        EXPECT_EQ(root->GetExtentsBoxColor().GetShininess(), 12.0f);
        EXPECT_EQ(root->GetFlags(), C3DObject::TextureEnabled | C3DObject::Grouped);
        EXPECT_EQ(root->GetScaleFactor().x, 2.0);
        EXPECT_EQ(root->GetScaleFactor().y, 3.0);
        EXPECT_EQ(root->GetScaleFactor().z, 0.5);
        EXPECT_EQ(root->GetTranslation().x, 1.0);
        EXPECT_EQ(root->GetTranslation().y, -2.0);
        EXPECT_EQ(root->GetTranslation().z, 3.0);
        const TextureMap& texture = root->GetTextureMap();
        EXPECT_EQ(texture.GetName(), "Oak Wood");
        EXPECT_EQ(texture.GetFilename(), "/textures/Oak Wood.bmp");
        EXPECT_EQ(texture.GetApplication(), 0u);
        EXPECT_EQ(texture.GetQuality(), 2u);
        EXPECT_EQ(texture.GetRepeatRate(), 3.5);
        EXPECT_EQ(texture.GetFillStyle(), 7u);
        EXPECT_TRUE(texture.ShouldScaleWithObject());
        EXPECT_EQ(texture.GetVerticalLocation(), 0.75);
        // What the older layouts did not have stays empty.
        EXPECT_EQ(root->GetName(), "");
        EXPECT_EQ(root->GetSurfaceMaterials().GetSize(), 0);
        ASSERT_EQ(root->GetChildCount(), 1);
        const C3DObject* child = root->GetHeadChild();
        EXPECT_EQ(child->GetParent(), root.get());
        EXPECT_EQ(child->GetExtentsBoxColor().GetName(), "Child Colour");
        EXPECT_EQ(child->GetTranslation().z, -1.0);
        EXPECT_TRUE(child->IsDefined());
    }
}

TEST(OlderScene, UpgradedSceneStoresInTheCurrentFormAndReloadsEqual)
{
    std::unique_ptr<C3DObject> old = LoadNode(OlderScene(1));
    ASSERT_TRUE(old);
    std::unique_ptr<C3DObject> scene(old->ConvertToVersion200(nullptr));
    ASSERT_NE(scene.get(), old.get());
    old.reset();

    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(scene.get()); });
    const Bytes head = ByteWriter().newClass("C3DObject", 5).u32(5);
    ASSERT_GT(stored.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), stored.begin()));
    std::size_t left = 99;
    const std::unique_ptr<C3DObject> reloaded = LoadNode(stored, &left);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(reloaded->GetRuntimeClass(), KV_RUNTIME_CLASS(C3DObject));
    EXPECT_EQ(reloaded->GetExtentsBoxColor().GetName(), "Box Blue");
    EXPECT_EQ(reloaded->GetFlags(), C3DObject::TextureEnabled | C3DObject::Grouped);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(reloaded->GetCompositeMatrix()[i], scene->GetCompositeMatrix()[i]);
    ASSERT_EQ(reloaded->GetChildCount(), 1);
    EXPECT_EQ(reloaded->GetHeadChild()->GetExtentsBoxColor().GetName(), "Child Colour");
    EXPECT_EQ(reloaded->GetHeadChild()->GetTranslation().z, -1.0);
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(reloaded.get()); }), stored);
}

TEST(OlderScene, BadOlderNodesFailCleanly)
{
    // Cut anywhere, every layout ends in an archive exception and leaves nothing behind.
    for (int version : {1, 2, 3}) {
        const Bytes whole = OlderScene(version);
        for (std::size_t n = 0; n < whole.size(); ++n) {
            const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
            ASSERT_EQ(LoadCause(cut), CArchiveException::endOfFile) << "version " << version << " cut at " << n;
        }
    }
    const Bytes tail = test::OlderNodeBody(1, "", 0, CVector(1, 1, 1), CVector(0, 0, 0), ByteWriter().u16(0));
    EXPECT_EQ(LoadCause(ByteWriter().newClass("DrawingObject", 4).u32(7).append(tail)), CArchiveException::badSchema);

    // A scene node where a named transform belongs.
    const Bytes notATransform = ByteWriter().u16(1).newClass("C3DObject", 5);
    EXPECT_EQ(LoadCause(ByteWriter().newClass("DrawingObject", 4).u32(1).append(
                  test::OlderNodeBody(1, "", 0, CVector(1, 1, 1), CVector(0, 0, 0), ByteWriter().u16(0), {}, &notATransform))),
              CArchiveException::badClass);

    // A child naming a named transform of its parent (object 4), which was read and deleted.
    const Bytes backReference = ByteWriter().u16(1).u16(0x0004);
    const Bytes child = ByteWriter()
                            .u16(1)
                            .newClass("C3DObject", 5)
                            .u32(1)
                            .append(test::OlderNodeBody(1, "", 0, CVector(1, 1, 1), CVector(0, 0, 0), ByteWriter().u16(0),
                                                  {}, &backReference));
    EXPECT_EQ(LoadCause(ByteWriter().newClass("DrawingObject", 4).u32(1).append(
                  test::OlderNodeBody(1, "", 0, CVector(1, 1, 1), CVector(0, 0, 0), child))),
              CArchiveException::badIndex);
}

namespace {

CGLColor Diffuse(float r, float g, float b)
{
    CGLColor color;
    color.SetDiffuseColor(CColor(r, g, b, 0.0f, 0.0f));
    return color;
}

CMaterial* LibraryMaterial(const std::string& name, const CGLColor& color)
{
    auto* material = new CMaterial;
    material->SetName(name);
    material->SetDisplayName(name);
    material->SetGLColor(color);
    material->SetLoaded();
    return material;
}

// A material the node owns, as the older readers make them.
CMaterial* OwnMaterial(const CGLColor& color)
{
    auto* material = new CMaterial;
    material->SetTemporary();
    material->SetGLColor(color);
    return material;
}

// A 2 x 2 24-bit BMP of one colour.
std::string WriteBmp(const std::filesystem::path& folder, const std::string& name)
{
    ByteWriter w;
    w.raw("BM").u32(14 + 40 + 16).u32(0).u32(14 + 40);
    w.u32(40).i32(2).i32(2).u16(1).u16(24).u32(0).u32(16).i32(2835).i32(2835).u32(0).u32(0);
    for (int row = 0; row < 2; ++row)
        w.raw({0x20, 0x40, 0xC0, 0x20, 0x40, 0xC0, 0, 0});
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(w.bytes().data()),
                                                 std::streamsize(w.bytes().size()));
    return path.string();
}

// The engine's material library with a stock category holding the default material and a
// blue material, and an empty "Compatibility" category; emptied again after each test.
class ConvertTexture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_stock = new CMaterialList;
        m_stock->SetName("Stock");
        m_default = LibraryMaterial("KV Default Material", Diffuse(0.5f, 0.5f, 0.5f));
        m_blue = LibraryMaterial("Blue", Diffuse(0, 0, 1));
        m_stock->AddTail(m_default);
        m_stock->AddTail(m_blue);
        GetMaterialCategoryList()->AddTail(m_stock);
        m_compatibility = new CMaterialList;
        m_compatibility->SetName("Compatibility");
        GetMaterialCategoryList()->AddTail(m_compatibility);
    }
    void TearDown() override { GetMaterialCategoryList()->RemoveAndDeleteAll(); }

    // A node "Hello\r\nWorld" with the slots Faces and Edges holding the given materials
    // and an old texture of the given file.
    static std::unique_ptr<C3DObject> Node(CMaterial* faces, CMaterial* edges, const std::string& file)
    {
        auto node = std::make_unique<C3DObject>();
        node->SetName("Hello\r\nWorld");
        node->GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", faces));
        node->GetSurfaceMaterials().Add(new CSurfaceMaterial("Edges", edges));
        TextureMap& texture = node->GetTextureMap();
        texture.SetName("Oak Wood");
        texture.SetFilename(file);
        texture.SetApplication(0);
        texture.SetQuality(2);
        texture.SetRepeatRate(4.0);
        texture.SetScaleWithObject();
        return node;
    }
    static CMaterial* SlotMaterial(const C3DObject& node, int i)
    {
        return node.GetSurfaceMaterials().GetAt(i)->GetMaterial();
    }

    CMaterialList* m_stock = nullptr;
    CMaterialList* m_compatibility = nullptr;
    CMaterial* m_default = nullptr;
    CMaterial* m_blue = nullptr;
};

} // namespace

TEST_F(ConvertTexture, MaterialsWithoutEquivalentGoToCompatibilityUnderAFreeName)
{
    // "Copy 0 of Hello World - Faces" is taken already.
    m_compatibility->AddTail(LibraryMaterial("Copy 0 of Hello World - Faces", Diffuse(1, 1, 0)));
    const std::unique_ptr<C3DObject> node = Node(OwnMaterial(Diffuse(1, 0, 0)), OwnMaterial(Diffuse(0, 1, 0)), "");
    node->ConvertTextureToMaterials(nullptr);

    CMaterial* faces = SlotMaterial(*node, 0);
    CMaterial* edges = SlotMaterial(*node, 1);
    EXPECT_EQ(faces->GetName(), "Copy 1 of Hello World - Faces");
    EXPECT_EQ(faces->GetDisplayName(), "Copy 1 of Hello World - Faces");
    EXPECT_EQ(edges->GetName(), "Copy 0 of Hello World - Edges");
    EXPECT_EQ(GetMaterialCategoryList()->FindMaterialCategory(faces), m_compatibility);
    EXPECT_EQ(GetMaterialCategoryList()->FindMaterialCategory(edges), m_compatibility);
    // An empty file name leaves the textures as they were.
    EXPECT_EQ(faces->GetGLTexture()->GetName(), "");
    EXPECT_FALSE(faces->GetGLTexture()->IsDefined());
    EXPECT_EQ(faces->GetGLTextureParameters()->GetRepeatRate(), 1.0);
    EXPECT_EQ(m_compatibility->GetCount(), 3);
}

TEST_F(ConvertTexture, EquivalentsEmptySlotsAndMissingCategoryGoToLibraryMaterials)
{
    // A slot without material takes the default; a blue one the library's blue.
    std::unique_ptr<C3DObject> node = Node(nullptr, OwnMaterial(Diffuse(0, 0, 1)), "");
    node->ConvertTextureToMaterials(nullptr);
    EXPECT_EQ(SlotMaterial(*node, 0), m_default);
    EXPECT_EQ(SlotMaterial(*node, 1), m_blue);
    EXPECT_EQ(m_compatibility->GetCount(), 0);

    // A material that is the library's own stays where it is, untouched.
    node = Node(m_blue, m_default, "");
    node->ConvertTextureToMaterials(nullptr);
    EXPECT_EQ(SlotMaterial(*node, 0), m_blue);
    EXPECT_EQ(SlotMaterial(*node, 1), m_default);
    EXPECT_EQ(m_stock->GetCount(), 2);

    // Without the category, a material without equivalent gives way to the default; one
    // material on two slots is replaced on both.
    GetMaterialCategoryList()->RemoveAt(GetMaterialCategoryList()->Find(m_compatibility));
    delete m_compatibility;
    m_compatibility = nullptr;
    CMaterial* shared = OwnMaterial(Diffuse(1, 0, 0));
    node = Node(shared, shared, "");
    node->ConvertTextureToMaterials(nullptr);
    EXPECT_EQ(SlotMaterial(*node, 0), m_default);
    EXPECT_EQ(SlotMaterial(*node, 1), m_default);
}

TEST_F(ConvertTexture, OldTextureFileBecomesTheMaterialsTexture)
{
    const test::TempDir folder;
    const std::string file = WriteBmp(folder.Path(), "oak.bmp");
    const std::unique_ptr<C3DObject> node = Node(OwnMaterial(Diffuse(1, 0, 0)), nullptr, file);
    node->ConvertTextureToMaterials(nullptr);
    CMaterial* faces = SlotMaterial(*node, 0);
    ASSERT_EQ(GetMaterialCategoryList()->FindMaterialCategory(faces), m_compatibility);
    EXPECT_TRUE(faces->GetGLTexture()->IsDefined());
    EXPECT_EQ(faces->GetGLTexture()->GetName(), "Oak Wood");
    const CGLTextureParameters* parameters = faces->GetGLTextureParameters();
    EXPECT_EQ(parameters->GetApplicationMethod(), 0u);
    EXPECT_EQ(parameters->GetQuality(), 2u);
    EXPECT_EQ(parameters->GetRepeatRate(), 4.0);
    EXPECT_TRUE(parameters->ShouldScaleWithObject());
}

TEST_F(ConvertTexture, UnreadableTextureFileTakesTheLibrarysTextureOfThatNameOrNone)
{
    const test::TempDir folder;
    const std::string missing = (folder / "gone.bmp").string();
    // No library material has a texture of that name: the texture is cleared but named.
    std::unique_ptr<C3DObject> node = Node(OwnMaterial(Diffuse(1, 0, 0)), nullptr, missing);
    node->ConvertTextureToMaterials(nullptr);
    CMaterial* faces = SlotMaterial(*node, 0);
    EXPECT_FALSE(faces->GetGLTexture()->IsDefined());
    EXPECT_EQ(faces->GetGLTexture()->GetName(), "Oak Wood");

    // A library material with an "Oak Wood" texture lends its picture, and the material
    // with its texture settings is then that library material's equivalent.
    CMaterial* oak = LibraryMaterial("Oak", Diffuse(0, 1, 0));
    CGLTexture texture;
    ASSERT_EQ(texture.CreateFromFile(WriteBmp(folder.Path(), "library oak.bmp").c_str()), 1);
    texture.SetName("Oak Wood");
    oak->SetGLTexture(texture);
    CGLTextureParameters parameters;
    parameters.SetApplicationMethod(0);
    parameters.SetQuality(2);
    parameters.SetRepeatRate(4.0);
    oak->SetGLTextureParameters(parameters);
    m_stock->AddTail(oak);
    node = Node(OwnMaterial(Diffuse(0, 1, 0)), OwnMaterial(Diffuse(1, 0, 1)), missing);
    node->ConvertTextureToMaterials(nullptr);
    EXPECT_EQ(SlotMaterial(*node, 0), oak);
    CMaterial* edges = SlotMaterial(*node, 1);
    EXPECT_TRUE(edges->GetGLTexture()->IsDefined());
    EXPECT_EQ(edges->GetGLTexture()->GetName(), "Oak Wood");
}

// The conversion's progress, shown in a real progress window.
class ConvertTextureInAWindow : public test::WxSuiteTestOn<ConvertTexture> {};

TEST_F(ConvertTextureInAWindow, ShowsItsProgressInTheWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Progress");
    auto* window = new CProgressTextWindow;
    ASSERT_TRUE(window->Create(frame, 101, wxRect(0, 0, 300, 24)));
    const auto* bar = static_cast<wxGauge*>(window->FindWindow(CProgressTextWindow::progressControlId));
    ASSERT_TRUE(bar);

    C3DObject bare;  // no slots: the text and an empty bar, nothing else
    bare.ConvertTextureToMaterials(window);
    EXPECT_EQ(window->GetDisplayText(), "Converting material models:");
    EXPECT_EQ(bar->GetValue(), 0);
    EXPECT_EQ(m_compatibility->GetCount(), 0);

    window->SetDisplayText("");
    const std::unique_ptr<C3DObject> node = Node(OwnMaterial(Diffuse(1, 0, 0)), nullptr, "");
    node->ConvertTextureToMaterials(window);
    EXPECT_EQ(window->GetDisplayText(), "Converting material models:");
    EXPECT_EQ(bar->GetRange(), 2);
    EXPECT_EQ(bar->GetValue(), 2);
    DestroyAndWait(frame);
}

TEST_F(ConvertTexture, CompatibilityCopiesGetTheirPreviewFromThePreviewScene)
{
    // Without the preview scene the copy is kept without a preview.
    std::unique_ptr<C3DObject> node = Node(OwnMaterial(Diffuse(1, 0, 0)), nullptr, "");
    node->ConvertTextureToMaterials(nullptr);
    EXPECT_EQ(SlotMaterial(*node, 0)->GetPreview(), nullptr);

    ASSERT_GT(platform::AddFontResource(KORVANE_SHAPES_FONT), 0);
    CreateFontList(0, nullptr);
    CMaterial::InitializePreview();
    node = Node(OwnMaterial(Diffuse(1, 0, 0)), nullptr, "");
    node->ConvertTextureToMaterials(nullptr);
    CMaterial* faces = SlotMaterial(*node, 0);
    ASSERT_EQ(GetMaterialCategoryList()->FindMaterialCategory(faces), m_compatibility);
    CImage* preview = faces->GetPreviewImage();
    ASSERT_NE(preview, nullptr);
    const platform::Bitmap& picture = preview->GetBitmap().GetBitmap();
    ASSERT_EQ(picture.Width(), 100);
    ASSERT_EQ(picture.Height(), 100);
    // The red star stands out of the black and white board.
    int red = 0;
    ASSERT_EQ(picture.BitsPerPixel(), 24);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const std::uint8_t* bgr = picture.RowFromTop(y) + 3 * x;
            red += bgr[2] > 2 * bgr[1] + 20 && bgr[2] > 2 * bgr[0] + 20;
        }
    EXPECT_GT(red, 300);
    CMaterial::DestroyPreview();
}

namespace {

// A scene root of the older program: its node part in layout 3 carrying the old texture
// `texture`, then the scene's older settings in `version` 1, 2 or 3 with no lights.
Bytes OlderSceneRoot(std::uint32_t version, const test::OldTexture& texture)
{
    ByteWriter w;
    w.u32(3).append(test::OlderNodeBody(3, "Box", 0, CVector(1, 1, 1), CVector(0, 0, 0), ByteWriter().u16(0),
                                        texture));
    w.u32(version);
    w.f32(0.0f).f32(0.0f).f32(0.5f).f32(1.0f).u32(0).f32(0.2f).f32(0.2f).f32(0.2f).f32(1.0f);
    if (version == 1)
        w.u32(0);
    w.u16(0);
    if (version == 3)
        w.u16(0);
    return w;
}

} // namespace

TEST_F(ConvertTexture, OlderSceneRootTakesFillStyleAndBackdropFromItsOldTexture)
{
    const test::TempDir folder;
    CMaterial* firstCopy = nullptr;
    struct Case {
        std::uint32_t version;
        std::string name;
        bool backdrop;  // a material is prepared on surface 0
    };
    for (const Case& c : {Case{1, "Sky", false}, Case{2, "Sky", true}, Case{3, "Sky", true}, Case{3, "", false}}) {
        SCOPED_TRACE(testing::Message() << c.version << " '" << c.name << "'");
        test::OldTexture texture;
        texture.name = c.name;
        texture.file = WriteBmp(folder.Path(), "sky.bmp");
        texture.fill = 2;
        CSceneObject scene;
        scene.SetBackgroundHorizontalLocation(4);
        scene.SetBackgroundVerticalLocation(5);
        scene.GetSurfaceMaterials().Add(new CSurfaceMaterial("Backdrop", nullptr));
        ASSERT_EQ(test::Load(OlderSceneRoot(c.version, texture),
                             [&](CArchive& ar) { scene.DeserializeVersion3AndEarlier(ar); }),
                  0u);
        EXPECT_EQ(scene.GetBackgroundFillStyle(), 2u);
        EXPECT_EQ(scene.GetBackgroundHorizontalLocation(), 0.0);
        EXPECT_EQ(scene.GetBackgroundVerticalLocation(), 0.0);
        CMaterial* prepared = SlotMaterial(scene, 0);
        ASSERT_EQ(prepared != nullptr, c.backdrop);
        if (!prepared)
            continue;
        EXPECT_TRUE(prepared->IsTemporary());

        // The conversion fills it from the old texture's picture and files it as a copy;
        // the next scene with the same backdrop finds that copy as its equivalent.
        ASSERT_EQ(scene.ConvertToVersion200(nullptr), &scene);
        CMaterial* converted = SlotMaterial(scene, 0);
        if (!firstCopy) {
            EXPECT_EQ(converted, prepared);
            firstCopy = converted;
        }
        EXPECT_EQ(converted, firstCopy);
        EXPECT_EQ(GetMaterialCategoryList()->FindMaterialCategory(converted), m_compatibility);
        EXPECT_EQ(converted->GetName(), "Copy 0 of  - Backdrop");
        EXPECT_TRUE(converted->GetGLTexture()->IsDefined());
        EXPECT_EQ(converted->GetGLTexture()->GetName(), "Sky");
    }
    EXPECT_EQ(m_compatibility->GetCount(), 1);
    // A scene without surfaces has nowhere to put the backdrop.
    CSceneObject bare;
    test::OldTexture texture;
    ASSERT_EQ(test::Load(OlderSceneRoot(2, texture), [&](CArchive& ar) { bare.DeserializeVersion3AndEarlier(ar); }),
              0u);
    EXPECT_EQ(bare.GetSurfaceMaterials().GetSize(), 0);
    EXPECT_EQ(bare.GetBackgroundFillStyle(), 7u);
}
