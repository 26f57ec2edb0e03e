/*
 * Keeps a triangle mesh, computes its normals and bounds, and draws it with OpenGL. Face normals
 * have to be calculated before vertex normals, which are averaged from them, and filled drawing
 * skips a face until both exist. DrawObject picks the filled or the outline path from the drawing
 * mode, then continues with the base node. Filled drawing normally replays a cached plan built
 * from the arrays, so loading, copying and recalculating drop that plan before they touch the
 * mesh.
 */
#include "mesh/TriangularMeshObject.h"

#include "math/VersionWord.h"
#include "mesh/MeshDrawPlan.h"
#include "render/CDrawingParameters.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <ostream>

KV_IMPLEMENT_SERIAL(TriangularMeshObject, C3DObject, 0x80000002)

TriangularMeshObject::TriangularMeshObject()
{
    SetEditable();
}

TriangularMeshObject::TriangularMeshObject(const TriangularMeshObject& other) : C3DObject(other)
{
    CopyMesh(other);
}

TriangularMeshObject& TriangularMeshObject::operator=(const TriangularMeshObject& other)
{
    if (this != &other) {
        C3DObject::operator=(other);
        CopyMesh(other);
    }
    return *this;
}

// Defined here, where MeshDrawPlan is a complete type, because destroying the unique_ptr to it
// needs the full definition.
TriangularMeshObject::~TriangularMeshObject()
{
    m_faces.RemoveAll();
    m_vertices.RemoveAll();
}

void TriangularMeshObject::CopyMesh(const TriangularMeshObject& other)
{
    // The plan refers to vertices and normals by index, so it would not describe the arrays
    // assigned below.
    DiscardDrawPlan();
    m_meshFlags = other.m_meshFlags;
    m_meshName = other.m_meshName;
    m_faceNormals = other.m_faceNormals;
    m_faces = other.m_faces;
    m_smoothingThreshold = other.m_smoothingThreshold;
    m_vertexNormals = other.m_vertexNormals;
    m_vertices = other.m_vertices;
}

// Both branches must keep the same field order, because the archive holds no field names. A new
// field goes at the end behind a higher version number, as the smoothing threshold does.
void TriangularMeshObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2);
        C3DObject::Serialize(ar);
        ar << m_meshFlags << m_meshName;
        m_faceNormals.Serialize(ar);
        m_faces.Serialize(ar);
        m_vertexNormals.Serialize(ar);
        m_vertices.Serialize(ar);
        ar << m_smoothingThreshold;
        return;
    }
    DiscardDrawPlan();
    const std::uint32_t version = ReadVersionWord(ar, 2);
    C3DObject::Serialize(ar);
    ar >> m_meshFlags >> m_meshName;
    m_faceNormals.Serialize(ar);
    m_faces.Serialize(ar);
    m_vertexNormals.Serialize(ar);
    m_vertices.Serialize(ar);
    // Version 1 data has no threshold, so it gets 1.0, the same value a new mesh starts with.
    m_smoothingThreshold = 1.0f;
    if (version >= 2)
        ar >> m_smoothingThreshold;
    // The flags just read can carry the bounds bit from the time of saving. Clearing it makes the
    // next CalculateBounds scan the loaded vertices.
    ClearBoundsCalculated();
}

int TriangularMeshObject::ValidateFaces()
{
    DiscardDrawPlan();
    if (m_faces.GetSize() == 0)
        return 0;
    const int vertexCount = m_vertices.GetSize();
    // With 8 vertices, index 7 stays and index 8 becomes 0. The face count is unchanged, so face
    // numbers held elsewhere keep their meaning, unlike after RemoveFacesOutsideVertices.
    const auto valid = [vertexCount](std::uint16_t index) { return index < vertexCount ? index : std::uint16_t(0); };
    for (int i = 0; i < m_faces.GetSize(); ++i) {
        TriangularFace& face = m_faces.ElementAt(i);
        face.SetA(valid(face.GetA()));
        face.SetB(valid(face.GetB()));
        face.SetC(valid(face.GetC()));
    }
    return 1;
}

