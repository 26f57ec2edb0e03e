#include "controls/OwnWindowGroup.h"

#include "common/ToolkitSymbol.h"

#include <wx/toplevel.h>

void PutInOwnWindowGroup(wxTopLevelWindow& window)
{
    // The toolkit's calls are looked up at run time: the build has no toolkit headers.
    using GroupNew = void*();
    using GroupAddWindow = void(void* group, void* window);
    using ObjectUnref = void(void* object);
    using TypeCheck = int(void* instance, unsigned long type);
    using WindowType = unsigned long();
    static auto* const groupNew = ToolkitSymbol<GroupNew>("gtk_window_group_new");
    static auto* const addWindow = ToolkitSymbol<GroupAddWindow>("gtk_window_group_add_window");
    static auto* const unref = ToolkitSymbol<ObjectUnref>("g_object_unref");
    static auto* const isA = ToolkitSymbol<TypeCheck>("g_type_check_instance_is_a");
    static auto* const windowType = ToolkitSymbol<WindowType>("gtk_window_get_type");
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
