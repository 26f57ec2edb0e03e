#pragma once
// A growable array of 16-bit vertex indices.
#include "geometry/GrowableArray.h"

#include <algorithm>
#include <cstdint>

class VertexIndexArray : public GrowableArray<std::uint16_t> {
public:
    // Reverses the order of the indices and trims the capacity to the size.
    void ReverseData()
    {
        std::reverse(GetData(), GetData() + GetSize());
        FreeExtra();
    }
};
