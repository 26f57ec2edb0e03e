/*
 * Computes normals, interpolation data and bounds for a triangle mesh, then draws and stores it.
 * Triangles index shared vertex and normal arrays, and CalculateTriangles runs CalculateNormals
 * first when the normals flag is clear. One set of templated walks serves two sinks: direct OpenGL
 * calls, or a MeshDrawPlan that DrawPlan records and later frames resend. The plans mirror the
 * arrays, so a method that rewrites those must call DiscardDrawPlans; DrawPlan itself notices only
 * changed sizes. Drawing methods return 0, and the run walks a negative index, when asked to stop.
 */
#include "mesh/CMeshObject.h"

#include "material/CMaterial.h"
#include "math/VersionWord.h"
#include "mesh/MeshDrawPlan.h"
#include "render/CDrawingParameters.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

KV_IMPLEMENT_SERIAL(CMeshObject, C3DObject, 0x80000001)

namespace {

// Polls for termination once every pollInterval triangles: ask before drawing each
// triangle, with its index; the first poll comes after pollInterval triangles are done.
class TerminationPoll {
public:
    TerminationPoll(const C3DObject* node, const CDrawingParameters* parameters, int start)
        : m_node(node), m_parameters(parameters), m_lastPoll(start)
    {
    }
    // Measures from the last poll, not from multiples of the interval, because a walk may jump
    // over a whole run. With start 0 and an interval of 50, indices 0 to 49 pass unasked and 50
    // polls; if a run then carries the walk to 130, that index polls at once and the next poll is
    // due at 180.
    bool ShouldStop(int index)
    {
        if (index - m_lastPoll < CMeshObject::pollInterval)
            return false;
        m_lastPoll = index;
        return m_node->ShouldTerminateDrawing(m_parameters) != 0;
    }

private:
    const C3DObject* m_node;
    const CDrawingParameters* m_parameters;
    int m_lastPoll;
};

// Drawing's calls sent to OpenGL as they are made; `surface` makes a surface's material
// current.
template <class MakeSurfaceCurrent>
class ImmediateCalls {
public:
    // Keeps references to the arrays, so an instance must not outlive them; here each one lives
    // only for a single draw call.
    ImmediateCalls(const CSVectorArray& vertices, const CSVectorArray& normals, MakeSurfaceCurrent surface)
        : m_vertices(vertices), m_normals(normals), m_surface(surface)
    {
    }
    void Surface(int surface) { m_surface(surface); }
    void PushName(GLuint name) { glPushName(name); }
    void PopName() { glPopName(); }
    void Begin(GLenum mode) { glBegin(mode); }
    void End() { glEnd(); }
    // The index is used unchecked. The walks call IsDrawable, or test the face normal index,
    // before they send anything.
    void Normal(std::uint16_t index) { glNormal3fv(m_normals[index]); }
    void Vertex(std::uint16_t index) { glVertex3fv(m_vertices[index]); }

private:
    const CSVectorArray& m_vertices;
    const CSVectorArray& m_normals;
    MakeSurfaceCurrent m_surface;
};

// Drawing's calls recorded into a plan; a plan is never made while picking, so names
// never come.
struct PlanCalls {
    MeshDrawPlan& plan;
    void Surface(int surface) { plan.Surface(surface); }
    void PushName(GLuint) {}
    void PopName() {}
    void Begin(GLenum mode) { plan.Begin(mode); }
    void End() { plan.End(); }
    void Normal(std::uint16_t index) { plan.Normal(index); }
    void Vertex(std::uint16_t index) { plan.Vertex(index); }
};

// Compares indices, not coordinates: two corners at the same place with different vertex or normal
// entries count as different, which keeps a hard edge from being joined into one strip.
bool SameCorner(const CMeshTriangle& a, int cornerA, const CMeshTriangle& b, int cornerB)
{
    return a.GetVertexArray()[cornerA] == b.GetVertexArray()[cornerB] &&
           a.GetNormalArray()[cornerA] == b.GetNormalArray()[cornerB];
}

} // namespace

CMeshObject::CMeshObject()
{
    SetEditable();
}

CMeshObject::CMeshObject(const CMeshObject& other) : C3DObject(other)
{
    CopyLimited(other);
}

CMeshObject& CMeshObject::operator=(const CMeshObject& other)
{
    if (this != &other) {
        C3DObject::operator=(other);
        CopyLimited(other);
    }
    return *this;
}

// Defined here because the header only forward-declares MeshDrawPlan, and destroying the
// unique_ptr plans needs the complete type.
CMeshObject::~CMeshObject()
{
    m_normals.RemoveAll();
    m_triangles.RemoveAll();
    m_vertices.RemoveAll();
}

