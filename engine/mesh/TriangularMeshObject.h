#pragma once
// A scene node holding one mesh imported from a 3D Studio file: vertices, faces with
// 16-bit vertex indices, one normal per face and per vertex, and per face an index into
// the material colours of the import node above it. It is drawn with those colours, not
// with library materials.
#include "color/CNamedColorArray.h"
#include "math/CSVectorArray.h"
#include "mesh/TriangularFaceArray.h"
#include "scene/C3DObject.h"

#include <array>
#include <memory>
#include <string>

class MeshDrawPlan;

class TriangularMeshObject : public C3DObject {
    KV_DECLARE_SERIAL(TriangularMeshObject)
public:
    enum : std::uint32_t {
        Hidden = 0x1,
        Shadow = 0x2,
        BoundsCalculated = 0x4,
        FaceNormalsCalculated = 0x8,
        VertexNormalsCalculated = 0x10,
    };
    // Faces between two polls of the termination event while drawing.
    static constexpr int pollInterval = 50;

    TriangularMeshObject();
    // The node copy and the mesh; the material colours are not carried over.
    TriangularMeshObject(const TriangularMeshObject& other);
    TriangularMeshObject& operator=(const TriangularMeshObject& other);
    ~TriangularMeshObject() override;

    // The version word 2, the node, mesh flags, mesh name, face normals, faces, vertex
    // normals, vertices and the smoothing threshold. Version 1 lacks the threshold.
    void Serialize(CArchive& ar) override;
    // Names the mesh, as the file did; the node's own name stays.
    void SetName(const std::string& name) override { m_meshName = name; }
    const std::string& GetMeshName() const { return m_meshName; }

    // Handing out an array to change forgets the plan drawing keeps of the mesh.
    TriangularFaceArray& GetFaces()
    {
        DiscardDrawPlan();
        return m_faces;
    }
    const TriangularFaceArray& GetFaces() const { return m_faces; }
    CSVectorArray& GetFaceNormals()
    {
        DiscardDrawPlan();
        return m_faceNormals;
    }
    CSVectorArray& GetVertexNormals()
    {
        DiscardDrawPlan();
        return m_vertexNormals;
    }
    CSVectorArray& GetVerticies()
    {
        DiscardDrawPlan();
        return m_vertices;
    }
    const CSVectorArray& GetVerticies() const { return m_vertices; }
    // The colour list the faces index; it stays its owner's.
    void SetMaterialColors(CNamedColorArray* colors) { m_materialColors = colors; }
    CNamedColorArray* GetMaterialColors() const { return m_materialColors; }
    float GetSmoothingThreshold() const { return m_smoothingThreshold; }
    void SetSmoothingThreshold(float threshold)
    {
        DiscardDrawPlan();
        m_smoothingThreshold = threshold;
    }

    std::uint32_t GetMeshFlags() const { return m_meshFlags; }
    std::uint32_t IsHidden() const { return m_meshFlags & Hidden; }
    void SetHidden() { m_meshFlags |= Hidden; }
    void ClearHidden() { m_meshFlags &= ~std::uint32_t(Hidden); }
    std::uint32_t IsShadow() const { return m_meshFlags & Shadow; }
    void SetShadow() { m_meshFlags |= Shadow; }
    void ClearShadow() { m_meshFlags &= ~std::uint32_t(Shadow); }
    std::uint32_t AreBoundsCalculated() const { return m_meshFlags & BoundsCalculated; }
    void SetBoundsCalculated() { m_meshFlags |= BoundsCalculated; }
    void ClearBoundsCalculated() { m_meshFlags &= ~std::uint32_t(BoundsCalculated); }
    std::uint32_t AreFaceNormalsCalculated() const { return m_meshFlags & FaceNormalsCalculated; }
    void SetFaceNormalsCalculated() { m_meshFlags |= FaceNormalsCalculated; }
    void ClearFaceNormalsCalculated() { m_meshFlags &= ~std::uint32_t(FaceNormalsCalculated); }
    std::uint32_t AreVertexNormalsCalculated() const { return m_meshFlags & VertexNormalsCalculated; }
    void SetVertexNormalsCalculated() { m_meshFlags |= VertexNormalsCalculated; }
    void ClearVertexNormalsCalculated() { m_meshFlags &= ~std::uint32_t(VertexNormalsCalculated); }

    // Sets every vertex index beyond the vertices to 0; 0 when there are no faces.
    int ValidateFaces();
    // Takes out the faces with a vertex index beyond the vertices; how many it took.
    int RemoveFacesOutsideVertices();
    // One unit normal per face, (P(a) - P(b)) x (P(c) - P(b)); 0 without faces.
    int CalculateFaceNormals();
    // Per vertex the average of the normals of the faces that use it, normalised; a
    // vertex of no face keeps (0, 0, 0). 0 without vertices or faces.
    int CalculateVertexNormals();
    // Replaces the material colour that the face uses.
    void SetSurfaceColor(const CNamedColor& color, int faceIndex) override;
    // Writes the vertices and faces as text, for diagnostics.
    void OutputVertsAndFaces(std::ostream& out) const;

    int CalculateBounds(double time) override;
    int DrawObject(CDrawingParameters* parameters) override;
    int DrawRendered(CDrawingParameters* parameters);
    int DrawOutline(CDrawingParameters* parameters);
    // Whether rendering sends the faces from vertex arrays, recorded once per change of
    // the mesh (the default), or one call per corner. Both draw the same pixels.
    void SetDrawFromArrays(bool arrays) { m_drawFromArrays = arrays; }

private:
    void CopyMesh(const TriangularMeshObject& other);
    // The colour a face is drawn with; a material index beyond the list (a damaged
    // document) falls back to the first colour.
    const CNamedColor* FaceColor(const TriangularFace& face) const;
    const CNamedColor* MaterialColor(int materialIndex) const;
    // The plan of the faces' drawing, recorded when there is none for the mesh as it is.
    const MeshDrawPlan& DrawPlan();
    // Whether the plan made last still fits the mesh.
    bool HasCurrentDrawPlan() const;
    std::array<int, 4> DrawPlanSizes() const;
    // Forgets the recorded plan; whatever changes the mesh calls it.
    void DiscardDrawPlan();
    // 1 when the face's vertices and normals exist.
    int IsDrawable(int faceIndex) const;

    CSVectorArray m_faceNormals;
    TriangularFaceArray m_faces;
    CNamedColorArray* m_materialColors = nullptr;
    std::uint32_t m_meshFlags = 0;
    std::string m_meshName;
    CSVectorArray m_vertexNormals;
    CSVectorArray m_vertices;
    float m_smoothingThreshold = 1.0f;
    bool m_drawFromArrays = true;
    std::unique_ptr<MeshDrawPlan> m_drawPlan;
    // The sizes of the faces, face normals, vertex normals and vertices it was recorded from.
    std::array<int, 4> m_drawPlanSizes{};
};