int TriangularMeshObject::RemoveFacesOutsideVertices()
{
    DiscardDrawPlan();
    const int vertexCount = m_vertices.GetSize();
    int removed = 0;
    // Walks from the end so that a removal shifts only faces already checked; a forward walk would
    // skip the face that moves into the gap.
    for (int i = m_faces.GetSize() - 1; i >= 0; --i) {
        const TriangularFace& face = m_faces[i];
        if (face.GetA() >= vertexCount || face.GetB() >= vertexCount || face.GetC() >= vertexCount) {
            m_faces.RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

int TriangularMeshObject::CalculateFaceNormals()
{
    // A set flag keeps the stored normals as they are, for example those read from an archive.
    // Clear it first to force a recalculation.
    if (AreFaceNormalsCalculated())
        return 1;
    DiscardDrawPlan();
    m_faceNormals.RemoveAll();
    if (m_faces.GetSize() == 0)
        return 0;
    const int vertexCount = m_vertices.GetSize();
    m_faceNormals.SetSize(m_faces.GetSize());
    for (int i = 0; i < m_faces.GetSize(); ++i) {
        const TriangularFace& face = m_faces[i];
        CSVector normal(0, 0, 0);
        // A face with a bad index keeps the zero normal, so the normals still match the faces one
        // to one by position.
        if (face.GetA() < vertexCount && face.GetB() < vertexCount && face.GetC() < vertexCount) {
            const CSVector& b = m_vertices[face.GetB()];
            // For a = (1,0,0), b = (0,0,0) and c = (0,1,0) this gives (0,0,1). Seen from the side
            // the normal points to, the corners run clockwise, which is why DrawRendered sets
            // GL_CW as the front.
            normal = (m_vertices[face.GetA()] - b).Cross(m_vertices[face.GetC()] - b);
            normal.Normalize();
        }
        m_faceNormals[i] = normal;
    }
    return 1;
}

// Adds each face's normal to its three corners, then averages and normalises. It reads
// m_faceNormals, so CalculateFaceNormals has to run first; without face normals every vertex
// normal stays zero.
int TriangularMeshObject::CalculateVertexNormals()
{
    if (AreVertexNormalsCalculated())
        return 1;
    DiscardDrawPlan();
    m_vertexNormals.RemoveAll();
    const int vertexCount = m_vertices.GetSize();
    if (vertexCount == 0)
        return 0;
    m_vertexNormals.SetSize(vertexCount);
    for (int i = 0; i < vertexCount; ++i)
        m_vertexNormals[i] = CSVector(0, 0, 0);
    if (m_faces.GetSize() == 0)
        return 0;
    std::vector<int> received(vertexCount, 0);
    // The smaller count guards against faces that have no normal yet.
    const int faceCount = std::min(m_faces.GetSize(), m_faceNormals.GetSize());
    for (int i = 0; i < faceCount; ++i) {
        const TriangularFace& face = m_faces[i];
        for (std::uint16_t index : {face.GetA(), face.GetB(), face.GetC()}) {
            if (index >= vertexCount)
                continue;
            m_vertexNormals[index] += m_faceNormals[i];
            ++received[index];
        }
    }
    for (int i = 0; i < vertexCount; ++i) {
        if (received[i] == 0)
            continue;
        // Normals (1,0,0) and (0,1,0) average to (0.5,0.5,0), which normalises to about
        // (0.71,0.71,0). Vertices that received nothing are skipped above, which avoids dividing
        // by zero.
        m_vertexNormals[i] /= float(received[i]);
        m_vertexNormals[i].Normalize();
    }
    return 1;
}

// Writes into the shared colour list, so other faces with the same material index change too. The
// draw plan can stay, since it records material indices and the colours are looked up when it is
// sent.
void TriangularMeshObject::SetSurfaceColor(const CNamedColor& color, int faceIndex)
{
    if (faceIndex < 0 || faceIndex >= m_faces.GetSize() || !m_materialColors)
        return;
    const int material = m_faces[faceIndex].GetMaterialIndex();
    if (material < m_materialColors->GetSize())
        m_materialColors->SetAt(material, color);
}

void TriangularMeshObject::OutputVertsAndFaces(std::ostream& out) const
{
    out << "Object " << m_meshName << ": " << m_vertices.GetSize() << " vertices, " << m_faces.GetSize()
        << " faces\n";
    for (int i = 0; i < m_vertices.GetSize(); ++i) {
        const CSVector& v = m_vertices.GetData()[i];
        out << "v " << i << ": " << v.x << ' ' << v.y << ' ' << v.z << '\n';
    }
    for (int i = 0; i < m_faces.GetSize(); ++i) {
        const TriangularFace& f = m_faces.GetData()[i];
        out << "f " << i << ": " << f.GetA() << ' ' << f.GetB() << ' ' << f.GetC() << " flags " << f.GetFlags()
            << " material " << f.GetMaterialIndex() << '\n';
    }
}

// Scans the vertices only while the bounds flag is clear, then derives m_bounds from the cached
// local box for the given time. After vertices move, ClearBoundsCalculated must be called to get a
// new scan.
int TriangularMeshObject::CalculateBounds(double time)
{
    if (!AreBoundsCalculated()) {
        // The limits start inverted so that the first vertex replaces both, provided coordinates
        // lie within 2e10 of zero. With x values -1 and 3 the box runs from -1 to 3.
        CSVector minimum(2e10f, 2e10f, 2e10f);
        CSVector maximum(-2e10f, -2e10f, -2e10f);
        for (int i = 0; i < m_vertices.GetSize(); ++i) {
            const CSVector& v = m_vertices.GetData()[i];
            minimum.SetVector(std::min(minimum.x, v.x), std::min(minimum.y, v.y), std::min(minimum.z, v.z));
            maximum.SetVector(std::max(maximum.x, v.x), std::max(maximum.y, v.y), std::max(maximum.z, v.z));
        }
        m_localBounds.FromMinMax(minimum, maximum);
        SetBoundsCalculated();
    }
    // Starts again from the untransformed box on each call; transforming the previous result would
    // pile one transform on another.
    m_bounds = m_localBounds;
    PrepareFrameAtTime(time);
    m_bounds.CalculateBounds(m_animationTransform);
    return 1;
}

// ---- Drawing ----

const CNamedColor* TriangularMeshObject::FaceColor(const TriangularFace& face) const
{
    return MaterialColor(face.GetMaterialIndex());
}

// Needs a list with at least one colour, which both drawing methods check before they get here.
// With 3 colours, index 2 is used as it is and index 5 falls back to 0.
const CNamedColor* TriangularMeshObject::MaterialColor(int materialIndex) const
{
    return m_materialColors->GetElement(materialIndex < m_materialColors->GetSize() ? materialIndex : 0);
}

// One index selects both a vertex and its normal, so it is checked against both counts. The caller
// must pass a valid face index, as it is not checked before the face is read.
int TriangularMeshObject::IsDrawable(int faceIndex) const
{
    const TriangularFace& face = m_faces.GetData()[faceIndex];
    const int vertexCount = m_vertices.GetSize();
    const int normalCount = m_vertexNormals.GetSize();
    for (std::uint16_t index : {face.GetA(), face.GetB(), face.GetC()})
        if (index >= vertexCount || index >= normalCount)
            return 0;
    return faceIndex < m_faceNormals.GetSize() ? 1 : 0;
}

int TriangularMeshObject::DrawObject(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    if (parameters->IsRender() || parameters->IsFastRender()) {
        if (!DrawRendered(parameters))
            return 0;
    } else if (parameters->IsOutline()) {
        if (!DrawOutline(parameters))
            return 0;
    }
    return C3DObject::DrawObject(parameters);
}

int TriangularMeshObject::DrawRendered(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    if (!m_materialColors || m_materialColors->GetSize() == 0)
        return 1;
    glDisable(GL_CULL_FACE);
    // Culling is off and either side may show, so OpenGL lights back faces with the reversed
    // normal.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glFrontFace(GL_CW);
    // A flattened shadow keeps the shadow colour the scene made current, whatever the
    // faces' own colours.
    const bool shadows = parameters->IsDrawingShadows() != 0;

    // A band's walk only reads: the preparing walk made the plan for the frame.
    if (!parameters->IsSelecting() && m_drawFromArrays && (!parameters->IsBandWalk() || HasCurrentDrawPlan())) {
        // Both sides are drawn, so culling keeps every triangle; those that may cover no
        // pixel centre are left out.
        DrawPlan().Send(
            [&](int material) {
                if (!shadows)
                    PrepareMaterialColors(*MaterialColor(material));
            },
            [&] { return ShouldTerminateDrawing(parameters) != 0; }, pollInterval, FacingCull(),
            CoverageCull::FromCurrentState());
    } else {
        // No material matches -1, so the first face drawn sets its colours; later faces do so only
        // when the material changes.
        int previousMaterial = -1;
        for (int i = 0; i < m_faces.GetSize(); ++i) {
            // Leaves the loop instead of returning, so that the OpenGL state is still put back
            // below. The poll comes at faces 50, 100 and so on.
            if (i > 0 && i % pollInterval == 0 && ShouldTerminateDrawing(parameters))
                break;
            if (!IsDrawable(i))
                continue;
            const TriangularFace& face = m_faces.GetData()[i];
            const CSVector& faceNormal = m_faceNormals.GetData()[i];
            // The name is the face's position in m_faces, so a selection hit identifies the face
            // even when earlier ones were skipped.
            glPushName(GLuint(i));
            if (!shadows && face.GetMaterialIndex() != previousMaterial) {
                PrepareMaterialColors(*FaceColor(face));
                previousMaterial = face.GetMaterialIndex();
            }
            glBegin(GL_TRIANGLES);
            for (std::uint16_t index : {face.GetA(), face.GetB(), face.GetC()}) {
                const CSVector& vertexNormal = m_vertexNormals.GetData()[index];
                // With a threshold of 0.7, a dot product of 0.8 or -0.8 takes the vertex normal
                // and 0.6 the face normal. A higher threshold therefore gives flatter shading and
                // keeps sharp edges visible.
                const bool smooth = std::fabs(vertexNormal.Dot(faceNormal)) >= m_smoothingThreshold;
                glNormal3fv(smooth ? vertexNormal : faceNormal);
                glVertex3fv(m_vertices.GetData()[index]);
            }
            glEnd();
            glPopName();
        }
    }

    // Puts back fixed values, not saved ones, so callers must expect counter-clockwise fronts,
    // culling on and one-sided lighting afterwards.
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    if (parameters->CountTrianglesSent(m_faces.GetSize()))
        glFlush();
    return 1;
}

bool TriangularMeshObject::HasCurrentDrawPlan() const
{
    // The sizes catch arrays that grew or shrank through a reference obtained earlier. An edit in
    // place leaves them equal and depends on DiscardDrawPlan.
    return m_drawPlan && m_drawPlanSizes == DrawPlanSizes();
}

std::array<int, 4> TriangularMeshObject::DrawPlanSizes() const
{
    return {m_faces.GetSize(), m_faceNormals.GetSize(), m_vertexNormals.GetSize(), m_vertices.GetSize()};
}

const MeshDrawPlan& TriangularMeshObject::DrawPlan()
{
    const std::array<int, 4> sizes = DrawPlanSizes();
    if (m_drawPlan && m_drawPlanSizes == sizes)
        return *m_drawPlan;
    // The faces as drawing them one call per corner sends them, each corner with its
    // vertex normal where that lies within the smoothing threshold of the face's normal,
    // else with the face's; normals are numbered vertex normals first, then face normals.
    m_drawPlan = std::make_unique<MeshDrawPlan>();
    MeshDrawPlan& plan = *m_drawPlan;
    // With 8 vertex normals, face 3 gets normal number 11; the lookup passed to Finish subtracts 8
    // to reach face normal 3 again.
    const auto faceNormalIndex = [&](int face) { return std::uint32_t(m_vertexNormals.GetSize() + face); };
    for (int i = 0; i < m_faces.GetSize(); ++i) {
        if (!IsDrawable(i))
            continue;
        const TriangularFace& face = m_faces.GetData()[i];
        const CSVector& faceNormal = m_faceNormals.GetData()[i];
        plan.Surface(face.GetMaterialIndex());
        plan.Begin(GL_TRIANGLES);
        for (std::uint16_t index : {face.GetA(), face.GetB(), face.GetC()}) {
            const bool smooth = std::fabs(m_vertexNormals.GetData()[index].Dot(faceNormal)) >= m_smoothingThreshold;
            plan.Normal(smooth ? index : faceNormalIndex(i));
            plan.Vertex(index);
        }
        plan.End();
    }
    const std::uint32_t vertexNormals = std::uint32_t(m_vertexNormals.GetSize());
    plan.Finish(m_vertices, [&](std::uint32_t n) -> const CSVector& {
        return n < vertexNormals ? m_vertexNormals.GetData()[n] : m_faceNormals.GetData()[n - vertexNormals];
    });
    m_drawPlanSizes = sizes;
    return plan;
}

void TriangularMeshObject::DiscardDrawPlan()
{
    m_drawPlan.reset();
}

// Draws each face as a closed line loop. Only vertex indices are checked, so outlines appear even
// before any normals are calculated.
int TriangularMeshObject::DrawOutline(CDrawingParameters* parameters)
{
    if (ShouldTerminateDrawing(parameters))
        return 0;
    if (!m_materialColors || m_materialColors->GetSize() == 0)
        return 1;
    // The loops send no normals, so lighting is turned off, and turned on again at the end only if
    // it was on before.
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    glDisable(GL_LIGHTING);

    const bool selecting = parameters->IsSelecting() != 0;
    const bool shadows = parameters->IsDrawingShadows() != 0; // drawn in the shadow colour
    const int vertexCount = m_vertices.GetSize();
    int result = 1;
    int previousMaterial = -1;
    for (int i = 0; i < m_faces.GetSize(); ++i) {
        if (i > 0 && i % pollInterval == 0 && ShouldTerminateDrawing(parameters)) {
            // Reported as 0 so that DrawObject stops before the base node is drawn; the break
            // still lets lighting be restored.
            result = 0;
            break;
        }
        const TriangularFace& face = m_faces.GetData()[i];
        if (face.GetA() >= vertexCount || face.GetB() >= vertexCount || face.GetC() >= vertexCount)
            continue;
        if (selecting)
            glPushName(GLuint(i));
        if (!shadows && face.GetMaterialIndex() != previousMaterial) {
            PrepareMaterialColors(*FaceColor(face));
            previousMaterial = face.GetMaterialIndex();
        }
        glBegin(GL_LINE_LOOP);
        for (std::uint16_t index : {face.GetA(), face.GetB(), face.GetC()})
            glVertex3fv(m_vertices.GetData()[index]);
        glEnd();
        if (selecting)
            glPopName();
    }

    if (lighting)
        glEnable(GL_LIGHTING);
    return result;
}
