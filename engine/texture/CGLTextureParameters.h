#pragma once
// How a texture is laid on a surface: modulated with or decalled over the material
// colour, which pair of object-linear planes generates the texture coordinates, the
// filter quality, and how often the picture repeats per unit of object space.
#include "afx/CObject.h"
#include "math/CVector.h"

#include <cstdint>

class CGLTextureParameters : public CObject {
    KV_DECLARE_SERIAL(CGLTextureParameters)
public:
    enum Flag : std::uint32_t { scaleWithObject = 0x1 };

    CGLTextureParameters() { Reset(); }
    CGLTextureParameters(const CGLTextureParameters& other) : CObject() { Copy(other); }
    CGLTextureParameters& operator=(const CGLTextureParameters& other);

    // Modulate, plane set 0, no flags, quality 0, repeat rate 1.
    void Reset();
    void Copy(const CGLTextureParameters& other);

    // Non-zero modulates the material colour, 0 decals the picture over it.
    std::uint32_t GetApplicationMethod() const { return m_applicationMethod; }
    void SetApplicationMethod(std::uint32_t method) { m_applicationMethod = method; }
    // 0 projects along z (s = x, t = y); non-zero also runs along the side walls
    // (s = x + z, t = y + z).
    std::uint32_t GetApplicationStyle() const { return m_applicationStyle; }
    void SetApplicationStyle(std::uint32_t style) { m_applicationStyle = style; }
    // 0 nearest, 1 linear, 2 linear with mipmaps.
    std::uint32_t GetQuality() const { return m_quality; }
    void SetQuality(std::uint32_t quality) { m_quality = quality; }
    double GetRepeatRate() const { return m_repeatRate; }
    void SetRepeatRate(double rate) { m_repeatRate = rate; }

    int ShouldScaleWithObject() const { return (m_flags & scaleWithObject) != 0; }
    void SetScaleWithObject() { m_flags |= scaleWithObject; }
    void ClearScaleWithObject() { m_flags &= ~std::uint32_t(scaleWithObject); }

    // Sets wrapping, filters (nearest when `fast`), the environment mode, the texture
    // matrix and the coordinate generation for the bound texture. Unless the texture
    // scales with the object, the texture matrix divides by `textureScale` so that the
    // picture keeps its size in the world. Returns 1.
    int MakeCurrent(const CVector& textureScale, int fast) const;

    // Version 1 and five fields: 28 bytes.
    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    std::uint32_t m_applicationMethod = 1;
    std::uint32_t m_applicationStyle = 0;
    std::uint32_t m_flags = 0;
    std::uint32_t m_quality = 0;
    double m_repeatRate = 1.0;
};
