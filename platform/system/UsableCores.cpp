#include "system/UsableCores.h"

#include <sched.h>
#include <stdlib.h>

#include <algorithm>

#include <thread>

namespace platform {

unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return unsigned(CPU_COUNT(&set));
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

double IdleCores()
{
    double load = 0.0;
    if (getloadavg(&load, 1) != 1)
        return double(UsableCores());
    return std::max(double(UsableCores()) - load, 0.0);
}

} // namespace platform
