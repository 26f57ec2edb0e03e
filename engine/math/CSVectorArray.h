#pragma once
// The array of float vectors in which meshes keep their vertices and normals; AddHash
// stores each distinct vector once and returns its index.
#include "math/CSVector.h"
#include "math/VectorArray.h"

class CSVectorArray : public VectorArray<CSVector> {
    KV_DECLARE_SERIAL(CSVectorArray)
public:
    // The index of v in the array; v is appended when no equal vector was entered
    // through AddHash before (equal: every coordinate within 1e-10).
    int AddHash(const CSVector& v);
    // Version 2: the count, then every element with its own version word; version 1
    // held bare coordinates. The hash table is never stored.
    void Serialize(CArchive& ar) override;
};
