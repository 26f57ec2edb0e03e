#pragma once
// One triangle of a mesh: three vertex and three normal indices, a face-normal index, the
// surface slot that colours it, and the primitive type that groups triangles into flat
// runs and quad strips for drawing.
#include "afx/CObject.h"
#include "math/CSVector.h"

#include <cstdint>

class CMeshTriangle : public CObject {
    KV_DECLARE_SERIAL(CMeshTriangle)
public:
    enum : std::uint32_t { Smooth = 0x1, SwapVerticies = 0x2 };
    // How drawing groups the triangle with those after it.
    enum : std::uint16_t { SingleTriangle = 0, LastOfRun = 1, FirstOfFaceRun = 2, FirstOfQuadStrip = 3 };
    static constexpr std::uint16_t noIndex = 0xFFFF;

    CMeshTriangle() = default;
    CMeshTriangle(const CMeshTriangle& other) = default;
    CMeshTriangle& operator=(const CMeshTriangle& other) = default;
    ~CMeshTriangle() override = default;
    void Copy(const CMeshTriangle& other) { *this = other; }

    float GetPlaneConstant() const { return m_planeConstant; }
    void SetPlaneConstant(float value) { m_planeConstant = value; }
    std::uint16_t GetProjectionAxis() const { return m_projectionAxis; }
    void SetProjectionAxis(std::uint16_t axis) { m_projectionAxis = axis; }
    std::uint16_t GetFaceNormalIndex() const { return m_faceNormalIndex; }
    void SetFaceNormalIndex(std::uint16_t index) { m_faceNormalIndex = index; }
    std::uint32_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint32_t flags) { m_flags = flags; }
    std::uint32_t IsSmooth() const { return m_flags & Smooth; }
    void SetSmooth() { m_flags |= Smooth; }
    void ClearSmooth() { m_flags &= ~std::uint32_t(Smooth); }
    std::uint32_t ShouldSwapVerticies() const { return m_flags & SwapVerticies; }
    void SetSwapVerticies() { m_flags |= SwapVerticies; }
    void ClearSwapVerticies() { m_flags &= ~std::uint32_t(SwapVerticies); }
    CSVector GetInterpolationVector() const { return m_interpolationVector; }
    void SetInterpolationVector(const CSVector& v) { m_interpolationVector = v; }
    std::uint16_t GetPrimitiveType() const { return m_primitiveType; }
    void SetPrimitiveType(std::uint16_t type) { m_primitiveType = type; }
    std::uint16_t GetEdgeAxis() const { return m_edgeAxis; }
    void SetEdgeAxis(std::uint16_t axis) { m_edgeAxis = axis; }
    std::uint16_t GetSurfaceIndex() const { return m_surfaceIndex; }
    void SetSurfaceIndex(std::uint16_t index) { m_surfaceIndex = index; }
    std::uint16_t* GetVertexArray() { return m_vertices; }
    const std::uint16_t* GetVertexArray() const { return m_vertices; }
    std::uint16_t* GetNormalArray() { return m_normals; }
    const std::uint16_t* GetNormalArray() const { return m_normals; }
    void SetVertices(std::uint16_t a, std::uint16_t b, std::uint16_t c)
    {
        m_vertices[0] = a;
        m_vertices[1] = b;
        m_vertices[2] = c;
    }
    void SetNormals(std::uint16_t a, std::uint16_t b, std::uint16_t c)
    {
        m_normals[0] = a;
        m_normals[1] = b;
        m_normals[2] = c;
    }

    // Smooth unless all three corner normals are the face normal.
    void CheckSmooth();
    // Exchanges the vertex and normal indices of two corners, numbered 1 to 3.
    void ReverseDirection(int a, int b);

    // The word 1 and every member in declaration order.
    void Serialize(CArchive& ar) override;

private:
    float m_planeConstant = 0.0f;
    std::uint16_t m_projectionAxis = 0;
    std::uint16_t m_faceNormalIndex = noIndex;
    std::uint32_t m_flags = 0;
    CSVector m_interpolationVector{0.0f, 0.0f, 0.0f};
    std::uint16_t m_primitiveType = SingleTriangle;
    std::uint16_t m_edgeAxis = 0;
    std::uint16_t m_surfaceIndex = noIndex;
    std::uint16_t m_vertices[3] = {noIndex, noIndex, noIndex};
    std::uint16_t m_normals[3] = {noIndex, noIndex, noIndex};
};
