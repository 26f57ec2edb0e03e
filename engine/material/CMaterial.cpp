/*
 * Holds a named material with its OpenGL colour, texture and preview image, and reads it from its
 * file when first needed. Preload only notes the file name; the getters then call EnsureLoaded,
 * which runs Load unless the material is marked as loaded. A material file is a compound file with
 * two streams, one for the name, flags and preview and one for the OpenGL parts; both are reached
 * through RootStorage while a RootStorageScope is alive. Serialize writes the same two parts one
 * after the other into a single archive. The material owns m_preview and frees it through
 * DeletePreview.
 */
#include "material/CMaterial.h"

#include "afx/CArchive.h"
#include "afx/TextEncoding.h"
#include "image/CMipmapImage.h"
#include "object/EngineStrings.h"
#include "storage/ArchiveStream.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"

#include <GL/gl.h>

#include <memory>

KV_IMPLEMENT_SERIAL(CMaterial, CNamedObject, 1)

namespace {
// Heads each stored part. Raising it makes CheckVersion reject everything written with 1, unless a
// reader for the old layout is kept.
constexpr std::uint32_t kVersion = 1;
constexpr unsigned kNewMaterialName = 21236;
constexpr const char* kCommonStream = "MaterialCommon";
constexpr const char* kGLStream = "MaterialGL";

// Throws on any version but the current one. LoadStream catches this and returns 0, while in
// Serialize it goes on to the caller.
void CheckVersion(CArchive& ar)
{
    std::uint32_t version = 0;
    ar >> version;
    if (version != kVersion)
        throw CArchiveException(CArchiveException::badSchema);
}

// Compares exactly, with no tolerance, and counts both transparency terms.
bool SameColor(const CColor& a, const CColor& b)
{
    return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue() &&
           a.GetFirstTransparencyTerm() == b.GetFirstTransparencyTerm() &&
           a.GetSecondTransparencyTerm() == b.GetSecondTransparencyTerm();
}
} // namespace

CMaterial::CMaterial()
{
    Clear();
}

CMaterial::CMaterial(const CMaterial& other) : CNamedObject(other)
{
    Copy(other);
}

CMaterial& CMaterial::operator=(const CMaterial& other)
{
    if (&other != this) {
        CNamedObject::operator=(other);
        Copy(other);
    }
    return *this;
}

CMaterial::~CMaterial()
{
    DeletePreview();
}

void CMaterial::DeletePreview()
{
    delete m_preview;
    // Cleared so that a later call or the destructor does not free the image again; deleting null
    // does nothing.
    m_preview = nullptr;
}

void CMaterial::Clear()
{
    SetFilename("");
    m_glColor.Reset();
    SetName(LoadEngineString(kNewMaterialName));
    m_previewImage.Free();
    DeletePreview();
    m_flags = 0;
}

void CMaterial::Copy(const CMaterial& other)
{
    if (&other == this)
        return;
    SetFilename(other.GetFilename());
    m_flags = other.m_flags;
    m_glColor = other.m_glColor;
    m_glTexture = other.m_glTexture;
    m_glTextureParameters = other.m_glTextureParameters;
    DeletePreview();
    if (other.m_preview) {
        // Each material needs an image of its own, since both destructors free theirs.
        m_preview = new CMipmapImage(*other.m_preview);
        m_previewImage.Free();
        m_previewImage.LoadFromMemory(m_preview->GetMemoryBuffer(), m_preview->GetSize(), 0);
    }
}

// The material keeps ownership: the pointer is no longer valid once the material is cleared,
// assigned to or loaded again.
CMipmapImage* CMaterial::GetPreview()
{
    EnsureLoaded();
    return m_preview;
}

CGLColor CMaterial::GetGLColor()
{
    EnsureLoaded();
    return m_glColor;
}

CGLTexture* CMaterial::GetGLTexture()
{
    EnsureLoaded();
    return &m_glTexture;
}

CGLTextureParameters* CMaterial::GetGLTextureParameters()
{
    EnsureLoaded();
    return &m_glTextureParameters;
}

