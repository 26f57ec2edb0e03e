/*
 * Checks how a CGLColor turns into OpenGL state and into archive bytes. The GLColorContext tests
 * call MakeCurrent in an off-screen context and read back material, current colour, blending and
 * culling; an emissive material takes a different path from an ordinary one. The remaining tests
 * need no context: they cover reset and copying, the current stored form built from four nested
 * colours, and the older form built from colour vectors.
 */
#include "color/CGLColor.h"
#include "ColorBytes.h"

#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

using Rgba = std::array<float, 4>;

// A small off-screen OpenGL context made current for one test.
class GLColorContext : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The numbers ask for 16 depth bits and no stencil or accumulation buffer; the null means
        // that nothing is shared with another context.
        m_context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
        ASSERT_NE(m_context, nullptr);
        // OSMesa draws straight into this buffer, so it has to live as long as the context is
        // current: 4 by 4 pixels of four bytes, 64 in all.
        ASSERT_TRUE(OSMesaMakeCurrent(m_context, m_pixels.data(), GL_UNSIGNED_BYTE, 4, 4));
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no context to
        // destroy.
        if (m_context)
            OSMesaDestroyContext(m_context);
    }

    // Reads both faces, so every material check also proves that front and back were set alike.
    static Rgba Material(GLenum which)
    {
        Rgba v{};
        glGetMaterialfv(GL_FRONT, which, v.data());
        Rgba back{};
        glGetMaterialfv(GL_BACK, which, back.data());
        EXPECT_EQ(v, back) << "front and back differ for " << which;
        return v;
    }
    static Rgba CurrentColor()
    {
        Rgba v{};
        glGetFloatv(GL_CURRENT_COLOR, v.data());
        return v;
    }
    static float Shininess()
    {
        float s = 0.0f;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &s);
        return s;
    }

private:
    OSMesaContext m_context = nullptr;
    std::vector<unsigned char> m_pixels = std::vector<unsigned char>(4 * 4 * 4);
};

// The variadic parameter lets a braced list with commas pass as one expected value, and the local
// copy evaluates the actual value only once.
#define ExpectRgba(actual, ...)                                                                   \
    do {                                                                                          \
        const Rgba a = (actual), e = __VA_ARGS__;                                                 \
        for (int i = 0; i < 4; ++i)                                                               \
            EXPECT_NEAR(a[i], e[i], 1e-6) << #actual << " channel " << i;                          \
    } while (0)

CColor Rgb(float r, float g, float b, float alpha = 1.0f)
{
    CColor c;
    c.SetColor(r, g, b, alpha);
    return c;
}

} // namespace

