/*
 * Shares one program-wide pointer; the last one set wins.
 */
#include "views/ViewMainWindow.h"

namespace {

// Not owned: the class's protected destructor bars deleting through it.
ViewMainWindow* g_viewMainWindow = nullptr;

} // namespace

ViewMainWindow* GetViewMainWindow()
{
    return g_viewMainWindow;
}

void SetViewMainWindow(ViewMainWindow* window)
{
    g_viewMainWindow = window;
}
