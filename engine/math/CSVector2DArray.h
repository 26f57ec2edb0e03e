#pragma once
// The array of plane float vectors, with the same de-duplication in two coordinates.
#include "math/CSVector2D.h"
#include "math/VectorArray.h"

class CSVector2DArray : public VectorArray<CSVector2D> {
    KV_DECLARE_SERIAL(CSVector2DArray)
public:
    int AddHash(const CSVector2D& v);
    void Serialize(CArchive& ar) override;
};