TEST_F(GLColorContext, DefaultMaterialIsOpaqueGrey)
{
    // Both switches start in the state opposite to the expected one, so MakeCurrent has to change
    // them itself to pass.
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(CGLColor().MakeCurrent(0), 1);
    ExpectRgba(Material(GL_AMBIENT), {0.5f, 0.5f, 0.5f, 1.0f});
    ExpectRgba(Material(GL_DIFFUSE), {0.5f, 0.5f, 0.5f, 1.0f});
    ExpectRgba(Material(GL_SPECULAR), {0.5f, 0.5f, 0.5f, 1.0f});
    ExpectRgba(Material(GL_EMISSION), {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Shininess(), 64.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    ExpectRgba(CurrentColor(), {0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLColorContext, SeeThroughDiffuseBlendsUnlessForcedOpaque)
{
    CGLColor glass;
    // An alpha of 0.5 makes the diffuse colour not opaque, which turns blending on and culling off
    // so that back faces show through.
    glass.SetDiffuseColor(Rgb(0.2f, 0.4f, 0.6f, 0.5f));
    glass.MakeCurrent(0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    ExpectRgba(Material(GL_DIFFUSE), {0.2f, 0.4f, 0.6f, 0.5f});
    ExpectRgba(CurrentColor(), {0.2f, 0.4f, 0.6f, 0.5f});

    // The argument 1 forces the opaque state on the same material, undoing both switches of the
    // call before.
    glass.MakeCurrent(1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(GLColorContext, EmissiveMaterialLeavesAmbientDiffuseBlendAndCulling)
{
    CGLColor previous;
    previous.SetAmbientColor(Rgb(0.1f, 0.2f, 0.3f));
    previous.SetDiffuseColor(Rgb(0.4f, 0.5f, 0.6f, 0.5f));
    previous.MakeCurrent(0); // blending on, culling off

    CGLColor glow;
    // A blue of 0.001 is enough to make the material emissive, although it lies below the 0.003
    // that CRGBColor calls negligible.
    glow.SetEmissionColor(Rgb(0.0f, 0.0f, 0.001f));
    glow.SetSpecularColor(Rgb(0.7f, 0.8f, 0.9f));
    glow.SetShininess(12.0f);
    // For an ordinary material the argument 1 would switch blending off; an emissive one leaves
    // both switches as the previous material set them.
    glow.MakeCurrent(1);

    ExpectRgba(Material(GL_AMBIENT), {0.1f, 0.2f, 0.3f, 1.0f});
    ExpectRgba(Material(GL_DIFFUSE), {0.4f, 0.5f, 0.6f, 0.5f});
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    ExpectRgba(Material(GL_SPECULAR), {0.7f, 0.8f, 0.9f, 1.0f});
    ExpectRgba(Material(GL_EMISSION), {0.0f, 0.0f, 0.001f, 1.0f});
    EXPECT_EQ(Shininess(), 12.0f);
    // The current colour follows the emission here, where an ordinary material gives its diffuse
    // colour.
    ExpectRgba(CurrentColor(), {0.0f, 0.0f, 0.001f, 1.0f});
}

TEST(GLColor, ResetKeepsBlendValuesAndCopiesCarryEverything)
{
    CGLColor c;
    c.SetAmbientColor(CColor(0.5f, 0.9f, 0.9f, 0.9f, 0.3f, 0.3f));
    c.SetShininess(5.0f);
    CGLColor copy(c);
    EXPECT_EQ(copy.GetAmbientColor().GetBlendValue(), 0.5f);
    EXPECT_EQ(copy.GetShininess(), 5.0f);

    // Clear brings back the defaults, components 0.5, terms 0 and shininess 64, but the blend
    // value is not among them. The copy taken before still holds 0.9 and 5, so the assignment
    // below has something to replace.
    c.Clear();
    const CColor ambient = c.GetAmbientColor();
    EXPECT_EQ(ambient.GetBlendValue(), 0.5f);
    EXPECT_EQ(ambient.GetRed(), 0.5f);
    EXPECT_EQ(ambient.GetFirstTransparencyTerm(), 0.0f);
    EXPECT_EQ(ambient.GetSecondTransparencyTerm(), 0.0f);
    EXPECT_EQ(c.GetShininess(), 64.0f);

    copy = c;
    EXPECT_EQ(copy.GetAmbientColor().GetRed(), 0.5f);
    EXPECT_EQ(copy.GetShininess(), 64.0f);
}

using test::ColorForm;

TEST(GLColorStorage, VersionTwoIsFourColourFormsAndShininess)
{
    CGLColor c;
    c.SetDiffuseColor(CColor(0.25f, 0.1f, 0.2f, 0.3f, 0.0f, 0.5f));
    c.SetEmissionColor(CColor(0.0f, 0.0f, 1.0f, 0.0f, 0.0f));
    c.SetShininess(32.0f);
    const Bytes stored = test::Store([&](CArchive& ar) { c.Serialize(ar); });

    ByteWriter expected;
    // The order is ambient, diffuse, emission, specular. The size is 4 bytes of version, 4 * 36 of
    // colours and 4 of shininess, 152 together.
    expected.u32(2);
    ColorForm(expected, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f);
    ColorForm(expected, 0.25f, 0.1f, 0.2f, 0.3f, 0.0f, 0.5f);
    ColorForm(expected, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    ColorForm(expected, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f);
    expected.f32(32.0f);
    ASSERT_EQ(stored.size(), 152u);
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    CGLColor back;
    // Starts away from the stored 32 so that the value has to come from the archive; storing again
    // then compares all fields at once.
    back.SetShininess(1.0f);
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(test::Store([&](CArchive& ar) { back.Serialize(ar); }), stored);
}

TEST(GLColorStorage, VersionOneReadsColourVectors)
{
    // Here the colours have no version words of their own: 4 + 16 * 4 + 4 = 72 bytes. The diffuse
    // alpha 0.8 loads as a second term of 1 - 0.8 = 0.2, which makes that colour see-through.
    const Bytes v1 = ByteWriter()
                         .u32(1)
                         .f32(0.1f).f32(0.2f).f32(0.3f).f32(1.0f)  // ambient
                         .f32(0.4f).f32(0.5f).f32(0.6f).f32(0.8f)  // diffuse
                         .f32(0.0f).f32(0.0f).f32(0.0f).f32(1.0f)  // emission
                         .f32(0.7f).f32(0.8f).f32(0.9f).f32(1.0f)  // specular
                         .f32(20.0f);
    ASSERT_EQ(v1.size(), 72u);
    CGLColor c;
    EXPECT_EQ(test::Load(v1, [&](CArchive& ar) { c.Serialize(ar); }), 0u);
    const CColor diffuse = c.GetDiffuseColor();
    EXPECT_FLOAT_EQ(diffuse.GetRed(), 0.4f);
    EXPECT_FLOAT_EQ(diffuse.GetSecondTransparencyTerm(), 0.2f);
    EXPECT_EQ(diffuse.IsOpaque(), 0);
    EXPECT_EQ(c.GetAmbientColor().IsOpaque(), 1);
    EXPECT_FLOAT_EQ(c.GetSpecularColor().GetBlue(), 0.9f);
    EXPECT_EQ(c.GetShininess(), 20.0f);

    // Nothing follows the version word, so it must be rejected before any colour is read.
    EXPECT_EQ(test::LoadCause(ByteWriter().u32(3), [&](CArchive& ar) { c.Serialize(ar); }),
              CArchiveException::badSchema);
}
