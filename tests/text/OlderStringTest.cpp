// Text strings of files written by the older program version: their stored forms, their
// font records, and their upgrade to ordinary strings.
#include "text/KVNFontString.h"
#include "text/KVNString.h"

#include "font/FontList.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "scene/DrawingObject.h"
#include "support/ArchiveBytes.h"
#include "support/OlderNodeBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using test::ByteWriter;
using test::Bytes;

namespace {

CFontData* Face(const char* name)
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName(name);
    return position ? GetFontDataList()->GetAt(position) : nullptr;
}

// An older colour whose diffuse red carries `red`, so that slots can be told apart.
Bytes Colour(const std::string& name, float red)
{
    CGLColor color;
    color.SetDiffuseColor(CColor(red, 0.25f, 0.5f, 0.0f, 0.0f));
    return ByteWriter().append(test::Store([&](CArchive& ar) { color.Serialize(ar); })).u32(1).u32(0).str(name);
}

// The string body after the node part: version, colours, corners, flags and text.
Bytes StringBody(std::uint32_t version, std::uint32_t olderFlags, const std::string& text)
{
    ByteWriter w;
    w.u32(version)
        .append(Colour("Corner", 0.2f))
        .f32(0.05f)  // corner depth
        .u32(1)      // back face only
        .u32(4)      // step down
        .append(Colour("Edge", 0.3f))
        .append(Colour("Face", 0.1f))
        .u32(olderFlags)
        .u32(2)  // right
        .f32(0.125f)
        .str(text);
    if (version == 2)
        w.f32(0.25f).f32(-0.5f);
    return w;
}

// A node part in layout 3 with the size (2, 3, 0.4) as its scale factor, no children and
// an old texture without picture.
Bytes NodePart()
{
    test::OldTexture none;
    none.file.clear();
    none.name.clear();
    return ByteWriter().u32(3).append(
        test::OlderNodeBody(3, "", 0, CVector(2, 3, 0.4), CVector(0, 0, 0), ByteWriter().u16(0), none));
}

// A face record asking for a family at a weight.
Bytes FaceRecord(const std::string& family, std::int32_t weight)
{
    platform::ENUMLOGFONTA record{};
    record.elfLogFont.lfHeight = -2048;
    record.elfLogFont.lfWeight = weight;
    std::strncpy(record.elfLogFont.lfFaceName, family.c_str(), sizeof record.elfLogFont.lfFaceName - 1);
    Bytes bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

Bytes FontString(const std::string& faceName, const Bytes& record, const std::string& text = "Hi")
{
    return ByteWriter()
        .newClass("KVNFontString", 1)
        .append(NodePart())
        .append(StringBody(2, 0, text))
        .u32(1)
        .str(faceName)
        .u32(std::uint32_t(record.size()))
        .append(record);
}

template <typename T = C3DObject>
std::unique_ptr<T> Load(const Bytes& bytes, std::size_t* left = nullptr)
{
    std::unique_ptr<T> object;
    const std::size_t rest = test::Load(bytes, [&](CArchive& ar) {
        object.reset(static_cast<T*>(ar.ReadObject(KV_RUNTIME_CLASS(C3DObject))));
    });
    if (left)
        *left = rest;
    return object;
}

int LoadCause(const Bytes& bytes)
{
    return test::LoadCause(bytes, [](CArchive& ar) { delete ar.ReadObject(KV_RUNTIME_CLASS(C3DObject)); });
}

CMaterial* SlotMaterial(const C3DObject& node, int i)
{
    return node.GetSurfaceMaterials().GetAt(i)->GetMaterial();
}

} // namespace

