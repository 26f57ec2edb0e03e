#pragma once
// The z levels of an extruded character's faces and corner rings, computed from the
// text's size (x, y: object units per EM square; z: the depth) and its corner depth.
// With h half the depth and c the corner depth, the front face lies at +h, the back
// face at -h, a corner meets the side wall c inside each face, and the 45-degree rings
// of rounded corners lie 0.2929 c (outer) or 0.7071 c (inner) inside the face.
#include "math/CSVector.h"

#include <cstdint>

class ExtrusionData {
public:
    enum Flags : std::uint32_t { ScaleCorners = 0x1, Texture = 0x2, ScaleTextureWithObject = 0x4 };

    ExtrusionData() = default;

    // Computes the eight z levels from the size's z and the corner depth; 1.
    int CalculateHeights();

    float GetBackCornerZ() const { return m_backCornerZ; }
    float GetBackInnerRoundZ() const { return m_backInnerRoundZ; }
    float GetBackFaceZ() const { return m_backFaceZ; }
    float GetBackOuterRoundZ() const { return m_backOuterRoundZ; }
    float GetFrontCornerZ() const { return m_frontCornerZ; }
    float GetFrontInnerRoundZ() const { return m_frontInnerRoundZ; }
    float GetFrontFaceZ() const { return m_frontFaceZ; }
    float GetFrontOuterRoundZ() const { return m_frontOuterRoundZ; }

    float GetCornerDepth() const { return m_cornerDepth; }
    void SetCornerDepth(float depth) { m_cornerDepth = depth; }
    const CSVector& GetSize() const { return m_size; }
    void SetSize(const CSVector& size) { m_size = size; }
    float GetTextureRepeat() const { return m_textureRepeat; }
    void SetTextureRepeat(float repeat) { m_textureRepeat = repeat; }
    std::uint32_t GetFlags() const { return m_flags; }

    bool ShouldScaleCorners() const { return (m_flags & ScaleCorners) != 0; }
    void SetScaleCorners() { m_flags |= ScaleCorners; }
    void ClearScaleCorners() { m_flags &= ~std::uint32_t(ScaleCorners); }
    bool ShouldTexture() const { return (m_flags & Texture) != 0; }
    void SetTexture() { m_flags |= Texture; }
    void ClearTexture() { m_flags &= ~std::uint32_t(Texture); }
    bool ShouldScaleTextureWithObject() const { return (m_flags & ScaleTextureWithObject) != 0; }
    void SetScaleTextureWithObject() { m_flags |= ScaleTextureWithObject; }
    void ClearScaleTextureWithObject() { m_flags &= ~std::uint32_t(ScaleTextureWithObject); }

private:
    float m_backCornerZ = 0.0f;
    float m_backInnerRoundZ = 0.0f;
    float m_backFaceZ = 0.0f;
    float m_backOuterRoundZ = 0.0f;
    float m_cornerDepth = 0.0f;
    std::uint32_t m_flags = 0;
    float m_frontCornerZ = 0.0f;
    float m_frontInnerRoundZ = 0.0f;
    float m_frontFaceZ = 0.0f;
    float m_frontOuterRoundZ = 0.0f;
    CSVector m_size{0.0f, 0.0f, 0.0f};
    float m_textureRepeat = 1.0f;
};
