/*
 * Allocates and frees chained blocks, each a single malloc of header plus element storage, which
 * stays uninitialised.
 */
#include "object/CPlexStr.h"

#include <cstdlib>
#include <limits>
#include <new>

CPlexStr* CPlexStr::Create(CPlexStr*& head, UINT capacity, UINT elementSize)
{
    const std::size_t payload = static_cast<std::size_t>(capacity) * elementSize;
    // Detects a wrapped product: with a 32-bit size_t, 0x40000000 * 8 gives 0, and 0 / 8 differs
    // from the capacity.
    if (elementSize != 0 && payload / elementSize != capacity)
        throw std::bad_alloc();
    auto* block = static_cast<CPlexStr*>(std::malloc(sizeof(CPlexStr) + payload));
    if (!block)
        throw std::bad_alloc();
    block->pNext = head;
    block->nMax = capacity;
    block->nCur = 0;
    head = block;
    return block;
}

void CPlexStr::FreeDataChain()
{
    CPlexStr* block = this;
    while (block) {
        // The link must be read before its block is freed.
        CPlexStr* next = block->pNext;
        std::free(block);
        block = next;
    }
}
