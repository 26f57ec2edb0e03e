#include "ui/DrawDuringWork.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>
#include <utility>

namespace {

// The toolkit's timers fire inside a yield like its drawing does: while one is held, a
// timer's event is not handled. A single-shot timer is started again to fire a moment
// later, so that it fires once the work ends, as it would have without the drawing; a
// repeating one only misses the ticks that fell inside the work.
class TimerHold : public wxEventFilter {
public:
    TimerHold() { wxEvtHandler::AddFilter(this); }
    ~TimerHold() override { wxEvtHandler::RemoveFilter(this); }
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_TIMER)
            return Event_Skip;
        wxTimer& timer = static_cast<wxTimerEvent&>(event).GetTimer();
        if (timer.IsOneShot())
            timer.StartOnce(1);
        return Event_Ignore;
    }
};

// A window whose close came during the work: it is closed again once the main loop runs,
// once however often the user asked.
wxWeakRef<wxWindow> s_closeAfterWork;

// Holds the user's input off the work while the toolkit draws.
class InputHold : public wxEventFilter {
public:
    InputHold(const wxWindow& workWindow, int* cancel) : m_workWindow(workWindow), m_cancel(cancel)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~InputHold() override { wxEvtHandler::RemoveFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_CLOSE_WINDOW)
            return HoldClose(static_cast<wxCloseEvent&>(event));
        if (event.GetEventCategory() != wxEVT_CATEGORY_USER_INPUT)
            return Event_Skip;
        if ((type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) &&
            static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE) {
            Stop();
            return Event_Processed;
        }
        if (type == wxEVT_MOTION || type == wxEVT_ENTER_WINDOW || type == wxEVT_LEAVE_WINDOW)
            return Event_Skip;
        if (m_cancel)
            for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window; window = window->GetParent())
                if (window == &m_workWindow)
                    return Event_Skip;
        // Taken as handled, so that native controls do not act on it either. A menu
        // command's object is its menu, never the work's window: every command stays out.
        return Event_Processed;
    }

private:
    void Stop()
    {
        if (m_cancel)
            *m_cancel = 1;
    }
    int HoldClose(wxCloseEvent& close)
    {
        Stop();
        if (!close.CanVeto())
            return Event_Skip;
        close.Veto();
        // A close of the work's own box (a progress dialog) is its Cancel; any other
        // window closes once the work is over.
        auto* window = dynamic_cast<wxWindow*>(close.GetEventObject());
        if (window && window != &m_workWindow && !s_closeAfterWork && wxTheApp) {
            s_closeAfterWork = window;
            wxTheApp->CallAfter([] {
                wxWindow* closing = s_closeAfterWork.get();
                s_closeAfterWork = nullptr;
                if (closing)
                    closing->Close();
            });
        }
        return Event_Processed;
    }

    const wxWindow& m_workWindow;
    int* m_cancel;
};

bool s_drawing = false;
std::function<bool()> s_drawingHook;

} // namespace

void SetWorkDrawingHook(std::function<bool()> hook)
{
    s_drawingHook = std::move(hook);
}

bool IsDrawingDuringWork()
{
    return s_drawing;
}

void DrawDuringWork(wxWindow& window, int* cancel)
{
    if (!wxTheApp || s_drawing || !window.IsShownOnScreen())
        return;
    window.Update();
    // Work that runs before the main loop starts (the program's command-line jobs) has
    // no loop yet: a loop of its own handles the events.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    std::unique_ptr<wxEventLoopBase> temporary;
    if (!loop) {
        temporary.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = temporary.get();
    }
    if (!loop || loop->IsYielding())
        return;
    // The input is taken from the toolkit with or without a stop flag, so that what the
    // user does during any job is refused alike, never run once the job is over.
    const long events = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT;
    // Set while the toolkit draws, also when a handler inside throws.
    struct Drawing {
        Drawing() { s_drawing = true; }
        ~Drawing() { s_drawing = false; }
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
    };
    const Drawing drawing;
    const TimerHold timers;
    const InputHold input(window, cancel);
    for (;;) {
        loop->YieldFor(events);
        if (!s_drawingHook)
            break;
        const std::function<bool()> hook = s_drawingHook;
        if (!hook())
            break;
    }
}
