#include "support/WxSession.h"

#include "support/ModalWatchdog.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>
// After wx: Xlib defines macros that clash with names in wx headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XI2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace test {

bool HaveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

namespace {

// A connection to the X display, held while wx runs. The X server resets itself when its
// last client leaves and drops connections that arrive during the reset, which GTK does
// not survive; while this connection stays open no reset can happen. Waits a while for
// a display that refuses connections for a moment.
Display* HoldDisplay()
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return nullptr;
}

// The sessions alive now, and the X connection held while wx runs.
int g_sessions = 0;
Display* g_display = nullptr;
ModalWatchdog* g_watchdog = nullptr;

bool StartWx()
{
    // A display loaded by many suites at once can refuse a connection for a moment;
    // a failed start leaves nothing behind, so it is tried again a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        if (!g_display)
            g_display = HoldDisplay();
        if (!g_display) {
            std::fprintf(stderr, "display %s takes no connection\n", std::getenv("DISPLAY"));
            continue;
        }
        wxApp::SetInstance(new wxApp);
        int argc = 1;
        char name[] = "korvane-test";
        char* argv[] = {name, nullptr};
        if (wxEntryStart(argc, argv)) {
            g_watchdog = new ModalWatchdog;
            return true;
        }
        wxLog::FlushActive();
        std::fprintf(stderr, "wx did not start on display %s (attempt %d)\n", std::getenv("DISPLAY"), attempt + 1);
    }
    if (g_display) {
        XCloseDisplay(g_display);
        g_display = nullptr;
    }
    return false;
}

} // namespace

WxSession::WxSession()
{
    m_ok = g_sessions > 0 || StartWx();
    if (m_ok)
        ++g_sessions;
}

WxSession::~WxSession()
{
    if (!m_ok || --g_sessions > 0)
        return;
    delete g_watchdog;
    g_watchdog = nullptr;
    wxEntryCleanup();
    if (g_display) {
        XCloseDisplay(g_display);
        g_display = nullptr;
    }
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

void PumpFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool WaitForQueuedKeyPress(const char* keyName, int seconds)
{
    Display* display = wxGetX11Display();
    const KeySym symbol = XStringToKeysym(keyName);
    if (!display || symbol == NoSymbol)
        return false;
    struct Wanted {
        unsigned keycode;
        int inputOpcode;
        bool seen;
    } wanted{XKeysymToKeycode(display, symbol), -1, false};
    int firstEvent = 0, firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &wanted.inputOpcode, &firstEvent, &firstError))
        wanted.inputOpcode = -1;
    // The predicate never matches, so the scan removes nothing from the queue. GTK takes
    // keys as input-extension events, whose key is only known once their data is read;
    // reading it would take the event away, so any key press of that kind counts.
    const auto note = [](Display*, XEvent* event, XPointer argument) -> Bool {
        auto* want = reinterpret_cast<Wanted*>(argument);
        if ((event->type == KeyPress && event->xkey.keycode == want->keycode)
            || (event->type == GenericEvent && event->xcookie.extension == want->inputOpcode
                && event->xcookie.evtype == XI_KeyPress))
            want->seen = true;
        return False;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // Reads what the server has sent into the connection's queue, then looks at it.
        XEventsQueued(display, QueuedAfterReading);
        XEvent unused;
        XCheckIfEvent(display, &unused, note, reinterpret_cast<XPointer>(&wanted));
        if (wanted.seen)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int RunModal(wxDialog& dialog, const std::function<void()>& drive)
{
    wxTimer timer;
    bool shown = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (shown) {
            drive();
        } else {
            // The dialog initialises itself after it is shown: give it a moment.
            shown = dialog.IsShown();
            timer.StartOnce(shown ? 200 : 50);
        }
    });
    timer.StartOnce(50);
    return dialog.ShowModal();
}

} // namespace test
