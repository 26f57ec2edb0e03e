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

// Looks up an installed face by name, first making the font list so that a lookup has something to
// search. The result is null when no such face is found, so each test asserts on it before use.
// The pointer is the list's own entry: tests compare it by identity and do not delete it.
CFontData* Face(const char* name)
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName(name);
    return position ? GetFontDataList()->GetAt(position) : nullptr;
}

// Where a child's own origin lands in the string's space.
CVector Origin(const C3DObject* child)
{
    const CTransform transform = child->GetTransform();  // a copy: keep it while reading its matrix
    // Elements 12 to 14 hold the translation of a column-major 4x4 matrix, which is where the
    // point (0, 0, 0) ends up.
    const double* m = transform.GetCompositeMatrix();
    return CVector(m[12], m[13], m[14]);
}

// Expected pen positions are worked out from a separately opened reference face, so an error in
// the advance widths of the text classes cannot cancel itself out.
TEST(StringLayout, LinesFollowAdvanceWidthsSpacingAndJustification)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    test::ReferenceFace reference("DejaVu Sans", "Book");
    const double em = reference.UnitsPerEm();
    // Advances come in font units, so they are divided by the units per em and scaled by the
    // horizontal size. A glyph half an em wide at size 1.5 advances the pen by 0.75.
    const auto advance = [&](char32_t c, double sx) {
        long units = 0;
        reference.Contours(c, &units);
        return double(units) * sx / em;
    };
    const double gap = 0.1, lineGap = 0.25;
    const CVector size(1.5, 1.0, 0.2);
    // The shift puts x = 0 at the start, middle or end of a line: a centred line of width 4 starts
    // at -2, a right-justified one at -4. It applies to each line's own width, which is why the
    // second line is checked separately.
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
        // The carriage return and line feed together make one break. If they counted as two, W
        // would sit two line steps below A and the y check would fail.
        text.SetName("AB\r\nW");
        ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);
        ASSERT_EQ(text.GetChildCount(), 3);  // the line break makes no child
        std::vector<CVector> origins;
        for (POSITION p = text.GetChildren().GetHeadPosition(); p;)
            origins.push_back(Origin(text.GetChildren().GetNext(p)));
        // The pen width includes the gap after the last character. A right-justified line
        // therefore ends its last advance 0.1 before x = 0, not exactly on it.
        const double first = advance('A', size.x) + gap + advance('B', size.x) + gap;  // pen width of line 1
        const double second = advance('W', size.x) + gap;
        EXPECT_NEAR(origins[0].x, k.shift * first, 1e-5);
        EXPECT_NEAR(origins[1].x, k.shift * first + advance('A', size.x) + gap, 1e-5);
        EXPECT_NEAR(origins[2].x, k.shift * second, 1e-5);
        EXPECT_NEAR(origins[0].y, origins[1].y, 1e-9);
        // A line step is the vertical size plus the line spacing, here 1.0 + 0.25, and goes down
        // the y axis.
        EXPECT_NEAR(origins[2].y - origins[0].y, -(size.y + lineGap), 1e-5);
        // The block of lines is centred on y = 0.
        text.CalculateBounds(0.0);
        // Minimum plus maximum is twice the centre, so a sum near zero means the block is centred.
        EXPECT_NEAR(text.GetLocalBoundsMinimum().y + text.GetLocalBoundsMaximum().y, 0.0, 1e-4);
        EXPECT_FALSE(text.IsGeometryInvalid());
    }
}

