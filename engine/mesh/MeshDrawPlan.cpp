#include "mesh/MeshDrawPlan.h"

#include <algorithm>
#include <cmath>

namespace {
// The calling thread's slot of kept lists.
thread_local int threadSlot = 0;
} // namespace

void MeshDrawPlan::SetThreadSlot(int slot)
{
    threadSlot = std::clamp(slot, 0, kThreadSlots - 1);
}

void MeshDrawPlan::Begin(GLenum mode)
{
    m_mode = mode;
    m_begun = std::uint32_t(m_indices.size());
}

void MeshDrawPlan::End()
{
    if (m_mode == GL_QUAD_STRIP)
        SplitQuadStrip();
    const auto count = std::uint32_t(m_indices.size()) - m_begun;
    if (count == 0)
        return;
    // Separate triangles drawn one after another are the same triangles drawn at once.
    if (m_mode == GL_TRIANGLES && !m_steps.empty() && m_steps.back().mode == GL_TRIANGLES) {
        m_steps.back().count += count;
        return;
    }
    m_steps.push_back({m_mode, -1, m_begun, count});
}

void MeshDrawPlan::SplitQuadStrip()
{
    // Each quad a, b, d, c of the strip a b c d ... as the renderer splits it: (a, b, d)
    // and (c, a, d), both ending on the quad's last corner, whose colour a flat-shaded
    // quad takes. An unpaired last corner draws nothing.
    const std::vector<std::uint32_t> strip(m_indices.begin() + m_begun, m_indices.end());
    m_indices.resize(m_begun);
    for (std::size_t q = 0; q + 3 < strip.size(); q += 2) {
        const std::uint32_t a = strip[q], b = strip[q + 1], c = strip[q + 2], d = strip[q + 3];
        m_indices.insert(m_indices.end(), {a, b, d, c, a, d});
    }
    m_mode = GL_TRIANGLES;
}

void MeshDrawPlan::Vertex(std::uint32_t index)
{
    // Without normals a vertex is one corner whatever normal came before it.
    if (!m_withNormals) {
        const auto [at, added] = m_cornerIndex.try_emplace(index, std::uint32_t(m_corners.size()));
        if (added)
            m_corners.push_back(std::uint64_t(index) << 32);
        m_indices.push_back(at->second);
        return;
    }
    if (m_normal == kNoNormal) {
        m_sendable = false;
        return;
    }
    const std::uint64_t key = (std::uint64_t(index) << 32) | m_normal;
    const auto [at, added] = m_cornerIndex.try_emplace(key, std::uint32_t(m_corners.size()));
    if (added)
        m_corners.push_back(key);
    m_indices.push_back(at->second);
}

void MeshDrawPlan::Surface(int surface)
{
    // Drawing changes no material: the same surface again changes nothing.
    if (surface == m_lastSurface)
        return;
    m_lastSurface = surface;
    m_steps.push_back({0, surface, 0, 0});
}

void MeshDrawPlan::Finish(const CSVectorArray& vertices, const CSVectorArray& normals)
{
    Finish(vertices, [&](std::uint32_t index) -> const CSVector& { return normals.GetData()[index]; });
}

void MeshDrawPlan::Finish(const CSVectorArray& vertices,
                          const std::function<const CSVector&(std::uint32_t)>& normalAt)
{
    m_cornerIndex = {};
    m_positions.resize(3 * m_corners.size());
    if (m_withNormals)
        m_normals.resize(3 * m_corners.size());
    for (std::size_t i = 0; i < m_corners.size(); ++i) {
        const CSVector& p = vertices.GetData()[m_corners[i] >> 32];
        std::copy(&p.x, &p.x + 3, &m_positions[3 * i]);
        if (m_withNormals) {
            const CSVector& n = normalAt(std::uint32_t(m_corners[i] & 0xFFFFFFFFu));
            std::copy(&n.x, &n.x + 3, &m_normals[3 * i]);
        }
    }
    // The current normal is left as drawing one corner at a time leaves it.
    if (m_normal != kNoNormal) {
        const CSVector& last = normalAt(m_normal);
        m_lastNormal = {last.x, last.y, last.z};
    }
    m_corners = {};
    MakePlanes();
}

