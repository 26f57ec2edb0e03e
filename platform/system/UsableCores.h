#pragma once
// How many processors this process may run on at once: the cores of its affinity mask,
// which a container, a task set or a scheduler may hold below what the machine has (how
// many of them the machine's other work leaves idle: IdleCoreMeter).

namespace platform {

// At least 1.
unsigned UsableCores();

} // namespace platform
