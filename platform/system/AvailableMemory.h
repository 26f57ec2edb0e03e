#pragma once
// How much more memory the process can take: the lesser of what the system has free
// (available memory plus free swap) and, when the process's address space is limited,
// that limit less the address space already in use.
#include <cstdint>
#include <functional>

namespace platform {

// Bytes the process can still allocate, as far as the system tells.
std::uint64_t AvailableMemory();

// Replaces the measurement (tests pretend low or plentiful memory); an empty function
// brings the system's back.
void SetAvailableMemoryProvider(std::function<std::uint64_t()> provider);

// The measurement itself from the texts of /proc/meminfo and /proc/self/status and an
// address-space limit (0 or the maximum for none), so that it can be checked on any
// numbers.
std::uint64_t AvailableMemoryFrom(const char* meminfo, const char* status, std::uint64_t addressSpaceLimit);

} // namespace platform
