#include "support/WxSession.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace test {

bool HaveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

WxSession::WxSession()
{
    wxApp::SetInstance(new wxApp);
    int argc = 1;
    char name[] = "korvane-test";
    char* argv[] = {name, nullptr};
    m_ok = wxEntryStart(argc, argv);
}

WxSession::~WxSession()
{
    if (m_ok)
        wxEntryCleanup();
}

bool PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace test
