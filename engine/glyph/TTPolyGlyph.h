#pragma once
// A glyph outline flattened into closed polygons: outer contours clockwise,
// holes counter-clockwise, every vertex with its edge and vertex normals.
#include "glyph/TTGlyph.h"
#include "glyph/TTPolyContour.h"
#include "glyph/VertexArray.h"

#include <cstdint>
#include <vector>

class TTPolyGlyph {
public:
    enum Flags : std::uint32_t { Composite = 0x1, Defined = 0x2 };

    TTPolyGlyph() = default;
    TTPolyGlyph(const TTPolyGlyph& other) { *this = other; }
    // Copies the vertices, the scalars and the contours, and points the copied
    // contours at this glyph's own vertex array.
    TTPolyGlyph& operator=(const TTPolyGlyph& other);
    virtual ~TTPolyGlyph() = default;

    // Empties the vertices and contours and makes n empty contours.
    void SetContourCount(int n);
    // Flattens a parsed outline; scale is the EM square (1 when 0) and sets
    // the drop distance of close points and the units of the bounds.
    int FromTTGlyph(const TTGlyph& glyph, float scale);
    // Replaces the contours by closed runs of vertices (their points and approximate
    // flags), then winds, measures and pulls them apart as FromTTGlyph does.
    void ReplaceContours(const std::vector<std::vector<Vertex>>& contours);
    // Makes outer contours clockwise and holes counter-clockwise, unless the
    // contours' nesting cannot be decided.
    void CorrectContourWinding();
    // Pulls apart vertices that coincide, within a contour and across contours.
    void CorrectDuplicateVerticies();

    VertexArray& GetVerticies() { return m_vertices; }
    const VertexArray& GetVerticies() const { return m_vertices; }
    TTPolyContourArray& GetContours() { return m_contours; }
    const TTPolyContourArray& GetContours() const { return m_contours; }
    int GetContourCount() const { return m_contourCount; }
    int GetTotalPointCount() const { return m_totalPointCount; }
    float GetScale() const { return m_scale; }
    float GetInverseScale() const { return m_inverseScale; }
    float GetXMin() const { return m_xMin; }
    void SetXMin(float v) { m_xMin = v; }
    float GetXMax() const { return m_xMax; }
    void SetXMax(float v) { m_xMax = v; }
    float GetYMin() const { return m_yMin; }
    void SetYMin(float v) { m_yMin = v; }
    float GetYMax() const { return m_yMax; }
    void SetYMax(float v) { m_yMax = v; }
    float GetWidth() const { return m_xMax - m_xMin; }
    float GetHeight() const { return m_yMax - m_yMin; }

    bool IsDefined() const { return (m_flags & Defined) != 0; }
    void SetDefined() { m_flags |= Defined; }
    void ClearDefined() { m_flags &= ~Defined; }
    bool IsComposite() const { return (m_flags & Composite) != 0; }
    void SetComposite() { m_flags |= Composite; }
    void ClearComposite() { m_flags &= ~Composite; }

    std::size_t SizeOf() const;

private:
    // The steps after flattening: winding, normals, bounds, duplicate points.
    void CompleteContours();

    VertexArray m_vertices;
    int m_contourCount = 0;
    TTPolyContourArray m_contours;
    std::uint32_t m_flags = 0;
    float m_inverseScale = 1.0f;
    int m_totalPointCount = 0;
    float m_scale = 1.0f;
    float m_xMax = 0.0f;
    float m_xMin = 0.0f;
    float m_yMax = 0.0f;
    float m_yMin = 0.0f;
};