void CMeshObject::CopyLimited(const CMeshObject& other)
{
    m_meshFlags = other.m_meshFlags;
    m_creaseAngle = other.m_creaseAngle;
}

// Covers the mesh's own data only; the C3DObject part of the node is left as it was, unlike in
// operator=.
void CMeshObject::CopyAll(const CMeshObject& other)
{
    CopyLimited(other);
    CopyMesh(other);
}

void CMeshObject::CopyMesh(const CMeshObject& other)
{
    // DrawPlan compares array sizes alone, so a copied mesh with the same counts but other
    // coordinates would go on being drawn from the old plans without this.
    DiscardDrawPlans();
    m_normals = other.m_normals;
    m_triangles = other.m_triangles;
    m_vertices = other.m_vertices;
}

void CMeshObject::InitializeHashTables()
{
    DiscardDrawPlans();
    // The arrays are emptied before the hash tables are made, so the tables start out with no
    // earlier entries to account for.
    m_vertices.RemoveAll();
    m_normals.RemoveAll();
    m_triangles.RemoveAll();
    m_vertices.CreateHashTable();
    m_normals.CreateHashTable();
}

void CMeshObject::DestroyHashTables()
{
    m_vertices.DestroyHashTable();
    m_normals.DestroyHashTable();
}

// Only returns the index; the caller has to store it in the triangle. Corners (0,0,0), (1,0,0),
// (0,1,0) give the normal (0,0,1). The vertex indices are not checked here, so they must already
// be in range.
int CMeshObject::CalculateTriangleFaceNormal(const CMeshTriangle& triangle)
{
    const std::uint16_t* v = triangle.GetVertexArray();
    const CVector c1 = m_vertices[v[0]];
    const CVector c2 = m_vertices[v[1]];
    const CVector c3 = m_vertices[v[2]];
    CVector normal = (c2 - c1).Cross(c3 - c1);
    normal.Normalize();
    return m_normals.AddHash(normal);
}

// All three results are written unconditionally, so none of the out pointers may be null.
void CMeshObject::GetTriangleVerticies(const CMeshTriangle& triangle, CSVector** a, CSVector** b, CSVector** c)
{
    const std::uint16_t* v = triangle.GetVertexArray();
    *a = m_vertices.GetElement(v[0]);
    *b = m_vertices.GetElement(v[1]);
    *c = m_vertices.GetElement(v[2]);
}

void CMeshObject::GetTriangleVertexNormals(const CMeshTriangle& triangle, CSVector** a, CSVector** b, CSVector** c)
{
    const std::uint16_t* n = triangle.GetNormalArray();
    *a = m_normals.GetElement(n[0]);
    *b = m_normals.GetElement(n[1]);
    *c = m_normals.GetElement(n[2]);
}

void CMeshObject::GetTriangleFaceNormal(const CMeshTriangle& triangle, CSVector** normal)
{
    *normal = m_normals.GetElement(triangle.GetFaceNormalIndex());
}

// With 8 vertices an index of 9 becomes 0 and 7 stays. The triangle is kept, possibly with two
// equal corners, so triangle indices and run tags do not shift. Normal indices are not looked at.
// The result is 1 whether or not something was changed.
int CMeshObject::ValidateFaces()
{
    DiscardDrawPlans();
    if (m_triangles.GetSize() == 0)
        return 0;
    const auto vertexCount = static_cast<std::uint16_t>(m_vertices.GetSize());
    for (int i = 0; i < m_triangles.GetSize(); ++i)
        for (int k = 0; k < 3; ++k) {
            std::uint16_t& index = m_triangles.ElementAt(i).GetVertexArray()[k];
            if (index >= vertexCount)
                index = 0;
        }
    return 1;
}

int CMeshObject::SetSurfaceMaterial(int triangleIndex, CMaterial* material)
{
    if (triangleIndex < 0 || triangleIndex >= m_triangles.GetSize())
        return 0;
    // The material is bound to the surface index, so it shows on the other triangles of that
    // surface too. Going through as_const picks the read-only access, which does not split a
    // shared block.
    return C3DObject::SetSurfaceIndexMaterial(std::as_const(m_triangles)[triangleIndex].GetSurfaceIndex(), material);
}

// Derived meshes supply their geometry by overriding ConstructMesh; its result is passed on
// unchanged.
int CMeshObject::ConstructObjectGeometry(WorkProgress* progress)
{
    return ConstructMesh(progress);
}

int CMeshObject::ConstructMesh(WorkProgress*)
{
    return 0;
}

// ---- Normals and triangle preparation ----

