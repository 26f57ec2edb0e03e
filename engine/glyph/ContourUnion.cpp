#include "glyph/ContourUnion.h"

#include "glyph/TTPolyGlyph.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace ContourUnion {

namespace {

struct Edge {
    double x0, y0, x1, y1;
    double left, right, bottom, top;
    int contour;
    int index;
    int count;  // vertices of its contour
};

// Twice the signed area of the triangle (a, b, c): positive when c lies left of a -> b.
double Side(double ax, double ay, double bx, double by, double cx, double cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

int Sign(double v)
{
    return (v > 0.0) - (v < 0.0);
}

// Whether point (px, py), on the line of the edge, lies within the edge's box.
bool WithinBox(const Edge& e, double px, double py)
{
    return px >= e.left && px <= e.right && py >= e.bottom && py <= e.top;
}

// Whether two edges cross or touch, an end on the other edge counting as touching.
bool EdgesMeet(const Edge& a, const Edge& b)
{
    const int s1 = Sign(Side(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0));
    const int s2 = Sign(Side(a.x0, a.y0, a.x1, a.y1, b.x1, b.y1));
    const int s3 = Sign(Side(b.x0, b.y0, b.x1, b.y1, a.x0, a.y0));
    const int s4 = Sign(Side(b.x0, b.y0, b.x1, b.y1, a.x1, a.y1));
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return true;
    return (s1 == 0 && WithinBox(a, b.x0, b.y0)) || (s2 == 0 && WithinBox(a, b.x1, b.y1)) ||
           (s3 == 0 && WithinBox(b, a.x0, a.y0)) || (s4 == 0 && WithinBox(b, a.x1, a.y1));
}

// Whether a runs into b's start (b follows a in its contour) and b turns straight back
// along a.
bool FoldsBack(const Edge& a, const Edge& b)
{
    const double ax = a.x1 - a.x0, ay = a.y1 - a.y0, bx = b.x1 - b.x0, by = b.y1 - b.y0;
    return ax * by - ay * bx == 0.0 && ax * bx + ay * by < 0.0;
}

} // namespace

bool ContoursOverlap(const TTPolyGlyph& glyph)
{
    // Every glyph asks this once: the calling thread keeps its lists for the next.
    static thread_local std::vector<Edge> keptEdges;
    static thread_local std::vector<std::pair<double, int>> keptOrder;
    static thread_local std::vector<Edge> keptSorted;
    // Looked up once: each use of a thread-local asks the thread's storage for it.
    std::vector<Edge>& edges = keptEdges;
    std::vector<std::pair<double, int>>& order = keptOrder;
    std::vector<Edge>& sorted = keptSorted;
    edges.clear();
    edges.reserve(std::size_t(std::max(glyph.GetTotalPointCount(), 0)));
    const TTPolyContourArray& contours = glyph.GetContours();
    for (int c = 0; c < contours.GetSize(); ++c) {
        const TTPolyContour& contour = contours[c];
        const int n = contour.GetVertexCount();
        // The contour's vertices lie one after another in the glyph's array.
        const Vertex* vertices = n > 0 ? contour.GetVertexElement(0) : nullptr;
        for (int a = 0; a < n; ++a) {
            const CVector p = vertices[a].GetPoint();
            const CVector q = vertices[a + 1 < n ? a + 1 : 0].GetPoint();
            edges.push_back({p.x, p.y, q.x, q.y, std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y),
                             std::max(p.y, q.y), c, a, n});
        }
    }
    // A sweep from left to right: each edge is tested against the later edges whose boxes
    // start before its box ends. The order is sorted by the boxes' left ends alone, and
    // the edges are laid out in that order so that the sweep reads them one after another.
    order.resize(edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i)
        order[i] = {edges[i].left, int(i)};
    std::sort(order.begin(), order.end(), [](const std::pair<double, int>& a, const std::pair<double, int>& b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    sorted.resize(edges.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        sorted[i] = edges[std::size_t(order[i].second)];
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const Edge& a = sorted[i];
        for (std::size_t j = i + 1; j < sorted.size() && sorted[j].left <= a.right; ++j) {
            const Edge& b = sorted[j];
            if (b.bottom > a.top || a.bottom > b.top)
                continue;
            if (a.contour == b.contour) {
                const bool bFollows = (a.index + 1) % a.count == b.index;
                const bool aFollows = (b.index + 1) % b.count == a.index;
                if (bFollows || aFollows) {
                    // Neighbours share their common vertex; they overlap only by folding back.
                    if ((bFollows && FoldsBack(a, b)) || (aFollows && FoldsBack(b, a)))
                        return true;
                    continue;
                }
            }
            if (EdgesMeet(a, b))
                return true;
        }
    }
    return false;
}

namespace {

using Callback = void (*)();

// One union in progress: the input vertices (their addresses are the tessellator's vertex
// data), the crossings it adds and the loops it reports.
struct Union {
    std::vector<Vertex> inputs;
    std::deque<Vertex> crossings;
    std::vector<std::vector<Vertex>> loops;
    bool failed = false;

    static void Begin(GLenum, void* self) { static_cast<Union*>(self)->loops.emplace_back(); }
    static void VertexData(void* vertex, void* self)
    {
        static_cast<Union*>(self)->loops.back().push_back(*static_cast<const Vertex*>(vertex));
    }
    static void End(void*) {}
    static void Error(GLenum, void* self) { static_cast<Union*>(self)->failed = true; }
    // A crossing of edges becomes a sharp vertex of the outline.
    static void Combine(GLdouble coordinates[3], void* /*vertexData*/[4], GLfloat /*weights*/[4], void** out,
                        void* self)
    {
        Vertex crossing;
        crossing.SetPoint(CVector(coordinates[0], coordinates[1], 0.0));
        auto& crossings = static_cast<Union*>(self)->crossings;
        crossings.push_back(crossing);
        *out = &crossings.back();
    }
};

// The calling thread's tessellator for outlines: non-zero rule, boundary loops only, seen
// from +z; made on first use and deleted when the thread ends.
struct ThreadBoundaryTessellator {
    GLUtesselator* tessellator = nullptr;
    ThreadBoundaryTessellator()
    {
        tessellator = gluNewTess();
        if (!tessellator)
            return;
        gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessProperty(tessellator, GLU_TESS_BOUNDARY_ONLY, GL_TRUE);
        gluTessNormal(tessellator, 0.0, 0.0, 1.0);
        gluTessCallback(tessellator, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&Union::Begin));
        gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&Union::VertexData));
        gluTessCallback(tessellator, GLU_TESS_END_DATA, reinterpret_cast<Callback>(&Union::End));
        gluTessCallback(tessellator, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&Union::Error));
        gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&Union::Combine));
    }
    ~ThreadBoundaryTessellator()
    {
        if (tessellator)
            gluDeleteTess(tessellator);
    }
    ThreadBoundaryTessellator(const ThreadBoundaryTessellator&) = delete;
    ThreadBoundaryTessellator& operator=(const ThreadBoundaryTessellator&) = delete;
};

