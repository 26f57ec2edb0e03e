/*
 * Times every modal dialog and pop-up menu of the wx session and closes one that outlasts the
 * limit. Watch does the work: its hook and event filter record when each dialog or menu opened and
 * drop it when it closes, and its timer compares the last one of each list with the limit.
 * ModalWatchdog owns the Watch and makes itself known through g_current.
 */
#include "support/ModalWatchdog.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <vector>

#include <dlfcn.h>

namespace test {

namespace {

// The two toolkit calls that close what wx offers no call to close from outside: a
// native dialog run by the toolkit (a message box) and a pop-up menu. Both take the
// widget wx keeps for them; they are looked up in the toolkit wx has loaded.
template <class Function>
Function* Toolkit(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

void DialogResponse(void* dialog, int response)
{
    // Looked up once, at the first call; without the symbol the call does nothing.
    static auto* const respond = Toolkit<void(void*, int)>("gtk_dialog_response");
    if (respond)
        respond(dialog, response);
}

void MenuPopdown(void* menu)
{
    static auto* const popdown = Toolkit<void(void*)>("gtk_menu_popdown");
    if (popdown)
        popdown(menu);
}

using Clock = std::chrono::steady_clock;

ModalWatchdog* g_current = nullptr;

// The value of GTK_RESPONSE_CANCEL.
constexpr int kGtkResponseCancel = -6;

} // namespace

class ModalWatchdog::Watch : public wxModalDialogHook, public wxEventFilter, public wxTimer {
public:
    Watch()
    {
        wxModalDialogHook::Register();
        wxEvtHandler::AddFilter(this);
        // A repeating timer, so the limit is checked in steps of 500 ms: with 60 s a loop is
        // closed at about 60 to 60.5 s.
        Start(500);
    }
    ~Watch() override
    {
        Stop();
        // wx keeps a bare pointer to the filter, which must go before the object does; the modal
        // hook unregisters itself in its base's destructor.
        wxEvtHandler::RemoveFilter(this);
    }

    std::chrono::milliseconds limit = ModalWatchdog::kDefaultLimit;

protected:
    int Enter(wxDialog* dialog) override
    {
        m_dialogs.push_back({dialog, Clock::now(), false});
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        // Removes every entry of the dialog, also when it was entered twice.
        std::erase_if(m_dialogs, [dialog](const Open<wxDialog>& open) { return open.item == dialog; });
    }
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN || type == wxEVT_MENU_CLOSE) {
            wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
            // An opening menu drops its old entry too, so that a menu shown again is timed from
            // now and listed once. Menus without m_popupShown, such as those of a menu bar, are
            // not timed.
            std::erase_if(m_menus, [menu](const Open<wxMenu>& open) { return open.item == menu; });
            if (type == wxEVT_MENU_OPEN && menu && menu->m_popupShown)
                m_menus.push_back({menu, Clock::now(), false});
        }
        // Event_Skip lets the event go on to its handlers as if there were no filter.
        return Event_Skip;
    }
    void Notify() override
    {
        const Clock::time_point now = Clock::now();
        // The innermost loop is the one running; it is closed first.
        if (!m_dialogs.empty() && !m_dialogs.back().closed && now - m_dialogs.back().since > limit) {
            wxDialog* dialog = m_dialogs.back().item;
            // The entry stays until Exit, which may come some ticks later; the mark keeps those
            // ticks from failing the test and closing the dialog again.
            m_dialogs.back().closed = true;
            ADD_FAILURE() << "the modal dialog \"" << dialog->GetTitle() << "\" was still open after "
                          << limit.count() << " ms: closed";
            // EndModal works for a loop that wx runs itself. A native dialog is run by the toolkit
            // and is not modal to wx, so it gets a cancel response through its widget.
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            else if (dialog->GetHandle())
                DialogResponse(dialog->GetHandle(), kGtkResponseCancel);
        }
        if (!m_menus.empty() && now - m_menus.back().since > limit) {
            wxMenu* menu = m_menus.back().item;
            // Taken off first, since closing the menu can send wxEVT_MENU_CLOSE, whose filter
            // changes m_menus; it also means one failure for each menu opened.
            m_menus.pop_back();
            ADD_FAILURE() << "a pop-up menu was still open after " << limit.count() << " ms: closed";
            if (menu->m_popupShown && menu->m_menu)
                MenuPopdown(menu->m_menu);
        }
    }

private:
    template <typename T>
    struct Open {
        T* item;
        Clock::time_point since;
        bool closed;
    };
    std::vector<Open<wxDialog>> m_dialogs;
    std::vector<Open<wxMenu>> m_menus;
};

ModalWatchdog::ModalWatchdog() : m_watch(std::make_unique<Watch>())
{
    g_current = this;
}

ModalWatchdog::~ModalWatchdog()
{
    // A newer watchdog may have taken the place since; then its pointer is left alone.
    if (g_current == this)
        g_current = nullptr;
}

ModalWatchdog* ModalWatchdog::Current()
{
    return g_current;
}

void ModalWatchdog::SetLimit(std::chrono::milliseconds limit)
{
    // Holds from the next tick, also for dialogs and menus already open, since their age is
    // compared with the limit afresh each time.
    m_watch->limit = limit;
}

std::chrono::milliseconds ModalWatchdog::Limit() const
{
    return m_watch->limit;
}

} // namespace test
