#include "texture/CGLTexture.h"

#include "afx/CArchive.h"
#include "image/CImage.h"
#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "imaging/PictureFile.h"

#include <GL/gl.h>

#include <algorithm>

KV_IMPLEMENT_SERIAL(CGLTexture, CNamedObject, 1)

namespace {
constexpr std::uint32_t kVersion = 1;
} // namespace

unsigned CGLTexture::NextGLName = 1;

CGLTexture::CGLTexture(const char* fileName)
{
    CreateFromFile(fileName);
}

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
    delete m_image;
    m_image = nullptr;
    m_flags = 0;
    m_glName = 0;
}

void CGLTexture::Copy(const CGLTexture& other)
{
    if (&other == this)
        return;
    Clear();
    if (!other.IsDefined())
        return;
    if (other.m_image)
        m_image = new CMipmapImage(*other.m_image);
    m_flags = other.m_flags;
}

bool CGLTexture::IsPictureTooLarge(const char* fileName, std::size_t& width, std::size_t& height)
{
    width = height = 0;
    return fileName && platform::ReadPictureSize(fileName, width, height) &&
           std::uint64_t(width) * std::uint64_t(height) > kMostPicturePixels;
}

int CGLTexture::CreateFromFile(const char* fileName)
{
    Clear();
    // The file is read once: a picture too large for a texture is refused by its
    // header's size before its pixels are decoded.
    CImage image;
    if (!fileName || !image.LoadFile(fileName, 24, kMostPicturePixels))
        return 0;
    const float width = float(static_cast<int>(image.GetWidth()));
    const float height = float(static_cast<int>(image.GetHeight()));
    platform::GlobalHandle file;
    unsigned long size = 0;
    if (image.SaveToMemory(&file, &size))
        m_image = new CMipmapImage(width, height, static_cast<int>(size), file->Bytes());
    // Without an image file the texture still counts as defined; it draws nothing.
    SetDefined();
    return 1;
}

int CGLTexture::BindTexture()
{
    if (!IsDefined() || !m_image || !m_image->IsValid())
        return 0;
    glBindTexture(GL_TEXTURE_2D, m_glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    CImage image;
    // The stored picture comes from a document or material file: one stating more pixels
    // than a texture picture may have is damage, refused before it is decoded.
    if (!image.LoadFromMemory(m_image->GetMemoryBuffer(), m_image->GetSize(), 24, kMostPicturePixels))
        return 0;
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    image.GLResize(limit);
    // Every level is the previous one halved, down to 1 x 1.
    int width = static_cast<int>(image.GetWidth());
    int height = static_cast<int>(image.GetHeight());
    for (int level = 0; width != 0 || height != 0; ++level) {
        platform::GlobalHandle dib = image.RetrieveDIB();
        if (!dib)
            return 0;
        CMemoryMappedDIB packed;
        if (!packed.AttachGlobalHandle(dib.get()))
            return 0;
        glTexImage2D(GL_TEXTURE_2D, level, 3, GLsizei(packed.GetDIBWidth()), GLsizei(packed.GetDIBHeight()), 0,
                     GL_BGR_EXT, GL_UNSIGNED_BYTE, packed.GetDIBBits());
        packed.DetachGlobalHandle();
        width /= 2;
        height /= 2;
        if (width == 0 && height == 0)
            break;
        width = std::max(width, 1);
        height = std::max(height, 1);
        if (!image.Resize(width, height))
            return 0;
    }
    return 1;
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
    // Raised only when lowered: the walks of a frame drawn in bands at once read it, the
    // preparing walk having raised it.
    if (!IsInUse())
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
        ar.WriteObject(m_image);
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
    m_image = static_cast<CMipmapImage*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CMipmapImage)));
    ClearInUse();
    if (m_image)
        SetDefined();
}
