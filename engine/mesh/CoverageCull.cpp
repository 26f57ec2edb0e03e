#include "mesh/CoverageCull.h"

#include "mesh/ClipMatrix.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The share of a value's size that rounding in float may move it by, here or in the
// renderer: many times the float's precision, for the transformation's few operations.
constexpr float kRounding = 1e-5f;

} // namespace

CoverageCull CoverageCull::FromCurrentState()
{
    return FromCurrentState(kMargin);
}

CoverageCull CoverageCull::FromCurrentState(float margin)
{
    CoverageCull cull;
#if !defined(__SSE2__)
    (void)margin;
    return cull;
#endif
    GLint renderMode = 0, sampleBuffers = 0;
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (renderMode != GL_RENDER || polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL || sampleBuffers != 0 ||
        glIsEnabled(GL_POLYGON_SMOOTH))
        return cull;

    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0 || viewport[2] > kWidest || viewport[3] > kWidest ||
        !std::isfinite(margin))
        return cull;
    const ClipMatrix clip = CurrentClipMatrix();
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const float element = float(clip[i]);
        if (!std::isfinite(element))
            return cull;
        cull.m_matrix[i] = element;
    }
    for (std::size_t i = 0; i < 4; ++i)
        cull.m_viewport[i] = viewport[i];
    cull.m_written = {0, 0, viewport[2], viewport[3]};
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        // The scissor rectangle within the viewport; when they do not meet, an empty range
        // at the first column or row, which no span reaches.
        for (int axis = 0; axis < 2; ++axis) {
            const std::size_t a = std::size_t(axis);
            const int first = std::clamp(box[a] - viewport[a], 0, viewport[a + 2]);
            const int end = std::clamp(box[a] + std::max(box[a + 2], 0) - viewport[a], 0, viewport[a + 2]);
            cull.m_written[a] = first;
            cull.m_written[a + 2] = std::max(end, first);
        }
    }
    cull.m_margin = margin;
    cull.m_applies = true;
    return cull;
}

bool CoverageCull::Pays(const std::array<float, 3>& centre, float radius, std::size_t triangles) const
{
    const float* m = m_matrix.data();
    const auto length = [&](int row) {
        return std::sqrt(m[row] * m[row] + m[4 + row] * m[4 + row] + m[8 + row] * m[8 + row]);
    };
    // Clip w of the centre, and whether the mesh may reach the eye.
    const float w = m[3] * centre[0] + m[7] * centre[1] + m[11] * centre[2] + m[15];
    if (!(w - radius * length(3) > 0.0f))
        return true;
    // The box's width on the window: the diameter times half the viewport over w.
    const auto across = [&](int row, int cells) { return radius * float(cells) * length(row) / w; };
    return across(0, m_viewport[2]) * across(1, m_viewport[3]) < kPaysBelowPixels * float(triangles);
}

bool CoverageCull::MayReach(const std::array<float, 3>& centre, float radius) const
{
    float corners[8 * 3];
    for (int corner = 0; corner < 8; ++corner)
        for (int axis = 0; axis < 3; ++axis)
            corners[corner * 3 + axis] =
                centre[std::size_t(axis)] + ((corner >> axis) & 1 ? radius : -radius);
    const float reach = std::max({std::fabs(centre[0]), std::fabs(centre[1]), std::fabs(centre[2])}) + radius;
    Span spans[8];
    ProjectCorners(corners, 8, reach, spans);
    // The box's image lies within its corners' (each corner at or behind the eye reaching
    // every pixel): the least and greatest of their spans, as for a triangle.
    Span all = spans[0];
    for (const Span& span : spans) {
        all.lowX = std::min(all.lowX, span.lowX);
        all.lowY = std::min(all.lowY, span.lowY);
        all.negatedHighX = std::min(all.negatedHighX, span.negatedHighX);
        all.negatedHighY = std::min(all.negatedHighY, span.negatedHighY);
    }
    return all.lowX <= -all.negatedHighX && all.lowY <= -all.negatedHighY;
}

