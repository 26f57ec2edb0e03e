/*
 * Storing and loading an array of faces both go through SerializeElements.
 */
#include "mesh/TriangularFaceArray.h"

KV_IMPLEMENT_SERIAL(TriangularFaceArray, CObject, 0x80000001)

void TriangularFaceArray::Serialize(CArchive& ar)
{
    SerializeElements(ar);
}
