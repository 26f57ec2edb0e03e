#include "system/FreedHeap.h"

#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

bool KeepFreedHeap(std::size_t bytes)
{
#if defined(__GLIBC__)
    return mallopt(M_TRIM_THRESHOLD, int(bytes > std::size_t(INT_MAX) ? INT_MAX : bytes)) == 1;
#else
    (void)bytes;
    return false;
#endif
}

} // namespace platform
