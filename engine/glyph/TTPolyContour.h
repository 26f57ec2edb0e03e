#pragma once
// One flattened contour: a run of consecutive vertices of its glyph's shared
// vertex array, with its winding direction.
#include "glyph/TTContour.h"
#include "glyph/VertexArray.h"
#include "math/CSVector.h"
#include "math/CVector.h"
#include "math/Line.h"

#include <cstdint>
#include <vector>

class TTPolyContour {
public:
    enum Flags : std::uint32_t { Active = 0x1, ClockwiseWinding = 0x2 };

    TTPolyContour() = default;
    // Copies take the indices, flags and the array pointer, not the working count.
    TTPolyContour(const TTPolyContour& other) { *this = other; }
    TTPolyContour& operator=(const TTPolyContour& other)
    {
        m_firstVertexIndex = other.m_firstVertexIndex;
        m_flags = other.m_flags;
        m_lastVertexIndex = other.m_lastVertexIndex;
        m_vertexCount = other.m_vertexCount;
        m_vertices = other.m_vertices;
        return *this;
    }

    void SetVerticies(VertexArray* vertices) { m_vertices = vertices; }
    int GetVertexCount() const { return m_vertexCount; }
    int GetFirstVertexIndex() const { return m_firstVertexIndex; }
    int GetLastVertexIndex() const { return m_lastVertexIndex; }
    void SetFirstVertexIndex(int i)
    {
        m_firstVertexIndex = i;
        UpdateCount();
    }
    void SetLastVertexIndex(int i)
    {
        m_lastVertexIndex = i;
        UpdateCount();
    }

    bool IsActive() const { return (m_flags & Active) != 0; }
    void SetActive() { m_flags |= Active; }
    void ClearActive() { m_flags &= ~Active; }
    bool IsClockwiseWinding() const { return (m_flags & ClockwiseWinding) != 0; }
    void SetClockwiseWinding() { m_flags |= ClockwiseWinding; }
    void ClearClockwiseWinding() { m_flags &= ~ClockwiseWinding; }
    int GetInnerContourCount() const { return m_innerContourCount; }
    void ClearInnerContourCount() { m_innerContourCount = 0; }
    void IncrementInnerContourCount() { ++m_innerContourCount; }

    // Cyclic neighbours within the contour; -1 for an index outside it.
    int GetNextVertexIndex(int a) const;
    int GetPreviousVertexIndex(int a) const;
    Vertex* GetVertexElement(int a);
    Vertex* GetNextVertexElement(int a) { return GetVertexElement(GetNextVertexIndex(a)); }
    Vertex* GetPreviousVertexElement(int a) { return GetVertexElement(GetPreviousVertexIndex(a)); }
    const Vertex* GetVertexElement(int a) const;
    Vertex GetVertex(int a) const;
    Vertex GetNextVertex(int a) const { return GetVertex(GetNextVertexIndex(a)); }
    Vertex GetPreviousVertex(int a) const { return GetVertex(GetPreviousVertexIndex(a)); }
    CSVector GetVertexOutlinePoint(int a) const;
    CSVector GetNextVertexOutlinePoint(int a) const { return GetVertexOutlinePoint(GetNextVertexIndex(a)); }
    CSVector GetPreviousVertexOutlinePoint(int a) const { return GetVertexOutlinePoint(GetPreviousVertexIndex(a)); }
    CSVector GetVertexNormal(int a) const;
    // The edge from vertex a to the next; a default line outside the contour.
    Line GetEdge(int a) const;
    Line GetNextEdge(int a) const { return GetEdge(GetNextVertexIndex(a)); }
    Line GetPreviousEdge(int a) const { return GetEdge(GetPreviousVertexIndex(a)); }
    // Stores v at a, growing the shared array (and the contour) when needed.
    void SetVertex(int a, const Vertex& v);
    // 0 outside the contour, else 1.
    int SetVertexPoint(int a, const CVector& p);

    // Flattens a parsed contour into the shared array, from its end.
    void FromTTContour(const TTContour& contour, float scale);
    static CVector ApproximateQuadraticSpline(const CVector& s, const CVector& c, const CVector& e, double t);
    void DetermineWindingDirection();
    void ReverseWindingDirection();
    // 1 inside, 0 outside, -1 undecided, by the crossings of a ray from p.
    int IsPointInside(const CSVector& p) const;
    // The same test against the contour's edges taken beforehand with GetEdges, for
    // callers that test many points against one contour.
    static int IsPointInside(const CSVector& p, const std::vector<Line>& edges);
    // Every edge of the contour in order (GetEdge of each vertex).
    std::vector<Line> GetEdges() const;
    // Whether any two vertices of the contours (of one or of two) are at the same point.
    static bool HasCoincidentVerticies(const std::vector<const TTPolyContour*>& contours);
    int CalculateVertexNormals();
    void CorrectDuplicateVerticies();
    // Moves every vertex of this contour that lies exactly on p.
    void CorrectDuplicateVerticies(const CVector& p);
    void AdjustDuplicateVertex(int a);

private:
    void UpdateCount()
    {
        m_vertexCount = (m_firstVertexIndex < 0 || m_lastVertexIndex < m_firstVertexIndex)
                            ? 0
                            : m_lastVertexIndex - m_firstVertexIndex + 1;
    }
    bool InRange(int a) const { return m_vertices && a >= 0 && a < m_vertexCount; }

    int m_firstVertexIndex = -1;
    std::uint32_t m_flags = 0;
    int m_lastVertexIndex = -1;
    int m_vertexCount = 0;
    VertexArray* m_vertices = nullptr;
    int m_innerContourCount = 0;
};

class TTPolyContourArray : public GrowableArray<TTPolyContour> {
};
