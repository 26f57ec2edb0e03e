/*
 * Records the calling thread's off-screen context with its buffer and size, to bind them together
 * again later; a context without a colour buffer counts as none.
 */
#include "gl/CurrentContext.h"

namespace platform {

CurrentContext::CurrentContext() : m_context(OSMesaGetCurrentContext())
{
    if (m_context && !OSMesaGetColorBuffer(m_context, &m_width, &m_height, &m_format, &m_buffer))
        m_context = nullptr;
}

bool CurrentContext::Restore() const
{
    if (!m_context) {
        OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
        return true;
    }
    return OSMesaMakeCurrent(m_context, m_buffer, GL_UNSIGNED_BYTE, m_width, m_height) == GL_TRUE;
}

} // namespace platform
