#include "frames/ThemeFadeHold.h"

#include <wx/event.h>

#include <gtk/gtk.h>

namespace {

constexpr const char* kAnimations = "gtk-enable-animations";

bool IsUserInput(wxEventType type)
{
    return type == wxEVT_MOTION || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_MIDDLE_DOWN || type == wxEVT_MOUSEWHEEL || type == wxEVT_KEY_DOWN ||
           type == wxEVT_CHAR_HOOK;
}

} // namespace

ThemeFadeHold::ThemeFadeHold()
{
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings)
        return;
    gboolean on = FALSE;
    g_object_get(settings, kAnimations, &on, nullptr);
    m_wereOn = on != FALSE;
    if (!m_wereOn)
        return;
    g_object_set(settings, kAnimations, FALSE, nullptr);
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
    if (GtkSettings* settings = gtk_settings_get_default())
        gtk_settings_reset_property(settings, kAnimations);
}
