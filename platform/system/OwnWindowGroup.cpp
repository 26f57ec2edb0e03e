#include "system/OwnWindowGroup.h"
#include "system/ToolkitFunction.h"

#include <wx/toplevel.h>

namespace platform {

void PutInOwnWindowGroup(wxTopLevelWindow& window)
{
    // The toolkit's calls are looked up at run time: the build has no toolkit headers.
    using GroupNew = void*();
    using GroupAddWindow = void(void* group, void* window);
    using ObjectUnref = void(void* object);
    using TypeCheck = int(void* instance, unsigned long type);
    using WindowType = unsigned long();
    static auto* const groupNew = ToolkitFunction<GroupNew>("gtk_window_group_new");
    static auto* const addWindow = ToolkitFunction<GroupAddWindow>("gtk_window_group_add_window");
    static auto* const unref = ToolkitFunction<ObjectUnref>("g_object_unref");
    static auto* const isA = ToolkitFunction<TypeCheck>("g_type_check_instance_is_a");
    static auto* const windowType = ToolkitFunction<WindowType>("gtk_window_get_type");
    void* widget = window.GetHandle();
    if (!groupNew || !addWindow || !unref || !isA || !windowType || !widget)
        return;
    if (!isA(widget, windowType()))
        return;
    void* group = groupNew();
    addWindow(group, widget);
    // The window holds the group from here on.
    unref(group);
}

} // namespace platform
