/*
 * Checks texture mapping settings in three ways: as values that are copied and reset, as a fixed
 * binary record in an archive, and as the OpenGL state that MakeCurrent sets up from them. The
 * OpenGL tests first create an offscreen context, then call MakeCurrent with an object's scale and
 * a fast-rendering flag, and read the state back through small query helpers. Those helpers need
 * that context to be current. State carries over from one MakeCurrent call to the next, so the
 * order of cases matters.
 */
#include "texture/CGLTextureParameters.h"

#include "support/ArchiveBytes.h"
#include "support/OffscreenGL.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

using test::ByteWriter;
using test::Bytes;

namespace {

// Every setting here differs from its default, so a field lost in copying or storing shows up. The
// rate 2.5 is exact in binary and can be compared without a tolerance.
CGLTextureParameters Decal()
{
    CGLTextureParameters p;
    p.SetApplicationMethod(0);
    p.SetApplicationStyle(1);
    p.SetScaleWithObject();
    p.SetQuality(2);
    p.SetRepeatRate(2.5);
    return p;
}

// Filters and wrap modes belong to the texture object, so this reads those of whichever texture is
// bound.
GLint TexParameter(GLenum which)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
    return value;
}

// The matrix is column-major, so the scales for s, t and r are at indices 0, 5 and 10.
std::array<GLdouble, 16> TextureMatrix()
{
    std::array<GLdouble, 16> m{};
    glGetDoublev(GL_TEXTURE_MATRIX, m.data());
    return m;
}

// Object planes come back as they were given, whereas eye planes would be transformed by the
// modelview matrix.
std::array<GLfloat, 4> Plane(GLenum coordinate)
{
    std::array<GLfloat, 4> plane{};
    glGetTexGenfv(coordinate, GL_OBJECT_PLANE, plane.data());
    return plane;
}

} // namespace

TEST(CGLTextureParameters, DefaultsAndCopies)
{
    const CGLTextureParameters p;
    EXPECT_EQ(p.GetApplicationMethod(), 1u);
    EXPECT_EQ(p.GetApplicationStyle(), 0u);
    EXPECT_EQ(p.ShouldScaleWithObject(), 0);
    EXPECT_EQ(p.GetQuality(), 0u);
    EXPECT_EQ(p.GetRepeatRate(), 1.0);

    const CGLTextureParameters original = Decal();
    CGLTextureParameters assigned;
    assigned = original;
    // Covers the copy constructor and the assignment operator with the same checks.
    for (const CGLTextureParameters& c : {CGLTextureParameters(original), assigned}) {
        EXPECT_EQ(c.GetApplicationMethod(), 0u);
        EXPECT_EQ(c.GetApplicationStyle(), 1u);
        EXPECT_EQ(c.ShouldScaleWithObject(), 1);
        EXPECT_EQ(c.GetQuality(), 2u);
        EXPECT_EQ(c.GetRepeatRate(), 2.5);
    }
    assigned.Reset();
    EXPECT_EQ(assigned.GetApplicationMethod(), 1u);
    EXPECT_EQ(assigned.ShouldScaleWithObject(), 0);
}

