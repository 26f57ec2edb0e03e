#pragma once
// What drawing a mesh sends to OpenGL, recorded once and sent again from vertex arrays:
// the corners as positions and normals, each distinct pair once, the primitives as
// triangles by index in the order they were begun, and the surface changes between them.
// Sending a plan gives the renderer the same triangles with the same corner values as
// sending the corners one call at a time, in a few calls a surface. A plan of positions
// alone, for drawing without lighting, keeps each vertex once whatever its normals.
#include "math/CSVectorArray.h"
#include "mesh/CoverageCull.h"
#include "mesh/FacingCull.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class MeshDrawPlan {
public:
    enum Corners { PositionsAndNormals, PositionsOnly };
    explicit MeshDrawPlan(Corners corners = PositionsAndNormals) : m_withNormals(corners == PositionsAndNormals) {}

    // Recording, in the order drawing makes the calls. Normal and Vertex take indices
    // into the mesh's normals and vertices, as drawing reads them.
    void Begin(GLenum mode);
    void End();
    void Normal(std::uint32_t index) { m_normal = index; }
    void Vertex(std::uint32_t index);
    // A surface's material made current before the primitives that follow.
    void Surface(int surface);
    // Ends recording: the corners' values are taken from the mesh's arrays, the normal
    // of an index from `normalAt`.
    void Finish(const CSVectorArray& vertices, const CSVectorArray& normals);
    void Finish(const CSVectorArray& vertices, const std::function<const CSVector&(std::uint32_t)>& normalAt);

    // False when a corner was recorded before any normal: it would take a normal left
    // over from earlier drawing, which a plan cannot know.
    bool IsSendable() const { return m_sendable; }
    // Sends the plan: `surface` makes a surface's material current, and `stop`, asked
    // between primitives about every `pollInterval` triangles, ends sending when true.
    // The current normal is left as the last one recorded. False when stopped.
    bool Send(const std::function<void(int)>& surface, const std::function<bool()>& stop, int pollInterval) const;
    // The same, leaving out the triangles that back-face culling removes anyway: those
    // turned away from the point of projection (the eye, or the direction a planar shadow
    // flattens along), as `culling` foresees them from the current matrices. Whether
    // culling is on is asked before each draw, since a surface may turn it off; a draw
    // made while it is off, a plan of primitives other than triangles, or a mesh culling
    // cannot be foreseen for, is sent whole. Where `coverage` applies, the triangles that
    // cover no pixel centre are left out as well, from every draw whether culling is on or
    // off.
    bool Send(const std::function<void(int)>& surface, const std::function<bool()>& stop, int pollInterval,
              const FacingCull& culling, const CoverageCull& coverage = {}) const;

    // Threads that send plans at once, each into its own context, keep their lists of kept
    // triangles apart: each takes a slot of its own from 1 up to kThreadSlots - 1 (0, the
    // default, is the slot of every other thread), so that sending only reads what the
    // plans share.
    static constexpr int kThreadSlots = 9;
    static void SetThreadSlot(int slot);

private:
    // Replaces the quad strip just recorded by the triangles the renderer draws for it.
    void SplitQuadStrip();

    struct Step {
        GLenum mode; // 0 for a surface change
        int surface;
        std::uint32_t first;
        std::uint32_t count;
    };
    // The triangles kept for one point of projection (when `facing`) and one placing on the
    // window (`coverage`, when it applies): a step for each of the plan's, whose indices lie
    // at the front of `indices` (as long as the plan's, so that it is filled again in place
    // for another).
    struct Kept {
        bool facing = false;
        std::array<float, 4> viewpoint{};
        CoverageCull coverage;
        // When the list was last asked for, to make the one least recently asked for again.
        std::uint64_t asked = 0;
        std::vector<Step> steps;
        std::vector<std::uint32_t> indices;
    };
    static constexpr std::uint32_t kNoNormal = 0xFFFFFFFFu;
    // Lists of kept triangles remembered: the eye's and one for each light's shadow, or
    // the same with culling off for some surfaces.
    static constexpr std::size_t kKeptLists = 4;

    // Sends the steps; with `culling`, each draw made while culling is on sends only the
    // triangles culling keeps; with `coverage`, every draw leaves out those covering no
    // pixel centre.
    bool SendSteps(const std::function<void(int)>& surface, const std::function<bool()>& stop, int pollInterval,
                   const FacingCull* culling, const CoverageCull* coverage) const;
    // Makes the surfaces current in turn, as sending every step does, and draws nothing.
    bool SendSurfaces(const std::function<void(int)>& surface) const;
    // Each triangle's plane, for a plan drawn as triangles.
    void MakePlanes();
    // The triangles kept by `culling` and `coverage`, each left out when null. A list
    // returned stays valid while the next one is asked for.
    const Kept& KeptFor(const FacingCull* culling, const CoverageCull* coverage) const;

    std::vector<Step> m_steps;
    std::vector<std::uint32_t> m_indices;
    // Per distinct corner, the vertex and normal indices, then once finished their values.
    std::vector<std::uint64_t> m_corners;
    std::vector<float> m_positions;
    std::vector<float> m_normals;
    std::optional<std::array<float, 3>> m_lastNormal;
    std::unordered_map<std::uint64_t, std::uint32_t> m_cornerIndex;
    GLenum m_mode = 0;
    std::uint32_t m_begun = 0;
    std::uint32_t m_normal = kNoNormal;
    int m_lastSurface = -1;
    bool m_sendable = true;
    bool m_withNormals;
    // Per triangle its unit normal n and n . a, a its first corner, when the plan can leave
    // out the triangles culling removes, else empty: whether a triangle faces a point of
    // projection is then one dot product.
    std::vector<float> m_planes;
    // How far from the vertices' origin the farthest vertex lies, along any axis.
    float m_reach = 0.0f;
    // The centre of the vertices' box and the distance from it to the box's corners.
    std::array<float, 3> m_centre{};
    float m_radius = 0.0f;
    // The triangles kept for the last few points of projection and placings on the window,
    // apart for each thread slot.
    struct KeptLists {
        std::vector<Kept> lists;
        std::uint64_t asked = 0;
    };
    mutable std::array<KeptLists, kThreadSlots> m_kept;
};
