/*
 * Checks the three colour classes CBlendObject, CRGBColor and CColor: packing, clamping,
 * arithmetic, assignment, duplication and their stored bytes. The value tests change a colour and
 * compare the result through ExpectColor, which leaves out the blend value, so that is checked on
 * its own where it matters. The storage tests compare archived objects with bytes built by hand in
 * ByteWriter, or load such bytes and look at the colour or at the cause of the failure. A CColor
 * nests a plain colour, which nests a blend object, and both the arithmetic and the version words
 * follow that nesting.
 */
#include "color/CColor.h"
#include "math/CVector.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using test::ByteWriter;
using test::Bytes;

namespace {

// The comparisons are EXPECTs, so one wrong value does not hide the others, and they allow for
// float rounding: 0.1f + 1.0f need not equal 1.1f bit for bit.
void ExpectColor(const CColor& c, float r, float g, float b, float first, float second)
{
    EXPECT_FLOAT_EQ(c.GetRed(), r);
    EXPECT_FLOAT_EQ(c.GetGreen(), g);
    EXPECT_FLOAT_EQ(c.GetBlue(), b);
    EXPECT_FLOAT_EQ(c.GetFirstTransparencyTerm(), first);
    EXPECT_FLOAT_EQ(c.GetSecondTransparencyTerm(), second);
}

} // namespace

