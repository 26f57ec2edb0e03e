// Stored forms of text objects, character nodes and string nodes, laid out by hand field
// by field: the node and mesh parts, the text settings with the whole face record inline,
// a character's advance width and reserved word, and a string's characters as its
// children. Value members (animation set, colour, transform, mesh arrays) are stored in
// place by their own classes and appear here as they store themselves.
#include "support/ArchiveBytes.h"
#include "font/FontList.h"
#include "text/CCharacterObject.h"
#include "text/CStringObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using test::ByteWriter;
using test::Bytes;

namespace {

CFontData* Face(const char* name)
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName(name);
    return position ? GetFontDataList()->GetAt(position) : nullptr;
}

template <typename T>
Bytes Raw(const T& record)
{
    Bytes bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

template <typename T>
Bytes InPlace(T&& object)
{
    return test::Store([&](CArchive& ar) { object.Serialize(ar); });
}

// The face record inline: version 1, its names, the face record, type and metrics as held.
Bytes FaceBytes(const CFontData& face)
{
    return ByteWriter()
        .u32(1)
        .u32(1).str(face.GetDisplayName()).str(face.GetName())
        .append(Raw(*face.GetEnumLogFont()))
        .u32(face.GetType())
        .append(Raw(*face.GetTextMetricsA()));
}

Bytes VectorBytes(double x, double y, double z)
{
    return ByteWriter().u32(1).f64(x).f64(y).f64(z);
}

// A surface slot without a material.
ByteWriter& Surface(ByteWriter& w, const std::string& name)
{
    return w.u32(1).u32(1).str("").str(name).str("").u32(0);
}

// Restores the library-wide mesh switch when a test ends.
struct SaveMeshesSwitch {
    explicit SaveMeshesSwitch(int on) : old(CTextObject::SaveMeshes) { CTextObject::SaveMeshes = on; }
    ~SaveMeshesSwitch() { CTextObject::SaveMeshes = old; }
    int old;
};

TEST(TextStoredForm, TextObjectStoresItsSettingsAfterTheMeshPartWithTheWholeFace)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    SaveMeshesSwitch off(0);
    CTextObject text;
    text.SetName("Kv");
    text.SetFontData(face);
    text.SetCornerDepth(0.05f);
    text.SetCornerLocation(CTextObject::FrontFaceOnly);
    text.SetCornerStyle(CTextObject::StepDownCorners);
    text.SetCurveSmoothness(7);
    text.SetInterCharacterSpacing(0.125f);
    text.SetInterLineSpacing(-0.5f);
    text.SetJustification(CTextObject::RightJustify);
    text.SetSize(CVector(2.0, 3.0, 0.25));
    text.CalculateMaximumCornerDepth();
    text.SetSaveMesh();  // the library-wide switch decides, not the object's own flag
    const Bytes stored = test::Store([&](CArchive& ar) { text.Serialize(ar); });

    const auto body = [&](std::uint32_t version, bool withSize) {
        ByteWriter w;
        w.u32(version)
            .u32(1)                                            // mesh part
            .u32(5).u32(1).str("").str("Kv")                   // node part: version, names
            .append(InPlace(CAnimationSet()))
            .append(InPlace(text.GetExtentsBoxColor()))
            .u32(C3DObject::Editable)
            .u16(0)                                            // no surface slots
            .append(InPlace(CTransform()))
            .u16(0)                                            // no children
            .u32(0)                                            // mesh flags: no arrays follow
            .f32(30.0f)                                        // crease angle
            .f32(0.05f).i32(0).i32(4).u32(7)
            .append(FaceBytes(*face))
            .f32(0.125f)                                       // half the smallest size component
            .u32(CTextObject::AdjustSpacingForCorners | CTextObject::GeometryInvalid)
            .f32(0.125f).f32(-0.5f).i32(2);
        if (withSize)
            w.append(VectorBytes(2.0, 3.0, 0.25));
        return Bytes(w.bytes());
    };
    EXPECT_EQ(test::Hex(stored), test::Hex(body(2, true)));

    CTextObject loaded;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    EXPECT_EQ(loaded.GetName(), "Kv");
    EXPECT_EQ(loaded.GetFontData(), face);
    EXPECT_EQ(loaded.GetCurveSmoothness(), 7u);
    EXPECT_EQ(loaded.GetJustification(), CTextObject::RightJustify);
    EXPECT_EQ(loaded.GetSize().y, 3.0);
    EXPECT_EQ(test::Store([&](CArchive& ar) { loaded.Serialize(ar); }), stored);

    // A version-1 body has no size: the size comes from the node's scale factor.
    CTextObject old;
    EXPECT_EQ(test::Load(body(1, false), [&](CArchive& ar) { old.Serialize(ar); }), 0u);
    EXPECT_EQ(old.GetFontData(), face);
    EXPECT_EQ(old.GetCornerStyle(), CTextObject::StepDownCorners);
    EXPECT_EQ(old.GetSize().x, 1.0);
    for (std::uint32_t version : {0u, 3u})
        EXPECT_EQ(test::LoadCause(body(version, true), [&](CArchive& ar) { old.Serialize(ar); }),
                  CArchiveException::badSchema);
}

