#include "support/WxSuiteTest.h"

#include <wx/toplevel.h>

#include <cstdlib>

namespace test {

namespace {

// Keeps the toolkit quiet about settings it cannot store, and keeps Mesa from giving
// windows sRGB buffers, in which accumulation blends wrongly; both must be set before the
// toolkit and the first OpenGL context start.
void PrepareEnvironment()
{
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
}

} // namespace

WxSession* ProcessWxSession()
{
    if (!HaveDisplay())
        return nullptr;
    static WxSession* session = [] {
        PrepareEnvironment();
        return new WxSession;
    }();
    return session;
}

WxSession* StartSuiteWxSession()
{
    if (!HaveDisplay())
        return nullptr;
    PrepareEnvironment();
    return new WxSession;
}

void DestroyTopLevelAndWait(wxWindow* window)
{
    if (!window)
        return;
    window->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

} // namespace test
