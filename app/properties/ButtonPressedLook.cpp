/*
 * Toggles and reads one state bit of the native widget behind a wx button; both functions do
 * nothing, or report false, when the widget or a toolkit function is missing.
 */
#include "properties/ButtonPressedLook.h"

#include "system/ToolkitFunction.h"

#include <wx/window.h>

namespace {

// The toolkit's "active" state: a button drawn pressed.
constexpr unsigned kStateActive = 1u << 0;

using SetFlags = void(void* widget, unsigned flags, int clear);
using UnsetFlags = void(void* widget, unsigned flags);
using GetFlags = unsigned(void* widget);

} // namespace

void ShowButtonPressed(wxWindow* button, bool pressed)
{
    // The statics look each function up once, on the first call, and keep the result.
    static SetFlags* const set = platform::ToolkitFunction<SetFlags>("gtk_widget_set_state_flags");
    static UnsetFlags* const unset = platform::ToolkitFunction<UnsetFlags>("gtk_widget_unset_state_flags");
    void* widget = button ? button->GetHandle() : nullptr;
    if (!widget || !set || !unset)
        return;
    // The 0 for clear leaves the widget's other state flags set.
    if (pressed)
        set(widget, kStateActive, 0);
    else
        unset(widget, kStateActive);
}

bool IsButtonShownPressed(const wxWindow* button)
{
    static GetFlags* const get = platform::ToolkitFunction<GetFlags>("gtk_widget_get_state_flags");
    void* widget = button ? button->GetHandle() : nullptr;
    // The mask ignores every other state the widget may have.
    return widget && get && (get(widget) & kStateActive) != 0;
}
