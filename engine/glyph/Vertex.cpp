#include "glyph/Vertex.h"

#include <cmath>

void Vertex::CalculateVertex()
{
    m_vertexNormal = (m_leavingNormal + m_arrivingNormal) * 0.5;
    m_vertexNormal.Normalize();
    double c = std::fabs(m_vertexNormal.Dot(m_leavingNormal));
    if (c < 0.25)
        c = 0.25;
    m_mitreFactor = 1.0 / c;
    if (m_arrivingNormal.Cross(m_leavingNormal).z > 0.0 && c < 0.707)
        SetInterior();
    else
        ClearInterior();
}
