#pragma once
// One block of a chain of fixed-size element blocks: a header (next block, capacity,
// used count) followed by the element storage.
#include "afx/Types.h"

struct CPlexStr {
    CPlexStr* pNext;
    UINT nMax;
    UINT nCur;

    // Allocates a block for `capacity` elements of `elementSize` bytes, links it in
    // front of `head` and makes it the new head.
    static CPlexStr* Create(CPlexStr*& head, UINT capacity, UINT elementSize);
    void* data() { return this + 1; }
    // Frees this block and every block linked after it.
    void FreeDataChain();
};