void CoverageCull::ProjectCorners(const float* positions, std::size_t count, float reach, Span* spans) const
{
#if !defined(__SSE2__)
    (void)positions, (void)count, (void)reach, (void)spans;
#else
    const float* m = m_matrix.data();
    const int width = m_viewport[2], height = m_viewport[3];
    // The window's x and y, counted from the viewport's first pixel centre, are rows of
    // the matrix taken into the viewport divided by clip w: x = (sx clip x + ox clip w) / w.
    const float scaleX = 0.5f * float(width), scaleY = 0.5f * float(height);
    const float offsetX = scaleX - 0.5f, offsetY = scaleY - 0.5f;
    float row[3][4];
    for (int c = 0; c < 4; ++c) {
        row[0][c] = scaleX * m[4 * c] + offsetX * m[4 * c + 3];
        row[1][c] = scaleY * m[4 * c + 1] + offsetY * m[4 * c + 3];
        row[2][c] = m[4 * c + 3];
    }
    // Bounds on the sum of the terms' sizes in each clip coordinate, over every corner
    // within reach: the rounding of a coordinate is a share of it, here and in the
    // renderer, which takes the viewport's scale and place after the division.
    const auto terms = [&](int r) {
        return reach * (std::fabs(m[r]) + std::fabs(m[4 + r]) + std::fabs(m[8 + r])) + std::fabs(m[12 + r]);
    };
    const float sizeW = terms(3);
    const __m128 termsX = _mm_set1_ps(kRounding * (scaleX * terms(0) + offsetX * sizeW));
    const __m128 termsY = _mm_set1_ps(kRounding * (scaleY * terms(1) + offsetY * sizeW));
    const __m128 termsW = _mm_set1_ps(kRounding * sizeW);
    __m128 rows[3][4];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            rows[r][c] = _mm_set1_ps(row[r][c]);
    // The margin, with the rounding of the viewport's place on the window.
    const auto placing = [&](int origin, int cells) {
        return m_margin + kRounding * (std::fabs(float(origin)) + float(cells) + 1.0f);
    };
    const __m128 marginX = _mm_set1_ps(placing(m_viewport[0], width));
    const __m128 marginY = _mm_set1_ps(placing(m_viewport[1], height));
    const __m128 signless = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i wholeOne = _mm_set1_epi32(1);
    // Clamping bounds, for the pixels that may be written from first up to end: the least
    // pixel reached lies in [first, end], the greatest in [first - 1, end - 1]. Clamping
    // each corner's span and taking the least and greatest over a triangle's corners gives
    // the clamped span of the triangle.
    const int firstX = m_written[0], firstY = m_written[1], endX = m_written[2], endY = m_written[3];
    const __m128 lowestX = _mm_set1_ps(float(firstX)), lowestY = _mm_set1_ps(float(firstY));
    const __m128 highestX = _mm_set1_ps(float(firstX - 1)), highestY = _mm_set1_ps(float(firstY - 1));
    const __m128 cellsX = _mm_set1_ps(float(endX)), lastX = _mm_set1_ps(float(endX - 1));
    const __m128 cellsY = _mm_set1_ps(float(endY)), lastY = _mm_set1_ps(float(endY - 1));
    const __m128i firstEveryX = _mm_set1_epi32(firstX), firstEveryY = _mm_set1_epi32(firstY);
    const __m128i everyX = _mm_set1_epi32(1 - endX), everyY = _mm_set1_epi32(1 - endY);
    // The least pixel centre at or above `low`, and one minus the greatest at or below
    // `high` (the greatest negated). The operands' order makes anything not a number reach
    // every pixel: minimum and maximum return their second operand then.
    const auto least = [&](__m128 low, __m128 lowest, __m128 cells) {
        const __m128 clamped = _mm_min_ps(_mm_max_ps(low, lowest), cells);
        const __m128i truncated = _mm_cvttps_epi32(clamped);
        return _mm_sub_epi32(truncated, _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(truncated), clamped)));
    };
    const auto negatedGreatest = [&](__m128 high, __m128 highest, __m128 last) {
        const __m128 clamped = _mm_max_ps(_mm_min_ps(high, last), highest);
        return _mm_sub_epi32(wholeOne, _mm_cvttps_epi32(_mm_add_ps(clamped, one)));
    };
    const auto project = [&](const float* p, Span* out) __attribute__((always_inline)) {
        // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3 into the x, y and z of the four corners.
        const __m128 a = _mm_loadu_ps(p), b = _mm_loadu_ps(p + 4), c = _mm_loadu_ps(p + 8);
        const __m128 x = _mm_shuffle_ps(a, _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 3, 0));
        const __m128 y = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)),
                                        _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 z = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)),
                                        _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)), _MM_SHUFFLE(2, 0, 2, 0));
        const auto dot = [&](const __m128* r) {
            return _mm_add_ps(_mm_add_ps(_mm_mul_ps(r[0], x), _mm_mul_ps(r[1], y)),
                              _mm_add_ps(_mm_mul_ps(r[2], z), r[3]));
        };
        const __m128 clipW = dot(rows[2]);
        const __m128 inverseW = _mm_div_ps(one, clipW);
        const __m128 windowX = _mm_mul_ps(dot(rows[0]), inverseW), windowY = _mm_mul_ps(dot(rows[1]), inverseW);
        // The rounding of the row and of w carried through the division, many times over.
        const __m128 spreadX = _mm_add_ps(
            marginX, _mm_mul_ps(inverseW, _mm_add_ps(termsX, _mm_mul_ps(_mm_and_ps(windowX, signless), termsW))));
        const __m128 spreadY = _mm_add_ps(
            marginY, _mm_mul_ps(inverseW, _mm_add_ps(termsY, _mm_mul_ps(_mm_and_ps(windowY, signless), termsW))));
        // A clip w within rounding of zero (or not a number) may be at or behind the eye:
        // such a corner reaches every pixel.
        const __m128i placed = _mm_castps_si128(_mm_cmpgt_ps(clipW, termsW));
        const auto orEvery = [&](__m128i value, __m128i every) {
            return _mm_or_si128(_mm_and_si128(placed, value), _mm_andnot_si128(placed, every));
        };
        const __m128i lowX = orEvery(least(_mm_sub_ps(windowX, spreadX), lowestX, cellsX), firstEveryX);
        const __m128i lowY = orEvery(least(_mm_sub_ps(windowY, spreadY), lowestY, cellsY), firstEveryY);
        const __m128i highX = orEvery(negatedGreatest(_mm_add_ps(windowX, spreadX), highestX, lastX), everyX);
        const __m128i highY = orEvery(negatedGreatest(_mm_add_ps(windowY, spreadY), highestY, lastY), everyY);
        // Each corner's four numbers side by side, as 16-bit spans.
        const __m128i lows = _mm_packs_epi32(lowX, lowY), highs = _mm_packs_epi32(highX, highY);
        const __m128i first = _mm_unpacklo_epi16(lows, highs), second = _mm_unpackhi_epi16(lows, highs);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(first, second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out) + 1, _mm_unpackhi_epi16(first, second));
    };
    // Four corners at a time; the last few copied beside zeros.
    std::size_t first = 0;
    for (; first + 4 <= count; first += 4)
        project(positions + 3 * first, spans + first);
    if (first < count) {
        float padded[12] = {};
        Span written[4];
        std::copy(positions + 3 * first, positions + 3 * count, padded);
        project(padded, written);
        std::copy(written, written + (count - first), spans + first);
    }
#endif
}
