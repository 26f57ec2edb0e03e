/*
 * Answers modal dialogs from two one-shot timers while their modal loops run. Enter, called by wx
 * as a dialog is about to show, puts it on the stack m_open with its list of steps; m_timer then
 * runs the steps of the dialog on top, one a tick, and Exit takes the dialog off and hands the
 * turn to the one below. m_guard is set anew whenever the top changes and presses Esc when that
 * dialog stays open too long.
 */
#include "support/ModalSequence.h"

#include "support/ChooserInput.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <utility>

namespace test {

namespace {

// These three are in milliseconds.
constexpr int kFirstStep = 800;
constexpr int kBetweenSteps = 700;
constexpr int kMargin = 15000;

// A dialog is on the screen once the toolkit has given it a window of its size.
bool OnScreen(wxDialog& dialog)
{
    return ChooserRect(dialog).width > 0;
}

} // namespace

ModalSequence::ModalSequence(std::vector<std::vector<Step>> dialogs) : m_dialogs(std::move(dialogs))
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_open.empty())
            return;
        Open& top = m_open.back();
        // Keys and clicks sent before the window is there would miss it, so look again every 100
        // ms without using up a step.
        if (!OnScreen(*top.dialog)) {
            m_timer.StartOnce(100);
            return;
        }
        if (!top.steps) {
            Escape(*top.dialog);
            return;
        }
        if (top.step < top.steps->size()) {
            // The step may show a dialog over this one, which then takes the turn.
            const std::size_t depth = m_open.size();
            // The step is counted before it runs, because it may lead to a nested loop in which
            // this timer fires again. Afterwards m_open may have grown or shrunk and `top` may no
            // longer be valid, so the stack is read afresh below.
            const Step& step = (*top.steps)[top.step++];
            step(*m_open[depth - 1].dialog);
        }
        if (!m_open.empty() && m_open.back().steps && m_open.back().step < m_open.back().steps->size())
            m_timer.StartOnce(kBetweenSteps);
    });
    m_guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_open.empty())
            return;
        // Esc is repeated every kMargin until the dialog goes, with a failure each time.
        ADD_FAILURE() << "the dialog \"" << m_open.back().dialog->GetTitle() << "\" did not close";
        Escape(*m_open.back().dialog);
        m_guard.StartOnce(kMargin);
    });
    Register();
}

ModalSequence::~ModalSequence()
{
    Unregister();
}

std::vector<std::string> ModalSequence::Messages() const
{
    std::vector<std::string> messages;
    for (const Shown& shown : m_shown)
        if (!shown.message.empty())
            messages.push_back(shown.message);
    return messages;
}

ModalSequence::Step ModalSequence::Key(int key, int modifiers)
{
    return [key, modifiers](wxDialog& dialog) {
        PointAt(dialog);
        PressKey(key, modifiers);
    };
}

ModalSequence::Step ModalSequence::Type(const std::string& text)
{
    return [text](wxDialog& dialog) {
        PointAt(dialog);
        TypeText(text);
    };
}

ModalSequence::Step ModalSequence::Click(std::function<wxWindow*(wxDialog&)> find)
{
    return [find](wxDialog& dialog) {
        wxWindow* window = find(dialog);
        // A failed assertion leaves just this step, without a click; the sequence goes on with the
        // next one.
        ASSERT_NE(window, nullptr) << "nothing to click in \"" << dialog.GetTitle() << "\"";
        const wxRect rect = window->GetScreenRect();
        MovePointer(rect.GetTopLeft() + wxPoint(rect.width / 2, rect.height / 2));
        wxUIActionSimulator mouse;
        mouse.MouseClick();
    };
}

void ModalSequence::Escape(wxDialog& dialog)
{
    PointAt(dialog);
    PressKey(WXK_ESCAPE);
}

void ModalSequence::StartGuard()
{
    const Open& top = m_open.back();
    // A dialog beyond those expected counts as one step, the Esc. With 3 steps left the guard
    // waits 800 + 3 * 700 + 15000 = 17900 ms.
    const std::size_t left = top.steps ? top.steps->size() - top.step : 1;
    m_guard.StartOnce(int(kFirstStep + kBetweenSteps * left + kMargin));
}

int ModalSequence::Enter(wxDialog* dialog)
{
    for (Open& open : m_open)
        if (open.dialog == dialog) {
            // The second entry of a dialog already open must not use up another list of steps;
            // Exit counts the entries back down.
            ++open.entries;
            // wxID_NONE lets the dialog show as usual; another value would become its result
            // without showing it.
            return wxID_NONE;
        }
    Shown shown{dialog->GetTitle().utf8_string(), {}};
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        shown.message = box->GetMessage().utf8_string();
    m_shown.push_back(shown);
    if (m_next < m_dialogs.size()) {
        // The pointer into m_dialogs stays good because that list is not changed after
        // construction.
        m_open.push_back({dialog, &m_dialogs[m_next++], 0, 1});
    } else {
        ADD_FAILURE() << "a dialog more than expected: \"" << shown.title << "\" " << shown.message;
        m_open.push_back({dialog, nullptr, 0, 1});
    }
    // Restarting the one timer also drops a step still due for the dialog below, so the new dialog
    // takes the turn.
    m_timer.StartOnce(kFirstStep);
    StartGuard();
    return wxID_NONE;
}

void ModalSequence::Exit(wxDialog* dialog)
{
    for (auto it = m_open.begin(); it != m_open.end(); ++it)
        if (it->dialog == dialog) {
            if (--it->entries > 0)
                return;
            m_open.erase(it);
            break;
        }
    if (m_open.empty()) {
        m_timer.Stop();
        m_guard.Stop();
        return;
    }
    // The dialog below takes its turn again.
    m_timer.StartOnce(kBetweenSteps);
    StartGuard();
}

} // namespace test