void MeshDrawPlan::MakePlanes()
{
    m_planes.clear();
    for (KeptLists& slot : m_kept)
        slot.lists.clear();
    if (m_indices.size() % 3 != 0)
        return;
    for (const Step& step : m_steps)
        if (step.mode != 0 && (step.mode != GL_TRIANGLES || step.first % 3 != 0))
            return;
    m_reach = 0.0f;
    for (const float coordinate : m_positions)
        m_reach = std::max(m_reach, std::fabs(coordinate));
    std::array<float, 3> least{}, greatest{};
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        const std::size_t axis = i % 3;
        least[axis] = i < 3 ? m_positions[i] : std::min(least[axis], m_positions[i]);
        greatest[axis] = i < 3 ? m_positions[i] : std::max(greatest[axis], m_positions[i]);
    }
    double squared = 0.0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        m_centre[axis] = 0.5f * (least[axis] + greatest[axis]);
        squared += 0.25 * double(greatest[axis] - least[axis]) * double(greatest[axis] - least[axis]);
    }
    m_radius = float(std::sqrt(squared));
    m_planes.resize(m_indices.size() / 3 * 4);
    for (std::size_t t = 0; t < m_indices.size(); t += 3) {
        const float* a = &m_positions[3 * std::size_t(m_indices[t])];
        const float* b = &m_positions[3 * std::size_t(m_indices[t + 1])];
        const float* c = &m_positions[3 * std::size_t(m_indices[t + 2])];
        const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
        const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A triangle without area has no side: its plane stays zero and it is always kept.
        float* plane = &m_planes[t / 3 * 4];
        double d = 0.0;
        for (int k = 0; k < 3; ++k) {
            plane[k] = length > 0.0 ? float(n[k] / length) : 0.0f;
            d += double(plane[k]) * a[k];
        }
        plane[3] = float(d);
    }
}

const MeshDrawPlan::Kept& MeshDrawPlan::KeptFor(const FacingCull* culling, const CoverageCull* coverage) const
{
    static const std::array<float, 4> noViewpoint{};
    static const CoverageCull noCoverage;
    const std::array<float, 4>& viewpoint = culling ? culling->Viewpoint() : noViewpoint;
    const CoverageCull& placing = coverage ? *coverage : noCoverage;
    KeptLists& slot = m_kept[std::size_t(threadSlot)];
    std::vector<Kept>& lists = slot.lists;
    ++slot.asked;
    const auto found = std::find_if(lists.begin(), lists.end(), [&](const Kept& kept) {
        return kept.facing == (culling != nullptr) && kept.viewpoint == viewpoint && kept.coverage == placing;
    });
    if (found != lists.end()) {
        found->asked = slot.asked;
        return *found;
    }
    // The list least recently asked for is made again in place, so its storage is used
    // again; the lists never move, so one asked for just before stays valid.
    if (lists.capacity() < kKeptLists)
        lists.reserve(kKeptLists);
    Kept& kept = lists.size() < kKeptLists
                     ? lists.emplace_back()
                     : *std::min_element(lists.begin(), lists.end(),
                                         [](const Kept& a, const Kept& b) { return a.asked < b.asked; });
    kept.facing = culling != nullptr;
    kept.viewpoint = viewpoint;
    kept.coverage = placing;
    kept.asked = slot.asked;
    kept.steps.clear();
    kept.indices.resize(m_indices.size());

    std::uint32_t* const begin = kept.indices.data();
    std::uint32_t* out = begin;
    const std::uint32_t* in = m_indices.data();
    const float x = viewpoint[0], y = viewpoint[1], z = viewpoint[2], w = viewpoint[3];
    const float least = culling ? culling->LeastKeptFacing(m_reach) : 0.0f;
    // Each corner's span of pixel centres once, for the triangles' boxes.
    static thread_local std::vector<CoverageCull::Span> spans;
    if (coverage) {
        const std::size_t corners = m_positions.size() / 3;
        if (spans.size() < corners)
            spans.resize(corners);
        coverage->ProjectCorners(m_positions.data(), corners, m_reach, spans.data());
    }
    const CoverageCull::Span* const span = spans.data();
    // One step for each of the plan's, a surface change as it is, the triangles of a draw
    // that are kept (perhaps none). Every triangle's corners are written; the write
    // position moves on past those kept only. Those facing are found first, then those of
    // them that may cover a pixel centre.
    for (const Step& step : m_steps) {
        const auto first = std::uint32_t(out - begin);
        if (step.mode != 0) {
            if (culling)
                for (std::uint32_t t = step.first; t < step.first + step.count; t += 3) {
                    const float* plane = &m_planes[std::size_t(t) / 3 * 4];
                    const float facing = w * plane[3] - (plane[0] * x + plane[1] * y + plane[2] * z);
                    out[0] = in[t];
                    out[1] = in[t + 1];
                    out[2] = in[t + 2];
                    out += facing >= least ? 3 : 0;
                }
            else
                out = std::copy(in + step.first, in + step.first + step.count, out);
            if (coverage) {
                const std::uint32_t* const facing = out;
                out = begin + first;
                for (const std::uint32_t* t = out; t != facing; t += 3) {
                    const std::uint32_t a = t[0], b = t[1], c = t[2];
                    out[0] = a;
                    out[1] = b;
                    out[2] = c;
                    out += CoverageCull::MayCover(span[a], span[b], span[c]) ? 3 : 0;
                }
            }
        }
        kept.steps.push_back({step.mode, step.surface, first, std::uint32_t(out - begin) - first});
    }
    return kept;
}

