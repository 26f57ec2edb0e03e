// Text strings laid out as character children: advance widths, spacing, lines and
// justification; and text objects that come back from an archive with their face.
#include "support/ArchiveBytes.h"
#include "support/TestFonts.h"
#include "font/FontList.h"
#include "text/CCharacterObject.h"
#include "text/CStringObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

CFontData* Face(const char* name)
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName(name);
    return position ? GetFontDataList()->GetAt(position) : nullptr;
}

// Where a child's own origin lands in the string's space.
CVector Origin(const C3DObject* child)
{
    const double* m = child->GetTransform().GetCompositeMatrix();
    return CVector(m[12], m[13], m[14]);
}

TEST(StringLayout, LinesFollowAdvanceWidthsSpacingAndJustification)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    test::ReferenceFace reference("DejaVu Sans", "Book");
    const double em = reference.UnitsPerEm();
    const auto advance = [&](char32_t c, double sx) {
        long units = 0;
        reference.Contours(c, &units);
        return double(units) * sx / em;
    };
    const double gap = 0.1, lineGap = 0.25;
    const CVector size(1.5, 1.0, 0.2);
    struct Case {
        int justification;
        double shift;  // of a line of width w, as a multiple of w
    };
    for (const Case k : {Case{CTextObject::LeftJustify, 0.0}, Case{CTextObject::CenterJustify, -0.5},
                         Case{CTextObject::RightJustify, -1.0}}) {
        SCOPED_TRACE(k.justification);
        CStringObject text;
        text.SetFontData(face);
        text.SetCornerStyle(CTextObject::SquareCorners);
        text.SetSize(size);
        text.SetInterCharacterSpacing(float(gap));
        text.SetInterLineSpacing(float(lineGap));
        text.SetJustification(k.justification);
        text.SetName("AB\r\nW");
        ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);
        ASSERT_EQ(text.GetChildCount(), 3);  // the line break makes no child
        std::vector<CVector> origins;
        for (POSITION p = text.GetChildren().GetHeadPosition(); p;)
            origins.push_back(Origin(text.GetChildren().GetNext(p)));
        const double first = advance('A', size.x) + gap + advance('B', size.x) + gap;  // pen width of line 1
        const double second = advance('W', size.x) + gap;
        EXPECT_NEAR(origins[0].x, k.shift * first, 1e-5);
        EXPECT_NEAR(origins[1].x, k.shift * first + advance('A', size.x) + gap, 1e-5);
        EXPECT_NEAR(origins[2].x, k.shift * second, 1e-5);
        EXPECT_NEAR(origins[0].y, origins[1].y, 1e-9);
        EXPECT_NEAR(origins[2].y - origins[0].y, -(size.y + lineGap), 1e-5);
        // The block of lines is centred on y = 0.
        text.CalculateBounds(0.0);
        EXPECT_NEAR(text.GetLocalBoundsMinimum().y + text.GetLocalBoundsMaximum().y, 0.0, 1e-4);
        EXPECT_FALSE(text.IsGeometryInvalid());
    }
}

TEST(StringLayout, ShorterTextReusesChildrenAndEmptyTextKeepsNone)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    CStringObject text;
    text.SetFontData(face);
    text.SetName("Text 3D");
    text.ConstructObjectGeometry(nullptr);
    ASSERT_EQ(text.GetChildCount(), 7);  // the blank is a character without triangles
    std::vector<C3DObject*> before;
    for (POSITION p = text.GetChildren().GetHeadPosition(); p;)
        before.push_back(text.GetChildren().GetNext(p));
    EXPECT_EQ(static_cast<CCharacterObject*>(before[4])->GetTriangles().GetSize(), 0);
    EXPECT_GT(static_cast<CCharacterObject*>(before[4])->GetAdvanceWidth(), 0.0f);

    // A valid string is not laid out again.
    text.ConstructObjectGeometry(nullptr);
    EXPECT_EQ(text.GetChildCount(), 7);

    text.SetName("Te\n\nxt");
    ASSERT_TRUE(text.IsGeometryInvalid());
    text.ConstructObjectGeometry(nullptr);
    ASSERT_EQ(text.GetChildCount(), 4);
    EXPECT_EQ(text.GetHeadChild(), before[0]);
    EXPECT_EQ(text.GetChildByIndex(3), before[3]);
    EXPECT_EQ(text.GetChildByIndex(2)->GetName(), "x");

    text.SetName("");
    text.ConstructObjectGeometry(nullptr);
    EXPECT_EQ(text.GetChildCount(), 0);
}

TEST(TextObject, SettersMarkTheGeometryOnlyWhenTheyChangeIt)
{
    CTextObject text;
    EXPECT_TRUE(text.IsGeometryInvalid());
    EXPECT_TRUE(text.ShouldAdjustSpacingForCorners());
    text.ClearGeometryInvalid();
    text.SetCornerStyle(text.GetCornerStyle());
    text.SetSize(text.GetSize());
    text.SetJustification(CTextObject::RightJustify);
    EXPECT_FALSE(text.IsGeometryInvalid());
    text.SetSize(CVector(1.0, 1.0, 0.3));
    EXPECT_TRUE(text.IsGeometryInvalid());

    struct Case {
        int style, location;
        float depth, expected;
    };
    for (const Case k : {Case{CTextObject::SquareCorners, 2, 0.05f, 0.0f}, Case{CTextObject::BevelCorners, 2, 0.5f, 0.1f},
                         Case{CTextObject::BevelCorners, 0, 0.5f, 0.2f}, Case{CTextObject::StepUpCorners, 1, 0.03f, 0.03f}}) {
        CTextObject t;
        t.SetCornerStyle(k.style);
        t.SetCornerLocation(k.location);
        t.SetCornerDepth(k.depth);
        EXPECT_FLOAT_EQ(t.GetAllowableCornerDepth(), k.expected) << k.style << "/" << k.location;
    }
    CTextObject blank;
    blank.SetName("\r\n  ");
    EXPECT_TRUE(blank.IsNameEmpty());
    blank.SetName(" a");
    EXPECT_FALSE(blank.IsNameEmpty());
}

