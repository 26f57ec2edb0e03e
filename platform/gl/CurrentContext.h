#pragma once
// Remembers which off-screen context (and which buffer of it) is current on the calling
// thread, so that a piece of drawing can switch to a context of its own and give the
// caller's back afterwards.
#include <GL/osmesa.h>

namespace platform {

class CurrentContext {
public:
    // Takes note of the context current now (possibly none).
    CurrentContext();
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;

    // Makes the remembered context current again, or leaves none current when there was
    // none. False when the remembered context cannot be made current.
    bool Restore() const;

private:
    OSMesaContext m_context = nullptr;
    void* m_buffer = nullptr;
    GLint m_width = 0;
    GLint m_height = 0;
    GLint m_format = 0;
};

} // namespace platform