bool MeshDrawPlan::Send(const std::function<void(int)>& surface, const std::function<bool()>& stop,
                        int pollInterval) const
{
    return SendSteps(surface, stop, pollInterval, nullptr, nullptr);
}

bool MeshDrawPlan::Send(const std::function<void(int)>& surface, const std::function<bool()>& stop, int pollInterval,
                        const FacingCull& culling, const CoverageCull& coverage) const
{
    const bool foreseen = !m_planes.empty() && culling.Applies(m_reach);
    // A mesh that reaches no pixel that may be written sends its surfaces alone.
    if (!m_planes.empty() && coverage.Applies() && !coverage.MayReach(m_centre, m_radius))
        return SendSurfaces(surface);
    const bool covered = !m_planes.empty() && coverage.Applies() && coverage.Pays(m_centre, m_radius, m_indices.size() / 3);
    return SendSteps(surface, stop, pollInterval, foreseen ? &culling : nullptr, covered ? &coverage : nullptr);
}

bool MeshDrawPlan::SendSurfaces(const std::function<void(int)>& surface) const
{
    for (const Step& step : m_steps)
        if (step.mode == 0)
            surface(step.surface);
    if (m_lastNormal)
        glNormal3fv(m_lastNormal->data());
    return true;
}

bool MeshDrawPlan::SendSteps(const std::function<void(int)>& surface, const std::function<bool()>& stop,
                             int pollInterval, const FacingCull* culling, const CoverageCull* coverage) const
{
    const GLboolean vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
    const GLboolean normalArray = glIsEnabled(GL_NORMAL_ARRAY);
    if (!m_indices.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, m_positions.data());
        if (m_withNormals) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, 0, m_normals.data());
        } else {
            glDisableClientState(GL_NORMAL_ARRAY);
        }
    }
    // A surface may turn culling off (both sides of a see-through material are drawn) or
    // on again: each draw sends what culling keeps only while culling is on.
    bool culled = culling && glIsEnabled(GL_CULL_FACE);
    // The lists for draws made with culling on and off, made when first needed.
    const Kept* keptCulled = nullptr;
    const Kept* keptUnculled = nullptr;
    bool stopped = false;
    int sincePoll = 0;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const Step& step = m_steps[i];
        if (step.mode == 0) {
            surface(step.surface);
            culled = culling && glIsEnabled(GL_CULL_FACE);
            continue;
        }
        if (sincePoll >= pollInterval) {
            sincePoll = 0;
            if (stop()) {
                stopped = true;
                break;
            }
        }
        const Kept* kept = nullptr;
        if (culled)
            kept = keptCulled ? keptCulled : (keptCulled = &KeptFor(culling, coverage));
        else if (coverage)
            kept = keptUnculled ? keptUnculled : (keptUnculled = &KeptFor(nullptr, coverage));
        const Step& sent = kept ? kept->steps[i] : step;
        const std::uint32_t* indices = kept ? kept->indices.data() : m_indices.data();
        if (sent.count > 0)
            glDrawElements(sent.mode, GLsizei(sent.count), GL_UNSIGNED_INT, indices + sent.first);
        sincePoll += int(sent.mode == GL_TRIANGLES ? sent.count / 3 : sent.count);
    }
    if (!vertexArray)
        glDisableClientState(GL_VERTEX_ARRAY);
    if (normalArray)
        glEnableClientState(GL_NORMAL_ARRAY);
    else
        glDisableClientState(GL_NORMAL_ARRAY);
    // With the normal array on, the current normal is left undefined; corners sent one at
    // a time leave the last one sent.
    if (m_lastNormal)
        glNormal3fv(m_lastNormal->data());
    return !stopped;
}