TEST(CGLTextureParameters, StoresTwentyEightBytesAndReadsThemBack)
{
    // Five 4-byte fields (version, method, style, scaling flag, quality) and an 8-byte repeat rate
    // make 20 + 8 = 28 bytes.
    const Bytes expected = ByteWriter().u32(1).u32(0).u32(1).u32(1).u32(2).f64(2.5);
    ASSERT_EQ(expected.size(), 28u);
    CGLTextureParameters p = Decal();
    EXPECT_EQ(test::Store([&](CArchive& ar) { p.Serialize(ar); }), expected);

    CGLTextureParameters back;
    EXPECT_EQ(test::Load(expected, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(test::Store([&](CArchive& ar) { back.Serialize(ar); }), expected);
}

TEST(CGLTextureParameters, BadVersionAndTruncationThrow)
{
    // The body is otherwise valid, so only the version number can cause the failure.
    const Bytes version2 = ByteWriter().u32(2).u32(0).u32(1).u32(1).u32(2).f64(2.5);
    CGLTextureParameters p;
    try {
        test::Load(version2, [&](CArchive& ar) { p.Serialize(ar); });
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
    // Ends after 12 of the 28 bytes, in the middle of the fields.
    const Bytes truncated = ByteWriter().u32(1).u32(0).u32(1);
    EXPECT_THROW(test::Load(truncated, [&](CArchive& ar) { p.Serialize(ar); }), CArchiveException);
}

TEST(CGLTextureParameters, FiltersFollowQualityAndFastRendering)
{
    const test::OffscreenGL gl(4, 4);
    // In the compatibility profile, binding an unused name creates the texture, so no name has to
    // be generated first.
    GLuint name = 7;
    glBindTexture(GL_TEXTURE_2D, name);
    struct Case {
        unsigned quality;
        int fast;
        GLint mag, min;
    };
    // Quality 7 is outside the known values and behaves like 0, and fast rendering forces nearest
    // filtering at any quality.
    const Case cases[] = {
        {0, 0, GL_NEAREST, GL_NEAREST},
        {1, 0, GL_LINEAR, GL_LINEAR},
        {2, 0, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
        {7, 0, GL_NEAREST, GL_NEAREST},
        {1, 1, GL_NEAREST, GL_NEAREST},
        {2, 1, GL_NEAREST, GL_NEAREST},
    };
    // One texture stays bound throughout, so nearest filtering after the mipmap case shows that
    // MakeCurrent sets the filters each time.
    for (const Case& c : cases) {
        CGLTextureParameters p;
        p.SetQuality(c.quality);
        EXPECT_EQ(p.MakeCurrent(CVector(1, 1, 1), c.fast), 1);
        EXPECT_EQ(TexParameter(GL_TEXTURE_MAG_FILTER), c.mag) << c.quality << " fast " << c.fast;
        EXPECT_EQ(TexParameter(GL_TEXTURE_MIN_FILTER), c.min) << c.quality << " fast " << c.fast;
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(TexParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(CGLTextureParameters, EnvironmentPlanesAndTextureMatrix)
{
    const test::OffscreenGL gl(4, 4);
    // Projection is neither the default mode nor the one needed for the texture matrix, so a
    // failure to restore it would be noticed.
    glMatrixMode(GL_PROJECTION);

    CGLTextureParameters modulate;
    modulate.SetRepeatRate(3.0);
    modulate.MakeCurrent(CVector(2, 4, 0.5), 0);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    // The texture keeps its size in the world: the repeat rate over the object's scale.
    auto m = TextureMatrix();
    // A rate of 3 over the scale (2, 4, 0.5) gives 1.5, 0.75 and 6.
    EXPECT_DOUBLE_EQ(m[0], 1.5);
    EXPECT_DOUBLE_EQ(m[5], 0.75);
    EXPECT_DOUBLE_EQ(m[10], 6.0);
    EXPECT_EQ(Plane(GL_S), (std::array<GLfloat, 4>{1, 0, 0, 0}));
    EXPECT_EQ(Plane(GL_T), (std::array<GLfloat, 4>{0, 1, 0, 0}));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
    GLint genMode = 0;
    glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &genMode);
    EXPECT_EQ(genMode, GL_OBJECT_LINEAR);
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(matrixMode, GL_PROJECTION); // restored

    // A zero scale component, or scaling with the object, stretches the texture.
    const std::pair<CGLTextureParameters, CVector> stretched[] = {{modulate, CVector(2, 0, 1)},
                                                                   {Decal(), CVector(2, 4, 0.5)}};
    for (const auto& [p, scale] : stretched) {
        p.MakeCurrent(scale, 0);
        m = TextureMatrix();
        EXPECT_DOUBLE_EQ(m[0], p.GetRepeatRate());
        EXPECT_DOUBLE_EQ(m[5], p.GetRepeatRate());
        EXPECT_DOUBLE_EQ(m[10], p.GetRepeatRate());
    }
    // The last one decals and runs along the side walls.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_DECAL);
    // Adding z to both coordinates keeps the texture varying along the depth, where x and y may be
    // constant: the point (1, 2, 3) gets s = 4 and t = 5.
    EXPECT_EQ(Plane(GL_S), (std::array<GLfloat, 4>{1, 0, 1, 0}));
    EXPECT_EQ(Plane(GL_T), (std::array<GLfloat, 4>{0, 1, 1, 0}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
