/*
 * Surrounds a colour test with a running colour library and a frame, and gives it tools to watch
 * and operate controls. SetUp starts the library before any window exists, and TearDown ends the
 * pending waits and destroys the windows before it frees the library. Dialogs are driven by timers
 * kept in a shared list: a wait is armed first, then the test opens the dialog, and the timer
 * fires inside that dialog's modal loop. Mouse helpers send real input and let the event loop run,
 * while PressButton delivers its event directly.
 */
#include "colors/ColorsFixture.h"

#include "colors/SystemColorDialog.h"
#include "controls/ControlNotify.h"
#include "dialogs/AppMessageBox.h"
#include "shell/CKorvaneApp.h"
#include "support/ScreenCapture.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <memory>

namespace colors_test {

NotifyRecorder::NotifyRecorder(wxEvtHandler* target)
{
    const auto record = [this](wxCommandEvent& event) {
        // The entry is stored before the callback runs, so the callback already finds this
        // notification in Codes and Ids.
        m_seen.emplace_back(event.GetId(), event.GetInt());
        if (m_onNotify)
            m_onNotify(event.GetInt());
    };
    target->Bind(KV_EVT_COMMAND, record);
    target->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        m_seen.emplace_back(event.GetId(), 0);
        if (m_onNotify)
            m_onNotify(0);
    });
}

std::vector<int> NotifyRecorder::Codes() const
{
    std::vector<int> codes;
    for (const auto& [id, code] : m_seen)
        codes.push_back(code);
    return codes;
}

std::vector<int> NotifyRecorder::Ids() const
{
    std::vector<int> ids;
    for (const auto& [id, code] : m_seen)
        ids.push_back(id);
    return ids;
}

void ColorsTest::SetUp()
{
    WxSuiteTestOn::SetUp();
    // A skipped or failed base setup leaves m_frame null, which TearDown checks for.
    if (IsSkipped() || HasFatalFailure())
        return;
    StartLibrary();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Colours", wxPoint(20, 20), wxSize(700, 500));
    m_host = new wxPanel(m_frame);
}

void ColorsTest::TearDown()
{
    // Answerers and dialog waits may hold references to the test's local variables, so they are
    // dropped before any event is pumped below.
    SetMessageBoxAnswerer({});
    SetColorDialogAnswerer({});
    EndDialogWaits();
    if (m_frame) {
        // The controls go at once, before the test's own palettes and colours they show.
        m_frame->DestroyChildren();
        m_frame->Destroy();
        // Destroy on a frame only schedules the deletion; the event loop has to run until wx has
        // taken the frame off its list.
        test::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
    theApp.FreeColors();
    test::ProfileInTempDir::TearDown();
}

void ColorsTest::ShowFrame()
{
    m_frame->Show();
    m_frame->Raise();
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
    test::Settle(std::chrono::milliseconds(200));
}

void ColorsTest::StartLibrary()
{
    theApp.InitializeColors();
    theApp.LoadColors();
}

void ColorsTest::RestartLibrary()
{
    // Saving must come before freeing, so that the load in StartLibrary has this run's colours to
    // read back.
    theApp.SaveColors();
    theApp.FreeColors();
    StartLibrary();
}

namespace {

// The timers that wait for dialogs; the fixture ends them with each test.
std::vector<std::unique_ptr<wxTimer>>& DialogTimers()
{
    // Held by pointer so that a timer keeps its address when the vector grows; the tick handler
    // uses that raw address.
    static std::vector<std::unique_ptr<wxTimer>> timers;
    return timers;
}

} // namespace

void EndDialogWaits()
{
    for (auto& timer : DialogTimers())
        timer->Stop();
    DialogTimers().clear();
}

// Only arms the wait and returns true at once. The drive function runs later, from a timer tick,
// so the caller must call this before the action that opens the dialog.
bool WhenTopLevelOpens(const std::function<bool(wxWindow*)>& matches, const std::function<void(wxWindow*)>& drive)
{
    DialogTimers().push_back(std::make_unique<wxTimer>());
    wxTimer* timer = DialogTimers().back().get();
    // The counters outlive this call, and the handler holds copies of its captures, so both sides
    // share them through pointers.
    auto ticks = std::make_shared<int>(0);
    auto shownAt = std::make_shared<int>(-1);
    timer->Bind(wxEVT_TIMER, [=](wxTimerEvent&) {
        ++*ticks;
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (!dialog || !dialog->IsModal() || !matches(dialog) || !dialog->IsShown())
                continue;
            // The dialog initialises itself once shown: give it a moment.
            if (*shownAt < 0)
                *shownAt = *ticks;
            // A dialog first seen at tick 3 is driven at tick 7, which is about 200 ms later at 50
            // ms a tick.
            if (*ticks - *shownAt < 4)
                return;
            // Stopped before driving, because the drive function may run an event loop of its own
            // and another tick would drive the dialog a second time.
            timer->Stop();
            drive(dialog);
            return;
        }
        // Gives up after about 10 seconds (200 ticks of 50 ms) without a matching dialog.
        if (*ticks > 200)
            timer->Stop();
    });
    timer->Start(50);
    return true;
}

void WaitOutDoubleClickTime()
{
    test::Settle(std::chrono::milliseconds(450));
}

void ClickAt(wxWindow* window, wxPoint point)
{
    // Without this pause, a click soon after an earlier one could arrive as a double click.
    WaitOutDoubleClickTime();
    wxUIActionSimulator input;
    input.MouseMove(window->ClientToScreen(point));
    test::Settle(std::chrono::milliseconds(60));
    input.MouseClick();
    test::Settle(std::chrono::milliseconds(200));
}

void DoubleClickAt(wxWindow* window, wxPoint point)
{
    WaitOutDoubleClickTime();
    wxUIActionSimulator input;
    input.MouseMove(window->ClientToScreen(point));
    test::Settle(std::chrono::milliseconds(60));
    input.MouseDblClick();
    test::Settle(std::chrono::milliseconds(300));
}

void PressButton(wxWindow* dialog, int id)
{
    // The event is handled before this returns, so a caller can check right afterwards whether the
    // dialog closed or stayed open.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(click);
}

Pixel PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

std::string ToString(const Pixel& pixel)
{
    return "(" + std::to_string(pixel.r) + ", " + std::to_string(pixel.g) + ", " + std::to_string(pixel.b) + ")";
}

} // namespace colors_test
