/*
 * Keeps the names of the formats the clipboard last reported, so that a query is a set lookup. Get
 * makes one watch per clipboard object, stores it on that object and connects the owner-change
 * signal. Each change empties the set and sends a numbered request, and OnTargets fills the set
 * when the answer with the current number arrives. The toolkit's functions are looked up by name
 * at run time, so their pointers are checked before use.
 */
#include "document/ClipboardWatch.h"

#include "system/ToolkitFunction.h"

#include <wx/app.h>

#include <cstdint>

namespace {

constexpr const char* kKey = "korvane-clipboard-watch";

using Callback = void (*)();
using InternAtom = void*(const char* name, int onlyIfExists);
using GetClipboard = void*(void* selection);
using GetData = void*(void* object, const char* key);
using SetDataFull = void(void* object, const char* key, void* data, void (*destroy)(void*));
using ConnectData = unsigned long(void* instance, const char* signal, Callback handler, void* data, void* destroy,
                                  int flags);
using TargetsReceived = void (*)(void* clipboard, void** atoms, int count, void* data);
using RequestTargets = void(void* clipboard, TargetsReceived received, void* data);
using AtomName = char*(void* atom);
using Free = void(void* memory);

} // namespace

ClipboardWatch::ClipboardWatch(void* clipboard) : m_clipboard(clipboard)
{
}

ClipboardWatch* ClipboardWatch::Get()
{
    static InternAtom* const intern = platform::ToolkitFunction<InternAtom>("gdk_atom_intern");
    static GetClipboard* const getClipboard = platform::ToolkitFunction<GetClipboard>("gtk_clipboard_get");
    static GetData* const getData = platform::ToolkitFunction<GetData>("g_object_get_data");
    static SetDataFull* const setData = platform::ToolkitFunction<SetDataFull>("g_object_set_data_full");
    static ConnectData* const connect = platform::ToolkitFunction<ConnectData>("g_signal_connect_data");
    if (!wxTheApp || !wxTheApp->IsGUI() || !intern || !getClipboard || !getData || !setData || !connect)
        return nullptr;
    void* clipboard = getClipboard(intern("CLIPBOARD", 0));
    if (!clipboard)
        return nullptr;
    // A later call ends here, so the signal is connected once per clipboard object.
    if (auto* watch = static_cast<ClipboardWatch*>(getData(clipboard, kKey)))
        return watch;
    auto* watch = new ClipboardWatch(clipboard);
    // From here the clipboard object owns the watch: GObject calls Destroy when the object goes or
    // the key is set again, so nothing else may delete it.
    setData(clipboard, kKey, watch, &ClipboardWatch::Destroy);
    connect(clipboard, "owner-change", reinterpret_cast<Callback>(&ClipboardWatch::OnOwnerChange), watch, nullptr, 0);
    // The signal tells only of later changes, so the present contents are asked for now. Offers
    // may still answer false right after Get returns.
    watch->Refresh();
    return watch;
}

void ClipboardWatch::Destroy(void* watch)
{
    delete static_cast<ClipboardWatch*>(watch);
}

bool ClipboardWatch::Offers(const wxDataFormat& format) const
{
    return m_formats.count(format.GetId().ToStdString()) != 0;
}

void ClipboardWatch::Refresh()
{
    static RequestTargets* const request = platform::ToolkitFunction<RequestTargets>("gtk_clipboard_request_targets");
    if (!request)
        return;
    // Counted before the request, so an answer given inside the call already matches. If questions
    // 1 and 2 are both open, answer 1 is dropped and answer 2 is kept.
    ++m_serial;
    // The answer finds the watch again through the clipboard, which outlives it.
    request(m_clipboard, &ClipboardWatch::OnTargets, reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_serial)));
}

void ClipboardWatch::OnOwnerChange(void*, void*, void* watch)
{
    // Nothing is known to be offered until the new owner answers: an owner that never
    // answers offers nothing.
    static_cast<ClipboardWatch*>(watch)->m_formats.clear();
    static_cast<ClipboardWatch*>(watch)->Refresh();
}

void ClipboardWatch::OnTargets(void* clipboard, void** atoms, int count, void* serial)
{
    static GetData* const getData = platform::ToolkitFunction<GetData>("g_object_get_data");
    static AtomName* const atomName = platform::ToolkitFunction<AtomName>("gdk_atom_name");
    static Free* const release = platform::ToolkitFunction<Free>("g_free");
    auto* watch = clipboard && getData ? static_cast<ClipboardWatch*>(getData(clipboard, kKey)) : nullptr;
    // An answer to an older question is stale: a newer one is on its way.
    if (!watch || reinterpret_cast<std::uintptr_t>(serial) != watch->m_serial)
        return;
    watch->m_formats.clear();
    // A failed request brings null atoms, which leaves the set empty.
    for (int i = 0; atoms && atomName && release && i < count; ++i) {
        if (char* name = atomName(atoms[i])) {
            watch->m_formats.insert(name);
            // The toolkit allocates each name for the caller; the set holds its own copy by now.
            release(name);
        }
    }
}
