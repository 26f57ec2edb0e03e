/*
 * Runs the ordinary drag with a temporary "drag-end" handler, which records in m_confirmed whether
 * the drop succeeded. A move without that confirmation becomes wxDragNone; other results pass
 * through unchanged.
 */
#include "document/ConfirmedDropSource.h"

#include "system/ToolkitFunction.h"

namespace {

using Callback = void (*)();
using ConnectData = unsigned long(void* instance, const char* signal, Callback handler, void* data, void* destroy,
                                  int flags);
using Disconnect = void(void* instance, unsigned long id);
using DropSucceeded = int(void* context);

} // namespace

ConfirmedDropSource::ConfirmedDropSource(wxDataObject& data, wxWindow* window) : wxDropSource(data, window)
{
}

void ConfirmedDropSource::OnDragEnd(void*, void* context, void* source)
{
    static DropSucceeded* const succeeded = platform::ToolkitFunction<DropSucceeded>("gdk_drag_drop_succeeded");
    // A null context or a missing toolkit function counts as not confirmed.
    static_cast<ConfirmedDropSource*>(source)->m_confirmed = context && succeeded && succeeded(context);
}

wxDragResult ConfirmedDropSource::DoDragDrop(int flags)
{
    static ConnectData* const connect = platform::ToolkitFunction<ConnectData>("g_signal_connect_data");
    static Disconnect* const disconnect = platform::ToolkitFunction<Disconnect>("g_signal_handler_disconnect");
    // One source can run several drags, and an earlier confirmation must not vouch for this one.
    m_confirmed = false;
    unsigned long handler = 0;
    if (m_widget && connect && disconnect)
        handler = connect(m_widget, "drag-end", reinterpret_cast<Callback>(&ConfirmedDropSource::OnDragEnd), this,
                          nullptr, 0);
    const wxDragResult result = wxDropSource::DoDragDrop(flags);
    // Zero is never a valid handler id. A handler left connected would keep a pointer to this
    // source and be joined by another at the next drag.
    if (handler)
        disconnect(m_widget, handler);
    // Without the toolkit's answer no move is trusted: a copy loses nothing.
    if (result == wxDragMove && !(handler && m_confirmed))
        return wxDragNone;
    return result;
}
