#include "controls/WindowPixelFormatCache.h"

#include <wx/utils.h>

std::shared_ptr<const platform::WindowPixelFormats> WindowPixelFormatCache::Get()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    auto* display = info.type == wxDisplayX11 ? static_cast<_XDisplay*>(info.dpy) : nullptr;
    if (!m_formats || !display || display != m_display || m_formats->Count() == 0) {
        m_formats = std::make_shared<const platform::WindowPixelFormats>(platform::WindowPixelFormats::Query(display));
        m_display = display;
    }
    return m_formats;
}