// Does not touch the file, so a missing one shows only at the first load. Dropping the loaded mark
// makes EnsureLoaded read the new file even if another was loaded before.
int CMaterial::Preload(const char* path)
{
    ClearDefined();
    ClearLoaded();
    if (!path || !*path)
        return 0;
    SetFilename(path);
    if (!MakeNameFromFilename()) {
        SetFilename("");
        return 0;
    }
    SetDefined();
    return 1;
}

int CMaterial::EnsureLoaded()
{
    if (IsLoaded())
        return 1;
    return Load(GetFilename().c_str());
}

int CMaterial::Load(const char* path)
{
    if (!path || !*path)
        return 0;
    const std::string file = path; // the path may be this material's own file name
    // LoadMaterial clears the material first. After a failure the file name therefore stays empty,
    // and later EnsureLoaded calls return 0 without trying the disk again.
    if (!LoadMaterial(path)) {
        ClearDefined();
        return 0;
    }
    SetFilename(file);
    SetDefined();
    SetLoaded();
    return 1;
}

int CMaterial::Save()
{
    if (GetFilename().empty())
        return 0;
    if (!SaveMaterial(GetFilename().c_str()))
        return 0;
    // Memory and file now agree; without the mark, the next getter would load the file over the
    // material.
    SetLoaded();
    return 1;
}

// Save works on the stored file name, so the new name is set first and the old one put back if
// saving fails. A null path becomes an empty name, which Save refuses.
int CMaterial::SaveAs(const char* path)
{
    const std::string old = GetFilename();
    SetFilename(path ? path : "");
    if (!Save()) {
        SetFilename(old);
        return 0;
    }
    return 1;
}

int CMaterial::SaveMaterial(const char* path)
{
    if (!path || !*path)
        return 0;
    try {
        const std::unique_ptr<platform::CompoundFile> file = platform::CompoundFile::Create(path);
        // Declared after the file and so destroyed before it: RootStorage does not outlive the
        // storage it points to.
        const RootStorageScope scope(&file->Root());
        SaveCommonToStorage();
        SaveGLToStorage();
        // Both streams reach the disk together or not at all.
        file->Commit();
    } catch (const std::exception&) {
        return 0;
    }
    ClearTemporary();
    return 1;
}

int CMaterial::LoadMaterial(const char* path)
{
    const std::string file = path ? path : ""; // Clear empties this material's file name
    Clear();
    if (file.empty())
        return 0;
    try {
        const std::unique_ptr<platform::CompoundFile> compound = OpenForLoading(file);
        if (!compound)
            return 0;
        const RootStorageScope scope(&compound->Root());
        // A stream that is missing, empty or unreadable leaves its part as far as it
        // was read; the material still loads.
        LoadCommonFromStorage();
        // LoadStream catches the errors of both reads, so a bad common stream does not keep the
        // OpenGL stream from being read.
        LoadGLFromStorage();
    } catch (const std::exception&) {
        Clear();
        return 0;
    }
    ClearTemporary();
    return 1;
}

int CMaterial::LoadCommonFromStorage()
{
    return LoadStream(kCommonStream, &CMaterial::SerializeCommon);
}

int CMaterial::LoadGLFromStorage()
{
    return LoadStream(kGLStream, &CMaterial::SerializeGL);
}

int CMaterial::SaveCommonToStorage()
{
    SaveStream(kCommonStream, &CMaterial::SerializeCommon);
    return 1;
}

int CMaterial::SaveGLToStorage()
{
    SaveStream(kGLStream, &CMaterial::SerializeGL);
    return 1;
}

// Reads one stream of the root storage; 0 when it is missing, empty or unreadable.
int CMaterial::LoadStream(const char* name, void (CMaterial::*serialize)(CArchive&))
{
    try {
        return platform::LoadArchiveStream(*RootStorage, name, [&](CArchive& ar) { (this->*serialize)(ar); }) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Writes one stream of the root storage, replacing any stream of that name. Failures
// throw and leave no half-written stream.
void CMaterial::SaveStream(const char* name, void (CMaterial::*serialize)(CArchive&))
{
    platform::StoreArchiveStream(*RootStorage, name, [&](CArchive& ar) { (this->*serialize)(ar); });
}

void CMaterial::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        CNamedObject::Serialize(ar);
        SerializeCommon(ar);
        SerializeGL(ar);
        return;
    }
    CheckVersion(ar);
    DeserializeVersion1(ar);
}