int CMeshObject::CalculateNormals()
{
    DiscardDrawPlans();
    const int triangleCount = m_triangles.GetSize();
    const int vertexCount = m_vertices.GetSize();
    // An empty mesh fails without setting the calculated flag, so the next request tries again.
    if (triangleCount + vertexCount == 0) {
        m_normals.RemoveAll();
        return 0;
    }
    // Normal indices are 16 bits wide, with 0xFFFF meaning none; every vertex index
    // must name a vertex.
    if (triangleCount + vertexCount > CMeshTriangle::noIndex)
        return 0;
    // Checked before anything is written, so a bad index leaves the normals array and the
    // triangles' normal indices as they were.
    for (int i = 0; i < triangleCount; ++i)
        for (int k = 0; k < 3; ++k)
            if (m_triangles[i].GetVertexArray()[k] >= vertexCount)
                return 0;

    // Slots 0 to triangleCount - 1 take the face normals and slot triangleCount + k the smoothed
    // normal of vertex k. With 12 triangles and 8 vertices there are 20 slots, and vertex 3 uses
    // slot 15. The size check above keeps the highest index at 65534, clear of the none value.
    m_normals.SetSize(triangleCount + vertexCount);
    // First pass: the plain average of all faces at each vertex, used only to judge creases. The
    // face normals are normalized before they are added, so a small face weighs as much as a large
    // one.
    std::vector<CVector> average(std::size_t(vertexCount), CVector(0, 0, 0));
    std::vector<int> uses(std::size_t(vertexCount), 0);
    for (int i = 0; i < triangleCount; ++i) {
        CMeshTriangle& triangle = m_triangles.ElementAt(i);
        const std::uint16_t* v = triangle.GetVertexArray();
        const CVector c1 = m_vertices[v[0]];
        const CVector c2 = m_vertices[v[1]];
        const CVector c3 = m_vertices[v[2]];
        // Outward for a triangle that runs counter-clockwise seen from outside.
        CVector normal = (c2 - c1).Cross(c3 - c1);
        normal.Normalize();
        // The face normal goes in the slot with the triangle's own index; the second pass reads
        // m_normals[i] and relies on that.
        m_normals[i] = normal;
        triangle.SetFaceNormalIndex(static_cast<std::uint16_t>(i));
        for (int k = 0; k < 3; ++k) {
            average[v[k]] += normal;
            ++uses[v[k]];
        }
    }
    for (int k = 0; k < vertexCount; ++k) {
        // A vertex that no triangle uses would divide by zero.
        if (uses[k] == 0)
            continue;
        average[k] /= double(uses[k]);
        average[k].Normalize();
    }

    // Second pass: sums only the faces that lie within the crease angle of the average, so a sharp
    // face does not bend the normal the others share.
    std::vector<CVector> smoothed(std::size_t(vertexCount), CVector(0, 0, 0));
    std::fill(uses.begin(), uses.end(), 0);
    // The crease angle is kept in degrees and acos returns radians: 30 degrees becomes about
    // 0.524.
    const float crease = m_creaseAngle * float(std::numbers::pi) / 180.0f;
    for (int i = 0; i < triangleCount; ++i) {
        CMeshTriangle& triangle = m_triangles.ElementAt(i);
        const CVector face = m_normals[i];
        for (int k = 0; k < 3; ++k) {
            const std::uint16_t vertex = triangle.GetVertexArray()[k];
            // Each face is measured against the vertex average, not against its neighbours. At a
            // cube corner where three faces each count once, the average is about (0.577, 0.577,
            // 0.577) and the dot product 0.577, an angle near 54.7 degrees; with a 30 degree
            // crease all three corners keep their face normals. Should rounding push the dot
            // product above 1, acos gives NaN, the comparison is false and the corner is smoothed.
            if (std::acos(average[vertex].Dot(face)) > crease) {
                triangle.GetNormalArray()[k] = static_cast<std::uint16_t>(i);
            } else {
                smoothed[vertex] += face;
                ++uses[vertex];
                triangle.GetNormalArray()[k] = static_cast<std::uint16_t>(triangleCount + vertex);
            }
        }
    }
    for (int k = 0; k < vertexCount; ++k) {
        CVector normal = smoothed[k];
        // A vertex with no smoothed corner stores a zero vector. No corner set above refers to it,
        // but the slot must exist so that triangleCount + k holds for the vertices after it.
        if (uses[k] != 0) {
            normal /= double(uses[k]);
            normal.Normalize();
        }
        m_normals[triangleCount + k] = normal;
    }
    // Runs once the corners' normal indices are final; CalculateTriangles later reads IsSmooth to
    // decide which triangles need interpolation data.
    for (int i = 0; i < triangleCount; ++i)
        m_triangles.ElementAt(i).CheckSmooth();
    SetNormalsCalculated();
    return 1;
}