TEST(Color, PackedColourOutKeepsLowBitsWithoutClamping)
{
    struct Case {
        float r, g, b;
        COLORREF packed;
    };
    // Red goes to the lowest byte, green to the next, blue to the third. For 2.0 the sum 2 * 255 +
    // 0.5 truncates to 510, or 0x1FE, whose low byte is 254; for -0.1 the result -25 leaves 256 -
    // 25 = 231. C++ leaves the conversion of NaN or 1e30 to an integer undefined, so the last row
    // fixes 0 for both.
    const Case cases[] = {
        {1.0f, 0.5f, 0.0f, 255u | 128u << 8},  // 0.5 * 255 + 0.5 = 128
        {2.0f, 0.0f, 0.0f, 254u},               // 510 keeps its low 8 bits
        {-0.1f, 0.0f, 0.0f, 231u},              // -25 truncated toward zero
        {0.0f, 0.0f, 1.0f, 255u << 16},
        {std::numeric_limits<float>::quiet_NaN(), 1e30f, 0.0f, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(CRGBColor(c.r, c.g, c.b).GetRGBColorRef(), c.packed);
    }
}

TEST(Color, PackedColourInSetsComponentsAndKeepsBlendAndTransparency)
{
    // With six arguments the blend value comes first, before the components and the two terms; the
    // five-argument constructor starts at red.
    CColor c(0.5f, 0.9f, 0.9f, 0.9f, 0.125f, 0.25f);
    c = COLORREF(0x00FF8000); // red 0, green 128, blue 255
    ExpectColor(c, 0.0f, 128.0f / 255.0f, 1.0f, 0.125f, 0.25f);
    // Alpha is 1 - 0.25; the first term, 0.125, has no part in it.
    EXPECT_FLOAT_EQ(c.GetAlpha(), 0.75f);
    EXPECT_FLOAT_EQ(c.GetBlendValue(), 0.5f);
}

TEST(Color, AlphaIsOneMinusSecondTermAndOpacityHasATolerance)
{
    CColor c;
    // The fourth argument is an alpha, not a term: 0.25 is kept as 1 - 0.25 = 0.75 in the second
    // term.
    c.SetColor(0.1f, 0.2f, 0.3f, 0.25f);
    EXPECT_FLOAT_EQ(c.GetAlpha(), 0.25f);
    ExpectColor(c, 0.1f, 0.2f, 0.3f, 0.0f, 0.75f);
    EXPECT_EQ(c.IsOpaque(), 0);
    float rgba[4];
    c.GetRGBAColors(rgba);
    EXPECT_FLOAT_EQ(rgba[3], 0.25f);

    // Leaving the alpha out means opaque, so this call must also replace the 0.75 left by the
    // earlier one.
    c.SetColor(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(c.IsOpaque(), 1);
    c.SetSecondTransparencyTerm(1e-11f);
    EXPECT_EQ(c.IsOpaque(), 1);
    // Both terms count towards opacity, and by size rather than sign: 1e-11 in the second still
    // passed, while -1e-9 in the first is enough to fail.
    c.SetFirstTransparencyTerm(-1e-9f);
    EXPECT_EQ(c.IsOpaque(), 0);
    c.SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(c.GetSecondTransparencyTerm(), 1.0f);
}

TEST(Color, ComponentsAndTermsAreConsecutiveFloats)
{
    CColor c(1.0f, 2.0f, 3.0f, 4.0f, 5.0f);
    // Index 0 is red and index 4 the second term; the blend value is not part of the run.
    const float* f = c;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f[i], float(i + 1));
}

TEST(Color, ClipClampsComponentsAndTermsEachOnItsOwnValue)
{
    // NaN fails every ordered comparison, so a clamp that only tests for below 0 and above 1 would
    // let it through; it has to come out as 0. Between them the two colours push each term past
    // both ends of the range.
    CColor c(1.5f, -0.5f, std::numeric_limits<float>::quiet_NaN(), 2.0f, -0.5f);
    c.Clip();
    ExpectColor(c, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    CColor d(0.5f, 0.5f, 0.5f, -3.0f, 1.5f);
    d.Clip();
    ExpectColor(d, 0.5f, 0.5f, 0.5f, 0.0f, 1.0f);
}

TEST(Color, NegligibleMaximumAndDistance)
{
    // The limit of 0.003 is inclusive and applies to the signed value, so -5 counts as negligible
    // although it is far from black.
    EXPECT_EQ(CRGBColor(0.003f, 0.0f, -5.0f).IsNegligible(), 1);
    EXPECT_EQ(CRGBColor(0.003f, 0.0f, -5.0f).IsNotNegligible(), 0);
    EXPECT_EQ(CRGBColor(0.0031f, 0.0f, 0.0f).IsNegligible(), 0);
    EXPECT_EQ(CRGBColor(0.0f, 0.0f, 0.0031f).IsNotNegligible(), 1);
    // The distance is the sum of absolute differences, 1 + 0.5 + 0 = 1.5; a Euclidean one would be
    // about 1.118.
    EXPECT_DOUBLE_EQ(CRGBColor(-1.0f, 0.5f, 0.0f).DistanceFrom(CRGBColor()), 1.5);
    EXPECT_FLOAT_EQ(CRGBColor(-1.0f, 0.5f, 0.25f).GetMaximumComponent(), 0.5f);
}

TEST(Color, ArithmeticOnTermsAndBlendValue)
{
    const CColor c(0.5f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f);
    // A float reaches all five values; new colours carry blend value 0.
    const CColor sum = c + 1.0f;
    ExpectColor(sum, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f);
    EXPECT_EQ(sum.GetBlendValue(), 0.0f);
    // The product is taken value by value, terms included: 0.4 * 0.4 = 0.16 for the first term.
    ExpectColor(c * c, 0.01f, 0.04f, 0.09f, 0.16f, 0.25f);
    ExpectColor(c.SquareTerms(), 0.01f, 0.04f, 0.09f, 0.16f, 0.25f);
    ExpectColor(-c, -0.1f, -0.2f, -0.3f, -0.4f, -0.5f);
    ExpectColor(c / 2.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f);

    // In place: the blend value stays; a plain colour on the right leaves the terms.
    CColor d = c;
    d += CRGBColor(1.0f, 1.0f, 1.0f);
    ExpectColor(d, 1.1f, 1.2f, 1.3f, 0.4f, 0.5f);
    d *= CRGBColor(2.0f, 2.0f, 2.0f);
    ExpectColor(d, 2.2f, 2.4f, 2.6f, 0.4f, 0.5f);
    // The right side is a full CColor here, so the terms take part: 0.4 - 0.4 and 0.5 - 0.5 give
    // 0, and red is 2.2 - 0.1 = 2.1.
    d -= c;
    ExpectColor(d, 2.1f, 2.2f, 2.3f, 0.0f, 0.0f);
    d *= 0.5f;
    ExpectColor(d, 1.05f, 1.1f, 1.15f, 0.0f, 0.0f);
    EXPECT_EQ(d.GetBlendValue(), 0.5f);

    const CRGBColor rgb(0.25f, 0.1f, 0.2f, 0.3f);
    const CRGBColor shifted = rgb - 0.1f;
    EXPECT_FLOAT_EQ(shifted.GetRed(), 0.0f);
    EXPECT_FLOAT_EQ(shifted.GetBlue(), 0.2f);
    EXPECT_EQ(shifted.GetBlendValue(), 0.0f);
}

TEST(Color, AssignmentCopyAndClear)
{
    const CColor source(0.5f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f);
    CColor c(0.0f, 0.9f, 0.9f, 0.9f, 0.7f, 0.8f);
    // The cast picks the assignment from a plain colour; without it the terms 0.4 and 0.6 would be
    // copied as well.
    c = static_cast<const CRGBColor&>(source); // components and blend value; terms stay
    ExpectColor(c, 0.1f, 0.2f, 0.3f, 0.7f, 0.8f);
    EXPECT_EQ(c.GetBlendValue(), 0.5f);

    CColor copied;
    copied.Copy(source); // the terms only
    ExpectColor(copied, 0.0f, 0.0f, 0.0f, 0.4f, 0.6f);

    c = c; // self-assignment changes nothing
    c = source;
    ExpectColor(c, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f);
    // Clear zeroes components and terms but leaves the blend value, 0.5, that came with the
    // assignment from source.
    c.Clear();
    ExpectColor(c, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(c.GetBlendValue(), 0.5f);
}

TEST(Color, PolymorphicEvaluationDuplicationAndOpacity)
{
    const CColor colour(0.5f, 0.1f, 0.2f, 0.3f, 0.0f, 0.25f);
    const CRGBColor plain(0.1f, 0.2f, 0.3f);
    const CBlendObject blend(0.75f);

    // The nines show whether a call wrote to the result: a blend object or plain colour returns 0
    // and must leave them alone.
    CColor result(9.0f, 9.0f, 9.0f, 9.0f, 9.0f);
    const CVector at(1.0, 2.0, 3.0);
    EXPECT_EQ(static_cast<const CBlendObject&>(plain).EvaluateColor(at, &result), 0);
    EXPECT_EQ(blend.EvaluateColor(at, &result), 0);
    EXPECT_EQ(result.GetRed(), 9.0f);
    EXPECT_EQ(static_cast<const CBlendObject&>(colour).EvaluateColor(at, &result), 1);
    ExpectColor(result, 0.1f, 0.2f, 0.3f, 0.0f, 0.25f);
    EXPECT_EQ(result.GetBlendValue(), 0.5f);

    EXPECT_EQ(plain.IsOpaque(), 0);
    EXPECT_EQ(blend.IsOpaque(), 0);
    EXPECT_EQ(CColor().IsOpaque(), 1);

    const CBlendObject* sources[] = {&blend, &plain, &colour};
    for (const CBlendObject* source : sources) {
        // The caller owns the duplicate, and it is deleted through the base class pointer.
        std::unique_ptr<CBlendObject> copy(source->Duplicate());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetRuntimeClass(), source->GetRuntimeClass());
        EXPECT_EQ(copy->GetBlendValue(), source->GetBlendValue());
    }
    // The loop compared only class and blend value; this covers the components and terms. The
    // downcast relies on the duplicate having its source's class.
    std::unique_ptr<CBlendObject> copy(colour.Duplicate());
    ExpectColor(*static_cast<CColor*>(copy.get()), 0.1f, 0.2f, 0.3f, 0.0f, 0.25f);
}

TEST(ColorStorage, ColourIsThirtySixBytesWithNestedVersionWords)
{
    CColor c(0.5f, 1.0f, 0.25f, 0.125f, 0.0625f, 0.75f);
    const Bytes stored = test::Store([&](CArchive& ar) { c.Serialize(ar); });
    // The version words run from the outermost class inwards, the data from the innermost
    // outwards: nine 4-byte values, 36 bytes.
    const Bytes expected = ByteWriter()
                               .u32(2)
                               .u32(1)
                               .u32(1)
                               .f32(0.5f)
                               .f32(1.0f)
                               .f32(0.25f)
                               .f32(0.125f)
                               .f32(0.0625f)
                               .f32(0.75f);
    ASSERT_EQ(stored.size(), 36u);
    EXPECT_EQ(stored, expected) << test::Hex(stored);

    CColor back;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ExpectColor(back, 1.0f, 0.25f, 0.125f, 0.0625f, 0.75f);
    EXPECT_EQ(back.GetBlendValue(), 0.5f);
}

TEST(ColorStorage, PlainColourAndBlendObjectLayouts)
{
    CRGBColor rgb(0.5f, 0.1f, 0.2f, 0.3f);
    // These 24 bytes, with one more version word in front and two terms behind, make up the 36 of
    // a full colour.
    EXPECT_EQ(test::Store([&](CArchive& ar) { rgb.Serialize(ar); }),
              ByteWriter().u32(1).u32(1).f32(0.5f).f32(0.1f).f32(0.2f).f32(0.3f).bytes());
    CBlendObject blend(0.25f);
    EXPECT_EQ(test::Store([&](CArchive& ar) { blend.Serialize(ar); }), ByteWriter().u32(1).f32(0.25f).bytes());
}

TEST(ColorStorage, VersionOneColourStoresAlpha)
{
    // Version 1 is as long as version 2, so only the first word tells them apart. The value after
    // blue is an alpha, 0.75, giving a second term of 0.25; the 123 reaches neither term, and the
    // first is set to 0.
    const Bytes v1 = ByteWriter().u32(1).u32(1).u32(1).f32(0.0f).f32(0.1f).f32(0.2f).f32(0.3f).f32(0.75f).f32(123.0f);
    CColor c(0.0f, 0.0f, 0.0f, 0.5f, 0.5f);
    EXPECT_EQ(test::Load(v1, [&](CArchive& ar) { c.Serialize(ar); }), 0u);
    ExpectColor(c, 0.1f, 0.2f, 0.3f, 0.0f, 0.25f);
}

TEST(ColorStorage, ColourVectorKeepsBlendValueAndFirstTerm)
{
    // This form has no version word and no blend value: three components and an alpha, 0.8, which
    // becomes the second term 0.2.
    const Bytes vector = ByteWriter().f32(0.1f).f32(0.2f).f32(0.3f).f32(0.8f);
    CColor c(0.5f, 0.0f, 0.0f, 0.0f, 0.125f, 0.0f);
    EXPECT_EQ(test::Load(vector, [&](CArchive& ar) { c.DeserializeAsColorVector(ar); }), 0u);
    ExpectColor(c, 0.1f, 0.2f, 0.3f, 0.125f, 1.0f - 0.8f);
    EXPECT_EQ(c.GetBlendValue(), 0.5f);
}

TEST(ColorStorage, UnknownVersionWordsThrowBadSchema)
{
    struct Case {
        const char* what;
        Bytes bytes;
        CObject* target;
    };
    CColor colour;
    CRGBColor rgb;
    CBlendObject blend;
    // The rows with a wrong nested word carry complete data, so a reader that ignored the word
    // would succeed instead of running out of bytes.
    const Case cases[] = {
        {"colour 3", ByteWriter().u32(3).u32(1).u32(1).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0), &colour},
        {"colour 0", ByteWriter().u32(0), &colour},
        {"rgb inside colour", ByteWriter().u32(2).u32(2).u32(1).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0), &colour},
        {"blend inside colour", ByteWriter().u32(2).u32(1).u32(2).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0), &colour},
        {"rgb 2", ByteWriter().u32(2).u32(1).f32(0).f32(0).f32(0).f32(0), &rgb},
        {"blend 2", ByteWriter().u32(2).f32(0), &blend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test::LoadCause(c.bytes, [&](CArchive& ar) { c.target->Serialize(ar); }), CArchiveException::badSchema);
    }
}

TEST(ColorStorage, TaggedColourCarriesItsClassRecord)
{
    CColor c(0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(&c); });
    const Bytes expected = ByteWriter()
                               .newClass("CColor", 2)
                               .u32(2)
                               .u32(1)
                               .u32(1)
                               .f32(0.0f)
                               .f32(1.0f)
                               .f32(0.0f)
                               .f32(0.0f)
                               .f32(0.0f)
                               .f32(0.0f);
    EXPECT_EQ(stored, expected) << test::Hex(stored);
    std::unique_ptr<CObject> back;
    // Asking for the base class accepts the derived CColor named in the class record. The object
    // read belongs to the caller, hence the unique_ptr.
    test::Load(stored, [&](CArchive& ar) { back.reset(ar.ReadObject(KV_RUNTIME_CLASS(CBlendObject))); });
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->IsKindOf(KV_RUNTIME_CLASS(CColor)));
    EXPECT_EQ(static_cast<CColor*>(back.get())->GetRed(), 1.0f);
}
