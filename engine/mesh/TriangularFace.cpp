/*
 * Writes or reads one mesh face, as the archive's direction asks.
 */
#include "mesh/TriangularFace.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(TriangularFace, CObject, 0x80000001)

void TriangularFace::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << m_a << m_b << m_c << m_flags << m_materialIndex;
        return;
    }
    ReadVersionWord(ar, 1);
    // The order must match the storing branch's, field for field.
    ar >> m_a >> m_b >> m_c >> m_flags >> m_materialIndex;
}
