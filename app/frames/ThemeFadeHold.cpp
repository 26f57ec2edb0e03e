#include "frames/ThemeFadeHold.h"

#include "system/ToolkitFunction.h"

#include <wx/event.h>

namespace {

constexpr const char* kAnimations = "gtk-enable-animations";

// The toolkit's settings object and the calls that read, set and reset one of its
// properties, found at run time like the program's other toolkit calls.
using SettingsGetDefault = void*();
using ObjectProperties = void(void*, const char*, ...); // g_object_get and g_object_set
using SettingsResetProperty = void(void*, const char*);

void* ToolkitSettings()
{
    auto* getDefault = platform::ToolkitFunction<SettingsGetDefault>("gtk_settings_get_default");
    return getDefault ? getDefault() : nullptr;
}

bool IsUserInput(wxEventType type)
{
    return type == wxEVT_MOTION || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_MIDDLE_DOWN || type == wxEVT_MOUSEWHEEL || type == wxEVT_KEY_DOWN ||
           type == wxEVT_CHAR_HOOK;
}

} // namespace

ThemeFadeHold::ThemeFadeHold()
{
    void* settings = ToolkitSettings();
    auto* get = platform::ToolkitFunction<ObjectProperties>("g_object_get");
    auto* set = platform::ToolkitFunction<ObjectProperties>("g_object_set");
    if (!settings || !get || !set || !platform::ToolkitFunction<SettingsResetProperty>("gtk_settings_reset_property"))
        return;
    int on = 0; // a gboolean
    get(settings, kAnimations, &on, nullptr);
    m_wereOn = on != 0;
    if (!m_wereOn)
        return;
    set(settings, kAnimations, 0, nullptr);
    m_held = true;
    wxEvtHandler::AddFilter(this);
}

ThemeFadeHold::~ThemeFadeHold()
{
    Release();
}

int ThemeFadeHold::FilterEvent(wxEvent& event)
{
    if (m_held && IsUserInput(event.GetEventType()))
        Release();
    return Event_Skip;
}

void ThemeFadeHold::Release()
{
    if (!m_held)
        return;
    m_held = false;
    wxEvtHandler::RemoveFilter(this);
    // Back to the value the desktop's settings give, not a value of the program's own.
    void* settings = ToolkitSettings();
    auto* reset = platform::ToolkitFunction<SettingsResetProperty>("gtk_settings_reset_property");
    if (settings && reset)
        reset(settings, kAnimations);
}
