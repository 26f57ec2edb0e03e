#include "system/FreedHeap.h"

#include <algorithm>
#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {
// The allocator's own ceiling for the size from which a block is mapped by itself: 32 MiB
// on 64-bit systems.
constexpr int kMostUnmappedBlock = 32 << 20;
} // namespace

bool KeepFreedHeap(std::size_t bytes)
{
#if defined(__GLIBC__)
    const int kept = int(bytes > std::size_t(INT_MAX) ? INT_MAX : bytes);
    // Blocks below the largest size the allocator would move its own threshold up to come
    // from the heap as well, instead of each being mapped and unmapped by itself.
    const int mapped = std::min(kept, kMostUnmappedBlock);
    return mallopt(M_TRIM_THRESHOLD, kept) == 1 && mallopt(M_MMAP_THRESHOLD, mapped) == 1;
#else
    (void)bytes;
    return false;
#endif
}

} // namespace platform
