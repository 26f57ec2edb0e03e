#pragma once
// A named library material: OpenGL material colours, an optional texture with the way
// it is applied, and a small preview picture for galleries.
//
// Each library material lives in a material file of its own: a compound file with the
// streams "MaterialCommon" (names, flags, preview) and "MaterialGL" (colours, texture,
// texture parameters). The library only preloads names from file names; the contents
// are read on first use (EnsureLoaded), which every content accessor calls.
#include "afx/CSize.h"
#include "color/CGLColor.h"
#include "image/CImage.h"
#include "math/CVector.h"
#include "object/CNamedObject.h"
#include "texture/CGLTexture.h"
#include "texture/CGLTextureParameters.h"

#include <cstdint>
#include <memory>

class CMipmapImage;
class MaterialPreviewRenderer;

class CMaterial : public CNamedObject {
    KV_DECLARE_SERIAL(CMaterial)
public:
    enum Flag : std::uint32_t {
        defined = 0x1, // a file name and a name are known
        temporary = 0x2, // came with a document of the older program version
        loaded = 0x4, // the contents were read from the file
    };

    CMaterial();
    // The names, then Copy.
    CMaterial(const CMaterial& other);
    CMaterial& operator=(const CMaterial& other);
    ~CMaterial() override;

    CMaterial* Duplicate() const override { return new CMaterial(*this); }

    // Back to a new material: no file name, reset colours, the name "New Material",
    // no preview, flags 0. The texture and its parameters stay.
    void Clear();
    // File name, flags, colours, texture (with its picture) and texture parameters;
    // the names stay.
    void Copy(const CMaterial& other);

    int IsDefined() const { return (m_flags & defined) != 0; }
    void SetDefined() { m_flags |= defined; }
    void ClearDefined() { m_flags &= ~std::uint32_t(defined); }
    int IsTemporary() const { return (m_flags & temporary) != 0; }
    void SetTemporary() { m_flags |= temporary; }
    void ClearTemporary() { m_flags &= ~std::uint32_t(temporary); }
    int IsLoaded() const { return (m_flags & loaded) != 0; }
    void SetLoaded() { m_flags |= loaded; }
    void ClearLoaded() { m_flags &= ~std::uint32_t(loaded); }
    std::uint32_t GetFlags() const { return m_flags; }

    // The texture's in-use mark, set whenever the texture is made current.
    int IsGLTextureInUse() const { return m_glTexture.IsInUse(); }
    void SetGLTextureInUse() { m_glTexture.SetInUse(); }
    void ClearGLTextureInUse() { m_glTexture.ClearInUse(); }

    CGLColor GetGLColor();
    CGLTexture* GetGLTexture();
    CGLTextureParameters* GetGLTextureParameters();
    void SetGLColor(const CGLColor& color) { m_glColor = color; }
    void SetGLTexture(const CGLTexture& texture) { m_glTexture = texture; }
    void SetGLTextureParameters(const CGLTextureParameters& parameters) { m_glTextureParameters = parameters; }
    // Frees the texture's OpenGL object in the current context unless it is in use.
    int GLDeleteTexture() { return m_glTexture.GLDelete(); }

    // The stored preview picture (owned; may be nullptr).
    CMipmapImage* GetPreview();
    // Takes the pointer as it is; the old preview is not deleted.
    void SetPreview(CMipmapImage* preview) { m_preview = preview; }
    // The size of the stored preview: 100 x 100 pixels.
    static CSize GetPreviewSize() { return CSize(100, 100); }
    // The preview decoded for display: the one held, else decoded from the stored
    // preview, else a newly generated one. Empty when there is none and none can be made.
    CImage* GetPreviewImage();

    // The preview scene shared by all materials: a bevelled star of the shapes font, lit
    // by one light, on a checkered background, seen by its own camera. Without the
    // shapes font the scene has no star and no previews are made. A scene made before
    // is freed first.
    static void InitializePreview();
    // Frees the preview scene; nothing when there is none.
    static void DestroyPreview();
    // What InitializePreview makes the preview scene with, registered by the layer that
    // builds it; without one there is no preview scene.
    using PreviewRendererMaker = std::unique_ptr<MaterialPreviewRenderer> (*)();
    static void SetPreviewRendererMaker(PreviewRendererMaker maker) { m_previewRendererMaker = maker; }
    // Renders the preview scene with this material on every surface at twice the
    // preview size, reduces it to the preview size and keeps it as the stored preview.
    // 0 when the preview scene has no star, or when rendering or encoding fails (the
    // material then has no stored preview); 1 otherwise. Leaves no context current.
    int GeneratePreview();

    // Takes the path as file name and the name from it; reads nothing. 0 for an empty
    // path or a path without a name.
    int Preload(const char* path);
    // Reads the file when the contents have not been read yet.
    int EnsureLoaded();
    // Reads a material file; on success the path becomes the file name and the
    // material is defined and loaded. A failure leaves a cleared, undefined material.
    int Load(const char* path);
    // Writes the material file at the file name; 0 without one or on failure.
    int Save();
    // Saves under another path; on failure the old file name stays.
    int SaveAs(const char* path);
    // The material file as a whole. A file that is not a compound file, or one with a
    // stream missing or unreadable, still loads (as far as it could be read).
    int LoadMaterial(const char* path);
    int SaveMaterial(const char* path);
    // One stream each, in the root storage of the file being loaded or saved.
    int LoadCommonFromStorage();
    int LoadGLFromStorage();
    int SaveCommonToStorage();
    int SaveGLToStorage();

    // The whole material inside another archive: version, names, then the contents of
    // both streams.
    void Serialize(CArchive& ar) override;
    void SerializeCommon(CArchive& ar);
    void SerializeGL(CArchive& ar);

    // Makes the colours, and when texturing the texture and its parameters, current. A
    // material not loaded yet is loaded first, unless `mayLoad` is false (a walk that may
    // only read what it shares with others): it is then made current as it stands.
    int GLMakeCurrent(const CVector& textureScale, int texturing, int fast, bool mayLoad = true);
    // The texture as it stands, without loading the material.
    const CGLTexture& GetGLTextureAsItStands() const { return m_glTexture; }
    // Same texture name, colours, shininess and texture application (the
    // scale-with-object flag aside).
    int IsGLEquivalent(const CMaterial& other);
    int IsGLEquivalentTexture(const CGLTexture& texture);

protected:
    void DeserializeVersion1(CArchive& ar);
    void DeserializeCommonVersion1(CArchive& ar);
    void DeserializeGLVersion1(CArchive& ar);

private:
    int LoadStream(const char* name, void (CMaterial::*serialize)(CArchive&));
    void SaveStream(const char* name, void (CMaterial::*serialize)(CArchive&));

    // Deletes the stored preview.
    void DeletePreview();

    std::uint32_t m_flags = 0;
    CGLColor m_glColor;
    CGLTexture m_glTexture;
    CGLTextureParameters m_glTextureParameters;
    // The preview decoded for display; valid only once it was made or loaded.
    CImage m_previewImage;
    CMipmapImage* m_preview = nullptr;

    // The preview scene (nullptr when there is none) and what makes it.
    static MaterialPreviewRenderer* m_previewRenderer;
    static PreviewRendererMaker m_previewRendererMaker;
};
