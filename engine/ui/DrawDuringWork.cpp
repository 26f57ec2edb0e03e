#include "ui/DrawDuringWork.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <memory>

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

bool s_drawing = false;

} // namespace

void DrawDuringWork(wxWindow& window, bool withUserInput)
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
    long events = wxEVT_CATEGORY_UI;
    if (withUserInput)
        events |= wxEVT_CATEGORY_USER_INPUT;
    // Set while the toolkit draws, also when a handler inside throws.
    struct Drawing {
        Drawing() { s_drawing = true; }
        ~Drawing() { s_drawing = false; }
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
    };
    const Drawing drawing;
    const TimerHold timers;
    loop->YieldFor(events);
}
