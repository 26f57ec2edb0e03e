#pragma once
// One vertex of a flattened glyph contour: the outline point, the unit normals
// of its arriving and leaving edges, their averaged vertex normal, the mitre
// factor of the corner and its classification.
#include "math/CVector.h"

#include <cstdint>

class Vertex {
public:
    enum Flags : std::uint32_t { UseThisNormal = 0x1, Approximate = 0x2, Interior = 0x4 };
    enum Edges : int { ArrivingEdge = 1, VertexNormal = 2, LeavingEdge = 3 };
    // Which way a bevel normal leans: towards the back face, the side itself, or the front face.
    enum Faces : int { BackFace = 1, SideFace = 2, FrontFace = 3 };

    // The front face looks towards +z, the back face towards -z.
    static const CVector FrontFaceNormal;
    static const CVector BackFaceNormal;

    Vertex() = default;

    CVector GetPoint() const { return m_point; }
    void SetPoint(const CVector& p) { m_point = p; }
    // 1 arriving edge, 3 leaving edge, anything else the vertex normal.
    CVector GetNormal(int edge) const
    {
        return edge == ArrivingEdge ? m_arrivingNormal : edge == LeavingEdge ? m_leavingNormal : m_vertexNormal;
    }
    void SetNormal(int edge, const CVector& n)
    {
        (edge == ArrivingEdge ? m_arrivingNormal : edge == LeavingEdge ? m_leavingNormal : m_vertexNormal) = n;
    }
    double GetMitreFactor() const { return m_mitreFactor; }

    bool IsApproximate() const { return (m_flags & Approximate) != 0; }
    void SetApproximate() { m_flags |= Approximate; }
    void ClearApproximate() { m_flags &= ~Approximate; }
    bool IsInterior() const { return (m_flags & Interior) != 0; }
    void SetInterior() { m_flags |= Interior; }
    void ClearInterior() { m_flags &= ~Interior; }
    bool ShouldUseThisNormal() const { return (m_flags & UseThisNormal) != 0; }
    void SetUseThisNormal() { m_flags |= UseThisNormal; }
    void ClearUseThisNormal() { m_flags &= ~UseThisNormal; }
    std::uint32_t GetFlags() const { return m_flags; }

    // From the two edge normals: the vertex normal (their unit average), the
    // mitre factor 1 / c with c = |vertex normal . leaving normal| raised to at
    // least 0.25, and the interior flag of a concave corner sharper than a right angle.
    void CalculateVertex();

    // Corner queries of the extruded character. A smooth vertex (use-this-normal) that is
    // not interior answers with its vertex normal where an edge normal is asked for.
    CVector GetEdgeNormal(int edge) const;
    // The normal tilted 45 degrees from the side towards the given face.
    CVector GetBevelNormal(int face, int edge) const;
    // Sideways offset of the bevel ring at a corner depth: along the selected edge
    // normal for an interior vertex, else along the mitred vertex normal.
    CVector GetBevelPoint(double depth, int edge) const;
    // The 45-degree rings of outer (convex) and inner (concave) rounded corners.
    CVector GetOuterRoundPoint(double depth, int edge) const;
    CVector GetInnerRoundPoint(double depth, int edge) const;

private:
    double m_mitreFactor = 0.0;
    std::uint32_t m_flags = 0;
    CVector m_leavingNormal{0.0, 0.0, 0.0};
    CVector m_vertexNormal{0.0, 0.0, 0.0};
    CVector m_point{0.0, 0.0, 0.0};
    CVector m_arrivingNormal{0.0, 0.0, 0.0};
};