TEST(TextObject, LoadedWithAFaceThatIsNotInstalledTakesTheFirstFace)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    // A face record like DejaVu Sans's under a name no installed face has.
    platform::ENUMLOGFONTA record = *face->GetEnumLogFont();
    std::strcpy(record.elfFullName, "Korvane Missing Sans");
    CFontData renamed(&record, face->GetTextMetricsA());

    for (CFontData* stored : {face, &renamed}) {
        CStringObject text;
        text.SetFontData(stored);
        text.SetName("Ok");
        text.SetCornerStyle(CTextObject::OuterRoundCorners);
        const test::Bytes bytes = test::Store([&](CArchive& ar) { ar.WriteObject(&text); });
        CObject* loaded = nullptr;
        EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(nullptr); }), 0u);
        auto* copy = dynamic_cast<CStringObject*>(loaded);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetFontData(), stored == face ? face : GetFontDataList()->GetHead());
        EXPECT_EQ(copy->GetName(), "Ok");
        EXPECT_EQ(copy->GetCornerStyle(), CTextObject::OuterRoundCorners);
        copy->SetGeometryInvalid();
        EXPECT_EQ(copy->ConstructObjectGeometry(nullptr), 1);
        EXPECT_EQ(copy->GetChildCount(), 2);
        delete copy;
    }
}

} // namespace

namespace {

TEST(TextObject, StoredFormFollowsTheMeshPartWithTheTextSettingsAndTheWholeFace)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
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
    const test::Bytes stored = test::Store([&](CArchive& ar) { text.Serialize(ar); });

    // The mesh part as a plain mesh node of the same state stores it, without its arrays.
    CMeshObject mesh(text);
    mesh.ClearSaveMesh();
    CVector size(2.0, 3.0, 0.25);
    const test::Bytes expected = test::ByteWriter()
                                     .u32(2)
                                     .append(test::Store([&](CArchive& ar) { mesh.CMeshObject::Serialize(ar); }))
                                     .f32(0.05f)
                                     .i32(0)
                                     .i32(4)
                                     .u32(7)
                                     .append(test::Store([&](CArchive& ar) { face->Serialize(ar); }))
                                     .f32(0.125f)  // half the smallest size component
                                     .u32(0x10000001)
                                     .f32(0.125f)
                                     .f32(-0.5f)
                                     .i32(2)
                                     .append(test::Store([&](CArchive& ar) { size.Serialize(ar); }));
    EXPECT_EQ(test::Hex(stored), test::Hex(expected));

    // A version-1 body has no size: the size comes from the node's scale factor.
    CTextObject loaded;
    const test::Bytes version1(expected.begin(), expected.end() - test::Store([&](CArchive& ar) { size.Serialize(ar); }).size());
    test::Bytes patched = version1;
    patched[0] = 1;
    EXPECT_EQ(test::Load(patched, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    EXPECT_EQ(loaded.GetFontData(), face);
    EXPECT_EQ(loaded.GetCornerStyle(), CTextObject::StepDownCorners);
    EXPECT_EQ(loaded.GetSize().x, 1.0);
    patched[0] = 3;
    EXPECT_EQ(test::LoadCause(patched, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException::badSchema);
}

} // namespace

namespace {

TEST(StringLayout, UndoAfterANewTextBringsBackTheFormerCharactersAndMeshes)
{
    CFontData* face = Face("Liberation Serif");
    ASSERT_TRUE(face);
    C3DObjectStack external;
    CStringObject text;
    text.AttachExternalUndoStack(&external);
    text.SetFontData(face);
    text.SetName("AB");
    text.ConstructObjectGeometry(nullptr);
    C3DObject* a = text.GetChildByIndex(0);
    C3DObject* b = text.GetChildByIndex(1);
    const int trianglesOfA = static_cast<CCharacterObject*>(a)->GetTriangles().GetSize();
    ASSERT_GT(trianglesOfA, 0);

    text.SaveToUndo();
    text.SetName("XYZ");
    text.ConstructObjectGeometry(nullptr);
    ASSERT_EQ(text.GetChildCount(), 3);
    EXPECT_EQ(text.GetChildByIndex(0)->GetName(), "X");

    ASSERT_EQ(external.Pop(), &text);  // the document takes the string's own record first
    ASSERT_EQ(text.RestoreFromUndo(), 1);
    ASSERT_EQ(text.GetChildCount(), 2);
    EXPECT_EQ(text.GetName(), "AB");
    EXPECT_EQ(text.GetChildByIndex(0), a);
    EXPECT_EQ(text.GetChildByIndex(1), b);
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_EQ(b->GetName(), "B");
    EXPECT_EQ(static_cast<CCharacterObject*>(a)->GetTriangles().GetSize(), trianglesOfA);
    EXPECT_TRUE(external.IsEmpty());
    EXPECT_EQ(text.RestoreFromUndo(), 0);
}

} // namespace
