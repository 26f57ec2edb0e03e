#pragma once
// While it lives, this thread's file operations obey folder and file permissions as an
// unprivileged user's do, so that a read-only folder refuses new files in a test run as
// root as well: root's override of the permissions (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH) leaves this thread's effective capabilities, and comes back at the
// end. Capabilities belong to a thread: the test's own file operations must run on it.
#include <cstdint>

namespace test {

class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    bool m_dropped = false;
    std::uint32_t m_effective[2] = {};
};

} // namespace test
