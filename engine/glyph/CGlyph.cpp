#include "glyph/CGlyph.h"

#include "glyph/ContourUnion.h"
#include "math/CSVector.h"

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

// Made and freed with the engine library (font/EngineLibrary).
std::recursive_mutex* CGlyph::TessellationMutex = nullptr;
thread_local CGlyph* CGlyph::TessellationGlyph = nullptr;
thread_local tagD3DPOINT* CGlyph::TessellationPoints = nullptr;
thread_local std::uint16_t* CGlyph::TessellationIndicies = nullptr;
thread_local unsigned CGlyph::TessellationPointCount = 0;
thread_local unsigned CGlyph::TessellationIndexCount = 0;
thread_local unsigned CGlyph::TessellationError = 0;
thread_local VertexIndexPolygon CGlyph::FaceTessellationPolygon;

namespace {

using Callback = void (*)();

// The calling thread's GLU tessellator, made on its first glyph with the callbacks set
// and deleted when the thread ends.
struct ThreadTessellator {
    GLUtesselator* tessellator = nullptr;
    ~ThreadTessellator()
    {
        if (tessellator)
            gluDeleteTess(tessellator);
    }
};

} // namespace

// The tessellator's callbacks; they reach the glyph being built through the statics.
// The polygon data the tessellator hands to Begin, VertexData and End is the calling
// thread's statics, looked up once a glyph instead of once a vertex.
struct TessellationCallbacks {
    struct State {
        CGlyph* glyph;
        VertexIndexPolygon* polygon;
    };

    static void Begin(GLenum type, void* data)
    {
        VertexIndexPolygon& polygon = *static_cast<State*>(data)->polygon;
        polygon.RemoveAllVerticies();
        polygon.SetType(type);
    }

    static void VertexData(void* vertex, void* data)
    {
        static_cast<State*>(data)->polygon->AddVertex(*static_cast<std::uint16_t*>(vertex));
    }

    static void End(void* data) { static_cast<State*>(data)->glyph->AddTessellationPolygon(); }

    static void Error(GLenum code) { CGlyph::TessellationError = code; }

    // A crossing of contours becomes a new vertex of the glyph, used by the face alone.
    // Beyond the budget of added vertices the tessellator gets no vertex and fails.
    static void Combine(GLdouble coordinates[3], void* /*vertexData*/[4], GLfloat /*weights*/[4], void** out)
    {
        if (CGlyph::TessellationPointCount >= CGlyph::TessellationIndexCount) {
            *out = nullptr;
            return;
        }
        Vertex added;
        added.SetPoint(CVector(coordinates[0], coordinates[1], 0.0));
        VertexArray& vertices = CGlyph::TessellationGlyph->GetVerticies();
        const int position = vertices.Add(added);
        std::uint16_t* slot = &CGlyph::TessellationIndicies[CGlyph::TessellationPointCount++];
        *slot = static_cast<std::uint16_t>(position);
        *out = slot;
    }
};

CGlyph::CGlyph(std::uint32_t dataSize, const platform::GLYPHMETRICS& metrics)
    : m_dataSize(dataSize), m_glyphMetrics(metrics)
{
}

int CGlyph::ConstructGlyph(const TTGlyph& ttGlyph, float scale)
{
    if (!TessellationMutex)
        return 0;
    if (IsDefined())
        return 0;
    return FromTTGlyph(ttGlyph, scale);
}

int CGlyph::FromTTGlyph(const TTGlyph& ttGlyph, float scale)
{
    TTPolyGlyph::FromTTGlyph(ttGlyph, scale);
    if (!IsDefined())
        return 0;
    CreateFacePolygons();
    return 1;
}

int CGlyph::UniteOverlappingContours()
{
    if (!IsDefined() || !ContourUnion::ContoursOverlap(*this))
        return 0;
    // Points of the outline closer together than flattening keeps them are left out.
    std::vector<std::vector<Vertex>> loops;
    if (!ContourUnion::UniteContours(*this, 0.002 * double(GetScale()), loops))
        return 0;
    ReplaceContours(loops);
    CreateFacePolygons();
    m_flags |= ContoursUnited;
    return 1;
}

