#include "controls/WindowPixelFormatCache.h"

#include <X11/Xlib.h>
#include <wx/utils.h>

#include <chrono>

WindowPixelFormatCache::WindowPixelFormatCache() = default;

// A question still under way, answered or not needed, is waited for: its thread uses
// the display library.
WindowPixelFormatCache::~WindowPixelFormatCache() = default;

namespace {

// The connection the toolkit's windows are on; none when it is not an X display.
Display* ToolkitDisplay()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    return info.type == wxDisplayX11 ? static_cast<Display*>(info.dpy) : nullptr;
}

} // namespace

void WindowPixelFormatCache::AskAhead()
{
    if (m_formats || m_ahead.valid())
        return;
    if (Display* display = ToolkitDisplay())
        m_settingUp = std::async(std::launch::async, [display] { platform::SetUpWindowOpenGL(display); });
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
    AwaitSetUp();
    Display* display = ToolkitDisplay();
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

void WindowPixelFormatCache::AwaitSetUp()
{
    if (m_settingUp.valid())
        m_settingUp.get();
}