// A string node of two characters stored as one object: the class records of the string,
// its surface slots and its characters, then back-references to each class.
TEST(TextStoredForm, StringStoresItsCharactersAsChildrenWithoutTheirMeshes)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    SaveMeshesSwitch off(0);
    CStringObject text;
    text.SetFontData(face);
    text.SetCornerStyle(CTextObject::SquareCorners);
    text.SetName("Ab");
    ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);
    ASSERT_EQ(text.GetChildCount(), 2);
    const auto* a = static_cast<const CCharacterObject*>(text.GetChildByIndex(0));
    const auto* b = static_cast<const CCharacterObject*>(text.GetChildByIndex(1));

    // The text settings every node of the string shares: the defaults with square corners.
    const auto settings = [&](ByteWriter& w, std::uint32_t textFlags) {
        w.f32(0.03f).i32(2).i32(0).u32(3)
            .append(FaceBytes(*face))
            .f32(0.1f).u32(textFlags).f32(0.0f).f32(0.0f).i32(1)
            .append(VectorBytes(1.0, 1.0, 0.2));
    };
    const auto character = [&](ByteWriter& w, const CCharacterObject& c, const std::string& name) {
        w.u32(1).u32(2).u32(1)
            .u32(5).u32(1).str("").str(name)
            .append(InPlace(CAnimationSet()))
            .append(InPlace(c.GetExtentsBoxColor()))
            .u32(C3DObject::Editable | C3DObject::Defined)
            .u16(3);
        Surface(w.u16(0x8003), "Faces");  // CSurfaceMaterial, recorded by the string
        Surface(w.u16(0x8003), "Corners");
        Surface(w.u16(0x8003), "Edges");
        w.append(InPlace(c.GetTransform()))
            .u16(0)
            .u32(CMeshObject::BoundsCalculated | CMeshObject::NormalsCalculated)
            .f32(30.0f);
        settings(w, CTextObject::AdjustSpacingForCorners);
        w.f32(c.GetAdvanceWidth()).u32(0);
    };
    ByteWriter expected;
    expected.newClass("CStringObject", 1)  // class 1, object 2
        .u32(1).u32(2).u32(1)
        .u32(5).u32(1).str("").str("Ab")
        .append(InPlace(CAnimationSet()))
        .append(InPlace(text.GetExtentsBoxColor()))
        .u32(C3DObject::Editable | C3DObject::ShadowObject)
        .u16(3);
    Surface(expected.newClass("CSurfaceMaterial", 1), "All Faces");  // class 3, object 4
    Surface(expected.u16(0x8003), "All Corners");
    Surface(expected.u16(0x8003), "All Edges");
    expected.append(InPlace(text.GetTransform())).u16(2);
    character(expected.newClass("CCharacterObject", 1), *a, "A");  // class 7, object 8
    character(expected.u16(0x8007), *b, "b");
    expected.u32(0).f32(30.0f);
    settings(expected, CTextObject::AdjustSpacingForCorners);

    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(&text); });
    ASSERT_EQ(test::Hex(stored), test::Hex(expected.bytes()));

    // The characters come back without meshes and build them again from the face.
    std::unique_ptr<CObject> object;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { object.reset(ar.ReadObject(KV_RUNTIME_CLASS(CStringObject))); }),
              0u);
    auto* copy = dynamic_cast<CStringObject*>(object.get());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* loaded = static_cast<CCharacterObject*>(copy->GetChildByIndex(i));
        auto* original = static_cast<CCharacterObject*>(text.GetChildByIndex(i));
        EXPECT_EQ(loaded->GetParent(), copy);
        EXPECT_EQ(loaded->GetTriangles().GetSize(), original->GetTriangles().GetSize());
        EXPECT_EQ(loaded->GetAdvanceWidth(), original->GetAdvanceWidth());
        EXPECT_TRUE(loaded->ShouldAutoDelete());
        EXPECT_EQ(loaded->GetReferenceCount(), 1);
    }
    // Stored again once its bounds are known (a cached state the mesh flags carry), the
    // string gives the same bytes.
    copy->CalculateBounds(0.0);
    EXPECT_EQ(test::Hex(test::Store([&](CArchive& ar) { ar.WriteObject(copy); })), test::Hex(stored));
}

