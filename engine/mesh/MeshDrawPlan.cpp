#include "mesh/MeshDrawPlan.h"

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
}

bool MeshDrawPlan::Send(const std::function<void(int)>& surface, const std::function<bool()>& stop,
                        int pollInterval) const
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
    bool stopped = false;
    int sincePoll = 0;
    for (const Step& step : m_steps) {
        if (step.mode == 0) {
            surface(step.surface);
            continue;
        }
        if (sincePoll >= pollInterval) {
            sincePoll = 0;
            if (stop()) {
                stopped = true;
                break;
            }
        }
        glDrawElements(step.mode, GLsizei(step.count), GL_UNSIGNED_INT, m_indices.data() + step.first);
        sincePoll += int(step.mode == GL_TRIANGLES ? step.count / 3 : step.count);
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
