#pragma once
// The faces of an imported mesh, held by value in one growable block (grow-by 128).
#include "math/VectorArray.h"
#include "mesh/TriangularFace.h"

class TriangularFaceArray : public VectorArray<TriangularFace> {
    KV_DECLARE_SERIAL(TriangularFaceArray)
public:
    static constexpr int defaultFaceGrowBy = 128;

    TriangularFaceArray() { SetSize(0, defaultFaceGrowBy); }
    TriangularFaceArray(const TriangularFaceArray& other) : VectorArray()
    {
        SetSize(0, defaultFaceGrowBy);
        VectorArray::operator=(other);
    }
    TriangularFaceArray& operator=(const TriangularFaceArray& other)
    {
        VectorArray::operator=(other);
        return *this;
    }

    // The word 1, a 32-bit count, then every face's own stored form.
    void Serialize(CArchive& ar) override;
};
