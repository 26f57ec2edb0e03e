/*
 * Hands out one context per pixel format and remembers it only weakly, so the controls alone keep
 * it alive.
 */
#include "controls/ControlContexts.h"

std::shared_ptr<ControlContext> ControlContexts::For(wxGLCanvas* window, int pixelFormat)
{
    std::weak_ptr<ControlContext>& entry = m_contexts[pixelFormat];
    std::shared_ptr<ControlContext> shared = entry.lock();
    // A newly inserted entry and an expired one both lock to null, so either gets a new context.
    if (!shared) {
        shared = std::make_shared<ControlContext>(window);
        entry = shared;
    }
    return shared;
}