namespace {
// 0, 1 or 2: the largest component by size, ties going to the later axis.
std::uint16_t LargestAxis(const CVector& v)
{
    // (1, 1, 0) gives 1 and (1, 1, 1) gives 2, since x must be strictly larger than both others to
    // win.
    const double x = std::fabs(v.x), y = std::fabs(v.y), z = std::fabs(v.z);
    if (x > y && x > z)
        return 0;
    return y > z ? 1 : 2;
}
} // namespace

int CMeshObject::CalculateTriangles()
{
    DiscardDrawPlans();
    // The face normals are needed below. They are computed on demand, and a mesh that cannot have
    // them fails here before a triangle is changed.
    if (!AreNormalsCalculated() && !CalculateNormals())
        return 0;
    for (int i = 0; i < m_triangles.GetSize(); ++i) {
        CMeshTriangle& triangle = m_triangles.ElementAt(i);
        const CVector normal = m_normals[triangle.GetFaceNormalIndex()];
        const std::uint16_t* v = triangle.GetVertexArray();
        CVector c1 = m_vertices[v[0]];
        CVector c2 = m_vertices[v[1]];
        CVector c3 = m_vertices[v[2]];
        // The plane equation is normal . p + constant = 0: for the normal (0,0,1) and a corner at
        // z = 5 the constant is -5.
        triangle.SetPlaneConstant(float(-normal.Dot(c1)));
        // Dropping the axis on which the normal is largest projects the triangle with the greatest
        // area, so a triangle that has an area never collapses to a line in the plane used below.
        const std::uint16_t axis = LargestAxis(normal);
        triangle.SetProjectionAxis(axis);
        // The two coordinates other than the projection axis.
        const int u = axis == 0 ? 1 : 0;
        // Axis 0 leaves coordinates (1, 2), axis 1 leaves (0, 2) and axis 2 leaves (0, 1).
        const int w = axis == 2 ? 1 : 2;
        // Twice the signed area of the projected triangle; it is negative when the corners run
        // clockwise with u to the right and w upwards.
        const double turn = (c2[u] - c1[u]) * (c3[w] - c1[w]) - (c2[w] - c1[w]) * (c3[u] - c1[u]);
        if (turn < 0.0) {
            triangle.ReverseDirection(1, 2);
            std::swap(c1, c2);
        }
        if (!triangle.IsSmooth())
            continue;
        triangle.SetEdgeAxis(LargestAxis(c3 - c2));
        CVector edge = c2 - c3;
        edge.Normalize();
        const CVector toFirst = c1 - c3;
        // The vector from c1 to the foot of its perpendicular on the line through c2 and c3: the
        // part of toFirst that lies along the edge, less toFirst itself.
        const CVector h = edge * edge.Dot(toFirst) - toFirst;
        const double lengthSquared = h.Dot(h);
        // Scaled so that its dot product with p - c1 is 0 at c1 and 1 on the opposite edge. For c1
        // (0,2,0), c2 (0,0,0), c3 (1,0,0), h is (0,-2,0), its squared length 4 and the stored
        // vector (0,-0.5,0). When c1 lies on the edge's line h is zero, and the zero vector avoids
        // the division.
        triangle.SetInterpolationVector(lengthSquared > 0.0 ? CVector(h / lengthSquared) : CVector(0, 0, 0));
    }
    return 1;
}

// ---- Bounds ----

int CMeshObject::CalculateBounds(double time)
{
    m_bounds.Reset();
    CalculateChildBounds(time);
    // The vertex scan is skipped while the flag is set, so moved vertices are measured again only
    // after ClearBoundsCalculated.
    if (!AreBoundsCalculated()) {
        m_localBounds.Reset();
        // The limits start inside out, so the first vertex replaces both, provided its coordinates
        // lie within 2e10 of zero.
        CSVector minimum(2e10f, 2e10f, 2e10f);
        CSVector maximum(-2e10f, -2e10f, -2e10f);
        const CSVectorArray& vertices = m_vertices;  // read only: a shared block stays shared
        for (int i = 0; i < vertices.GetSize(); ++i) {
            const CSVector& v = vertices[i];
            minimum.SetVector(std::min(minimum.x, v.x), std::min(minimum.y, v.y), std::min(minimum.z, v.z));
            maximum.SetVector(std::max(maximum.x, v.x), std::max(maximum.y, v.y), std::max(maximum.z, v.z));
        }
        // Without vertices the limits would still be inside out. Nothing is stored and the flag
        // stays clear, so vertices added later are picked up.
        if (m_vertices.GetSize() > 0) {
            m_localBounds.FromMinMax(minimum, maximum);
            SetBoundsCalculated();
        }
    }
    if (!m_localBounds.IsDefined())
        return 1;
    m_bounds.Accumulate(m_localBounds.GetMinimum(), m_localBounds.GetMaximum(), m_localBounds.GetBoundingSphere());
    // Copied before m_animationTransform is applied to m_bounds below, so the local box stays free
    // of the node's transform.
    m_localBounds = m_bounds;
    PrepareFrameAtTime(time);
    m_bounds.CalculateBounds(m_animationTransform);
    return 1;
}

