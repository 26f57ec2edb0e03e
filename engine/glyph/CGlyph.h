#pragma once
// The flattened glyph of one character with the triangles of its face, cut by the GLU
// polygon tessellator with the non-zero winding rule and kept as index polygons into the
// glyph's vertex array. The tessellator's callbacks reach the glyph being built through
// the static state below, which each thread holds for itself together with its own
// tessellator object, so that glyphs build on several threads at once. The library-wide
// mutex exists while the engine library is loaded; construction refuses without it.
#include "fonts/FontRecords.h"
#include "geometry/VertexIndexPolygon.h"
#include "glyph/TTPolyGlyph.h"

#include <cstdint>
#include <mutex>

struct tagD3DPOINT {
    double x, y, z;
};

class CGlyph : public TTPolyGlyph {
public:
    enum Flags : std::uint32_t { Invalid = 0x1, ContoursUnited = 0x2 };

    CGlyph(std::uint32_t dataSize, const platform::GLYPHMETRICS& metrics);
    CGlyph(const CGlyph& other) = default;
    CGlyph& operator=(const CGlyph& other) = default;

    // Builds the glyph with FromTTGlyph. 0 when the engine library's mutex does not exist
    // or the glyph was built before.
    int ConstructGlyph(const TTGlyph& ttGlyph, float scale);
    // Flattens the outline and tessellates its face; 0 when the outline gave no glyph.
    // A failed tessellation still counts as built, with no face polygons.
    int FromTTGlyph(const TTGlyph& ttGlyph, float scale);

    // Where the glyph's contours cross, touch or overlap, replaces them by the outline of
    // the area they fill together and cuts the face again, so that walls and corners built
    // on the contours follow only the boundary of the face. 1 when the contours were
    // replaced; 0, the glyph untouched, when no two edges meet or the outline cannot be made.
    int UniteOverlappingContours();

    std::uint32_t GetDataSize() const { return m_dataSize; }
    VertexIndexPolygonArray& GetFacePolygons() { return m_facePolygons; }
    const VertexIndexPolygonArray& GetFacePolygons() const { return m_facePolygons; }
    bool IsInvalid() const { return (m_flags & Invalid) != 0; }
    void SetInvalid() { m_flags |= Invalid; }
    void ClearInvalid() { m_flags &= ~Invalid; }
    // Whether UniteOverlappingContours replaced the contours.
    bool AreContoursUnited() const { return (m_flags & ContoursUnited) != 0; }
    const platform::GLYPHMETRICS& GetGlyphMetrics() const { return m_glyphMetrics; }
    int GetAdvanceWidth() const { return IsInvalid() ? 0 : m_glyphMetrics.gmCellIncX; }
    std::size_t SizeOf() const;
    std::size_t SizeOfPolygons() const;
    std::size_t SizeOfVerticies() const;

    // Created when the engine library loads, destroyed when it unloads.
    static std::recursive_mutex* TessellationMutex;
    // The calling thread's tessellation state.
    static thread_local CGlyph* TessellationGlyph;
    static thread_local tagD3DPOINT* TessellationPoints;
    static thread_local std::uint16_t* TessellationIndicies;
    static thread_local unsigned TessellationPointCount;
    static thread_local unsigned TessellationIndexCount;
    static thread_local unsigned TessellationError;
    static thread_local VertexIndexPolygon FaceTessellationPolygon;

private:
    int CreateFacePolygons();
    int AddTessellationPolygon();
    void SetFaceWinding();
    friend struct TessellationCallbacks;

    std::uint32_t m_dataSize;
    VertexIndexPolygonArray m_facePolygons;
    std::uint32_t m_flags = 0;
    platform::GLYPHMETRICS m_glyphMetrics;
};
