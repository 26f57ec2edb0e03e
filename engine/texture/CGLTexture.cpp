#include "texture/CGLTexture.h"

#include "afx/CArchive.h"

#include <GL/gl.h>

KV_IMPLEMENT_SERIAL(CGLTexture, CNamedObject, 1)

namespace {
constexpr std::uint32_t kVersion = 1;
} // namespace

unsigned CGLTexture::NextGLName = 1;

CGLTexture::CGLTexture(const CGLTexture& other) : CNamedObject(other)
{
    Copy(other);
}

CGLTexture& CGLTexture::operator=(const CGLTexture& other)
{
    if (&other != this) {
        CNamedObject::operator=(other);
        Copy(other);
    }
    return *this;
}

CGLTexture::~CGLTexture()
{
    Clear();
}

void CGLTexture::Clear()
{
    m_flags = 0;
    m_glName = 0;
}

void CGLTexture::Copy(const CGLTexture& other)
{
    if (&other == this)
        return;
    Clear();
    if (other.IsDefined())
        m_flags = other.m_flags;
}

int CGLTexture::BindTexture()
{
    return 0;
}

int CGLTexture::MakeCurrent(int enable)
{
    if (!IsDefined()) {
        glDisable(GL_TEXTURE_2D);
        return 0;
    }
    if (!enable) {
        glDisable(GL_TEXTURE_2D);
    } else {
        glEnable(GL_TEXTURE_2D);
        if (m_glName == 0) {
            m_glName = GetNextGLName();
            BindTexture();
        } else if (glIsTexture(m_glName)) {
            glBindTexture(GL_TEXTURE_2D, m_glName);
        } else {
            BindTexture();
        }
    }
    SetInUse();
    return 1;
}

int CGLTexture::ClearCurrent()
{
    glDisable(GL_TEXTURE_2D);
    return 1;
}

int CGLTexture::GLDelete()
{
    if (!IsDefined() || IsInUse())
        return 0;
    if (m_glName != 0 && glIsTexture(m_glName)) {
        const GLuint name = m_glName;
        glDeleteTextures(1, &name);
    }
    return 1;
}

unsigned CGLTexture::GetNextGLName()
{
    return NextGLName++;
}

void CGLTexture::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        CNamedObject::Serialize(ar);
        ar << m_flags;
        ar.WriteObject(nullptr);
        return;
    }
    std::uint32_t version = 0;
    ar >> version;
    if (version != kVersion)
        throw CArchiveException(CArchiveException::badSchema);
    DeserializeVersion1(ar);
}

void CGLTexture::DeserializeVersion1(CArchive& ar)
{
    Clear();
    CNamedObject::Serialize(ar);
    ar >> m_flags;
    delete ar.ReadObject(nullptr);
    ClearInUse();
}