// ---- Drawing ----

int CMeshObject::DrawObject(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    // A node that casts no shadow counts as drawn, so the shadow pass goes on;
    // C3DObject::DrawObject is not reached for it.
    if (parameters->IsDrawingShadows() && !IsShadowObject())
        return 1;
    if (parameters->IsRender() || parameters->IsFastRender()) {
        if (!DrawRendered(parameters))
            return 0;
    } else if (parameters->IsOutline()) {
        if (!DrawOutline(parameters))
            return 0;
    }
    return C3DObject::DrawObject(parameters);
}

// Guards the unchecked array reads in the drawing calls. A corner normal still set to none
// (0xFFFF) fails as well, unless the normals array has more than 65535 entries.
int CMeshObject::IsDrawable(const CMeshTriangle& triangle) const
{
    const int vertexCount = m_vertices.GetSize();
    const int normalCount = m_normals.GetSize();
    for (int k = 0; k < 3; ++k)
        if (triangle.GetVertexArray()[k] >= vertexCount || triangle.GetNormalArray()[k] >= normalCount)
            return 0;
    // The face normal counts too, because fast quad strips send it in place of the corner normals.
    return triangle.GetFaceNormalIndex() < normalCount ? 1 : 0;
}

void CMeshObject::MakeSurfaceCurrent(int surface, CDrawingParameters* parameters)
{
    const CSurfaceMaterial* slot = GetSurfaceIndexMaterial(surface);
    // With no material in the slot nothing is changed, so whatever material was current stays in
    // force.
    if (!slot || !slot->GetMaterial())
        return;
    CMaterial* material = slot->GetMaterial();
    // A band's walk never loads a material: the preparing walk has tried to load each one
    // the frame draws, and one whose file cannot be read would be loaded again by every
    // band at once. It is made current as that walk left it.
    const bool mayLoad = !parameters->IsBandWalk();
    material->GLMakeCurrent(parameters->GetTextureScale(), parameters->ShouldShowTextures(), parameters->IsFastRender(),
                            mayLoad);
    if (parameters->ShouldShowTextures() && material->GetGLTextureAsItStands().IsDefined())
        parameters->NoteTextureShown();
}

// Drawing walks the triangles and makes its calls through `calls`: to OpenGL one at a time
// (ImmediateCalls), or into a plan sent later from arrays (MeshDrawPlan).
template <class Calls>
int CMeshObject::WalkRendered(Calls& calls, CDrawingParameters* parameters) const
{
    const bool shadows = parameters->IsDrawingShadows() != 0;
    const bool selecting = parameters->IsSelecting() != 0;
    TerminationPoll poll(this, parameters, 0);
    // No surface has this index, so the first triangle makes its own material current.
    int current = -1;
    // The loop header does not advance i: a single triangle moves it by one, a run moves it past
    // its last triangle.
    for (int i = 0; i < m_triangles.GetSize();) {
        if (poll.ShouldStop(i))
            return 0;
        const CMeshTriangle& triangle = m_triangles[i];
        switch (triangle.GetPrimitiveType()) {
        case CMeshTriangle::SingleTriangle:
        case CMeshTriangle::LastOfRun: {
            const int surface = triangle.GetSurfaceIndex();
            // Shadows are drawn in one colour, so the shadow pass makes no material current;
            // otherwise it is done only when the surface changes.
            if (!shadows && surface != current) {
                calls.Surface(surface);
                current = surface;
            }
            if (IsDrawable(triangle)) {
                // OpenGL does not allow name stack calls between glBegin and glEnd, so the name is
                // pushed before and popped after.
                if (selecting)
                    calls.PushName(GLuint(surface));
                calls.Begin(GL_TRIANGLES);
                for (int k = 0; k < 3; ++k) {
                    calls.Normal(triangle.GetNormalArray()[k]);
                    calls.Vertex(triangle.GetVertexArray()[k]);
                }
                calls.End();
                if (selecting)
                    calls.PopName();
            }
            ++i;
            break;
        }
        case CMeshTriangle::FirstOfFaceRun:
        case CMeshTriangle::FirstOfQuadStrip: {
            const int last = triangle.GetPrimitiveType() == CMeshTriangle::FirstOfFaceRun
                                 ? WalkRenderedFace(calls, i, parameters)
                                 : WalkRenderedQuadStrip(calls, i, parameters);
            if (last < 0)
                return 0;
            i = last + 1;
            // The run made its own surface current without updating this variable, so the next
            // single triangle has to set its surface again.
            current = -1;
            break;
        }
        // Any other primitive type starts nothing by itself and is stepped over; triangles inside
        // a run are normally consumed by the run's own walk.
        default: ++i; break;
        }
    }
    return 1;
}

