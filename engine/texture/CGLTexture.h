#pragma once
// A named picture that OpenGL wraps around a surface. The picture stays an image file
// in memory until a surface is first drawn with the texture in a rendering context;
// then it is decoded and uploaded with all its mipmap levels under the texture's
// OpenGL name. The names come from the engine's own counter, not from OpenGL, so one
// texture keeps one name in every context it is drawn in.
#include "object/CNamedObject.h"

#include <cstddef>
#include <cstdint>

class CMipmapImage;

class CGLTexture : public CNamedObject {
    KV_DECLARE_SERIAL(CGLTexture)
public:
    enum Flag : std::uint32_t {
        defined = 0x1, // a picture is present
        inUse = 0x2, // made current since the last clean-up
    };

    CGLTexture() = default;
    // A texture of the picture in that file (see CreateFromFile).
    explicit CGLTexture(const char* fileName);
    CGLTexture(const CGLTexture& other);
    CGLTexture& operator=(const CGLTexture& other);
    ~CGLTexture() override;

    CGLTexture* Duplicate() const override { return new CGLTexture(*this); }

    // Deletes the picture; flags and OpenGL name become 0.
    void Clear();
    // The other's picture (duplicated) and flags. The OpenGL name is not copied: the
    // copy gets a texture object of its own when it is first drawn.
    void Copy(const CGLTexture& other);

    int IsDefined() const { return (m_flags & defined) != 0; }
    void SetDefined() { m_flags |= defined; }
    void ClearDefined() { m_flags &= ~std::uint32_t(defined); }
    int IsInUse() const { return (m_flags & inUse) != 0; }
    void SetInUse() { m_flags |= inUse; }
    void ClearInUse() { m_flags &= ~std::uint32_t(inUse); }
    std::uint32_t GetFlags() const { return m_flags; }

    // Loads a picture file at 24 bits and keeps it as a compressed image file in
    // memory. 0 when the file cannot be loaded or holds more pixels than a texture takes
    // (the texture is then empty). The name stays as it is.
    int CreateFromFile(const char* fileName);
    // The most pixels a texture's picture may have. OpenGL takes no texture wider or
    // higher than its limit (commonly 8192 to 16384) and scales larger pictures down to
    // it, so a larger picture only costs minutes of decoding and gigabytes of memory.
    static constexpr std::uint64_t kMostPicturePixels = std::uint64_t(8192) * 8192;
    // Whether the picture file states a size above kMostPicturePixels; the stated width
    // and height are given back. Only the file's header is decoded.
    static bool IsPictureTooLarge(const char* fileName, std::size_t& width, std::size_t& height);
    // The picture as an image file in memory; nullptr when there is none.
    CMipmapImage* GetImage() const { return m_image; }

    unsigned GetGLName() const { return m_glName; }
    void SetGLName(unsigned name) { m_glName = name; }

    // Uploads the picture with all mipmap levels as the texture object of this
    // texture's OpenGL name. 0 when there is no picture or a level cannot be made.
    int BindTexture();
    // Binds the texture for drawing (uploading it first when this context does not
    // know it yet) and enables texturing, or only disables texturing when `enable` is 0.
    // Either way the texture counts as in use. 0 when there is no picture.
    int MakeCurrent(int enable);
    static int ClearCurrent();
    // Frees the texture object in the current context unless the texture is in use.
    // The name is kept for the next upload. 0 when not defined or in use.
    int GLDelete();

    // The next texture name of the engine's counter; the counter moves on.
    static unsigned GetNextGLName();

    // Version 1, the named-object part, the flags and the picture as an object.
    void Serialize(CArchive& ar) override;

    // The counter behind GetNextGLName; starts at 1.
    static unsigned NextGLName;

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    std::uint32_t m_flags = 0;
    unsigned m_glName = 0;
    CMipmapImage* m_image = nullptr;
};