TEST(OlderString, BodiesOfBothVersionsFillTheStringSettings)
{
    struct Case {
        std::uint32_t version;
        std::uint32_t olderFlags;
        float characterSpacing, lineSpacing;
        bool adjust, scale;
    };
    for (const Case& c : {Case{1, 0x4, 0.0f, 0.0f, true, false}, Case{2, 0x8, 0.25f, -0.5f, false, true},
                          Case{2, 0xC, 0.25f, -0.5f, true, true}}) {
        SCOPED_TRACE(c.version);
        std::size_t left = 99;
        const auto string = Load<KVNString>(
            ByteWriter().newClass("KVNString", 2).append(NodePart()).append(StringBody(c.version, c.olderFlags, "Hi\r\nYo")),
            &left);
        ASSERT_TRUE(string);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(string->GetRuntimeClass(), KV_RUNTIME_CLASS(KVNString));
        EXPECT_EQ(string->GetName(), "Hi\r\nYo");
        EXPECT_EQ(string->GetSize().x, 2.0);
        EXPECT_EQ(string->GetSize().y, 3.0);
        EXPECT_EQ(string->GetSize().z, 0.4);
        EXPECT_EQ(string->GetCornerDepth(), 0.05f);
        EXPECT_TRUE(string->IsBackFaceOnly());
        EXPECT_TRUE(string->ShouldStepDownCorners());
        EXPECT_TRUE(string->ShouldRightJustify());
        EXPECT_EQ(string->GetMaximumCornerDepth(), 0.125f);
        EXPECT_EQ(string->GetInterCharacterSpacing(), c.characterSpacing);
        EXPECT_EQ(string->GetInterLineSpacing(), c.lineSpacing);
        EXPECT_EQ(bool(string->ShouldAdjustSpacingForCorners()), c.adjust);
        EXPECT_EQ(bool(string->ShouldScaleCorners()), c.scale);
        // Faces, corners and edges take temporary materials of the stored colours.
        ASSERT_EQ(string->GetSurfaceMaterials().GetSize(), 3);
        const float reds[] = {0.1f, 0.2f, 0.3f};
        for (int i = 0; i < 3; ++i) {
            CMaterial* material = SlotMaterial(*string, i);
            ASSERT_TRUE(material);
            EXPECT_TRUE(material->IsTemporary());
            EXPECT_EQ(material->GetGLColor().GetDiffuseColor().GetRed(), reds[i]);
        }
    }
}

TEST(OlderString, FontPartFindsItsFaceOrFallsBackToTheDefaultFace)
{
    EXPECT_TRUE(KVNFontString().IsEditable());
    ASSERT_TRUE(Face("DejaVu Sans"));
    // A face that is not installed gives way to the list's plain sans face, never to a
    // symbol face that happens to sort first.
    CFontData* fallback = GetFontDataList()->GetDefaultFace();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->GetName(), "DejaVu Sans");
    struct Case {
        std::string faceName;
        Bytes record;
        std::string expected;
    };
    const Case cases[] = {
        {"DejaVu Sans", {}, "DejaVu Sans"},
        {"DejaVu Sans", Bytes{1, 2, 3, 4, 5}, "DejaVu Sans"},   // any other record is skipped
        {"Stale Name", FaceRecord("DejaVu Sans", 700), "DejaVu Sans Bold"},  // the record names the face
        {"No Such Face", {}, fallback->GetName()},
        {"No Such Face", FaceRecord("No Such Family", 400), fallback->GetName()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faceName + " " + std::to_string(c.record.size()));
        std::size_t left = 99;
        const auto string = Load<KVNFontString>(FontString(c.faceName, c.record), &left);
        ASSERT_TRUE(string);
        EXPECT_EQ(left, 0u);
        ASSERT_TRUE(string->GetFontData());
        EXPECT_EQ(string->GetFontData()->GetName(), c.expected);
    }
}

TEST(OlderString, BadStringsFailCleanly)
{
    EXPECT_EQ(LoadCause(ByteWriter().newClass("KVNString", 2).append(NodePart()).append(StringBody(3, 0, "x"))),
              CArchiveException::badSchema);
    Bytes font = FontString("DejaVu Sans", {});
    const Bytes good = font;
    const std::size_t versionAt = font.size() - 4 - (1 + 11) - 4;
    font[versionAt] = 2;
    EXPECT_EQ(LoadCause(font), CArchiveException::badSchema);
    // Cut anywhere, also after the materials were made, nothing is left behind.
    const Bytes whole = FontString("DejaVu Sans", FaceRecord("DejaVu Sans", 400));
    for (std::size_t n = 0; n < whole.size(); ++n)
        ASSERT_EQ(LoadCause(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n))), CArchiveException::endOfFile)
            << "cut at " << n;
    // A skipped record longer than the file.
    Bytes longRecord = good;
    longRecord[longRecord.size() - 4] = 0xFF;
    EXPECT_EQ(LoadCause(longRecord), CArchiveException::endOfFile);
    EXPECT_EQ(LoadCause(good), -1);
}

