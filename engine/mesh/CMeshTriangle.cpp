/*
 * Derives a triangle's smooth flag from its normal indices, swaps its corners and archives it.
 * Setting normals leaves the flag alone, so CheckSmooth must run after them.
 */
#include "mesh/CMeshTriangle.h"

#include "math/VersionWord.h"

#include <utility>

KV_IMPLEMENT_SERIAL(CMeshTriangle, CObject, 0x80000001)

void CMeshTriangle::CheckSmooth()
{
    // Indices are compared, not vectors: 5, 5, 5 with face normal 5 is flat, but an equal vector
    // at index 6 makes it smooth.
    if (m_normals[0] == m_normals[1] && m_normals[1] == m_normals[2] && m_normals[0] == m_faceNormalIndex)
        ClearSmooth();
    else
        SetSmooth();
}

void CMeshTriangle::ReverseDirection(int a, int b)
{
    if (a < 1 || a > 3 || b < 1 || b > 3)
        return;
    std::swap(m_vertices[a - 1], m_vertices[b - 1]);
    std::swap(m_normals[a - 1], m_normals[b - 1]);
}

void CMeshTriangle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << m_planeConstant << m_projectionAxis << m_faceNormalIndex << m_flags;
        m_interpolationVector.Serialize(ar);
        ar << m_primitiveType << m_edgeAxis << m_surfaceIndex;
        for (std::uint16_t v : m_vertices)
            ar << v;
        for (std::uint16_t n : m_normals)
            ar << n;
        return;
    }
    ReadVersionWord(ar, 1);
    // Reads must match the order and widths written above, or later fields shift.
    ar >> m_planeConstant >> m_projectionAxis >> m_faceNormalIndex >> m_flags;
    m_interpolationVector.Serialize(ar);
    ar >> m_primitiveType >> m_edgeAxis >> m_surfaceIndex;
    for (std::uint16_t& v : m_vertices)
        ar >> v;
    for (std::uint16_t& n : m_normals)
        ar >> n;
}