// With the library-wide switch on, a character stores its mesh arrays after its mesh
// flags and comes back with them, held by its string like the characters the layout makes.
TEST(TextStoredForm, CharacterWithItsMeshLoadsWithoutRebuildingAndIsHeldLikeALaidOutOne)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    SaveMeshesSwitch on(1);
    CStringObject text;
    text.SetFontData(face);
    text.SetName("Iv");
    ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);
    auto* i = static_cast<CCharacterObject*>(text.GetHeadChild());
    ASSERT_GT(i->GetTriangles().GetSize(), 0);

    ByteWriter expected;
    expected.newClass("CCharacterObject", 1)
        .u32(1).u32(2).u32(1)
        .u32(5).u32(1).str("").str("I")
        .append(InPlace(CAnimationSet()))
        .append(InPlace(i->GetExtentsBoxColor()))
        .u32(C3DObject::Editable | C3DObject::Defined)
        .u16(3);
    Surface(expected.newClass("CSurfaceMaterial", 1), "Faces");
    Surface(expected.u16(0x8003), "Corners");
    Surface(expected.u16(0x8003), "Edges");
    expected.append(InPlace(i->GetTransform()))
        .u16(0)
        .u32(CMeshObject::SaveMesh | CMeshObject::BoundsCalculated | CMeshObject::NormalsCalculated)
        .f32(30.0f)
        .append(InPlace(i->GetNormals()))
        .append(InPlace(i->GetTriangles()))
        .append(InPlace(i->GetVerticies()))
        .f32(0.03f).i32(2).i32(1).u32(3)
        .append(FaceBytes(*face))
        .f32(0.1f).u32(CTextObject::AdjustSpacingForCorners).f32(0.0f).f32(0.0f).i32(1)
        .append(VectorBytes(1.0, 1.0, 0.2))
        .f32(i->GetAdvanceWidth()).u32(0);
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(i); });
    ASSERT_EQ(test::Hex(stored), test::Hex(expected.bytes()));

    // The stored string: each character with its mesh. Loaded, the characters are held
    // by the string, so that a shorter text releases the one it no longer needs.
    const Bytes string = test::Store([&](CArchive& ar) { ar.WriteObject(&text); });
    std::unique_ptr<CObject> object;
    test::Load(string, [&](CArchive& ar) { object.reset(ar.ReadObject(KV_RUNTIME_CLASS(CStringObject))); });
    auto* copy = dynamic_cast<CStringObject*>(object.get());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetChildCount(), 2);
    auto* loaded = static_cast<CCharacterObject*>(copy->GetHeadChild());
    EXPECT_EQ(loaded->GetTriangles().GetSize(), i->GetTriangles().GetSize());
    EXPECT_EQ(InPlace(loaded->GetVerticies()), InPlace(i->GetVerticies()));
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(copy->GetChildByIndex(k)->ShouldAutoDelete());
        EXPECT_EQ(copy->GetChildByIndex(k)->GetReferenceCount(), 1);
    }
    copy->SetName("I");
    copy->ConstructObjectGeometry(nullptr);
    EXPECT_EQ(copy->GetChildCount(), 1);
    EXPECT_EQ(copy->GetHeadChild(), loaded);
}

} // namespace
