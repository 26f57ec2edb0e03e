#pragma once
// The per-object texture of documents of the older program version: a BMP picture file
// named by its path, how it is applied (modulated or decalled), its placement, repeat
// rate and filter quality. Scene nodes read it when they turn an older document's
// textures into library materials.
//
// A map also draws on its own: the BMP decoded into an RGB picture, uploaded to the
// bound texture (scaled to powers of two, or as mipmaps), and an 8-bit dithered copy.
// One recursive mutex per map guards the pictures and the settings; a drawing thread
// holds it from EnableTextureMap to DisableTextureMap.
#include "afx/CObject.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CGLMemoryDIB;

// A decoded picture: rows from the bottom row up, red, green, blue a pixel, no padding.
struct RGBImageRecord {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class TextureMap : public CObject {
    KV_DECLARE_SERIAL(TextureMap)
public:
    enum Flag : std::uint32_t {
        defined = 0x1, // the file exists and could be mapped
        enabled = 0x2,
        scaleWithObject = 0x4,
    };

    TextureMap();
    explicit TextureMap(const std::string& path);
    // The settings and names; no pictures, a mutex of its own.
    TextureMap(const TextureMap& other);
    TextureMap& operator=(const TextureMap& other);
    ~TextureMap() override;

    // Modulate, fill style 1, no flags, locations 0, quality 0, repeat rate 1, no names,
    // no pictures.
    void Reset();

    // The file name becomes `path`, the name its last component without the extension;
    // then ValidateFile. Returns 1.
    int Load(const std::string& path);
    // 1 when the file maps and starts with "BM". The defined flag says whether the file
    // could be opened and mapped at all.
    int ValidateFile();
    // Decodes the file afresh; 1 when the file is defined (the picture may still be
    // missing when it does not decode), else 0.
    int LoadImageA();
    // The decoded picture, decoding it on first use; nullptr when there is none.
    RGBImageRecord* GetImage();
    int FreeImage();
    int FreeDitheredImage();
    // Draws the picture into an 8-bit memory surface, which dithers it to the 3-3-2
    // colour cube; the caller's context is current again afterwards.
    int GenerateDitheredImage();
    CGLMemoryDIB* GetDitheredImage();

    // The map's mutex, held by the calling thread when this returns it; nullptr when
    // it cannot be had.
    std::recursive_mutex* GetOwnership();
    int ReleaseOwnership();

    // Texturing on, holding the mutex until DisableTextureMap; 0 unless defined and
    // enabled.
    int EnableTextureMap();
    int DisableTextureMap();
    // Sets the texture state for the picture: unpack alignment, repeat wrapping and the
    // environment mode. 0 (and texturing off) unless defined and enabled.
    int PrepareTextureMap();
    // Uploads the picture into the bound 2-D texture. 0 unless defined, enabled and a
    // picture decodes.
    int GenerateTextureMaps();

    // Reads a BMP file (or a bare packed DIB) into an RGB picture; nullptr when the file
    // cannot be read or is not a picture this reads.
    static std::unique_ptr<RGBImageRecord> DIBImageLoad(const char* path);

    std::uint32_t GetApplication() const { return m_application; }
    void SetApplication(std::uint32_t application) { m_application = application; }
    const std::string& GetFilename() const { return m_filename; }
    void SetFilename(const std::string& filename) { m_filename = filename; }
    std::uint32_t GetFillStyle() const { return m_fillStyle; }
    void SetFillStyle(std::uint32_t style) { m_fillStyle = style; }
    double GetHorizontalLocation() const { return m_horizontalLocation; }
    void SetHorizontalLocation(double location) { m_horizontalLocation = location; }
    double GetVerticalLocation() const { return m_verticalLocation; }
    void SetVerticalLocation(double location) { m_verticalLocation = location; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::uint32_t GetQuality() const { return m_quality; }
    void SetQuality(std::uint32_t quality) { m_quality = quality; }
    double GetRepeatRate() const { return m_repeatRate; }
    void SetRepeatRate(double rate) { m_repeatRate = rate; }
    std::uint32_t GetFlags() const { return m_flags; }

    int IsDefined() const { return (m_flags & defined) != 0; }
    void SetDefined() { m_flags |= defined; }
    void ClearDefined() { m_flags &= ~std::uint32_t(defined); }
    int IsEnabled() const { return (m_flags & enabled) != 0; }
    void SetEnabled() { m_flags |= enabled; }
    void ClearEnabled() { m_flags &= ~std::uint32_t(enabled); }
    int ShouldScaleWithObject() const { return (m_flags & scaleWithObject) != 0; }
    void SetScaleWithObject() { m_flags |= scaleWithObject; }
    void ClearScaleWithObject() { m_flags &= ~std::uint32_t(scaleWithObject); }
    int ShouldTexture() const { return IsDefined() && IsEnabled() ? 1 : 0; }

    // Maps compare by name, in byte order.
    bool operator<(const TextureMap& other) const;
    bool operator<=(const TextureMap& other) const;
    bool operator>(const TextureMap& other) const;
    bool operator>=(const TextureMap& other) const;
    bool operator==(const TextureMap& other) const;

    // Version 2: application, file name, flags, name, quality, repeat rate, fill style
    // and both locations. Pictures are never stored.
    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);

private:
    void CopySettings(const TextureMap& other);

    std::uint32_t m_application = 1;
    std::string m_filename;
    std::uint32_t m_fillStyle = 1;
    std::uint32_t m_flags = 0;
    std::unique_ptr<CGLMemoryDIB> m_ditheredImage;
    double m_horizontalLocation = 0.0;
    std::unique_ptr<RGBImageRecord> m_image;
    std::string m_name;
    std::uint32_t m_quality = 0;
    double m_repeatRate = 1.0;
    double m_verticalLocation = 0.0;
    std::recursive_mutex m_mutex;
};