// Draws a flat run as one batch: the first triangle's face normal is sent once and holds for every
// vertex. The run ends at the triangle tagged last, at a change of surface outside the shadow
// pass, or at the end of the array.
template <class Calls>
int CMeshObject::WalkRenderedFace(Calls& calls, int start, CDrawingParameters* parameters) const
{
    const bool shadows = parameters->IsDrawingShadows() != 0;
    const bool selecting = parameters->IsSelecting() != 0;
    const CMeshTriangle& first = m_triangles[start];
    const int surface = first.GetSurfaceIndex();
    if (!shadows)
        calls.Surface(surface);
    if (first.GetFaceNormalIndex() < m_normals.GetSize())
        calls.Normal(first.GetFaceNormalIndex());
    if (selecting)
        calls.PushName(GLuint(surface));
    TerminationPoll poll(this, parameters, start);
    int last = start;
    bool stopped = false;
    calls.Begin(GL_TRIANGLES);
    for (int i = start; i < m_triangles.GetSize(); ++i) {
        const CMeshTriangle& triangle = m_triangles[i];
        if (!shadows && triangle.GetSurfaceIndex() != surface)
            break;
        if (poll.ShouldStop(i)) {
            // Leaves through a flag, not a return, so that End and PopName below still match their
            // Begin and PushName.
            stopped = true;
            break;
        }
        if (IsDrawable(triangle))
            for (int k = 0; k < 3; ++k)
                calls.Vertex(triangle.GetVertexArray()[k]);
        // Moves on for triangles that were not drawable too; otherwise the caller would resume
        // inside the run.
        last = i;
        if (triangle.GetPrimitiveType() == CMeshTriangle::LastOfRun)
            break;
    }
    calls.End();
    if (selecting)
        calls.PopName();
    return stopped ? -1 : last;
}

// Draws pairs of triangles as quads, sending one edge of two corners per step. For three joined
// pairs, triangles 10 to 15, it sends corners 0, 1 of triangle 10 and then corners 1, 0 of 11, 13
// and 15: 8 vertices for 3 quads. Triangles 12 and 14 only repeat the edge before them and are
// passed over. A pair that does not join opens a new strip within the same run.
template <class Calls>
int CMeshObject::WalkRenderedQuadStrip(Calls& calls, int start, CDrawingParameters* parameters) const
{
    const bool shadows = parameters->IsDrawingShadows() != 0;
    const bool selecting = parameters->IsSelecting() != 0;
    const bool fast = parameters->IsFastRender() != 0;
    const int count = m_triangles.GetSize();
    const int surface = m_triangles[start].GetSurfaceIndex();
    if (!shadows)
        calls.Surface(surface);
    if (selecting)
        calls.PushName(GLuint(surface));

    // One corner of a strip: its own normal, or in fast mode the face normal sent once
    // before the edge.
    auto corner = [&](const CMeshTriangle& t, int k) {
        if (!fast)
            calls.Normal(t.GetNormalArray()[k]);
        calls.Vertex(t.GetVertexArray()[k]);
    };
    auto edge = [&](const CMeshTriangle& t, int firstCorner, int secondCorner) {
        if (!IsDrawable(t))
            return;
        if (fast)
            calls.Normal(t.GetFaceNormalIndex());
        corner(t, firstCorner);
        corner(t, secondCorner);
    };

    int last = start;
    int strip = start;
    bool runEnds = false;
    bool stopped = false;
    while (!runEnds) {
        // Asked between strips, while no Begin is open, so breaking out leaves nothing to close
        // but the name.
        if (ShouldTerminateDrawing(parameters)) {
            stopped = true;
            break;
        }
        const CMeshTriangle& a = m_triangles[strip];
        calls.Begin(GL_QUAD_STRIP);
        edge(a, 0, 1);
        last = strip;
        runEnds = a.GetPrimitiveType() == CMeshTriangle::LastOfRun;
        while (!runEnds) {
            const int b = last + 1;
            // A missing partner or a change of surface ends the run before triangle b, which is
            // left for the caller to visit next.
            if (b >= count || m_triangles[b].GetSurfaceIndex() != surface) {
                runEnds = true;
                break;
            }
            const CMeshTriangle& second = m_triangles[b];
            // The second triangle's edge is sent in the order 1, 0 because a quad strip needs both
            // of its sides listed in the same direction.
            edge(second, 1, 0);
            last = b;
            if (second.GetPrimitiveType() == CMeshTriangle::LastOfRun || b + 1 >= count) {
                runEnds = true;
                break;
            }
            const CMeshTriangle& next = m_triangles[b + 1];
            if (SameCorner(next, 0, second, 1) && SameCorner(next, 1, second, 0)) {
                // The next pair starts on the edge just sent: the strip goes on.
                last = b + 1;
                runEnds = next.GetPrimitiveType() == CMeshTriangle::LastOfRun;
                continue;
            }
            // The next pair starts elsewhere: leave the inner loop, close this strip, and let the
            // outer loop open another there.
            strip = b + 1;
            break;
        }
        calls.End();
    }
    if (selecting)
        calls.PopName();
    return stopped ? -1 : last;
}

