#pragma once
// The modal dialogs one command shows one after another or one over another (message
// boxes, a file chooser, a sheet and the questions it asks), each answered with the real
// keyboard and pointer on the X display as a person answers it: once a dialog is on the
// screen its steps run 700 ms apart, and the last must end it; a dialog shown over it
// takes its turn first. The title of every dialog shown and the text of every message box
// are kept. A dialog beyond those expected, or one still open long after its last step,
// fails the test and is answered with Esc, so that a fault never leaves the test waiting.
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxWindow;

namespace test {

class ModalSequence : public wxModalDialogHook {
public:
    using Step = std::function<void(wxDialog&)>;
    // One list of steps a dialog, in the order the dialogs are to show.
    explicit ModalSequence(std::vector<std::vector<Step>> dialogs);
    ~ModalSequence() override;
    ModalSequence(const ModalSequence&) = delete;
    ModalSequence& operator=(const ModalSequence&) = delete;

    struct Shown {
        std::string title;
        std::string message;
    };
    const std::vector<Shown>& AllShown() const { return m_shown; }
    // The texts of the message boxes shown, in order.
    std::vector<std::string> Messages() const;
    // Every expected dialog has shown and closed.
    bool Finished() const { return m_next == m_dialogs.size() && m_open.empty(); }

    // A step: the pointer over the dialog, then one key with its modifiers (wx codes).
    static Step Key(int key, int modifiers = 0);
    // A step: the pointer over the dialog, then the text typed.
    static Step Type(const std::string& text);
    // A step: a click of the left button in the middle of the window `find` gives.
    static Step Click(std::function<wxWindow*(wxDialog&)> find);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    // A dialog shown and not yet closed; `steps` is none for one beyond those expected.
    // A dialog whose ShowModal calls its base's is entered twice: `entries` counts them.
    struct Open {
        wxDialog* dialog;
        const std::vector<Step>* steps;
        std::size_t step;
        int entries;
    };
    void Escape(wxDialog& dialog);
    // The guard of the dialog on top: its steps left and a margin.
    void StartGuard();

    std::vector<std::vector<Step>> m_dialogs;
    std::vector<Shown> m_shown;
    std::size_t m_next = 0;
    std::vector<Open> m_open;
    wxTimer m_timer;
    wxTimer m_guard;
};

} // namespace test
