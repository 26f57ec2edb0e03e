/*
 * Archives the triangles by handing the work to SerializeElements.
 */
#include "mesh/CMeshTriangleArray.h"

KV_IMPLEMENT_SERIAL(CMeshTriangleArray, CObject, 0x80000001)

void CMeshTriangleArray::Serialize(CArchive& ar)
{
    SerializeElements(ar);
}
