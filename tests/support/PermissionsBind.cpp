/*
 * Takes two capability bits out of the calling thread's effective set and puts the saved set back
 * on destruction, through the raw system calls.
 */
#include "support/PermissionsBind.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test {

namespace {

bool Capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    // Process id 0 means the calling thread, and version 3 spreads the bits over two 32-bit
    // elements.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

PermissionsBind::PermissionsBind()
{
    __user_cap_data_struct data[2] = {};
    if (!Capabilities(data, false))
        return;
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    const std::uint32_t overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // With neither bit set, m_dropped stays false and the destructor changes nothing.
    if (!(data[0].effective & overrides))
        return;
    // The permitted set keeps the bits, which is what allows raising them again later.
    data[0].effective &= ~overrides;
    m_dropped = Capabilities(data, true);
}

PermissionsBind::~PermissionsBind()
{
    if (!m_dropped)
        return;
    __user_cap_data_struct data[2] = {};
    if (!Capabilities(data, false))
        return;
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    Capabilities(data, true);
}

} // namespace test