int CMeshObject::DrawRendered(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    // A mesh without surface materials draws nothing, but this is not a stop, so the caller
    // carries on.
    if (GetSurfaceMaterialCount() == 0)
        return 1;
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glFrontFace(GL_CCW);
    int result = 0;
    // Picking needs a name around each surface's triangles, which a plan does not record, so it
    // takes the call-by-call walk.
    const MeshDrawPlan* plan = !parameters->IsSelecting() && m_drawFromArrays ? DrawPlan(parameters) : nullptr;
    if (plan) {
        const auto surface = [&](int index) { MakeSurfaceCurrent(index, parameters); };
        const auto stop = [&] { return ShouldTerminateDrawing(parameters) != 0; };
        // Only what back-face culling keeps is sent: the triangles facing the eye, or for a
        // shadow, the mesh flattened along its light, those facing the light; and of those,
        // only the ones that may cover a pixel centre.
        const bool sent = plan->Send(surface, stop, pollInterval, FacingCull::FromCurrentState(),
                                     CoverageCull::FromCurrentState());
        result = sent ? 1 : 0;
    } else if (parameters->GetSharing() == CDrawingParameters::Sharing::Preparing) {
        // The preparing walk of a frame drawn in bands draws no pixel. A mesh it finds
        // without a plan to send has only its materials made ready, loaded where they
        // need it: one drawn for the first time since it changed has the frame drawn
        // whole (NoteFirstDrawing); one whose plan cannot be sent is sent a call per
        // corner by the bands' walks.
        if (!parameters->IsDrawingShadows())
            for (int surface = 0; surface < GetSurfaceMaterialCount(); ++surface)
                MakeSurfaceCurrent(surface, parameters);
        result = 1;
    } else {
        ImmediateCalls calls(m_vertices, m_normals, [&](int surface) { MakeSurfaceCurrent(surface, parameters); });
        result = WalkRendered(calls, parameters);
    }
    // Reports the whole mesh's triangle count, even if the plan culled some, the walk stopped
    // early or the preparing walk sent none.
    if (parameters->CountTrianglesSent(m_triangles.GetSize()))
        glFlush();
    return result;
}

const MeshDrawPlan* CMeshObject::DrawPlan(CDrawingParameters* parameters)
{
    const bool shadows = parameters->IsDrawingShadows() != 0;
    const bool fast = parameters->IsFastRender() != 0;
    // 0 is plain rendering, 1 fast, 2 shadow and 3 shadow with fast; the number indexes both
    // m_drawPlans and m_drawnWithoutPlan.
    const int kind = (shadows ? 2 : 0) + (fast ? 1 : 0);
    std::unique_ptr<MeshDrawPlan>& plan = m_drawPlans[kind];
    const std::array<int, 3> sizes{m_triangles.GetSize(), m_vertices.GetSize(), m_normals.GetSize()};
    // A band's walk only reads: the preparing walk made the plan for the frame.
    if (parameters->IsBandWalk() && (!plan || m_drawPlanSizes != sizes))
        return nullptr;
    // The four plans share one record of sizes, so a mismatch drops them all. It also clears the
    // drawn marks, so the changed mesh takes the branch below and goes once without a plan. `plan`
    // refers to the array slot and is now null.
    if (plan && m_drawPlanSizes != sizes)
        DiscardDrawPlans();
    if (!plan && !m_drawnWithoutPlan[kind]) {
        // The walk that sends the mesh marks it drawn; a preparing walk sends nothing.
        parameters->NoteFirstDrawing();
        if (parameters->GetSharing() != CDrawingParameters::Sharing::Preparing)
            m_drawnWithoutPlan[kind] = true;
        return nullptr;
    }
    if (!plan) {
        // The walk with the same choices and nothing to stop it.
        CDrawingParameters recording;
        // The plan is kept for later frames, so a recording cut short would leave triangles out of
        // each of them.
        recording.SetFlags((parameters->GetFlags() & ~std::uint32_t(CDrawingParameters::Selecting)) |
                           CDrawingParameters::NoTerminate);
        // Shadows are drawn unlit in one colour: their plans carry positions alone.
        plan = std::make_unique<MeshDrawPlan>(shadows ? MeshDrawPlan::PositionsOnly : MeshDrawPlan::PositionsAndNormals);
        PlanCalls calls{*plan};
        WalkRendered(calls, &recording);
        plan->Finish(m_vertices, m_normals);
        m_drawPlanSizes = sizes;
    }
    // A plan that cannot be sent is still kept, so the recording is not repeated every frame; the
    // null result sends the caller to the call-by-call walk.
    return plan->IsSendable() ? plan.get() : nullptr;
}

