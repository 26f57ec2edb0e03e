/*
 * Answers from an installed provider when there is one; otherwise it reads two /proc texts and the
 * soft RLIMIT_AS limit and leaves the arithmetic to AvailableMemoryFrom. The provider is shared
 * between threads, so it is read and replaced under s_providerMutex.
 */
#include "system/AvailableMemory.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>

namespace platform {

namespace {

std::mutex s_providerMutex;
std::function<std::uint64_t()> s_provider;

// The value in kB after `key` (for example "MemAvailable:") as bytes; 0 when absent.
std::uint64_t KilobytesOf(const char* text, const char* key)
{
    if (!text)
        return 0;
    const char* found = std::strstr(text, key);
    // Only a match at the start of a line counts, so a longer key ending in the same text is
    // passed over.
    while (found && found != text && found[-1] != '\n')
        found = std::strstr(found + 1, key);
    if (!found)
        return 0;
    // strtoull skips the blanks and stops before the unit: "MemAvailable: 2048 kB" gives 2097152.
    return std::strtoull(found + std::strlen(key), nullptr, 10) * 1024u;
}

std::string ReadText(const char* path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::uint64_t MeasureAvailableMemory()
{
    const std::string meminfo = ReadText("/proc/meminfo");
    const std::string status = ReadText("/proc/self/status");
    rlimit limit{};
    std::uint64_t addressSpace = 0;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        addressSpace = limit.rlim_cur;
    return AvailableMemoryFrom(meminfo.c_str(), status.c_str(), addressSpace);
}

} // namespace

std::uint64_t AvailableMemoryFrom(const char* meminfo, const char* status, std::uint64_t addressSpaceLimit)
{
    std::uint64_t available = KilobytesOf(meminfo, "MemAvailable:") + KilobytesOf(meminfo, "SwapFree:");
    if (addressSpaceLimit != 0 && addressSpaceLimit != std::numeric_limits<std::uint64_t>::max()) {
        const std::uint64_t used = KilobytesOf(status, "VmSize:");
        // A limit of 1000 with 400 used leaves 600; use above the limit gives 0 instead of
        // wrapping.
        available = std::min(available, addressSpaceLimit > used ? addressSpaceLimit - used : 0);
    }
    return available;
}

std::uint64_t AvailableMemory()
{
    std::function<std::uint64_t()> provider;
    {
        // Only the copy is made under the lock, so a provider may itself call
        // SetAvailableMemoryProvider without a deadlock.
        std::lock_guard<std::mutex> lock(s_providerMutex);
        provider = s_provider;
    }
    return provider ? provider() : MeasureAvailableMemory();
}

void SetAvailableMemoryProvider(std::function<std::uint64_t()> provider)
{
    std::lock_guard<std::mutex> lock(s_providerMutex);
    s_provider = std::move(provider);
}

} // namespace platform
