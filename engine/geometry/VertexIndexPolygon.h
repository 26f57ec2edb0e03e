#pragma once
// Index polylines and polygons into a glyph's vertex array. A polyline is cyclic and
// knows whether it winds clockwise; a polygon adds its own active flag and the OpenGL
// primitive (GL_TRIANGLES, GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN) its indices form.
#include "geometry/GrowableArray.h"
#include "geometry/VertexIndexArray.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>

class VertexIndexPolyline {
public:
    enum Flags : std::uint32_t { Active = 0x1, ClockwiseWinding = 0x2 };

    int GetSize() const { return m_indices.GetSize(); }
    VertexIndexArray& GetIndices() { return m_indices; }
    const VertexIndexArray& GetIndices() const { return m_indices; }
    // Cyclic neighbours; -1 for a position outside the polyline.
    int GetNextVertexIndex(int i) const
    {
        if (i < 0 || i >= GetSize())
            return -1;
        return i == GetSize() - 1 ? 0 : i + 1;
    }
    int GetPreviousVertexIndex(int i) const
    {
        if (i < 0 || i >= GetSize())
            return -1;
        return i == 0 ? GetSize() - 1 : i - 1;
    }
    // The index stored at a position (0 out of range).
    int GetVertex(int i) const { return i < 0 || i >= GetSize() ? 0 : m_indices.GetAt(i); }
    int GetNextVertex(int i) const { return GetVertex(GetNextVertexIndex(i)); }
    int GetPreviousVertex(int i) const { return GetVertex(GetPreviousVertexIndex(i)); }
    void SetVertex(int i, std::uint16_t index) { m_indices.SetAtGrow(i, index); }
    void AddVertex(std::uint16_t index) { m_indices.Add(index); }
    void RemoveAllVerticies() { m_indices.RemoveAll(); }

    bool IsActive() const { return (m_flags & Active) != 0; }
    void SetActive() { m_flags |= Active; }
    void ClearActive() { m_flags &= ~Active; }
    bool IsClockwiseWinding() const { return (m_flags & ClockwiseWinding) != 0; }
    void SetClockwiseWinding() { m_flags |= ClockwiseWinding; }
    void ClearClockwiseWinding() { m_flags &= ~ClockwiseWinding; }

private:
    VertexIndexArray m_indices;
    std::uint32_t m_flags = 0;
};

class VertexIndexPolygon : public VertexIndexPolyline {
public:
    enum PolygonFlags : std::uint32_t { PolygonActive = 0x1 };

    bool IsActive() const { return (m_polygonFlags & PolygonActive) != 0; }
    void SetActive() { m_polygonFlags |= PolygonActive; }
    void ClearActive() { m_polygonFlags &= ~PolygonActive; }
    unsigned GetType() const { return m_type; }
    void SetType(unsigned type) { m_type = type; }

private:
    std::uint32_t m_polygonFlags = 0;
    unsigned m_type = 0;
};

class VertexIndexPolygonArray : public GrowableArray<VertexIndexPolygon> {
};

// Calls `triangle` with each triangle of a polygon as a triple of positions into it, in the
// order OpenGL draws its primitive: every triangle of a strip or fan turns the same way.
template <typename Triangle>
void ForEachPolygonTriangle(const VertexIndexPolygon& polygon, Triangle triangle)
{
    const int size = polygon.GetSize();
    switch (polygon.GetType()) {
    case GL_TRIANGLES:
        for (int i = 0; i < size - 2; i += 3)
            triangle(std::array<int, 3>{i, i + 1, i + 2});
        break;
    case GL_TRIANGLE_STRIP:
        for (int i = 0; i < size - 2; i += 2) {
            triangle(std::array<int, 3>{i, i + 1, i + 2});
            if (i + 2 < size - 1)
                triangle(std::array<int, 3>{i + 2, i + 1, i + 3});
        }
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 0; i < size - 2; ++i)
            triangle(std::array<int, 3>{0, i + 1, i + 2});
        break;
    default:
        break;
    }
}