void CMeshObject::DiscardDrawPlans()
{
    for (std::unique_ptr<MeshDrawPlan>& plan : m_drawPlans)
        plan.reset();
    m_drawnWithoutPlan.fill(false);
}

// Sends one run straight to OpenGL without touching the plans; `start` must be a valid index, as
// it is read unchecked.
int CMeshObject::DrawRenderedFace(int start, CDrawingParameters* parameters)
{
    ImmediateCalls calls(m_vertices, m_normals, [&](int surface) { MakeSurfaceCurrent(surface, parameters); });
    return WalkRenderedFace(calls, start, parameters);
}

int CMeshObject::DrawRenderedQuadStrip(int start, CDrawingParameters* parameters)
{
    ImmediateCalls calls(m_vertices, m_normals, [&](int surface) { MakeSurfaceCurrent(surface, parameters); });
    return WalkRenderedQuadStrip(calls, start, parameters);
}

int CMeshObject::DrawOutline(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    if (GetSurfaceMaterialCount() == 0)
        return 1;
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);
    GLint shadeModel = GL_SMOOTH;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    glShadeModel(GL_FLAT);
    // With the depth test off, edges that lie behind other triangles show as well.
    glDisable(GL_DEPTH_TEST);

    const bool shadows = parameters->IsDrawingShadows() != 0;
    const bool selecting = parameters->IsSelecting() != 0;
    TerminationPoll poll(this, parameters, 0);
    int result = 1;
    int current = -1;
    const CMeshTriangleArray& triangles = m_triangles;  // read only: a shared block stays shared
    const CSVectorArray& vertices = m_vertices;
    for (int i = 0; i < m_triangles.GetSize(); ++i) {
        if (poll.ShouldStop(i)) {
            // Breaks instead of returning, so the lighting and shade model changed above are put
            // back.
            result = 0;
            break;
        }
        const CMeshTriangle& triangle = triangles[i];
        const int surface = triangle.GetSurfaceIndex();
        if (selecting)
            glPushName(GLuint(surface));
        if (!shadows && surface != current) {
            MakeSurfaceCurrent(surface, parameters);
            current = surface;
        }
        if (IsDrawable(triangle)) {
            // The loop closes the third side itself; an edge shared by two triangles is drawn
            // twice.
            glBegin(GL_LINE_LOOP);
            for (int k = 0; k < 3; ++k)
                glVertex3fv(vertices[triangle.GetVertexArray()[k]]);
            glEnd();
        }
        if (selecting)
            glPopName();
    }

    if (lighting)
        glEnable(GL_LIGHTING);
    glShadeModel(GLenum(shadeModel));
    glEnable(GL_DEPTH_TEST);
    return result;
}

// ---- Storage ----

void CMeshObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        C3DObject::Serialize(ar);
        // The flags come before the arrays because the reader needs the SaveMesh bit to know
        // whether arrays follow.
        ar << m_meshFlags << m_creaseAngle;
        if (ShouldSaveMesh()) {
            m_normals.Serialize(ar);
            m_triangles.Serialize(ar);
            m_vertices.Serialize(ar);
        }
        return;
    }
    // Done before the first read, so no old plan survives if the archive throws part way through.
    DiscardDrawPlans();
    ReadVersionWord(ar, 1);
    C3DObject::Serialize(ar);
    ar >> m_meshFlags >> m_creaseAngle;
    // Tests the flag just read, not the one the object had before. The arrays must be read in the
    // order they were written: normals, triangles, vertices.
    if (ShouldSaveMesh()) {
        m_normals.Serialize(ar);
        m_triangles.Serialize(ar);
        m_vertices.Serialize(ar);
    }
    // The flags just read may say the bounds are calculated, but this method stores no bounds, so
    // the bit is cleared and CalculateBounds scans the loaded vertices.
    ClearBoundsCalculated();
}
