/*
 * Turns stored texture settings into fixed-function OpenGL state, and reads and writes them in an
 * archive. MakeCurrent changes the texture that is bound when it is called, so the caller has to
 * bind first. The settings are plain values and hold no OpenGL objects, so copies are independent
 * of each other.
 */
#include "texture/CGLTextureParameters.h"

#include "afx/CArchive.h"

#include <GL/gl.h>

KV_IMPLEMENT_SERIAL(CGLTextureParameters, CObject, 1)

namespace {
constexpr std::uint32_t kVersion = 1;

// The object-linear planes (a, b, c, d) for s and t of each application style.
constexpr GLfloat kFrontPlanes[2][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}};
// The point (2, 3, 1) gets s = 2 + 1 = 3 and t = 3 + 1 = 4, so the coordinates also change along
// z, where the front planes would hold them constant.
constexpr GLfloat kWrappedPlanes[2][4] = {{1, 0, 1, 0}, {0, 1, 1, 0}};
} // namespace

CGLTextureParameters& CGLTextureParameters::operator=(const CGLTextureParameters& other)
{
    Copy(other);
    return *this;
}

void CGLTextureParameters::Reset()
{
    m_applicationMethod = 1;
    m_applicationStyle = 0;
    m_flags = 0;
    m_quality = 0;
    m_repeatRate = 1.0;
}

void CGLTextureParameters::Copy(const CGLTextureParameters& other)
{
    m_applicationMethod = other.m_applicationMethod;
    m_applicationStyle = other.m_applicationStyle;
    m_flags = other.m_flags;
    m_quality = other.m_quality;
    m_repeatRate = other.m_repeatRate;
}

int CGLTextureParameters::MakeCurrent(const CVector& textureScale, int fast) const
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    GLint magFilter = GL_NEAREST;
    GLint minFilter = GL_NEAREST;
    // Quality values above 2 reach the default and give nearest filtering, as 0 does.
    switch (fast ? 0u : m_quality) {
    case 1:
        magFilter = GL_LINEAR;
        minFilter = GL_LINEAR;
        break;
    case 2:
        magFilter = GL_LINEAR;
        // This filter needs a complete set of mipmap levels in the bound texture; OpenGL does not
        // texture from an incomplete one.
        minFilter = GL_LINEAR_MIPMAP_NEAREST;
        break;
    default:
        break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m_applicationMethod ? GL_MODULATE : GL_DECAL);

    // The caller's matrix mode is saved here and put back below; otherwise its next matrix calls
    // would change the texture matrix.
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    const double rate = m_repeatRate;
    // A zero component would mean a division by zero, so the plain rate is used then. Rate 2 with
    // textureScale.x 4 scales by 0.5: with the front planes, one repeat for every two units of x.
    if (!ShouldScaleWithObject() && textureScale.x != 0.0 && textureScale.y != 0.0 && textureScale.z != 0.0)
        glScaled(rate / textureScale.x, rate / textureScale.y, rate / textureScale.z);
    else
        glScaled(rate, rate, rate);
    glMatrixMode(static_cast<GLenum>(matrixMode));

    const auto& planes = m_applicationStyle ? kWrappedPlanes : kFrontPlanes;
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGenfv(GL_S, GL_OBJECT_PLANE, planes[0]);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, planes[1]);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    return 1;
}

void CGLTextureParameters::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_applicationMethod << m_applicationStyle << m_flags << m_quality << m_repeatRate;
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    // An unknown version is refused before any field has been changed.
    if (version != kVersion)
        throw CArchiveException(CArchiveException::badSchema);
    DeserializeVersion1(ar);
}

void CGLTextureParameters::DeserializeVersion1(CArchive& ar)
{
    ar >> m_applicationMethod >> m_applicationStyle >> m_flags >> m_quality >> m_repeatRate;
}
