#pragma once
// A scene node holding a triangle mesh: shared vertices, a normals array of one face
// normal per triangle followed by one smoothed normal per vertex, and the triangles that
// index into both. Triangles are tagged as single triangles, flat face runs or quad-strip
// runs and drawn with the materials of their surfaces, rendered or as outlines.
#include "math/CSVectorArray.h"
#include "mesh/CMeshTriangleArray.h"
#include "scene/C3DObject.h"

#include <array>
#include <memory>

class MeshDrawPlan;

class CMeshObject : public C3DObject {
    KV_DECLARE_SERIAL(CMeshObject)
public:
    enum : std::uint32_t {
        Hidden = 0x1,
        Shadow = 0x2,
        BoundsCalculated = 0x4,
        NormalsCalculated = 0x8,
        SaveMesh = 0x10000000,
    };
    // Triangles between two polls of the termination event while drawing.
    static constexpr int pollInterval = 50;

    CMeshObject();
    // The node copy with the mesh flags and crease angle; the arrays stay empty.
    CMeshObject(const CMeshObject& other);
    CMeshObject& operator=(const CMeshObject& other);
    ~CMeshObject() override;
    void CopyLimited(const CMeshObject& other);
    void CopyAll(const CMeshObject& other);
    // The three arrays only.
    void CopyMesh(const CMeshObject& other);

    std::uint32_t GetMeshFlags() const { return m_meshFlags; }
    void SetMeshFlags(std::uint32_t flags) { m_meshFlags = flags; }
    std::uint32_t IsHidden() const { return m_meshFlags & Hidden; }
    void SetHidden() { m_meshFlags |= Hidden; }
    void ClearHidden() { m_meshFlags &= ~std::uint32_t(Hidden); }
    std::uint32_t IsShadow() const { return m_meshFlags & Shadow; }
    void SetShadow() { m_meshFlags |= Shadow; }
    void ClearShadow() { m_meshFlags &= ~std::uint32_t(Shadow); }
    std::uint32_t AreBoundsCalculated() const { return m_meshFlags & BoundsCalculated; }
    void SetBoundsCalculated() { m_meshFlags |= BoundsCalculated; }
    void ClearBoundsCalculated() { m_meshFlags &= ~std::uint32_t(BoundsCalculated); }
    std::uint32_t AreNormalsCalculated() const { return m_meshFlags & NormalsCalculated; }
    void SetNormalsCalculated() { m_meshFlags |= NormalsCalculated; }
    void ClearNormalsCalculated() { m_meshFlags &= ~std::uint32_t(NormalsCalculated); }
    std::uint32_t ShouldSaveMesh() const { return m_meshFlags & SaveMesh; }
    void SetSaveMesh() { m_meshFlags |= SaveMesh; }
    void ClearSaveMesh() { m_meshFlags &= ~std::uint32_t(SaveMesh); }

    float GetCreaseAngle() const { return m_creaseAngle; }
    void SetCreaseAngle(float degrees) { m_creaseAngle = degrees; }
    // Handing out an array to change forgets the plans drawing keeps of the mesh.
    CSVectorArray& GetNormals()
    {
        DiscardDrawPlans();
        return m_normals;
    }
    CMeshTriangleArray& GetTriangles()
    {
        DiscardDrawPlans();
        return m_triangles;
    }
    CSVectorArray& GetVerticies()
    {
        DiscardDrawPlans();
        return m_vertices;
    }
    const CSVectorArray& GetNormals() const { return m_normals; }
    const CMeshTriangleArray& GetTriangles() const { return m_triangles; }
    const CSVectorArray& GetVerticies() const { return m_vertices; }

    // Empties the three arrays and gives the vertex and normal arrays hash tables, so a
    // builder can add each distinct vertex and normal once.
    void InitializeHashTables();
    void DestroyHashTables();
    // The unit normal (corner 2 - corner 1) x (corner 3 - corner 1), entered once into
    // the normals array; returns its index.
    int CalculateTriangleFaceNormal(const CMeshTriangle& triangle);
    void GetTriangleVerticies(const CMeshTriangle& triangle, CSVector** a, CSVector** b, CSVector** c);
    void GetTriangleVertexNormals(const CMeshTriangle& triangle, CSVector** a, CSVector** b, CSVector** c);
    void GetTriangleFaceNormal(const CMeshTriangle& triangle, CSVector** normal);
    // Sets every vertex index beyond the vertices to 0; 0 when there are no triangles.
    int ValidateFaces();

    // Binds the material to the node's own slot of the triangle's surface.
    int SetSurfaceMaterial(int triangleIndex, CMaterial* material) override;
    int ConstructObjectGeometry(WorkProgress* progress) override;
    int CalculateBounds(double time) override;
    int DrawObject(CDrawingParameters* parameters) override;
    void Serialize(CArchive& ar) override;

    // Face normals, then per vertex the average of the faces that meet there within the
    // crease angle; corners beyond it keep their face normal.
    virtual int CalculateNormals();
    // Plane constants, projection axes and interpolation vectors of the triangles.
    virtual int CalculateTriangles();
    virtual int DrawOutline(CDrawingParameters* parameters);
    virtual int DrawRendered(CDrawingParameters* parameters);
    // Builds the mesh; nothing to build here.
    virtual int ConstructMesh(WorkProgress* progress);

    // Whether rendering sends the mesh from vertex arrays, recorded once per change of the
    // mesh (the default), or one call per corner as picking does. Both draw the same
    // pixels.
    void SetDrawFromArrays(bool arrays) { m_drawFromArrays = arrays; }

protected:
    // 1 when every index the triangle's drawing reads lies inside its array.
    int IsDrawable(const CMeshTriangle& triangle) const;
    void MakeSurfaceCurrent(int surface, CDrawingParameters* parameters);
    // Each returns the index of the last triangle of its run, negative when drawing was
    // asked to end.
    int DrawRenderedFace(int start, CDrawingParameters* parameters);
    int DrawRenderedQuadStrip(int start, CDrawingParameters* parameters);
    // Forgets the recorded plans; whatever changes the arrays calls it.
    void DiscardDrawPlans();

    std::uint32_t m_meshFlags = SaveMesh;
    CSVectorArray m_normals;
    float m_creaseAngle = 30.0f;
    CMeshTriangleArray m_triangles;
    CSVectorArray m_vertices;

private:
    template <class Calls>
    int WalkRendered(Calls& calls, CDrawingParameters* parameters) const;
    template <class Calls>
    int WalkRenderedFace(Calls& calls, int start, CDrawingParameters* parameters) const;
    template <class Calls>
    int WalkRenderedQuadStrip(Calls& calls, int start, CDrawingParameters* parameters) const;
    // The plan of the rendering the parameters ask for (shadow pass or not, fast or not),
    // recorded when there is none for the mesh as it is; nullptr when the mesh cannot be
    // sent from a plan. A mesh is drawn once one call per corner before its plan is
    // recorded, so a frame drawn right after the mesh was built or changed (Apply, a file
    // opened) costs no more than sending it; the plan pays from the next frame on.
    const MeshDrawPlan* DrawPlan(CDrawingParameters* parameters);

    bool m_drawFromArrays = true;
    std::array<std::unique_ptr<MeshDrawPlan>, 4> m_drawPlans;
    // The sizes of the triangles, vertices and normals the plans were recorded from.
    std::array<int, 3> m_drawPlanSizes{};
    // Which renderings have drawn the mesh as it is once without a plan.
    std::array<bool, 4> m_drawnWithoutPlan{};
};
