#include "system/WindowManager.h"
#include "system/ToolkitFunction.h"

#include <cstring>

namespace platform {

bool WindowManagerRuns()
{
    // The toolkit's calls are looked up at run time: the build has no toolkit headers.
    using DefaultScreen = void*();
    using TypeCheck = int(void* instance, unsigned long type);
    using ScreenType = unsigned long();
    using ManagerName = const char*(void* screen);
    static auto* const defaultScreen = ToolkitFunction<DefaultScreen>("gdk_screen_get_default");
    static auto* const isA = ToolkitFunction<TypeCheck>("g_type_check_instance_is_a");
    static auto* const x11ScreenType = ToolkitFunction<ScreenType>("gdk_x11_screen_get_type");
    static auto* const managerName = ToolkitFunction<ManagerName>("gdk_x11_screen_get_window_manager_name");
    void* screen = defaultScreen ? defaultScreen() : nullptr;
    if (!screen || !isA || !x11ScreenType || !managerName || !isA(screen, x11ScreenType()))
        return true;
    // The toolkit answers "unknown" when no window manager announces itself.
    const char* name = managerName(screen);
    return name && std::strcmp(name, "unknown") != 0;
}

} // namespace platform
