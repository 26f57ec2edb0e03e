#pragma once
// Which filled triangles cannot colour a pixel, foreseen from the matrices and viewport.
// The renderer gives a filled triangle a fragment only at pixel centres inside it, so a
// triangle whose box on the window holds no pixel centre of the viewport draws nothing:
// no colour, depth or stencil is written for it, and leaving it out changes no pixel.
// Small letters far from the eye are mostly such slivers and tiny facets.
//
// The test errs towards keeping: boxes are widened by a margin well beyond the renderer's
// snapping of corners to its sub-pixel grid and beyond the rounding of the transformation,
// and a triangle with a corner at or behind the eye (whose clipped image is not within its
// corners' box) is always kept.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstddef>
#include <cstdint>

class CoverageCull {
public:
    // How far, in pixels, each box is widened beyond its corners.
    static constexpr float kMargin = 1.0f / 16.0f;

    // From OpenGL's current state: the viewport, and the scissor rectangle while the
    // scissor test is on (no pixel outside it is written). Applies only when drawing makes
    // pixels of filled triangles sampled at their centres: the render mode is GL_RENDER
    // (selection and feedback record primitives without pixels), both sides are filled,
    // polygon smoothing is off, the surface has no sample buffers, and the matrices and
    // viewport can be read; and only on processors with SSE2, for which the test is written.
    static CoverageCull FromCurrentState();
    // The same test with another margin in pixels, for checking the margin itself.
    static CoverageCull FromCurrentState(float margin);

    bool Applies() const { return m_applies; }
    // The same matrices, viewport and margin: what one test keeps, the other keeps.
    bool operator==(const CoverageCull&) const = default;

    // Whether testing pays for a mesh of `triangles` triangles within `radius` of `centre`:
    // only where its triangles are small on the window, by a rough share of the window
    // each takes from the mesh's size seen at its centre's distance (or when the mesh
    // reaches the eye). A mesh whose triangles are large leaves out few, and the test
    // would cost more than it saves.
    bool Pays(const std::array<float, 3>& centre, float radius, std::size_t triangles) const;

    // False when no triangle of a mesh within `radius` of `centre` along each axis can
    // cover a pixel centre of the viewport (and scissor rectangle): the mesh draws nothing.
    bool MayReach(const std::array<float, 3>& centre, float radius) const;

    // The pixel centres a corner's box may reach, numbered from the viewport's first
    // column and row: from `low` up to `high`, the latter stored negated so that the
    // triangle's span is the least of each of its corners' four numbers.
    struct Span {
        std::int16_t lowX, lowY, negatedHighX, negatedHighY;
    };
    // Writes the span of each of the `count` corners at `positions` (x, y, z each). A
    // corner at or behind the eye, or one whose place cannot be computed, may reach every
    // pixel. `reach` bounds the absolute value of every coordinate, and so the rounding of
    // the transformation.
    void ProjectCorners(const float* positions, std::size_t count, float reach, Span* spans) const;
    // False when the triangle whose corners have the spans `a`, `b` and `c` holds no pixel
    // centre of the viewport, so that drawing it colours no pixel.
    static bool MayCover(const Span& a, const Span& b, const Span& c)
    {
#if !defined(__SSE2__)
        (void)a, (void)b, (void)c;
        return true;
#else
        const auto load = [](const Span& span) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&span)); };
        // The least of each number over the corners: least low and negated greatest high.
        const __m128i least = _mm_min_epi16(_mm_min_epi16(load(a), load(b)), load(c));
        // Low minus high along x and y, positive where no whole number lies between.
        const __m128i gap = _mm_add_epi16(least, _mm_srli_epi64(least, 32));
        return (_mm_movemask_epi8(_mm_cmpgt_epi16(gap, _mm_setzero_si128())) & 0xF) == 0;
#endif
    }

private:
    // From this many pixels a triangle, by the rough share, testing is not worth it: the
    // letters of forty lines seen whole in a view take 0.6 to 5, those of one line across
    // a picture 20 to hundreds.
    static constexpr float kPaysBelowPixels = 10.0f;
    // The widest viewport whose pixel numbers fit a span.
    static constexpr int kWidest = 32000;

    bool m_applies = false;
    float m_margin = 0.0f;
    // Projection x model-view, column after column.
    std::array<float, 16> m_matrix{};
    std::array<int, 4> m_viewport{};
    // The pixels that may be written, numbered from the viewport's first column and row:
    // first column, first row, one past the last column and row.
    std::array<int, 4> m_written{};
};