TEST(OlderString, UpgradeReplacesTheStringByALaidOutStringMovedBackByHalfItsDepth)
{
    ASSERT_TRUE(Face("DejaVu Sans"));
    // The library: a stock category with the default material and one of the stored face
    // colour, and the empty "Compatibility" category.
    CMaterialCategoryList* library = GetMaterialCategoryList();
    auto* stock = new CMaterialList;
    stock->SetName("Stock");
    auto* defaultMaterial = new CMaterial;
    defaultMaterial->SetName("KV Default Material");
    defaultMaterial->SetLoaded();
    auto* faceMaterial = new CMaterial;
    faceMaterial->SetName("Face Red");
    faceMaterial->SetLoaded();
    CGLColor faceColor;
    faceColor.SetDiffuseColor(CColor(0.1f, 0.25f, 0.5f, 0.0f, 0.0f));
    faceMaterial->SetGLColor(faceColor);
    stock->AddTail(defaultMaterial);
    stock->AddTail(faceMaterial);
    library->AddTail(stock);
    auto* compatibility = new CMaterialList;
    compatibility->SetName("Compatibility");
    library->AddTail(compatibility);

    const Bytes file = ByteWriter()
                           .newClass("DrawingObject", 4)
                           .u32(3)
                           .append(test::OlderNodeBody(3, "", 0, CVector(1, 1, 1), CVector(0, 0, 0),
                                                       ByteWriter().u16(1).append(FontString("DejaVu Sans", {}))));
    std::unique_ptr<C3DObject> old = Load(file);
    ASSERT_TRUE(old);
    std::unique_ptr<C3DObject> scene(old->ConvertToVersion200(nullptr));
    old.reset();
    ASSERT_EQ(scene->GetChildCount(), 1);
    auto* string = dynamic_cast<CStringObject*>(scene->GetHeadChild());
    ASSERT_TRUE(string);
    EXPECT_EQ(string->GetRuntimeClass(), KV_RUNTIME_CLASS(CStringObject));
    EXPECT_EQ(string->GetParent(), scene.get());
    EXPECT_EQ(string->GetName(), "Hi");
    EXPECT_EQ(string->GetFontData(), Face("DejaVu Sans"));
    EXPECT_EQ(string->GetChildCount(), 2) << "one character child per character";
    EXPECT_FALSE(string->IsGeometryInvalid());
    EXPECT_NEAR(string->GetTranslation().z, -0.2, 1e-12);
    // The face colour has its library equivalent; corners and edges went to Compatibility.
    EXPECT_EQ(SlotMaterial(*string, 0), faceMaterial);
    EXPECT_EQ(SlotMaterial(*string, 1)->GetName(), "Copy 0 of Hi - All Corners");
    EXPECT_EQ(SlotMaterial(*string, 2)->GetName(), "Copy 0 of Hi - All Edges");
    EXPECT_EQ(library->FindMaterialCategory(SlotMaterial(*string, 2)), compatibility);

    // Stored in the current form, the scene reads back the same (bounds computed after
    // each load, as the document does).
    scene->CalculateBounds(0.0);
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(scene.get()); });
    std::size_t left = 99;
    const std::unique_ptr<C3DObject> reloaded = Load(stored, &left);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(left, 0u);
    auto* reloadedString = dynamic_cast<CStringObject*>(reloaded->GetHeadChild());
    ASSERT_TRUE(reloadedString);
    EXPECT_EQ(reloadedString->GetName(), "Hi");
    EXPECT_EQ(reloadedString->GetSize().z, 0.4);
    EXPECT_EQ(SlotMaterial(*reloadedString, 1), SlotMaterial(*string, 1));
    reloaded->CalculateBounds(0.0);
    const Bytes again = test::Store([&](CArchive& ar) { ar.WriteObject(reloaded.get()); });
    EXPECT_EQ(test::Hex(again), test::Hex(stored));

    scene.reset();
    library->RemoveAndDeleteAll();
}
