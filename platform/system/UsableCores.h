#pragma once
// How many processors this process may run on at once: the cores of its affinity mask,
// which a container, a task set or a scheduler may hold below what the machine has; and
// how many of them the machine's other work leaves idle.

namespace platform {

// At least 1.
unsigned UsableCores();

// The usable cores less the machine's load (the tasks running or waiting for a core,
// averaged over the last minute), at least 0; the usable cores when the load is unknown.
double IdleCores();

} // namespace platform
