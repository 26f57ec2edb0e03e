/*
 * Stops a GTK file chooser's delayed update from running after its window is destroyed.
 * HoldChooserUpdateOnDestroy connects OnDestroy to the native window's destroy signal, so it must
 * be called while that window exists. OnDestroy then searches the widget tree with FindChooser,
 * looks for a timer that has the chooser as its data, and suspends it. The GLib and GTK functions
 * are looked up by name, and a step that lacks one gives up silently.
 */
#include "dialogs/FileChooserTeardown.h"

#include "system/ToolkitFunction.h"

#include <wx/filedlg.h>

#include <cstring>

namespace {

using Callback = void (*)();
using ConnectData = unsigned long(void* instance, const char* signal, Callback handler, void* data, void* destroy,
                                  int flags);
using ForAll = void(void* container, void (*visit)(void* widget, void* data), void* data);
using TypeNameOf = const char*(void* instance);
using TypeCheck = int(void* instance, unsigned long type);
using TypeGetter = unsigned long();
using FindSource = void*(void* context, void* funcs, void* userData);
using SourceName = const char*(void* source);
using SetReadyTime = void(void* source, long long readyTime);

// The name the toolkit gives the update's timer.
constexpr const char* kUpdateTimer = "[gtk+] location_changed_timeout_cb";

// The chooser widget inside the dialog's window, with its window's own inner parts.
void FindChooser(void* widget, void* found)
{
    static TypeNameOf* const typeName = platform::ToolkitFunction<TypeNameOf>("g_type_name_from_instance");
    static TypeCheck* const isA = platform::ToolkitFunction<TypeCheck>("g_type_check_instance_is_a");
    static TypeGetter* const containerType = platform::ToolkitFunction<TypeGetter>("gtk_container_get_type");
    static ForAll* const forAll = platform::ToolkitFunction<ForAll>("gtk_container_forall");
    // Refers to OnDestroy's local pointer, shared by the whole recursion. The container walk
    // cannot be broken off, so once the chooser is found the remaining visits return at once.
    void*& chooser = *static_cast<void**>(found);
    if (chooser || !typeName || !isA || !containerType || !forAll)
        return;
    if (const char* name = typeName(widget); name && std::strcmp(name, "GtkFileChooserWidget") == 0) {
        chooser = widget;
        return;
    }
    // Only a container may be walked; other widgets end the recursion.
    if (isA(widget, containerType()))
        forAll(widget, &FindChooser, found);
}

// Runs as the dialog's window is destroyed, before its parts are: a pending update of the
// chooser waits for good and goes when the toolkit frees the chooser.
void OnDestroy(void* window, void*)
{
    static FindSource* const findSource =
        platform::ToolkitFunction<FindSource>("g_main_context_find_source_by_funcs_user_data");
    static SourceName* const sourceName = platform::ToolkitFunction<SourceName>("g_source_get_name");
    static SetReadyTime* const setReadyTime = platform::ToolkitFunction<SetReadyTime>("g_source_set_ready_time");
    // This is the address of GLib's table of timeout callbacks, a variable rather than a function;
    // it restricts the search below to timeout sources.
    void* const timerFuncs = platform::ToolkitFunction<void>("g_timeout_funcs");
    void* chooser = nullptr;
    FindChooser(window, &chooser);
    if (!chooser || !findSource || !sourceName || !setReadyTime || !timerFuncs)
        return;
    // The null context means GLib's default one. The search matches any timeout with the chooser
    // as its data, so the name is compared too, and a timer with another name is left alone.
    if (void* timer = findSource(nullptr, timerFuncs, chooser)) {
        const char* name = sourceName(timer);
        // A ready time of -1 means the timer never comes due, yet the source stays attached for
        // the toolkit to remove itself.
        if (name && std::strcmp(name, kUpdateTimer) == 0)
            setReadyTime(timer, -1);
    }
}

} // namespace

bool HoldChooserUpdateOnDestroy(wxFileDialog& dialog)
{
    static ConnectData* const connect = platform::ToolkitFunction<ConnectData>("g_signal_connect_data");
    if (!connect || !dialog.GetHandle())
        return false;
    // True says only that the handler is connected; whether the timer can be held is found out at
    // destruction.
    connect(dialog.GetHandle(), "destroy", reinterpret_cast<Callback>(&OnDestroy), nullptr, nullptr, 0);
    return true;
}