// Children are reused by position: a new layout keeps the leading ones, drops the surplus and
// gives the kept ones their new characters.
TEST(StringLayout, ShorterTextReusesChildrenAndEmptyTextKeepsNone)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    CStringObject text;
    text.SetFontData(face);
    text.SetName("Text 3D");
    text.ConstructObjectGeometry(nullptr);
    ASSERT_EQ(text.GetChildCount(), 7);  // the blank is a character without triangles
    // The pointers are kept to check identity later. Index 4 is the blank, after T, e, x and t.
    std::vector<C3DObject*> before;
    for (POSITION p = text.GetChildren().GetHeadPosition(); p;)
        before.push_back(text.GetChildren().GetNext(p));
    EXPECT_EQ(static_cast<CCharacterObject*>(before[4])->GetTriangles().GetSize(), 0);
    // The blank draws nothing but still has to move the pen, or the words would run together.
    EXPECT_GT(static_cast<CCharacterObject*>(before[4])->GetAdvanceWidth(), 0.0f);

    // A valid string is not laid out again.
    text.ConstructObjectGeometry(nullptr);
    EXPECT_EQ(text.GetChildCount(), 7);

    // Two breaks in a row leave an empty line and still add no children, so T, e, x and t take
    // indices 0 to 3 and the last three of the seven are dropped.
    text.SetName("Te\n\nxt");
    // The new name has to set this flag, because the layout call below does nothing on a string
    // that is still valid.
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
    // A new object starts out invalid, so the flag is cleared first. Otherwise the checks below
    // could not tell whether a setter had set it.
    text.ClearGeometryInvalid();
    text.SetCornerStyle(text.GetCornerStyle());
    text.SetSize(text.GetSize());
    // Unlike the two calls above, this does not hand back the current value: choosing a
    // justification is expected to leave the flag clear as well.
    text.SetJustification(CTextObject::RightJustify);
    EXPECT_FALSE(text.IsGeometryInvalid());
    // Only the depth differs from the default size of (1, 1, 0.2), and one changed component is
    // enough.
    text.SetSize(CVector(1.0, 1.0, 0.3));
    EXPECT_TRUE(text.IsGeometryInvalid());

    // With the default depth of 0.2, location 2 limits a corner to half of it, so 0.5 becomes 0.1,
    // while location 0, the front face only, allows the full 0.2. A request below the limit, such
    // as 0.03, is returned unchanged, and square corners give 0 whatever was asked.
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
    // Line breaks and blanks alone count as an empty name, and one visible character is enough to
    // end that.
    blank.SetName("\r\n  ");
    EXPECT_TRUE(blank.IsNameEmpty());
    blank.SetName(" a");
    EXPECT_FALSE(blank.IsNameEmpty());
}

TEST(TextObject, LoadedWithAFaceThatIsNotInstalledOrNoFaceTakesTheDefaultFace)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    // A face record like DejaVu Sans's under a name no installed face has.
    platform::ENUMLOGFONTA record = *face->GetEnumLogFont();
    // The record was copied by value, so renaming it leaves the installed face untouched.
    // Everything but the full name still matches DejaVu Sans.
    std::strcpy(record.elfFullName, "Korvane Missing Sans");
    CFontData renamed(&record, face->GetTextMetricsA());

    // A text stored before its face was set writes an empty face record: it loads with
    // the default face as well.
    for (CFontData* stored : {face, &renamed, static_cast<CFontData*>(nullptr)}) {
        CStringObject text;
        text.SetFontData(stored);
        text.SetName("Ok");
        text.SetCornerStyle(CTextObject::OuterRoundCorners);
        const test::Bytes bytes = test::Store([&](CArchive& ar) { ar.WriteObject(&text); });
        CObject* loaded = nullptr;
        EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { loaded = ar.ReadObject(nullptr); }), 0u);
        auto* copy = dynamic_cast<CStringObject*>(loaded);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetFontData(), stored == face ? face : GetFontDataList()->GetDefaultFace());
        EXPECT_NE(copy->GetFontData(), nullptr);
        EXPECT_EQ(copy->GetName(), "Ok");
        EXPECT_EQ(copy->GetCornerStyle(), CTextObject::OuterRoundCorners);
        // The stored text was never laid out, so it has no characters to bring along. Marking it
        // invalid forces a layout, and the two children show that the face found on loading is
        // usable.
        copy->SetGeometryInvalid();
        EXPECT_EQ(copy->ConstructObjectGeometry(nullptr), 1);
        EXPECT_EQ(copy->GetChildCount(), 2);
        // Reading an object from the archive allocates it, and the test owns the result.
        delete copy;
    }
}

} // namespace

