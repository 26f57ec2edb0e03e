#include "controls/WindowPixelFormatCache.h"

#include <X11/Xlib.h>
#include <wx/utils.h>

#include <chrono>

WindowPixelFormatCache::WindowPixelFormatCache() = default;

// A question still under way, answered or not needed, is waited for: its thread uses
// the display library.
WindowPixelFormatCache::~WindowPixelFormatCache() = default;

void WindowPixelFormatCache::AskAhead()
{
    if (m_formats || m_ahead.valid())
        return;
    m_ahead = std::async(std::launch::async, [] {
        Answer answer;
        // The display is opened here rather than in Query, so that its name is known.
        if (Display* display = XOpenDisplay(nullptr)) {
            answer.displayName = DisplayString(display);
            answer.formats = std::make_shared<const platform::WindowPixelFormats>(
                platform::WindowPixelFormats::Query(display));
            XCloseDisplay(display);
        }
        return answer;
    });
}

std::shared_ptr<const platform::WindowPixelFormats> WindowPixelFormatCache::Get()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    auto* display = info.type == wxDisplayX11 ? static_cast<_XDisplay*>(info.dpy) : nullptr;
    // The answer asked ahead serves the first call, for the display it came from, when
    // it is there: a worker slowed by a busy machine is not waited for, the question is
    // put here as it would be without it.
    if (!m_formats && m_ahead.valid() && m_ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        const Answer answer = m_ahead.get();
        if (display && answer.formats && answer.formats->Count() > 0 &&
            answer.displayName == DisplayString(display)) {
            m_formats = answer.formats;
            m_display = display;
        }
    }
    if (!m_formats || !display || display != m_display || m_formats->Count() == 0) {
        m_formats = std::make_shared<const platform::WindowPixelFormats>(platform::WindowPixelFormats::Query(display));
        m_display = display;
    }
    return m_formats;
}