// The loop without points within the drop distance of the last kept one (the first point
// counting as following the last); an empty loop when fewer than three points remain.
std::vector<Vertex> DropClosePoints(const std::vector<Vertex>& loop, double dropDistance)
{
    std::vector<Vertex> kept;
    for (const Vertex& v : loop)
        if (kept.empty() || (v.GetPoint() - kept.back().GetPoint()).Length() > dropDistance)
            kept.push_back(v);
    while (kept.size() > 1 && (kept.back().GetPoint() - kept.front().GetPoint()).Length() <= dropDistance)
        kept.pop_back();
    if (kept.size() < 3)
        kept.clear();
    return kept;
}

} // namespace

bool UniteContours(const TTPolyGlyph& glyph, double dropDistance, std::vector<std::vector<Vertex>>& loops)
{
    loops.clear();
    static thread_local ThreadBoundaryTessellator own;
    if (!own.tessellator)
        return false;

    Union work;
    work.inputs.reserve(std::size_t(std::max(glyph.GetVerticies().GetSize(), 0)));
    const TTPolyContourArray& contours = glyph.GetContours();
    std::vector<GLdouble> coordinates;
    coordinates.reserve(work.inputs.capacity() * 3);
    for (int c = 0; c < contours.GetSize(); ++c)
        for (int a = 0; a < contours[c].GetVertexCount(); ++a) {
            const Vertex& v = *contours[c].GetVertexElement(a);
            Vertex input;
            input.SetPoint(v.GetPoint());
            if (v.IsApproximate())
                input.SetApproximate();
            work.inputs.push_back(input);
            coordinates.insert(coordinates.end(), {v.GetPoint().x, v.GetPoint().y, 0.0});
        }

    gluTessBeginPolygon(own.tessellator, &work);
    std::size_t k = 0;
    for (int c = 0; c < contours.GetSize(); ++c) {
        if (contours[c].GetVertexCount() == 0)
            continue;
        gluTessBeginContour(own.tessellator);
        for (int a = 0; a < contours[c].GetVertexCount(); ++a, ++k)
            gluTessVertex(own.tessellator, &coordinates[3 * k], &work.inputs[k]);
        gluTessEndContour(own.tessellator);
    }
    gluTessEndPolygon(own.tessellator);
    if (work.failed)
        return false;

    // Seen from +z the tessellator runs outer loops counter-clockwise and holes clockwise;
    // the glyph's own convention is the other way round.
    for (std::vector<Vertex>& loop : work.loops) {
        std::reverse(loop.begin(), loop.end());
        std::vector<Vertex> kept = DropClosePoints(loop, dropDistance);
        if (!kept.empty())
            loops.push_back(std::move(kept));
    }
    return true;
}

} // namespace ContourUnion