namespace {

TEST(StringLayout, UndoAfterANewTextBringsBackTheFormerCharactersAndMeshes)
{
    CFontData* face = Face("Liberation Serif");
    ASSERT_TRUE(face);
    // Declared before the string so that it is destroyed after it, since the string is attached to
    // this stack.
    C3DObjectStack external;
    CStringObject text;
    text.AttachExternalUndoStack(&external);
    text.SetFontData(face);
    text.SetName("AB");
    text.ConstructObjectGeometry(nullptr);
    C3DObject* a = text.GetChildByIndex(0);
    C3DObject* b = text.GetChildByIndex(1);
    // The count is taken now because the next layout reuses this same child for X and rebuilds its
    // mesh.
    const int trianglesOfA = static_cast<CCharacterObject*>(a)->GetTriangles().GetSize();
    ASSERT_GT(trianglesOfA, 0);

    // The save must come before the new name, while the string still holds A and B and their
    // meshes.
    text.SaveToUndo();
    text.SetName("XYZ");
    text.ConstructObjectGeometry(nullptr);
    ASSERT_EQ(text.GetChildCount(), 3);
    EXPECT_EQ(text.GetChildByIndex(0)->GetName(), "X");

    ASSERT_EQ(external.Pop(), &text);  // the document takes the string's own record first
    ASSERT_EQ(text.RestoreFromUndo(), 1);
    ASSERT_EQ(text.GetChildCount(), 2);
    EXPECT_EQ(text.GetName(), "AB");
    // Undo has to bring back the same child objects, not equal copies, along with their names and
    // meshes.
    EXPECT_EQ(text.GetChildByIndex(0), a);
    EXPECT_EQ(text.GetChildByIndex(1), b);
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_EQ(b->GetName(), "B");
    EXPECT_EQ(static_cast<CCharacterObject*>(a)->GetTriangles().GetSize(), trianglesOfA);
    // A single Pop emptied the stack, so laying out the new text left no further entries on it.
    // With its one record used up, the string then answers 0 to another restore.
    EXPECT_TRUE(external.IsEmpty());
    EXPECT_EQ(text.RestoreFromUndo(), 0);
}

} // namespace

namespace {

// Bounds are recalculated on each call, so the result reflects the geometry as it is now and not
// an earlier layout.
CVector Extent(C3DObject& node)
{
    node.CalculateBounds(0.0);
    return CVector(node.GetBoundsMaximum()) - CVector(node.GetBoundsMinimum());
}

TEST(TextObject, ScaleToFitOldDimensionsKeepsTheWidthAndHeightOfTheFormerWording)
{
    CFontData* face = Face("DejaVu Sans");
    ASSERT_TRUE(face);
    // Square corners: corners keep their depth in object units, so with them the fit
    // would be close but not exact.
    CStringObject text;
    text.SetFontData(face);
    text.SetCornerStyle(CTextObject::SquareCorners);
    text.SetName("Korvane");
    // The first wording has to be laid out before the name changes, because its extent is what the
    // new wording is fitted to.
    text.ConstructObjectGeometry(nullptr);
    const CVector before = Extent(text);

    text.SetName("Wi\r\nW");
    // No layout call is needed between the new name and the fit: the extent measured right
    // afterwards is already that of the new wording.
    ASSERT_EQ(text.ScaleToFitOldDimensions(), 1);
    const CVector after = Extent(text);
    EXPECT_NEAR(after.x, before.x, 1e-4 * before.x);
    EXPECT_NEAR(after.y, before.y, 1e-4 * before.y);
    // The new wording is much narrower and has two lines instead of one, so from a size of 1 the
    // width must more than double and the height fall below half.
    EXPECT_GT(text.GetSize().x, 2.0);
    EXPECT_LT(text.GetSize().y, 0.5);

    // A wording of blanks has no extent: the size stays as it was, finite.
    const CVector size = text.GetSize();
    text.SetName("  ");
    ASSERT_EQ(text.ScaleToFitOldDimensions(), 1);
    // Dividing by a zero extent would give infinity or NaN, and either would fail this exact
    // comparison.
    EXPECT_EQ(text.GetSize().x, size.x);
    EXPECT_EQ(text.GetSize().y, size.y);
}

} // namespace
