/*
 * Runs a modal dialog with real key and pointer input. DriveChooser creates a ChooserDriver, whose
 * modal hook catches the first dialog shown; one timer then runs the steps from inside the
 * dialog's own event loop, while a second one cancels a dialog that stays open.
 */
#include "support/ChooserInput.h"

#include "support/StandardErrorCapture.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <utility>

namespace test {

wxRect ChooserRect(wxWindow& dialog)
{
    using WindowOf = void*(void*);
    using Origin = int(void*, int*, int*);
    using Extent = int(void*);
    // Looked up at run time, so the toolkit's own headers are not needed; a missing function leads
    // to an empty rectangle.
    const auto window = reinterpret_cast<WindowOf*>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    const auto origin = reinterpret_cast<Origin*>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
    const auto width = reinterpret_cast<Extent*>(dlsym(RTLD_DEFAULT, "gdk_window_get_width"));
    const auto height = reinterpret_cast<Extent*>(dlsym(RTLD_DEFAULT, "gdk_window_get_height"));
    void* gdkWindow = window && dialog.GetHandle() ? window(dialog.GetHandle()) : nullptr;
    if (!gdkWindow || !origin || !width || !height)
        return {};
    int x = 0;
    int y = 0;
    origin(gdkWindow, &x, &y);
    return wxRect(x, y, width(gdkWindow), height(gdkWindow));
}

void MovePointer(wxPoint point)
{
    Display* display = wxGetX11Display();
    ASSERT_NE(display, nullptr);
    // The test displays have one scale: a toolkit pixel is a screen pixel.
    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, point.x, point.y);
    // Waits until the X server has handled the move, so that the yield below can deliver the
    // events it caused.
    XSync(display, False);
    wxYield();
}

void PointAt(wxWindow& dialog)
{
    const wxRect rect = ChooserRect(dialog);
    EXPECT_GT(rect.width, 200);
    MovePointer(rect.GetTopLeft() + wxPoint(rect.width / 2, rect.height / 2));
}

void TypeText(const std::string& text)
{
    wxUIActionSimulator keys;
    keys.Text(text.c_str());
}

void PressKey(int key, int modifiers)
{
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
}

ChooserDriver::ChooserDriver(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!m_dialog)
            return;
        // A dialog not yet on the screen is looked at again in 100 ms, without using up a step.
        if (!m_dialog->IsShown()) {
            m_timer.StartOnce(100);
            return;
        }
        if (m_next < m_steps.size())
            m_steps[m_next++]();
        // Started only after the step has returned, so a slow step never overlaps the next.
        if (m_next < m_steps.size())
            m_timer.StartOnce(700);
    });
    m_guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        ADD_FAILURE() << "the chooser did not close";
        if (m_dialog)
            m_dialog->EndModal(wxID_CANCEL);
    });
    Register();
}

ChooserDriver::~ChooserDriver()
{
    Unregister();
}

int ChooserDriver::Enter(wxDialog* dialog)
{
    // Only the first dialog is driven; any other (a question the chooser asks) shows as
    // it would for a person and is answered by the steps.
    if (!m_dialog) {
        m_dialog = dialog;
        m_timer.StartOnce(1200);
        // With three steps the guard fires after 1200 + 2100 + 15000 = 18300 ms.
        m_guard.StartOnce(int(1200 + 700 * m_steps.size() + 15000));
    }
    // This value lets the dialog open as usual; any other would become its result without it being
    // shown.
    return wxID_NONE;
}

void ChooserDriver::Exit(wxDialog* dialog)
{
    // A question closing on top of the chooser must not stop the chooser's timers.
    if (dialog != m_dialog)
        return;
    m_timer.Stop();
    m_guard.Stop();
}

int DriveChooser(wxDialog& dialog, std::vector<std::function<void()>> steps)
{
    StandardErrorCapture errors;
    ChooserDriver driver(std::move(steps));
    const int result = dialog.ShowModal();
    EXPECT_EQ(errors.Text(), "") << "the chooser, driven, writes nothing to stderr";
    return result;
}

} // namespace test
