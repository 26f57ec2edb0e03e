/*
 * Turns the two edge normals of a corner into the normals and sideways offsets an extruded outline
 * uses; CalculateVertex must run first, because the queries read the vertex normal, mitre factor
 * and interior flag it leaves.
 */
#include "glyph/Vertex.h"

#include <cmath>

void Vertex::CalculateVertex()
{
    m_vertexNormal = (m_leavingNormal + m_arrivingNormal) * 0.5;
    m_vertexNormal.Normalize();
    double c = std::fabs(m_vertexNormal.Dot(m_leavingNormal));
    // The clamp limits the mitre factor to 4, however sharp the corner.
    if (c < 0.25)
        c = 0.25;
    m_mitreFactor = 1.0 / c;
    // A right angle gives c = 0.7071, not below 0.707, so it stays exterior.
    if (m_arrivingNormal.Cross(m_leavingNormal).z > 0.0 && c < 0.707)
        SetInterior();
    else
        ClearInterior();
}

const CVector Vertex::FrontFaceNormal(0.0, 0.0, 1.0);
const CVector Vertex::BackFaceNormal(0.0, 0.0, -1.0);

CVector Vertex::GetEdgeNormal(int edge) const
{
    if (ShouldUseThisNormal() && !IsInterior())
        return m_vertexNormal;
    return GetNormal(edge);
}

CVector Vertex::GetBevelNormal(int face, int edge) const
{
    const CVector base = GetEdgeNormal(edge);
    const CVector toward = face == BackFace ? BackFaceNormal : face == FrontFace ? FrontFaceNormal : base;
    CVector normal = (toward + base) * 0.5;
    normal.Normalize();
    return normal;
}

CVector Vertex::GetBevelPoint(double depth, int edge) const
{
    if (IsInterior())
        return GetNormal(edge) * depth;
    return m_vertexNormal * (m_mitreFactor * depth);
}

CVector Vertex::GetOuterRoundPoint(double depth, int edge) const
{
    return GetBevelPoint(depth, edge) * 0.7071;
}

CVector Vertex::GetInnerRoundPoint(double depth, int edge) const
{
    // 0.2929 is 1 - 0.7071.
    return GetBevelPoint(depth, edge) * 0.2929;
}
