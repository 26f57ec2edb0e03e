/*
 * Counts the cores in the affinity mask, or the machine's when the mask cannot be read.
 */
#include "system/UsableCores.h"

#include <sched.h>
#include <thread>

namespace platform {

unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return unsigned(CPU_COUNT(&set));
    const unsigned machine = std::thread::hardware_concurrency();
    // hardware_concurrency gives 0 when it cannot tell.
    return machine > 0 ? machine : 1;
}

} // namespace platform