int CGlyph::CreateFacePolygons()
{
    m_facePolygons.RemoveAll();
    const TTPolyContourArray& contours = GetContours();
    unsigned total = 0;
    for (int c = 0; c < contours.GetSize(); ++c)
        total += unsigned(contours[c].GetVertexCount());
    // Indices are 16 bits wide: the contour vertices and as many added ones must fit.
    if (total == 0 || GetVerticies().GetSize() + total > 65536u)
        return 0;

    std::unique_ptr<tagD3DPOINT[]> points(new tagD3DPOINT[total]);
    std::unique_ptr<std::uint16_t[]> indices(new std::uint16_t[2 * total]);
    TessellationPoints = points.get();
    TessellationIndicies = indices.get();
    TessellationIndexCount = 2 * total;
    TessellationPointCount = total;
    unsigned k = 0;
    for (int c = 0; c < contours.GetSize(); ++c) {
        const TTPolyContour& contour = contours[c];
        const Vertex* vertices = contour.GetVertexCount() > 0 ? contour.GetVertexElement(0) : nullptr;
        for (int a = 0; a < contour.GetVertexCount(); ++a, ++k) {
            const CSVector p = vertices[a].GetPoint();
            points[k] = {p.x, p.y, p.z};
            indices[k] = static_cast<std::uint16_t>(contour.GetFirstVertexIndex() + a);
        }
    }
    TessellationGlyph = this;
    FaceTessellationPolygon.RemoveAllVerticies();

    static thread_local ThreadTessellator own;
    if (!own.tessellator && (own.tessellator = gluNewTess()) != nullptr) {
        GLUtesselator* made = own.tessellator;
        gluTessProperty(made, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessCallback(made, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&TessellationCallbacks::Begin));
        gluTessCallback(made, GLU_TESS_EDGE_FLAG, nullptr);
        gluTessCallback(made, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&TessellationCallbacks::VertexData));
        gluTessCallback(made, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&TessellationCallbacks::End));
        gluTessCallback(made, GLU_TESS_ERROR, reinterpret_cast<Callback>(&TessellationCallbacks::Error));
        gluTessCallback(made, GLU_TESS_COMBINE, reinterpret_cast<Callback>(&TessellationCallbacks::Combine));
    }
    GLUtesselator* tessellator = own.tessellator;
    if (!tessellator) {
        TessellationError = GLU_OUT_OF_MEMORY;
    } else {
        TessellationError = 0;

        // One polygon of one contour after another, as gluBeginPolygon, gluNextContour
        // and gluEndPolygon make it, with the statics as the polygon data.
        TessellationCallbacks::State state{this, &FaceTessellationPolygon};
        gluTessBeginPolygon(tessellator, &state);
        k = 0;
        for (int c = 0; c < contours.GetSize(); ++c) {
            gluTessBeginContour(tessellator);
            for (int a = 0; a < contours[c].GetVertexCount(); ++a, ++k)
                gluTessVertex(tessellator, &points[k].x, &indices[k]);
            gluTessEndContour(tessellator);
        }
        gluTessEndPolygon(tessellator);
    }

    TessellationPoints = nullptr;
    TessellationIndicies = nullptr;
    TessellationGlyph = nullptr;
    FaceTessellationPolygon.RemoveAllVerticies();
    if (TessellationError == 0) {
        SetFaceWinding();
        return 1;
    }
    TessellationError = 0;
    m_facePolygons.RemoveAll();
    return 0;
}

int CGlyph::AddTessellationPolygon()
{
    m_facePolygons.Add(FaceTessellationPolygon);
    return 1;
}

void CGlyph::SetFaceWinding()
{
    // The tessellator turns every triangle it makes of one glyph the same way, so the
    // facing is read once, from the glyph's largest triangle. A polygon can be a single
    // triangle of points on one straight line, whose own facing is only rounding.
    const VertexArray& vertices = GetVerticies();
    float facing = 0.0f;
    for (int p = 0; p < m_facePolygons.GetSize(); ++p) {
        const VertexIndexPolygon& polygon = m_facePolygons[p];
        const auto point = [&](int position) { return CSVector(vertices[polygon.GetVertex(position)].GetPoint()); };
        ForEachPolygonTriangle(polygon, [&](const std::array<int, 3>& t) {
            const float triangle = (point(t[0]) - point(t[1])).Cross(point(t[2]) - point(t[1])).z;
            if (std::fabs(triangle) > std::fabs(facing))
                facing = triangle;
        });
    }
    for (int p = 0; p < m_facePolygons.GetSize(); ++p) {
        if (facing >= 0.0f)
            m_facePolygons[p].SetClockwiseWinding();
        else
            m_facePolygons[p].ClearClockwiseWinding();
    }
}

std::size_t CGlyph::SizeOfPolygons() const
{
    std::size_t size = m_facePolygons.SizeOf();
    for (int i = 0; i < m_facePolygons.GetSize(); ++i)
        size += m_facePolygons[i].GetIndices().SizeOf();
    return size;
}

std::size_t CGlyph::SizeOfVerticies() const
{
    return GetVerticies().SizeOf();
}

std::size_t CGlyph::SizeOf() const
{
    return sizeof(*this) + SizeOfPolygons() + SizeOfVerticies();
}
