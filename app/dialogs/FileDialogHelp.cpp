#include "dialogs/FileDialogHelp.h"

#include "system/ToolkitFunction.h"

#include <wx/cshelp.h>
#include <wx/filedlg.h>

#include <functional>

namespace {

// The toolkit's key values and modifier bits.
constexpr unsigned kKeyF1 = 0xFFBE;
constexpr unsigned kShiftMask = 1u << 0;
constexpr unsigned kControlMask = 1u << 2;
constexpr unsigned kAltMask = 1u << 3;

using Callback = void (*)();
using ConnectData = unsigned long(void* instance, const char* signal, Callback handler, void* data, void* destroy,
                                  int flags);
using EventUnsigned = int(const void* event, unsigned* value);
using GetFocus = void*(void* window);
using IsAncestor = int(void* widget, void* ancestor);

// Whether the toolkit widget `focus` is `window`'s own widget or lies inside it.
bool Holds(wxWindow* window, void* focus)
{
    static IsAncestor* const isAncestor = platform::ToolkitFunction<IsAncestor>("gtk_widget_is_ancestor");
    void* own = window->GetHandle();
    return own && (own == focus || (isAncestor && isAncestor(focus, own)));
}

// The innermost window of the dialog's panel that holds the focus widget; the dialog
// itself when the focus is in the chooser's own controls.
wxWindow* FocusedWindow(wxFileDialog& dialog, void* focus)
{
    wxWindow* found = &dialog;
    const std::function<void(wxWindow*)> visit = [&](wxWindow* window) {
        if (!Holds(window, focus))
            return;
        found = window;
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel())
                visit(child);
    };
    if (focus)
        if (wxWindow* panel = dialog.GetExtraControl())
            visit(panel);
    return found;
}

int OnKeyPress(void* widget, void* event, void* data)
{
    static EventUnsigned* const keyvalOf = platform::ToolkitFunction<EventUnsigned>("gdk_event_get_keyval");
    static EventUnsigned* const stateOf = platform::ToolkitFunction<EventUnsigned>("gdk_event_get_state");
    static GetFocus* const getFocus = platform::ToolkitFunction<GetFocus>("gtk_window_get_focus");
    unsigned key = 0;
    unsigned state = 0;
    if (!keyvalOf || !keyvalOf(event, &key))
        return 0;
    if (stateOf)
        stateOf(event, &state);
    if (key != kKeyF1 || (state & (kShiftMask | kControlMask | kAltMask)))
        return 0;
    auto& dialog = *static_cast<wxFileDialog*>(data);
    wxWindow* target = FocusedWindow(dialog, getFocus ? getFocus(widget) : nullptr);
    wxHelpEvent help(wxEVT_HELP, target->GetId(), wxGetMousePosition(), wxHelpEvent::Origin_Keyboard);
    help.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(help);
    return 1;
}

} // namespace

bool BindFileDialogHelp(wxFileDialog& dialog, DialogHelpContextOf contextOf)
{
    BindDialogHelp(&dialog, std::move(contextOf));
    static ConnectData* const connect = platform::ToolkitFunction<ConnectData>("g_signal_connect_data");
    // The handler goes with the toolkit's window, which the dialog destroys with itself.
    if (!connect || !dialog.GetHandle())
        return false;
    connect(dialog.GetHandle(), "key-press-event", reinterpret_cast<Callback>(&OnKeyPress), &dialog, nullptr, 0);
    return true;
}
