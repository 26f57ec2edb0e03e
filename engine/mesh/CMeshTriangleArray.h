#pragma once
// The triangles of a mesh, held by value in one growable block (grow-by 128).
#include "math/VectorArray.h"
#include "mesh/CMeshTriangle.h"

class CMeshTriangleArray : public VectorArray<CMeshTriangle> {
    KV_DECLARE_SERIAL(CMeshTriangleArray)
public:
    static constexpr int defaultTriangleGrowBy = 128;

    CMeshTriangleArray() { SetSize(0, defaultTriangleGrowBy); }
    CMeshTriangleArray(const CMeshTriangleArray& other) : VectorArray()
    {
        SetSize(0, defaultTriangleGrowBy);
        VectorArray::operator=(other);
    }
    CMeshTriangleArray& operator=(const CMeshTriangleArray& other)
    {
        VectorArray::operator=(other);
        return *this;
    }

    // The word 1, a 32-bit count, then every triangle's own stored form.
    void Serialize(CArchive& ar) override;
};