void CMaterial::DeserializeVersion1(CArchive& ar)
{
    // The named-object part is stored twice in this layout, here and again inside SerializeCommon,
    // so both reads are needed to stay in step.
    CNamedObject::Serialize(ar);
    SerializeCommon(ar);
    SerializeGL(ar);
}

void CMaterial::SerializeCommon(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        CNamedObject::Serialize(ar);
        ar << m_flags;
        ar.WriteObject(m_preview);
        return;
    }
    CheckVersion(ar);
    DeserializeCommonVersion1(ar);
}

void CMaterial::DeserializeCommonVersion1(CArchive& ar)
{
    CNamedObject::Serialize(ar);
    ar >> m_flags;
    // The preview read replaces the one held, which would otherwise be lost unfreed.
    CMipmapImage* preview = static_cast<CMipmapImage*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CMipmapImage)));
    // Freed only after the read has succeeded: if ReadOwnedObject throws, the old preview is still
    // held and valid.
    DeletePreview();
    m_preview = preview;
}

void CMaterial::SerializeGL(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        m_glColor.Serialize(ar);
        m_glTexture.Serialize(ar);
        m_glTextureParameters.Serialize(ar);
        return;
    }
    CheckVersion(ar);
    DeserializeGLVersion1(ar);
}

void CMaterial::DeserializeGLVersion1(CArchive& ar)
{
    // The order must be that of the storing branch in SerializeGL.
    m_glColor.Serialize(ar);
    m_glTexture.Serialize(ar);
    m_glTextureParameters.Serialize(ar);
}

int CMaterial::GLMakeCurrent(const CVector& textureScale, int texturing, int fast, bool mayLoad)
{
    // With `mayLoad` false the material is drawn as it stands in memory, without reading its file.
    if (mayLoad)
        EnsureLoaded();
    m_glColor.MakeCurrent(fast);
    if (m_glTexture.IsDefined()) {
        m_glTexture.MakeCurrent(texturing);
        if (texturing)
            m_glTextureParameters.MakeCurrent(textureScale, fast);
    } else {
        // OpenGL keeps its state between objects, so the texture and coordinate generation left by
        // an earlier material must be switched off here.
        CGLTexture::ClearCurrent();
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    return 1;
}

int CMaterial::IsGLEquivalent(const CMaterial& other)
{
    EnsureLoaded();
    // Textures are matched by name alone; their pixels are not compared.
    if (platform::MbsCompare(m_glTexture.GetName(), other.m_glTexture.GetName()) != 0)
        return 0;
    const CGLColor& a = m_glColor;
    const CGLColor& b = other.m_glColor;
    if (!SameColor(a.GetAmbientColor(), b.GetAmbientColor()) || !SameColor(a.GetDiffuseColor(), b.GetDiffuseColor()) ||
        !SameColor(a.GetEmissionColor(), b.GetEmissionColor()) ||
        !SameColor(a.GetSpecularColor(), b.GetSpecularColor()) || a.GetShininess() != b.GetShininess())
        return 0;
    const CGLTextureParameters& p = m_glTextureParameters;
    const CGLTextureParameters& q = other.m_glTextureParameters;
    return p.GetApplicationMethod() == q.GetApplicationMethod() &&
                   p.GetApplicationStyle() == q.GetApplicationStyle() && p.GetQuality() == q.GetQuality() &&
                   p.GetRepeatRate() == q.GetRepeatRate()
               ? 1
               : 0;
}

int CMaterial::IsGLEquivalentTexture(const CGLTexture& texture)
{
    // The name is known only after loading, so a preloaded material has to read its file first.
    EnsureLoaded();
    return platform::MbsCompare(m_glTexture.GetName(), texture.GetName()) == 0 ? 1 : 0;
}
